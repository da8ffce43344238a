#pragma once
// From the settings to the rules of the next game.
#include "engine/regles.h"
#include "texts/settings.h"

// The rules the user's settings choose for the next game. A custom set without its multipliers
// or its target (unset, or damaged: the settings warned) is Chibre, and so is one whose target is
// not one of `kCibles`, with one warning.
Regles reglesChoisies(const Reglages& r);
