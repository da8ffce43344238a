#pragma once
// What a person in one seat knows of the deal, and nothing else: the own hand, every card played
// and by whom, the trump and who named it, the announcements made and the cards shown, each
// seat's number of cards, the scores and the target. The expert player receives only this, so it
// cannot look at a card it should not see.
#include <array>
#include <cstdint>

#include "engine/donne_compacte.h"

class partie;

struct Pose {
  int8_t carte = -1;
  uint8_t siege = 0;
  bool operator==(const Pose&) const = default;
};

struct VueSiege {
  uint8_t siege = 1;
  Masque main = 0;
  // The deal's cards in play order, four to a trick; an unfinished last trick lies on the table.
  std::array<Pose, kNbCartes> poses{};
  uint8_t nbPoses = 0;
  uint8_t premierDonne = 1;  // led the deal's first trick and had to name trump
  uint8_t atout = 0;         // 0 while not named
  uint8_t teamAtout = 0;
  bool chibre = false;  // the leader handed the choice to the partner
  // Points each seat announced with its first card (`plusForteAnnonce`); 0 also before it played.
  std::array<int16_t, 4> annoncees{};
  // After the first trick: the team credited with its announcements, their points and the cards
  // they show, by seat - 1.
  uint8_t equipeCreditee = 0;
  int16_t pointsCredites = 0;
  std::array<Masque, 4> cartesMontrees{};
  std::array<int16_t, 2> totaux{};  // game totals, announcements credited included, this deal's tricks not
  Regles regles;                    // of the game, its target included

  Masque jouees() const;
  Masque joueesPar(uint8_t s) const;
  int nbCartes(uint8_t s) const { return 9 - std::popcount(joueesPar(s)); }
  bool premierPliFini() const { return nbPoses >= 4; }
  // The deal as the view knows it, with these hands (by seat - 1) for the cards nobody has seen.
  DonneCompacte donne(const std::array<Masque, 4>& mains) const;
  // Equal views give equal fingerprints; the expert seeds its sampling from it.
  uint64_t empreinte() const;
  bool operator==(const VueSiege&) const = default;
};

// Reads the view of a seat from the game, on the game's thread.
VueSiege vueDe(const partie& p, uint8_t siege);

// The view of a seat that names trump: none is named yet, whatever mode the game holds in
// reserve, and a seat that may not hand the choice on was handed it.
VueSiege vueAtout(const partie& p, uint8_t siege, bool peutChibrer);

// What the classic rule list decides from: the whole deal with every hand open, as the game's
// classic level has always played. No other player gets it.
struct VueOuverte {
  DonneCompacte donne;
  Regles regles;
  std::array<int16_t, 2> totaux{};  // the game's totals, announcements credited included
};
VueOuverte vueOuverte(const partie& p);
