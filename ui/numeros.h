#pragma once
// Deal numbers as the window shows them, and what it says of a number it cannot play.
#include <QString>

#include "engine/numero_donne.h"
#include "engine/resultat_donne.h"

// The number of a recorded deal dealt under these rules.
QString numeroAffiche(const DeroulementDonne& d, const Regles& regles);
// Why a number was refused, in the user's language.
QString messageNumero(ErreurNumero erreur);
