#pragma once
// One announcement: four of a kind or a run of three or more cards of a suit.
#include <cstdint>

struct Annonce {
  int16_t points = 0;            // 20, 50, 100, 150, 200, 250 or 300
  uint8_t joueur = 0;            // seat that announced
  bool enAtout = false;          // the run is in the trump suit
  int32_t carteLaPlusHaute = 6;  // rank of a four of a kind; lowest rank of a run
  uint8_t longueur = 0;          // cards of a run; 0 for four of a kind

  int valeurAnnonce() const { return points + carteLaPlusHaute + (enAtout ? 1 : 0); }
  bool operator==(const Annonce&) const = default;
};
