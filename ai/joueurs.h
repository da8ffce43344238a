#pragma once
// The computer players the game offers, by level.
#include <cstdint>
#include <memory>

#include "ai/joueur.h"

enum class Niveau : uint8_t { classique, expert };

// A player of the level; `graine` makes a player that samples repeatable.
std::unique_ptr<Joueur> creerJoueur(Niveau niveau, uint32_t graine = 0);
