#pragma once
// Who played each card of a deal and who took the trick it is in, by card and as masks by seat,
// so that the game's scoring and its deal value read bits instead of walking the card lists.
#include <array>
#include <bit>
#include <cstdint>

#include "engine/modes.h"

class JoueesGagnees {
 public:
  uint8_t joueePar(int carte) const { return valide(carte) ? joueePar_[static_cast<size_t>(carte)] : 0; }
  uint8_t gagneePar(int carte) const { return valide(carte) ? gagneePar_[static_cast<size_t>(carte)] : 0; }
  // Cards played by a seat 1..4 (on the table or in the tricks), and cards of the tricks it took.
  Masque joueesPar(uint8_t siege) const { return estSiege(siege) ? jouees_[siege - 1u] : 0; }
  Masque gagneesPar(uint8_t siege) const { return estSiege(siege) ? gagnees_[siege - 1u] : 0; }
  const std::array<Masque, 4>& joueesParSiege() const { return jouees_; }
  // Changes with every mark, so callers can cache what they derive from them.
  uint32_t version() const { return version_; }

  // Seat 0 clears the mark.
  void jouee(int carte, uint8_t siege) {
    marquer(joueePar_, jouees_, carte, siege);
    ++version_;
  }
  void gagnee(int carte, uint8_t siege) {
    marquer(gagneePar_, gagnees_, carte, siege);
    ++version_;
  }
  // A whole trick at once, as `gagnee` of each card with one change.
  void gagnees(Masque cartes, uint8_t siege) {
    for (Masque m = cartes & kToutes; m != 0; m &= m - 1) marquer(gagneePar_, gagnees_, std::countr_zero(m), siege);
    ++version_;
  }
  void vider() {
    const uint32_t v = version_;
    *this = {};
    version_ = v + 1;
  }

 private:
  static bool valide(int carte) { return carte >= 0 && carte < kNbCartes; }
  static bool estSiege(uint8_t s) { return s >= 1 && s <= 4; }
  static void marquer(std::array<uint8_t, kNbCartes>& par, std::array<Masque, 4>& masques, int carte, uint8_t siege) {
    if (!valide(carte)) return;
    uint8_t& ancien = par[static_cast<size_t>(carte)];
    if (estSiege(ancien)) masques[ancien - 1u] &= ~bitDe(carte);
    ancien = estSiege(siege) ? siege : 0;
    if (estSiege(siege)) masques[siege - 1u] |= bitDe(carte);
  }

  std::array<uint8_t, kNbCartes> joueePar_{};
  std::array<uint8_t, kNbCartes> gagneePar_{};
  std::array<Masque, 4> jouees_{};
  std::array<Masque, 4> gagnees_{};
  uint32_t version_ = 0;
};
