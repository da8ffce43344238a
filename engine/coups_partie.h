#pragma once
// A game kept as its moves: its rules, each deal's deck as it was dealt and every move in the
// order the game took it. Playing them again from the start gives the same game, whatever the
// game holds; so this, not a copy of every field, is what the saved game keeps.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/commande.h"
#include "engine/modes.h"
#include "engine/regles.h"

struct CoupsPartie {
  using Paquet = std::array<uint8_t, kNbCartes>;  // small indexes, in dealing order

  Regles regles;
  uint8_t premier = 1;  // the first deal's leader
  // A game put back from a snapshot of an older version goes on from it: its text, which the
  // moves follow; empty for a game kept from its start.
  std::string origine;
  std::vector<Paquet> paquets;      // each deal's deck, oldest first (with an origine, the deals after it)
  std::vector<Commande> commandes;  // every move, the collections and take-backs included

  bool operator==(const CoupsPartie&) const = default;
};
