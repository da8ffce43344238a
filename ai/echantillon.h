#pragma once
// What a seat can infer about the hidden cards, and deals of them drawn consistent with it.
#include <array>
#include <cstdint>

#include "ai/vue.h"

struct Contraintes {
  uint8_t siege = 1;                   // the seat whose view it is; its hand is known
  std::array<Masque, 4> mains{};       // known cards in each hand: the own hand, shown announcements
  std::array<Masque, 4> interdites{};  // cards a seat cannot hold, by what it played
  std::array<uint8_t, 4> nb{};         // cards each seat holds
  Masque inconnues = 0;                // cards whose seat is unknown
  // Points each seat announced: the nine cards it held must give them (-1: nothing known).
  std::array<int16_t, 4> annonces{-1, -1, -1, -1};
  std::array<Masque, 4> joueesPar{};
  uint8_t atout = 0;
};

// Voids from not following suit (on a trump lead a seat that does not follow may still hold the
// bare trump valet), the trumps an under-trump rules out, the shown announcement cards, and the
// cards already played or held by the seat itself.
Contraintes inferer(const VueSiege& v);

// Deals the unknown cards into the other hands (by seat - 1, the known cards included), each
// consistent with the constraints; card by card, each to a seat that may hold it, in proportion to
// the room left, never into a dead end. False when the constraints leave no deal at all.
bool echantillonner(const Contraintes& c, uint64_t& etat, std::array<Masque, 4>& mains);
