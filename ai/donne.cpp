/*
 * Builds lookup tables once from the card objects, then plays whole deals on bit masks where each
 * suit takes nine bits, one per rank from six up. `depuis` copies a live game into a
 * `DonneCompacte`, `refus` and `legales` apply the following and under-trumping rules, and `jouer`
 * plays a card and scores trick, Stöck, last trick and match. `classique` picks each card by the
 * ordered rule list, and `jouerDonneClassique` ties trump choice, announcements and play into one
 * deal. `donneAleatoire` deals random hands from a splitmix64 state that the caller keeps between
 * calls.
 */
#include "ai/donne.h"

namespace {

// Everything that depends on a card alone, read once from `carte` and `puissance` so the masks
// count and compare exactly as the card objects do.
// How a suit's cards count: 0 plain beside a trump, 1 trump, 2 Obenabe, 3 Undenufe.
constexpr int kGenres = 4;
// Obenabe and Undenufe decide the genre whatever the suit; otherwise only the trump suit differs,
// e.g. genre(2, 2) is 1 and genre(3, 2) is 0.
constexpr int genre(int couleur, int atout) {
  return atout == kObenabe ? 2 : atout == kUndenufe ? 3 : couleur == atout ? 1 : 0;
}

struct Tables {
  // Card points by mode and small index; the deal scoring in `jouer` reads this table directly.
  std::array<std::array<int8_t, kNbCartes>, kNbModes + 1> valeur{};                     // [atout][i]
  // Strength of a card by mode and lead suit; lead 0 means no card has been led yet.
  std::array<std::array<std::array<uint8_t, kNbCartes>, 5>, kNbModes + 1> puissance{};  // [atout][entame][i]
  std::array<int16_t, 512> valeurJeux{};                                                // a suit's bits as trump
  std::array<std::array<int8_t, 512>, kGenres> moinsChere{};  // [genre][bits]: first cheapest, hand order
  std::array<std::array<int8_t, 512>, kGenres> derniere{};    // [genre][bits]: last cheapest, hand order
  std::array<std::array<int8_t, 512>, kGenres> valeurDerniere{};

  // Every entry is asked of `carte::getValeur` and `::puissance`, so mask arithmetic ranks and
  // scores cards exactly as the card objects do.
  Tables() {
    for (int a = 0; a <= kNbModes; ++a) {
      for (int i = 0; i < kNbCartes; ++i) {
        const carte c(couleurDe(i), rangDe(i));
        valeur[a][i] = static_cast<int8_t>(c.getValeur(a));
        for (int e = 0; e <= 4; ++e) {
          // Each lead suit e is given as the six of that suit; e == 0 passes no lead card at all.
          const carte entame(e, 6);
          puissance[a][e][i] = ::puissance(c, a, e == 0 ? nullptr : &entame);
        }
      }
    }
    // `bits` holds one suit's ranks, bit r for rank r + 6, so 512 entries cover every subset of a
    // suit.
    for (uint32_t bits = 0; bits < 512; ++bits) {
      int v = 0;
      for (int r = 0; r < 9; ++r) {
        // Each trump held adds 10 plus its trump points, so two trumps give 20 plus their two
        // values.
        if (bits >> r & 1) v += 10 + carte(1, r + 6).getValeur(1);
      }
      valeurJeux[bits] = static_cast<int16_t>(v);
      for (int g = 0; g < kGenres; ++g) {
        // For each genre, a mode that gives suit 1 that genre: suit 2 as trump leaves suit 1
        // plain, suit 1 as trump makes it trump.
        static constexpr int modes[kGenres] = {2, 1, kObenabe, kUndenufe};  // for a suit 1 card
        const int a = modes[g];
        int bas = 10000, choix = -1, basDerniere = 10000, choixDerniere = -1;
        for (int r = 8; r >= 0; --r) {  // hand order: high ranks first
          if (!(bits >> r & 1)) continue;
          const int val = carte(1, r + 6).getValeur(a);
          // Scanning from the ace down, strict < keeps the highest of equally cheap cards and <=
          // keeps the lowest, so the two tables differ only on ties.
          if (val < bas) bas = val, choix = r;
          if (val <= basDerniere) basDerniere = val, choixDerniere = r;
        }
        moinsChere[g][bits] = static_cast<int8_t>(choix);
        derniere[g][bits] = static_cast<int8_t>(choixDerniere);
        // An empty suit records -1 as its card and 0 as its value; `nimporteQuoi` skips empty
        // suits before reading them.
        valeurDerniere[g][bits] = static_cast<int8_t>(choixDerniere < 0 ? 0 : basDerniere);
      }
    }
  }
};

const Tables kT;

constexpr int kBitValet = 11 - 6;
constexpr int kBitNeuf = 9 - 6;

Masque mainsEquipe(const std::array<Masque, 4>& mains, uint8_t team) {
  // Seats 1 and 3 form team 1, seats 2 and 4 team 2, with hands stored at seat - 1.
  return team == 1 ? (mains[0] | mains[2]) : (mains[1] | mains[3]);
}

// `PlusPetiteDeCouleur`: the cheapest card of the suit, the first in hand order among equals.
int plusPetiteDeCouleur(Masque main, int couleur, int atout) {
  const uint32_t bits = suitBits(main, couleur);
  if (!bits) return -1;
  // The suit's base index plus the rank bit the table chose; -1 when the suit is not held.
  return (couleur - 1) * 9 + kT.moinsChere[genre(couleur, atout)][bits];
}

// `donnerNimporteQuoi`: the cheapest card, trumps only when nothing else is held, the last in
// hand order among equals.
int nimporteQuoi(Masque main, int atout) {
  const Masque horsAtout = main & ~masqueCouleur(atout);
  // Trumps become eligible only when the hand holds nothing else.
  const Masque eligibles = horsAtout ? horsAtout : main;
  int choix = -1, bas = 10000;
  for (int s = 4; s >= 1; --s) {
    const uint32_t bits = suitBits(eligibles, s);
    if (!bits) continue;
    const int v = kT.valeurDerniere[genre(s, atout)][bits];
    // Suits are scanned from 4 down with <=, so on equal values the lowest-numbered suit wins; an
    // empty hand returns -1.
    if (v <= bas) bas = v, choix = (s - 1) * 9 + kT.derniere[genre(s, atout)][bits];
  }
  return choix;
}

// `GetPetitAtout`: the trump of lowest power (valet and 9 rank above the ace).
int petitAtout(Masque main, int atout) {
  const uint32_t bits = suitBits(main, atout);
  if (!bits) return -1;
  const int base = (atout - 1) * 9;
  const uint32_t ordinaires = bits & ~((1u << kBitValet) | (1u << kBitNeuf));
  // Apart from valet and nine, trump power follows rank, so the lowest set bit is the weakest;
  // otherwise the nine goes before the valet.
  if (ordinaires) return base + std::countr_zero(ordinaires);
  return base + ((bits >> kBitNeuf & 1) ? kBitNeuf : kBitValet);
}

}  // namespace

int valeurCarte(int i, int atout) { return kT.valeur[atout][i]; }
// `atout` must lie in 0..kNbModes and `couleurEntame` in 0..4, the ranges the tables were built
// for.
int puissanceCarte(int i, int atout, int couleurEntame) { return kT.puissance[atout][couleurEntame][i]; }

int valeurJeuxMasque(Masque main, int atout) {
  // A suit mode reads the precomputed trump value of that suit; any other code besides the two
  // trumpless modes is worth 0.
  if (estCouleur(atout)) return kT.valeurJeux[suitBits(main, atout)];
  if (atout != kObenabe && atout != kUndenufe) return 0;
  // The unbroken run from the top of each suit, 18 a card (`jeu::valeurJeux`).
  int n = 0;
  for (int s = 1; s <= 4; ++s) {
    const uint32_t bits = suitBits(main, s);
    // For Obenabe, shifting by 23 puts the ace at bit 31, so countl_one counts the run from the
    // ace down; ace, king, jack gives 2. Undenufe counts up from the six.
    n += atout == kObenabe ? std::countl_one(bits << 23) : std::countr_one(bits);
  }
  return 18 * n;
}

int couleurAtoutClassique(Masque main, const Regles& regles) {
  int best = 0, choix = 0;
  for (int s = 1; s <= kNbModes; ++s) {
    if (!regles.modePermis(s)) continue;
    const int v = valeurJeuxMasque(main, s);
    // Strict > makes ties keep the lower mode code, and a hand worth nothing in every permitted
    // mode yields 0.
    if (v > best) best = v, choix = s;
  }
  return choix;
}

int valeurJeuxFortMasque(Masque main, const Regles& regles) {
  const int s = couleurAtoutClassique(main, regles);
  // Mode 0 means nothing was worth anything, so 0 is returned rather than read.
  return s ? valeurJeuxMasque(main, s) : 0;
}

AnnoncesMain annoncesDe(Masque main, int atout, const Regles& regles) {
  AnnoncesMain a;
  if (!regles.avecAnnonces) return a;
  // Each announcement adds to the hand's total; `meilleure` keeps only the highest key from
  // `cleAnnonce`, which `crediterAnnonces` uses to compare seats.
  auto noter = [&](int points, int rang, bool enAtout, int longueur) {
    a.total = static_cast<int16_t>(a.total + points);
    Annonce x;
    x.points = static_cast<int16_t>(points);
    x.carteLaPlusHaute = rang;
    x.enAtout = enAtout;
    x.longueur = static_cast<uint8_t>(longueur);
    const int cle = regles.cleAnnonce(x, atout);
    if (cle > a.meilleure) a.meilleure = cle;
  };
  // Four of a kind first, in this order and with these points; sixes to eights never count.
  struct Carre {
    int rang;
    int points;
  };
  static constexpr Carre carres[] = {{11, 200}, {9, 150}, {14, 100}, {13, 100}, {12, 100}, {10, 100}};
  for (const Carre& q : carres) {
    Masque quatre = 0;
    for (int s = 1; s <= 4; ++s) quatre |= bitDe(indexCarte(s, q.rang));
    // All four cards of the rank are needed; they are then reserved so no run reuses them.
    if ((main & quatre) != quatre) continue;
    a.cartes |= quatre;
    if (q.points > a.plusForte) a.plusForte = static_cast<int16_t>(q.points);
    noter(q.points, q.rang, false, 0);
  }
  // Then runs of cards not yet used, longest first, highest first within a suit.
  for (int longueur = regles.longueurMax(); longueur >= 3; --longueur) {
    const int points = Regles::pointsSuite(longueur);
    for (int s = 1; s <= 4; ++s) {
      uint32_t libres = suitBits(main & ~a.cartes, s);
      if (std::popcount(libres) < longueur) continue;
      // d is the run's lowest rank; 15 - longueur makes the first tried run end at the ace, e.g.
      // length 3 tries queen–king–ace first, then down to six–seven–eight.
      for (int d = 15 - longueur; d >= 6; --d) {
        const uint32_t suite = ((1u << longueur) - 1) << (d - 6);
        if ((libres & suite) != suite) continue;
        // Removing the found run lets a second, disjoint run of the same length in the same suit
        // be found, such as six–eight and queen–ace.
        libres &= ~suite;
        a.cartes |= Masque{suite} << ((s - 1) * 9);
        if (a.plusForte <= points) a.plusForte = static_cast<int16_t>(points);
        noter(points, d, s == atout, longueur);
      }
    }
  }
  return a;
}

Credit crediterAnnonces(const std::array<AnnoncesMain, 4>& annonces, uint8_t premier, int multiplicateur) {
  int best = 0;
  uint8_t meilleur = 0;
  uint8_t s = premier;
  // Seats are scanned from `premier`, and strict > gives a tie to the seat reached first; a
  // winning key must exceed 0.
  for (int k = 0; k < 4; ++k, s = siegeSuivant(s)) {
    if (annonces[s - 1u].meilleure > best) best = annonces[s - 1u].meilleure, meilleur = s;
  }
  Credit c;
  if (meilleur == 0) return c;
  c.equipe = GetTeamJoueur(meilleur);
  // The winning team scores both partners' totals, scaled by the deal multiplier; with no winner
  // the credit stays empty.
  c.points = static_cast<int16_t>((annonces[meilleur - 1u].total + annonces[partenaireDe(meilleur) - 1u].total) *
                                  multiplicateur);
  return c;
}

DonneCompacte DonneCompacte::depuis(const partie& p) {
  DonneCompacte d;
  d.mains = {p.j1.masque(), p.j2.masque(), p.j3.masque(), p.j4.masque()};
  d.ramassees = p.tasOut.masque();
  d.meneur = p.joueurDebut;
  d.joueur = p.joueur;
  d.nommer(p.atout, p.regles());
  d.teamAtout = p.TeamAtout;
  // Played-by masks come from collected cards and the table, ignoring cards with no valid seat.
  for (const jeu* tas : {&p.tasOut, &p.tasMilieu}) {
    for (const carte* c : *tas) {
      if (c->joueePar >= 1 && c->joueePar <= 4) d.joueesPar[c->joueePar - 1u] |= bitDe(c->index());
    }
  }
  d.points = {static_cast<int16_t>(p.PointsIntermediaireTeam1()), static_cast<int16_t>(p.PointsIntermediaireTeam2())};
  for (const carte* c : p.tasOut) {
    // Each collected card counts once for its winner's team, so dividing by four turns cards into
    // tricks.
    if (c->gagneePar >= 1 && c->gagneePar <= 4) ++d.plisEquipe[GetTeamJoueur(c->gagneePar) - 1u];
  }
  for (uint8_t& n : d.plisEquipe) n = static_cast<uint8_t>(n / 4);
  if (p.tasOut.Count() > 0) d.dernierGagnant = p.tasOut.Item(p.tasOut.Count()).gagneePar;
  // The trick in progress is the number of collected tricks plus one.
  d.pli = static_cast<uint8_t>(p.tasOut.Count() / 4 + 1);
  for (const carte* c : p.tasMilieu) {
    if (d.nbTable < 4) d.table[d.nbTable++] = static_cast<int8_t>(c->index());
  }
  // A full trick still on the table is scored by replaying its fourth card through `jouer`: that
  // card goes back into its player's hand and loses its played bit so `jouer` can add both again.
  if (d.nbTable == 4) {
    // A complete trick waiting to be collected: collect it.
    d.nbTable = 3;
    const int derniere = d.table[3];
    uint8_t quatrieme = d.meneur;
    for (int k = 0; k < 3; ++k) quatrieme = siegeSuivant(quatrieme);
    d.joueur = quatrieme;
    d.mains[quatrieme - 1u] |= bitDe(derniere);
    d.joueesPar[quatrieme - 1u] &= ~bitDe(derniere);
    d.jouer(derniere);
    d.stoeck = {};  // the game credited it when the card was played
  }
  return d;
}

int DonneCompacte::positionTenante() const {
  // Empty table gives -1; otherwise the strongest card wins, and strict > keeps the earlier card
  // on equal strength.
  if (nbTable == 0) return -1;
  const int e = couleurEntame();
  int best = puissanceCarte(table[0], atout, e), pos = 0;
  for (int k = 1; k < nbTable; ++k) {
    const int v = puissanceCarte(table[k], atout, e);
    if (v > best) best = v, pos = k;
  }
  return pos;
}

uint8_t DonneCompacte::siegeTenant() const {
  const int pos = positionTenante();
  if (pos < 0) return 0;
  uint8_t s = meneur;
  // The seat holding is the leader advanced once per table position.
  for (int k = 0; k < pos; ++k) s = siegeSuivant(s);
  return s;
}

partie::Refus DonneCompacte::refus(int c) const {
  if (nbTable == 0) return partie::Refus::aucun;
  const int t = atout;
  const int lead = table[0];
  const int ls = couleurDe(lead);
  const Masque main = mains[joueur - 1u];
  const bool cAtout = couleurDe(c) == t;
  const bool leadAtout = ls == t;
  const Masque valetAtout = estCouleur(t) ? bitDe(indexCarte(t, 11)) : 0;

  // Following suit: a player who holds the led suit may follow it or trump, never discard.
  const bool doitServir = (main & masqueCouleur(ls) & ~valetAtout) != 0;
  // Trumping a non-trump lead is always allowed even when the suit could be followed.
  if (doitServir && couleurDe(c) != ls && !(cAtout && !leadAtout)) return partie::Refus::servir;

  const int holder = table[positionTenante()];
  const int pc = puissanceCarte(c, t, ls);
  const int ph = puissanceCarte(holder, t, ls);
  // With only trumps left and unable to beat a trump that holds, under-trumping is refused only
  // when some card in hand would beat it.
  if (!leadAtout && couleurDe(holder) == t && cAtout && (main & ~masqueCouleur(t)) == 0 && pc < ph) {
    for (Masque m = main; m; m &= m - 1) {
      if (puissanceCarte(plusBasse(m), t, ls) > ph) return partie::Refus::sousCouper;
    }
    return partie::Refus::aucun;
  }
  // Beyond this point only a trump played on a non-trump lead remains to check.
  if (!cAtout || leadAtout) return partie::Refus::aucun;

  // Positions are 1-based; true when that table card is a trump stronger than the one being
  // played.
  auto sousCoupe = [&](int pos) {
    if (nbTable < pos) return false;
    const int x = table[pos - 1];
    return couleurDe(x) == t && puissanceCarte(x, t, ls) > pc;
  };
  const int pos = nbTable + 1;
  // The seat's position is nbTable + 1; a third or fourth player may not play under a trump
  // already laid at position 2 or 3.
  if ((pos == 3 && sousCoupe(2)) || (pos == 4 && (sousCoupe(2) || sousCoupe(3)))) return partie::Refus::sousCouper;
  return partie::Refus::aucun;
}

Masque DonneCompacte::legales() const {
  const Masque main = mains[joueur - 1u];
  // On the lead every card in hand is legal.
  if (nbTable == 0) return main;
  Masque l = 0;
  for (Masque m = main; m; m &= m - 1) {
    const int c = plusBasse(m);
    if (refus(c) == partie::Refus::aucun) l |= bitDe(c);
  }
  return l;
}

void DonneCompacte::jouer(int c) {
  mains[joueur - 1u] &= ~bitDe(c);
  // The Stöck check runs before `joueesPar` records this card, and needs the other of king and
  // queen already played by the same seat.
  if (avecStoeck && couleurDe(c) == atout && (rangDe(c) == 12 || rangDe(c) == 13)) {
    // The second of trump king and queen from one seat scores the Stöck.
    const int autre = indexCarte(atout, rangDe(c) == 12 ? 13 : 12);
    if (joueesPar[joueur - 1u] & bitDe(autre)) {
      int16_t& s = stoeck[GetTeamJoueur(joueur) - 1u];
      s = static_cast<int16_t>(s + Regles::kPointsStoeck * multiplicateur);
    }
  }
  joueesPar[joueur - 1u] |= bitDe(c);
  table[nbTable++] = static_cast<int8_t>(c);
  joueur = siegeSuivant(joueur);
  // The trick is only scored once the fourth card is down.
  if (nbTable < 4) return;

  // The winner is read before `nbTable` is cleared, since `siegeTenant` walks the table from
  // `meneur`.
  const uint8_t gagnant = siegeTenant();
  int pts = 0;
  Masque pris = 0;
  for (int k = 0; k < 4; ++k) {
    pts += kT.valeur[atout][table[k]];
    pris |= bitDe(table[k]);
  }
  const int e = GetTeamJoueur(gagnant) - 1;
  points[e] = static_cast<int16_t>(points[e] + pts * multiplicateur);
  ramassees |= pris;
  nbTable = 0;
  ++plisEquipe[e];
  // The trick's winner leads the next one.
  meneur = joueur = dernierGagnant = gagnant;
  // `pli` starts at 1, so it passes 9 only after the ninth trick.
  if (++pli <= 9) return;
  // Last trick, then the match: a team that took all nine tricks, or whose opponents end the
  // deal with nothing, as the rules read it.
  points[e] = static_cast<int16_t>(points[e] + partie::kBonusDernierPli * multiplicateur);
  int match = -1;
  // With `matchAuxPlis` a team whose opponents took no trick gets the match bonus; otherwise one
  // whose opponents scored no points.
  if (matchAuxPlis) {
    if (plisEquipe[1] == 0) match = 0;
    if (plisEquipe[0] == 0) match = 1;
  } else {
    if (points[1] == 0) match = 0;
    if (points[0] == 0) match = 1;
  }
  if (match >= 0 && primeMatch) {
    points[match] = static_cast<int16_t>(points[match] + partie::kBonusMatch * multiplicateur);
  }
}

Masque DonneCompacte::boques(Masque cartes, uint8_t team) const {
  const Masque sures = mainsEquipe(mains, team) | ramassees;
  Masque res = 0;
  for (int s = 1; s <= 4; ++s) {
    const uint32_t bits = suitBits(cartes, s);
    if (!bits) continue;
    // A card is master when every higher card of its suit is with our team or collected.
    const uint32_t dehors = ~suitBits(sures, s) & 0x1FF;
    // Ranks at or above the highest rank out of the team's reach; with king alone outside, only
    // king and ace bits remain, so only the ace can be master.
    const uint32_t auDessus = dehors ? (0x1FFu & ~((1u << (31 - std::countl_zero(dehors))) - 1)) : 0x1FFu;
    uint32_t b;
    if (atout == kUndenufe) {
      // Six high: every lower card with our team or collected.
      b = bits & (dehors ? (1u << (std::countr_zero(dehors) + 1)) - 1 : 0x1FFu);
    } else if (s != atout) {
      b = bits & auDessus;
    } else {
      const uint32_t r = suitBits(ramassees, s);
      const bool valetParti = r >> kBitValet & 1;
      const bool neufParti = r >> kBitNeuf & 1;
      // The trump valet is always master, the nine once the valet is collected, the rest only
      // after both are collected and nothing higher is outside.
      b = bits & (1u << kBitValet);
      if (valetParti) b |= bits & (1u << kBitNeuf);
      if (valetParti && neufParti) b |= bits & auDessus;
    }
    res |= Masque{b} << ((s - 1) * 9);
  }
  return res;
}

int DonneCompacte::classique() const {
  const uint8_t team = GetTeamJoueur(joueur);
  const uint8_t other = TeamAdverse(team);
  const Masque main = mains[joueur - 1u];
  const Masque tAtout = masqueCouleur(atout);
  int c = -1;

  if (nbTable == 0) {
    // The rule list looks straight at the opponents' hands.
    const bool atoutsAdverses = (mainsEquipe(mains, other) & tAtout) != 0;
    // "2": pull trumps with a master trump while our team made trump.
    if (teamAtout == team && atoutsAdverses) {
      if (const Masque b = boques(main & tAtout, team)) c = plusHaute(b);
    }
    if (c < 0) {
      // "3" and "3b": the first master card that is not a trump.
      if (const Masque b = boques(main, team) & ~tAtout) {
        const int x = plusHaute(b);
        // Rule "3" plays any such card when the opponents hold no trump; rule "3b" only one worth
        // under 10.
        if (!atoutsAdverses || kT.valeur[atout][x] < 10) c = x;
      }
    }
    if (c < 0) {
      // "4": the cheapest card of a suit where the partner holds the master card.
      Masque couleursTenues = 0;
      for (int s = 1; s <= 4; ++s) {
        if (suitBits(main, s)) couleursTenues |= masqueCouleur(s);
      }
      const Masque partenaire = mains[partenaireDe(joueur) - 1u];
      if (const Masque b = boques(partenaire & ~tAtout & couleursTenues, team)) {
        // The suit comes from the partner's highest master card; the seat leads its own cheapest
        // card of that suit.
        c = plusPetiteDeCouleur(main, couleurDe(plusHaute(b)), atout);
      }
    }
  } else {
    const int ls = couleurEntame();
    const int pw = positionTenante();
    const int w = table[pw];
    const int ws = couleurDe(w);
    const int pwr = puissanceCarte(w, atout, ls);
    uint8_t siegeW = meneur;
    for (int k = 0; k < pw; ++k) siegeW = siegeSuivant(siegeW);
    const uint8_t holder = GetTeamJoueur(siegeW);
    int atoutsTable = 0, pointsTable = 0;
    for (int k = 0; k < nbTable; ++k) {
      atoutsTable += couleurDe(table[k]) == atout;
      pointsTable += kT.valeur[atout][table[k]];
    }
    // A trick counts as cut when a trump lies on a non-trump lead.
    const bool cut = ls != atout && atoutsTable > 0;
    const Masque couleurW = main & masqueCouleur(ws);
    auto superieure = [&]() {  // `GetCarteSuperieure`: the last card of w's suit that beats it
      for (Masque m = couleurW; m; m &= m - 1) {
        const int x = plusBasse(m);
        if (puissanceCarte(x, atout, ls) > pwr) return x;
      }
      return -1;
    };
    int boqueTenue = -1;
    if (!cut) {
      if (const Masque b = boques(couleurW, team)) boqueTenue = plusHaute(b);
    }
    const int dix = indexCarte(ws, 10);
    if (boqueTenue >= 0 && !cut && (mainsEquipe(mains, other) & tAtout) == 0) {
      c = boqueTenue;  // "5"
    } else if (nbTable == 3 && (main & bitDe(dix)) && puissanceCarte(dix, atout, ls) > pwr) {
      c = dix;  // "6"
    } else if (!cut && boqueTenue >= 0) {
      c = boqueTenue;  // "6.5"
    } else if (holder != team && (c = superieure()) >= 0) {
      // "7"
    } else if (holder != team && (main & tAtout) && pointsTable >= 10 && atoutsTable == 0) {
      c = petitAtout(main, atout);  // "8"
    } else if (cut && (main & ~tAtout) == 0 && main && (c = superieure()) >= 0) {
      // "8.5": only trumps left, over-trump.
    } else {
      c = -1;
      if (suitBits(main, ls)) {
        // "9": follow as cheaply as possible, never with the trump valet.
        const int x = plusPetiteDeCouleur(main, ls, atout);
        if (!(couleurDe(x) == atout && rangDe(x) == 11)) c = x;
      } else if (holder == team && boques(bitDe(w), team)) {
        // "10b": the partner's card is master and we cannot follow: give a 10.
        Masque dix10 = 0;
        for (int s = 1; s <= 4; ++s) {
          if (s != atout) dix10 |= bitDe(indexCarte(s, 10));
        }
        if (const Masque m = main & dix10) c = plusHaute(m);
      }
    }
  }
  // Every rule that found nothing leaves -1, so the cheapest card is played.
  if (c < 0) c = nimporteQuoi(main, atout);  // "99"
  if (nbTable > 0 && refus(c) != partie::Refus::aucun) {
    // The game plays the first card in hand order that the rules accept instead.
    for (Masque m = main; m;) {
      const int x = plusHaute(m);
      if (refus(x) == partie::Refus::aucun) return x;
      m &= ~bitDe(x);
    }
  }
  return c;
}

AtoutClassique atoutClassique(const std::array<Masque, 4>& mains, uint8_t meneur, const Regles& regles) {
  AtoutClassique a;
  const Masque main = mains[meneur - 1u];
  const Masque partenaire = mains[partenaireDe(meneur) - 1u];
  a.atout = static_cast<uint8_t>(couleurAtoutClassique(main, regles));
  // The partner's suit is taken ("Chibre !") only when its best mode is worth strictly more.
  if (valeurJeuxFortMasque(partenaire, regles) > valeurJeuxFortMasque(main, regles)) {
    a.chibre = true;
    a.atout = static_cast<uint8_t>(couleurAtoutClassique(partenaire, regles));
  }
  return a;
}

IssueDonneCompacte jouerDonneClassique(const std::array<Masque, 4>& mains, uint8_t meneur, const Regles& regles) {
  IssueDonneCompacte r;
  DonneCompacte d;
  d.mains = mains;
  d.meneur = d.joueur = meneur;
  d.nommer(atoutClassique(mains, meneur, regles).atout, regles);
  // The leader's team counts as the one that made trump even when the partner chose it.
  d.teamAtout = GetTeamJoueur(meneur);
  std::array<AnnoncesMain, 4> a;
  // Announcements are scored on the full nine-card hands before any card is played.
  for (int s = 0; s < 4; ++s) a[s] = annoncesDe(mains[s], d.atout, regles);
  r.annonces = crediterAnnonces(a, meneur, d.multiplicateur);
  d.jouerClassiqueJusquAuBout();
  r.points = d.points;
  r.stoeck = d.stoeck;
  r.atout = d.atout;
  return r;
}

uint64_t splitmix64(uint64_t& etat) {
  // Each call moves `etat` by a fixed step and mixes it, so the same starting state gives the same
  // sequence.
  uint64_t z = (etat += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

std::array<Masque, 4> donneAleatoire(uint64_t& etat) {
  std::array<int8_t, kNbCartes> paquet;
  for (int i = 0; i < kNbCartes; ++i) paquet[i] = static_cast<int8_t>(i);
  for (int i = kNbCartes - 1; i > 0; --i) {
    // The top 32 random bits times i + 1, shifted down by 32, give an index in 0..i for a
    // Fisher–Yates shuffle.
    const auto j = static_cast<int>(((splitmix64(etat) >> 32) * static_cast<uint64_t>(i + 1)) >> 32);
    std::swap(paquet[i], paquet[j]);
  }
  std::array<Masque, 4> mains{};
  // Cards 0 to 8 of the shuffled deck go to seat 1, the next nine to seat 2, and so on.
  for (int i = 0; i < kNbCartes; ++i) mains[i / 9] |= bitDe(paquet[i]);
  return mains;
}
