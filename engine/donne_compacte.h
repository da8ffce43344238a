#pragma once
// A deal as a value: the four hands and the tricks as bit masks over the 36 cards, with the rules
// that play it (the rules check and its reason, the trick holder, the scoring with its bonuses and
// multiplier, Stöck, the announcements and their comparison, the match). The game, the computer
// players and the searches all play by it; a copy costs a few nanoseconds.
#include <array>
#include <bit>
#include <cstdint>

#include "engine/equipes.h"
#include "engine/modes.h"
#include "engine/regles.h"

class partie;

// Why the rules refuse a card.
enum class Refus : uint8_t {
  aucun,      // the card may be played
  servir,     // the suit led must be followed
  sousCouper  // a lower trump under a trump already on the table
};

// One announcement of a hand: four of a kind (`longueur` 0) or a run from `rang` up in `couleur`.
struct AnnonceTrouvee {
  int16_t points = 0;
  uint8_t rang = 0;     // of the four of a kind; lowest of the run
  uint8_t couleur = 0;  // of the run; 0 for four of a kind
  uint8_t longueur = 0;
  Masque cartes = 0;
};

// Calls `f` with every announcement of a nine-card hand, when the rules make them: four of a kind
// first (jacks, nines, aces, kings, queens, tens; sixes to eights only when the rules count them),
// then runs of the cards not used yet (of any card under "Kreuzweis"), longest first, highest first
// within a suit.
template <class F>
void pourChaqueAnnonce(Masque main, const Regles& regles, F&& f) {
  if (!regles.avecAnnonces) return;
  struct Carre {
    uint8_t rang;
    int16_t points;
  };
  static constexpr Carre carres[] = {{11, 200}, {9, 150}, {14, 100}, {13, 100}, {12, 100},
                                     {10, 100}, {8, 100}, {7, 100},  {6, 100}};
  Masque utilisees = 0;
  // The ranks held in all four suits, bit 0 for the sixes: most hands hold none.
  const Masque rangsComplets = main & (main >> 9) & (main >> 18) & (main >> 27) & 0x1FF;
  for (const Carre& q : carres) {
    if (rangsComplets == 0) break;
    if (q.rang < 9 && !regles.quatreBasses) continue;
    Masque quatre = 0;
    for (int s = 1; s <= 4; ++s) quatre |= bitDe(indexCarte(s, q.rang));
    if ((main & quatre) != quatre) continue;
    if (!regles.kreuzweis) utilisees |= quatre;
    f(AnnonceTrouvee{q.points, q.rang, 0, 0, quatre});
  }
  // Most hands hold no three cards in a row of one suit: then there is no run to look for.
  constexpr Masque kDebutsDeTrois = Masque{0x7F} | Masque{0x7F} << 9 | Masque{0x7F} << 18 | Masque{0x7F} << 27;
  const Masque restantes = main & ~utilisees;
  if ((restantes & (restantes >> 1) & (restantes >> 2) & kDebutsDeTrois) == 0) return;
  constexpr Masque kUnParCouleur = 1 | Masque{1} << 9 | Masque{1} << 18 | Masque{1} << 27;
  for (int longueur = regles.longueurMax(); longueur >= 3; --longueur) {
    // Where a run of this length may start among the cards not used yet, in all four suits at
    // once: most lengths have none, and the suits are looked at only where one starts.
    const Masque libresTout = main & ~utilisees;
    Masque debuts = libresTout & ((Masque{1} << (10 - longueur)) - 1) * kUnParCouleur;
    for (int k = 1; k < longueur; ++k) debuts &= libresTout >> k;
    if (debuts == 0) continue;
    const auto points = static_cast<int16_t>(Regles::pointsSuite(longueur));
    for (int s = 1; s <= 4; ++s) {
      uint32_t candidats = suitBits(debuts, s);
      uint32_t libres = suitBits(libresTout, s);
      // Highest first; a run taken may leave a lower start without its cards.
      while (candidats != 0) {
        const int b = 31 - std::countl_zero(candidats);
        candidats &= ~(1u << b);
        const uint32_t suite = ((1u << longueur) - 1) << b;
        if ((libres & suite) != suite) continue;
        libres &= ~suite;
        const Masque cartes = Masque{suite} << ((s - 1) * 9);
        utilisees |= cartes;
        f(AnnonceTrouvee{points, static_cast<uint8_t>(b + 6), static_cast<uint8_t>(s), static_cast<uint8_t>(longueur),
                         cartes});
      }
    }
  }
}

// The announcements of one nine-card hand in a mode, summed up.
struct AnnoncesMain {
  int16_t total = 0;      // sum of their points
  int16_t plusForte = 0;  // `plusForteAnnonce`: the points announced in the first trick
  int meilleure = 0;      // highest `Regles::cleAnnonce`, 0 when none
  Masque cartes = 0;      // the cards used (`partie::cartesAnnoncees`)
};
AnnoncesMain annoncesDe(Masque main, int atout, const Regles& regles = Regles::chibre());
// The announcement as the game records it for a seat, without its wording.
Annonce annonceDe(const AnnonceTrouvee& t, uint8_t siege, int mode);

// The crediting after the first trick (`CrediteAnnonces`): the team of the best announcement
// (earlier seat in the first trick's order on equal values) scores all announcements of its two
// seats, times the deal's multiplier. `premier` led the first trick.
struct Credit {
  uint8_t equipe = 0;  // 0: nobody announced
  int16_t points = 0;
};
Credit crediterAnnonces(const std::array<AnnoncesMain, 4>& annonces, uint8_t premier, int multiplicateur = 1);

// Position (0-based) of the card that holds a trick of `n` cards in a mode, -1 when empty.
inline int positionTenante(const int8_t* table, int n, int mode) {
  if (n <= 0) return -1;
  const int e = couleurDe(table[0]);
  int best = puissanceCarte(table[0], mode, e), pos = 0;
  for (int k = 1; k < n; ++k) {
    const int v = puissanceCarte(table[k], mode, e);
    if (v > best) best = v, pos = k;
  }
  return pos;
}

// The cards of `main` the rules accept on a trick of `n` cards in a mode: the rules check of
// `DonneCompacte::refus` on whole masks, for the searches that ask it at every card.
Masque cartesPermises(Masque main, const int8_t* table, int n, int mode);
// The other side of the same rules: the cards a hand cannot have held when it played `carte` on a
// trick of `n` cards, those with which the rules would have refused it. A hand holding `carte`
// may play it exactly when it holds none of them; the players read the hidden hands from it.
Masque cartesExclues(const int8_t* table, int n, int mode, int carte);

// The team that made the match of a finished deal (0: none): all nine tricks, or under Chibre's
// reading the opponents ending with no card points, so a trick worth nothing does not save them.
uint8_t equipeDuMatch(const std::array<uint8_t, 2>& plis, const std::array<int16_t, 2>& points, bool auxPlis);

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
  uint8_t equipeMatch = 0;              // once over: the team that made the match, 0 for none

  // The state of the game's deal in progress (a trick of four cards waiting to be collected is
  // collected here). What the game has already credited is not in `stoeck`.
  static DonneCompacte depuis(const partie& p);
  // The same read afresh from the game's card sets, which `depuis` does only when the game's own
  // moves did not keep it.
  static DonneCompacte lue(const partie& p);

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
  int positionTenante() const { return ::positionTenante(table.data(), nbTable, atout); }
  uint8_t siegeTenant() const {
    const int pos = positionTenante();
    if (pos < 0) return 0;
    return siegeApres(meneur, pos);
  }
  // The seat that has played both trump king and queen, when the rules count the Stöck; 0 else.
  uint8_t siegeDuStoeck() const;

  // The rules check for a card of the hand of the seat to play. A lead, or a card of the suit
  // led, is always accepted: most asks end here, without the call.
  Refus refus(int carte) const {
    if (nbTable == 0 || couleurDe(carte) == couleurDe(table[0])) return Refus::aucun;
    return refusHorsCouleur(carte);
  }
  Masque legales() const;

  // Plays a card of the seat to play (no check); a fourth card collects the trick, and the ninth
  // trick adds the last-trick and match bonuses.
  void jouer(int carte);

  bool operator==(const DonneCompacte&) const = default;

 private:
  // The rest of `refus`: a card of another suit than the one led.
  Refus refusHorsCouleur(int carte) const;
};

// A uniform deal of the 36 cards into four hands from a 64-bit state (splitmix64 steps).
std::array<Masque, 4> donneAleatoire(uint64_t& etat);
uint64_t splitmix64(uint64_t& etat);
