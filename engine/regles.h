#pragma once
// The rules a game is played by: the playing modes the leader may name, the announcements and
// how they compare, Stöck, the multipliers and the target. One value per game, fixed when it
// starts; everything that depends on a rule asks it.
#include <array>
#include <cstdint>

#include "engine/annonce.h"
#include "engine/carte.h"

// The named sets of rules; the custom one takes each switch as the user set it.
enum class Prereglage : uint8_t { chibre, schieber, personnalise };

// What each mode multiplies a deal's points by.
enum class Multiplicateurs : uint8_t {
  aucun,              // every mode x1
  standard,           // diamonds and hearts x1, spades and clubs x2, Obenabe and Undenufe x3
  undenufeQuadruple,  // the same with Undenufe x4
  piqueDouble,        // spades x2, every other mode x1
};

// The targets a game may be played to.
inline constexpr std::array<int16_t, 5> kCibles = {1000, 1500, 2000, 2500, 3000};

struct Regles {
  Prereglage prereglage = Prereglage::chibre;
  bool obenabe = false;
  bool undenufe = false;
  bool stoeck = false;         // trump king and queen in one hand score 20
  bool longuesSuites = false;  // runs of six to nine cards score 150 to 300
  bool avecAnnonces = true;    // announcements in the first trick are made and scored
  bool primeMatch = true;      // a match adds its 100
  // A match is all nine tricks; otherwise it is the opponents ending with no points, so a
  // trick worth nothing does not save them (Chibre's own reading).
  bool matchAuxPlis = false;
  // The game ends the moment a team reaches the target, its points counted as they come: Stöck
  // when the second card is played, announcements after the first trick, each trick as it is
  // collected. Otherwise it ends after the deal, on the higher total.
  bool finAuPoint = false;
  // With that end: the first trick's announcements count before its cards ("Stöck, Wys, Stich"),
  // or after them ("Stöck, Stich, Wys").
  bool wysAvantStich = true;
  // Readings the rule books disagree on, each off in both presets: four sixes, sevens or eights
  // count 100; one card may serve in a four of a kind and a run at once ("Kreuzweis"); on equal
  // points the announcement of more cards wins, so a run of five beats four of a kind.
  bool quatreBasses = false;
  bool kreuzweis = false;
  bool plusDeCartes = false;
  Multiplicateurs multiplicateurs = Multiplicateurs::aucun;
  int16_t cible = 1000;

  static constexpr int kPointsStoeck = 20;
  // The deal's bonuses: the last trick, and the match when the rules give it.
  static constexpr int kBonusDernierPli = 5;
  static constexpr int kBonusMatch = 100;

  // The game as it always was: four trump suits, runs up to five, everything counted once, 1000.
  static Regles chibre() { return {}; }
  // Schieber: four suits, Obenabe and Undenufe, Stöck, runs up to nine, multipliers, 2500, the
  // match is all nine tricks, the game ends the moment a team reaches the target.
  static Regles schieber();
  // Left out, the last switches are those of the rule books: announcements, the match bonus, the
  // match by tricks, the end at the target and its order.
  static Regles personnalise(bool obenabe, bool undenufe, bool stoeck, bool longuesSuites, Multiplicateurs m,
                             int16_t cible, bool avecAnnonces = true, bool primeMatch = true, bool matchAuxPlis = true,
                             bool finAuPoint = true, bool wysAvantStich = true);
  // The target a choice of multipliers suggests for a custom game.
  static int16_t cibleDe(Multiplicateurs m);

  // A mode the leader may name.
  bool modePermis(int mode) const {
    return estCouleur(mode) || (mode == kObenabe && obenabe) || (mode == kUndenufe && undenufe);
  }
  // Multiplier of every point of a deal played in this mode (1 while none is named).
  uint8_t multiplicateur(int mode) const;
  // The longest run that scores as one announcement.
  int longueurMax() const { return longuesSuites ? 9 : 5; }
  // Points of a run of this length (3 to 9), 0 for any other.
  static int16_t pointsSuite(int longueur);
  // Orders announcements: the higher key is the better; equal keys go to the earlier one.
  int cleAnnonce(const Annonce& a, int mode) const;

  bool operator==(const Regles&) const = default;
};
