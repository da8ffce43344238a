#pragma once
// A deal as bit masks over the 36 cards, for the searches that play thousands of deals per
// decision: the rules check, the trick holder, the scoring, the announcements and the classic
// rule list of the computer player, all computed on plain values that copy in a few nanoseconds.
// The card objects (`carte`, `jeu`, `partie`) stay the rules as written and the window's model;
// a differential test holds this copy to them, card for card.
//
// Card index i = (suit - 1) * 9 + (rank - 6), the `indexCarte` of the card; bit i of a mask is
// that card. Hand order (decreasing `getValeurOrdre`) is decreasing index: the first card in hand
// order is the highest bit, the last one the lowest.
#include <array>
#include <bit>
#include <cstdint>

#include "engine/equipes.h"
#include "engine/partie.h"

using Masque = uint64_t;

constexpr Masque kToutes = (Masque{1} << kNbCartes) - 1;
constexpr int couleurDe(int i) { return i / 9 + 1; }
constexpr int rangDe(int i) { return i % 9 + 6; }
constexpr Masque bitDe(int i) { return Masque{1} << i; }
constexpr Masque masqueCouleur(int couleur) {
  return (couleur >= 1 && couleur <= 4) ? Masque{0x1FF} << ((couleur - 1) * 9) : 0;
}
// The nine bits of one suit, rank 6 at bit 0.
constexpr uint32_t suitBits(Masque m, int couleur) { return static_cast<uint32_t>((m >> ((couleur - 1) * 9)) & 0x1FF); }
inline int nbCartesDe(Masque m) { return std::popcount(m); }
inline int plusHaute(Masque m) { return 63 - std::countl_zero(m); }  // first in hand order; m != 0
inline int plusBasse(Masque m) { return std::countr_zero(m); }       // last in hand order; m != 0
// Seats are 1..4 everywhere; arrays indexed by seat use seat - 1.

// Point value of card i in a playing mode (0 = none named), from `carte::getValeur`.
int valeurCarte(int i, int atout);
// Power of card i in a trick, for a playing mode and the suit of the trick's first card (0 = empty
// trick), from `puissance`.
int puissanceCarte(int i, int atout, int couleurEntame);
// What a playing mode is worth to a hand (`jeu::valeurJeux`), and the classic choice among the
// modes the rules permit.
int valeurJeuxMasque(Masque main, int atout);
// `quelCouleurAtout`: ties go to the lowest mode code
int couleurAtoutClassique(Masque main, const Regles& regles = Regles::chibre());
int valeurJeuxFortMasque(Masque main, const Regles& regles = Regles::chibre());  // `ValeurJeuxFort`

// The announcements of one nine-card hand for a trump suit, as `jeu::annonces` finds them.
struct AnnoncesMain {
  int16_t total = 0;      // sum of their points
  int16_t plusForte = 0;  // `plusForteAnnonce`: the points announced in the first trick
  int meilleure = 0;      // highest `Regles::cleAnnonce`, 0 when none
  Masque cartes = 0;      // the cards used (`utiliseePourAnnonce`)
};
AnnoncesMain annoncesDe(Masque main, int atout, const Regles& regles = Regles::chibre());

// The crediting after the first trick (`CrediteAnnonces`): the team of the best announcement
// (earlier seat in the first trick's order on equal values) scores all announcements of its two
// seats, times the deal's multiplier. `premier` led the first trick.
struct Credit {
  uint8_t equipe = 0;  // 0: nobody announced
  int16_t points = 0;
};
Credit crediterAnnonces(const std::array<AnnoncesMain, 4>& annonces, uint8_t premier, int multiplicateur = 1);

struct DonneCompacte {
  std::array<Masque, 4> mains{};  // by seat - 1
  Masque ramassees = 0;           // cards of the tricks already collected (`jouee`)
  std::array<int8_t, 4> table{};  // the trick on the table, in play order
  uint8_t nbTable = 0;
  uint8_t meneur = 1;  // seat that led the trick on the table (`joueurDebut`)
  uint8_t joueur = 1;  // seat to play
  uint8_t atout = 0;   // the playing mode
  uint8_t teamAtout = 1;
  uint8_t pli = 1;                      // trick in progress 1..9; 10 once the deal is over
  uint8_t dernierGagnant = 0;           // seat that took the last collected trick
  uint8_t multiplicateur = 1;           // of every point, by the mode
  bool avecStoeck = false;              // trump king and queen of one seat score
  bool primeMatch = true;               // a match adds its 100
  bool matchAuxPlis = false;            // a match is all nine tricks, not the opponents' zero
  std::array<uint8_t, 2> plisEquipe{};  // tricks collected, by team - 1
  std::array<int16_t, 2> points{};      // points of the tricks taken, by team - 1; bonuses once over
  std::array<int16_t, 2> stoeck{};      // Stöck scored while this copy was played, by team - 1
  std::array<Masque, 4> joueesPar{};    // cards each seat has played in the deal, by seat - 1

  // The state of the game's deal in progress (a trick of four cards waiting to be collected is
  // collected here). What the game has already credited is not in `stoeck`.
  static DonneCompacte depuis(const partie& p);

  // Names the playing mode under these rules.
  void nommer(int mode, const Regles& regles) {
    atout = static_cast<uint8_t>(mode);
    multiplicateur = regles.multiplicateur(mode);
    avecStoeck = regles.stoeck && estCouleur(mode);
    primeMatch = regles.primeMatch;
    matchAuxPlis = regles.matchAuxPlis;
  }

  Masque main(uint8_t siege) const { return mains[siege - 1u]; }
  bool finie() const { return pli > 9; }
  int couleurEntame() const { return nbTable ? couleurDe(table[0]) : 0; }
  int puissance(int i) const { return puissanceCarte(i, atout, couleurEntame()); }
  // Position on the table (0-based) of the card that holds the trick, -1 when empty.
  int positionTenante() const;
  uint8_t siegeTenant() const;

  // The rules check of `partie::verifierCarte` for a card of the hand of the seat to play.
  partie::Refus refus(int carte) const;
  Masque legales() const;

  // Plays a card of the seat to play (no check); a fourth card collects the trick, and the ninth
  // trick adds the last-trick and match bonuses.
  void jouer(int carte);

  // The classic rule list (`choisirCarteAJouer`) with the game's fallback to the first card in
  // hand order that the rules accept.
  int classique() const;
  // The cards of `cartes` that are master of their suit for a team (`carte::Boque`).
  Masque boques(Masque cartes, uint8_t team) const;

  // Plays the classic rule list for every seat until the deal is over.
  void jouerClassiqueJusquAuBout() {
    while (!finie()) jouer(classique());
  }
};

// The classic trump choice of a leading seat: its own best suit, or its partner's after
// "Chibre !" when the partner's best suit is worth strictly more.
struct AtoutClassique {
  uint8_t atout = 0;
  bool chibre = false;
};
AtoutClassique atoutClassique(const std::array<Masque, 4>& mains, uint8_t meneur,
                              const Regles& regles = Regles::chibre());

// A whole deal from four nine-card hands: trump by the classic choice unless given, the play by
// the classic rule list, the announcements credited. Points by team - 1, bonuses included.
struct IssueDonneCompacte {
  std::array<int16_t, 2> points{};  // cards, last trick and match
  std::array<int16_t, 2> stoeck{};
  Credit annonces;
  uint8_t atout = 0;
  int total(int team) const {
    return points[team - 1] + stoeck[team - 1] + (annonces.equipe == team ? annonces.points : 0);
  }
};
IssueDonneCompacte jouerDonneClassique(const std::array<Masque, 4>& mains, uint8_t meneur,
                                       const Regles& regles = Regles::chibre());

// A uniform deal of the 36 cards into four hands from a 64-bit state (splitmix64 steps).
std::array<Masque, 4> donneAleatoire(uint64_t& etat);
uint64_t splitmix64(uint64_t& etat);
