#include "ai/echantillon.h"
#include "ai/classique.h"

namespace {

// The seats other than the viewer, as bits 0..2 of a class of seats a card may go to.
struct Places {
  std::array<uint8_t, 3> sieges{};
  std::array<int, 3> place{};
  std::array<int, 8> parClasse{};  // unplaced cards by the set of seats they may go to

  // Hall's condition: every set of seats has room for the cards that can only go there.
  bool faisable() const {
    for (int s = 1; s < 8; ++s) {
      int cartes = 0, room = 0;
      for (int c = 1; c < 8; ++c) cartes += (c & ~s) == 0 ? parClasse[c] : 0;
      for (int k = 0; k < 3; ++k) room += (s >> k & 1) ? place[k] : 0;
      if (cartes > room) return false;
    }
    return parClasse[0] == 0;
  }
};

}  // namespace

Contraintes inferer(const VueSiege& v) {
  Contraintes c;
  c.siege = v.siege;
  c.atout = v.atout;
  // Each card played says, by the rules, which cards its hand did not hold then.
  for (int k = 0; k < v.nbPoses; k += 4) {
    std::array<int8_t, 4> pli{};
    for (int j = k; j < std::min<int>(k + 4, v.nbPoses); ++j) {
      const int n = j - k;
      c.interdites[v.poses[j].siege - 1u] |= cartesExclues(pli.data(), n, v.atout, v.poses[j].carte);
      pli[static_cast<size_t>(n)] = v.poses[j].carte;
    }
  }
  const Masque jouees = v.jouees();
  c.mains[v.siege - 1u] = v.main;
  for (uint8_t s = 1; s <= 4; ++s) {
    c.joueesPar[s - 1u] = v.joueesPar(s);
    c.nb[s - 1u] = static_cast<uint8_t>(v.nbCartes(s));
    if (s == v.siege) continue;
    c.mains[s - 1u] = v.cartesMontrees[s - 1u] & ~jouees;
    if (c.joueesPar[s - 1u] != 0 || v.premierPliFini()) c.annonces[s - 1u] = v.annoncees[s - 1u];
    if (v.cartesMontrees[s - 1u]) c.annonces[s - 1u] = -1;  // the shown cards say more
  }
  Masque connues = jouees;
  for (Masque m : c.mains) connues |= m;
  c.inconnues = kToutes & ~connues;
  for (uint8_t s = 1; s <= 4; ++s) {
    if (s != v.siege) c.interdites[s - 1u] &= ~c.mains[s - 1u];
  }
  return c;
}

bool echantillonner(const Contraintes& c, uint64_t& etat, std::array<Masque, 4>& mains) {
  Places pl;
  int n = 0;
  for (uint8_t s = 1; s <= 4; ++s) {
    if (s == c.siege) continue;
    pl.sieges[n] = s;
    pl.place[n] = c.nb[s - 1u] - std::popcount(c.mains[s - 1u]);
    if (pl.place[n] < 0) return false;
    ++n;
  }
  std::array<int8_t, kNbCartes> cartes{};
  std::array<uint8_t, kNbCartes> classe{};
  int nbCartes = 0;
  for (Masque m = c.inconnues; m; m &= m - 1) {
    const int i = plusBasse(m);
    uint8_t cl = 0;
    for (int k = 0; k < 3; ++k) cl |= (c.interdites[pl.sieges[k] - 1u] >> i & 1) ? 0 : (1u << k);
    cartes[nbCartes] = static_cast<int8_t>(i);
    classe[i] = cl;
    ++pl.parClasse[cl];
    ++nbCartes;
  }
  if (!pl.faisable()) return false;
  mains = c.mains;
  // Shuffle, then place each card in turn.
  for (int k = nbCartes - 1; k > 0; --k) {
    const auto j = static_cast<int>(((splitmix64(etat) >> 32) * static_cast<uint64_t>(k + 1)) >> 32);
    std::swap(cartes[k], cartes[j]);
  }
  for (int k = 0; k < nbCartes; ++k) {
    const int i = cartes[k];
    const uint8_t cl = classe[i];
    --pl.parClasse[cl];
    int total = 0;
    for (int s = 0; s < 3; ++s) total += (cl >> s & 1) ? pl.place[s] : 0;
    // Draw a seat in proportion to its room; one that leads to a dead end is struck off.
    uint8_t essais = cl;
    for (;;) {
      if (total <= 0) return false;
      auto r = static_cast<int>(((splitmix64(etat) >> 32) * static_cast<uint64_t>(total)) >> 32);
      int s = 0;
      for (; s < 3; ++s) {
        if (!(essais >> s & 1)) continue;
        if (r < pl.place[s]) break;
        r -= pl.place[s];
      }
      --pl.place[s];
      if (pl.faisable()) {
        mains[pl.sieges[s] - 1u] |= bitDe(i);
        break;
      }
      ++pl.place[s];
      total -= pl.place[s];
      essais = static_cast<uint8_t>(essais & ~(1u << s));
    }
  }
  return true;
}
