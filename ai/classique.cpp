#include "ai/classique.h"

#include "ai/vue.h"

#include "engine/partie.h"
#include "texts/catalogue.h"

namespace {

// The classic rule list's per-suit lookups, built once from the table of modes.
// How a suit's cards count: 0 plain beside a trump, 1 trump, 2 Obenabe, 3 Undenufe.
constexpr int kGenres = 4;
constexpr int kSansCarte = 127;  // above every card's value
// Read off a table (the order of `GenreCouleur`): the rule list asks it for every suit.
constexpr auto kGenresParMode = [] {
  std::array<std::array<uint8_t, 5>, kNbModes + 1> t{};
  for (int a = 0; a <= kNbModes; ++a)
    for (int c = 1; c <= 4; ++c) t[a][c] = static_cast<uint8_t>(genreDe(c, a));
  return t;
}();
constexpr int genre(int couleur, int atout) { return kGenresParMode[atout][couleur]; }

struct Tables {
  std::array<int16_t, 512> valeurJeux{};                      // a suit's bits as trump
  std::array<std::array<int8_t, 512>, kGenres> moinsChere{};  // [genre][bits]: first cheapest, hand order
  std::array<std::array<int8_t, 512>, kGenres> derniere{};    // [genre][bits]: last cheapest, hand order
  std::array<std::array<int8_t, 512>, kGenres> valeurDerniere{};
  // [cards out of reach]: the ranks at or above the highest of them, at or below the lowest.
  std::array<uint16_t, 512> auDessus{};
  std::array<uint16_t, 512> auDessous{};
  std::array<std::array<uint16_t, 9>, kGenres> battantes{};  // [genre][rank - 6]: the ranks above it

  Tables() {
    for (int g = 0; g < kGenres; ++g)
      for (int r = 0; r < 9; ++r)
        for (int x = 0; x < 9; ++x)
          if (TableModes::kOrdre[g][x] > TableModes::kOrdre[g][r]) battantes[g][r] |= static_cast<uint16_t>(1u << x);
    for (uint32_t bits = 0; bits < 512; ++bits) {
      int v = 0;
      for (int r = 0; r < 9; ++r) {
        if (bits >> r & 1) v += 10 + valeurCarte(r, 1);
      }
      valeurJeux[bits] = static_cast<int16_t>(v);
      auDessus[bits] = static_cast<uint16_t>(bits ? 0x1FFu & ~((1u << (31 - std::countl_zero(bits))) - 1) : 0x1FFu);
      auDessous[bits] = static_cast<uint16_t>(bits ? (1u << (std::countr_zero(bits) + 1)) - 1 : 0x1FFu);
      for (int g = 0; g < kGenres; ++g) {
        static constexpr int modes[kGenres] = {2, 1, kObenabe, kUndenufe};  // for a suit 1 card
        const int a = modes[g];
        int bas = 10000, choix = -1, basDerniere = 10000, choixDerniere = -1;
        for (int r = 8; r >= 0; --r) {  // hand order: high ranks first
          if (!(bits >> r & 1)) continue;
          const int val = valeurCarte(r, a);
          if (val < bas) bas = val, choix = r;
          if (val <= basDerniere) basDerniere = val, choixDerniere = r;
        }
        moinsChere[g][bits] = static_cast<int8_t>(choix);
        derniere[g][bits] = static_cast<int8_t>(choixDerniere);
        // An empty suit is worth more than any card, so the cheapest-card pick never takes it.
        valeurDerniere[g][bits] = static_cast<int8_t>(choixDerniere < 0 ? kSansCarte : basDerniere);
      }
    }
  }
};

const Tables kT;

constexpr int kBitValet = 11 - 6;
constexpr int kBitNeuf = 9 - 6;

Masque mainsEquipe(const std::array<Masque, 4>& mains, uint8_t team) {
  // Indexed rather than chosen: the team changes at every card.
  const auto i = static_cast<size_t>(team != 1);
  return mains[i] | mains[i + 2];
}

// `PlusPetiteDeCouleur`: the cheapest card of the suit, the first in hand order among equals.
int plusPetiteDeCouleur(Masque main, int couleur, int atout) {
  const uint32_t bits = suitBits(main, couleur);
  if (!bits) return -1;
  return (couleur - 1) * 9 + kT.moinsChere[genre(couleur, atout)][bits];
}

// `donnerNimporteQuoi`: the cheapest card, trumps only when nothing else is held, the last in
// hand order among equals.
int nimporteQuoi(Masque main, int atout) {
  const Masque horsAtout = main & ~masqueCouleur(atout);
  const Masque eligibles = horsAtout ? horsAtout : main;
  // The four suits each time, empty ones too: their value never wins, and the suit held
  // changes from card to card.
  int choix = -1, bas = kSansCarte - 1;
  for (int s = 4; s >= 1; --s) {
    const uint32_t bits = suitBits(eligibles, s);
    const int g = genre(s, atout);
    const int v = kT.valeurDerniere[g][bits];
    const int x = (s - 1) * 9 + kT.derniere[g][bits];
    const bool prend = v <= bas;
    bas = prend ? v : bas;
    choix = prend ? x : choix;
  }
  return choix;
}

// `GetPetitAtout`: the trump of lowest power (valet and 9 rank above the ace).
int petitAtout(Masque main, int atout) {
  const uint32_t bits = suitBits(main, atout);
  if (!bits) return -1;
  const int base = (atout - 1) * 9;
  const uint32_t ordinaires = bits & ~((1u << kBitValet) | (1u << kBitNeuf));
  if (ordinaires) return base + std::countr_zero(ordinaires);
  return base + ((bits >> kBitNeuf & 1) ? kBitNeuf : kBitValet);
}

}  // namespace

int valeurJeuxMasque(Masque main, int atout) {
  if (estCouleur(atout)) return kT.valeurJeux[suitBits(main, atout)];
  if (atout != kObenabe && atout != kUndenufe) return 0;
  // The unbroken run from the top of each suit, 18 a card (`jeu::valeurJeux`).
  int n = 0;
  for (int s = 1; s <= 4; ++s) {
    const uint32_t bits = suitBits(main, s);
    n += atout == kObenabe ? std::countl_one(bits << 23) : std::countr_one(bits);
  }
  return 18 * n;
}

namespace {

// A hand's best mode (0 when none is worth anything) and what it is worth.
struct Prise {
  int mode = 0;
  int valeur = 0;
};
Prise meilleurePrise(Masque main, const Regles& regles) {
  Prise p;
  for (int s = 1; s <= kNbModes; ++s) {
    if (!regles.modePermis(s)) continue;
    const int v = valeurJeuxMasque(main, s);
    if (v > p.valeur) p = {s, v};
  }
  return p;
}

}  // namespace

int couleurAtoutClassique(Masque main, const Regles& regles) { return meilleurePrise(main, regles).mode; }

int valeurJeuxFortMasque(Masque main, const Regles& regles) { return meilleurePrise(main, regles).valeur; }

namespace {

// The cards of one suit's `bits` that are master: every higher card of the suit (every lower one
// under Undenufe) is with the team or collected. `sures` are the team's hands and the collected
// cards. Without a branch on the suit, which changes from card to card.
inline uint32_t maitressesCouleur(const DonneCompacte& d, Masque sures, uint32_t bits, int s) {
  const uint32_t dehors = ~suitBits(sures, s) & 0x1FF;
  if (d.atout == kUndenufe) return bits & kT.auDessous[dehors];
  const uint32_t auDessus = kT.auDessus[dehors];
  // A trump: the valet always, the 9 once the valet is gone, the others once both are.
  const uint32_t r = suitBits(d.ramassees, s);
  const uint32_t valetParti = r >> kBitValet & 1;
  const uint32_t lesDeux = valetParti & (r >> kBitNeuf);
  const uint32_t atout = (1u << kBitValet) | (valetParti << kBitNeuf) | ((0u - lesDeux) & auDessus);
  return bits & (s == d.atout ? atout : auDessus);
}

inline Masque sures(const DonneCompacte& d, uint8_t team) { return mainsEquipe(d.mains, team) | d.ramassees; }

// The master cards of one suit `s` among `cartes` (all of that suit).
inline Masque maitressesDe(const DonneCompacte& d, Masque cartes, int s, uint8_t team) {
  return Masque{maitressesCouleur(d, sures(d, team), suitBits(cartes, s), s)} << ((s - 1) * 9);
}

// The body of `boques`, inline in the rule list that asks it up to three times a card: the four
// suits each time, rather than a loop whose length changes with the cards.
inline Masque maitresses(const DonneCompacte& d, Masque cartes, uint8_t team) {
  const Masque sur = sures(d, team);
  Masque res = 0;
  for (int s = 1; s <= 4; ++s) res |= Masque{maitressesCouleur(d, sur, suitBits(cartes, s), s)} << ((s - 1) * 9);
  return res;
}

}  // namespace

Masque boques(const DonneCompacte& d, Masque cartes, uint8_t team) { return maitresses(d, cartes, team); }

ChoixClassique choixClassique(const DonneCompacte& d) {
  const auto& mains = d.mains;
  const auto& table = d.table;
  const int nbTable = d.nbTable;
  const uint8_t joueur = d.joueur;
  const int atout = d.atout;
  const uint8_t team = GetTeamJoueur(joueur);
  const uint8_t other = TeamAdverse(team);
  const Masque main = mains[joueur - 1u];
  const Masque tAtout = masqueCouleur(atout);
  int c = -1;
  const char* regle = "99";

  if (nbTable == 0) {
    const bool atoutsAdverses = (mainsEquipe(mains, other) & tAtout) != 0;
    // "2": pull trumps with a master trump while our team made trump.
    if (d.teamAtout == team && atoutsAdverses) {
      if (const Masque b = maitressesDe(d, main, atout, team)) c = plusHaute(b), regle = "2";
    }
    if (c < 0) {
      // "3" and "3b": the first master card that is not a trump.
      if (const Masque b = maitresses(d, main, team) & ~tAtout) {
        const int x = plusHaute(b);
        if (!atoutsAdverses || valeurCarte(x, atout) < 10) c = x, regle = atoutsAdverses ? "3b" : "3";
      }
    }
    if (c < 0) {
      // "4": the cheapest card of a suit where the partner holds the master card.
      Masque couleursTenues = 0;
      for (int s = 1; s <= 4; ++s) {
        // Without a branch on whether the suit is held: that changes from hand to hand.
        couleursTenues |= masqueCouleur(s) & (Masque{0} - Masque{suitBits(main, s) != 0});
      }
      const Masque partenaire = mains[partenaireDe(joueur) - 1u];
      if (const Masque b = maitresses(d, partenaire & ~tAtout & couleursTenues, team)) {
        c = plusPetiteDeCouleur(main, couleurDe(plusHaute(b)), atout);
        regle = "4";
      }
    }
  } else {
    const int ls = d.couleurEntame();
    const int pw = d.positionTenante();
    const int w = table[pw];
    const int ws = couleurDe(w);
    const uint8_t holder = GetTeamJoueur(siegeApres(d.meneur, pw));
    int atoutsTable = 0, pointsTable = 0;
    for (int k = 0; k < nbTable; ++k) {
      atoutsTable += couleurDe(table[k]) == atout;
      pointsTable += valeurCarte(table[k], atout);
    }
    const bool cut = ls != atout && atoutsTable > 0;
    const Masque couleurW = main & masqueCouleur(ws);
    // The cards of w's suit held that beat it; `GetCarteSuperieure` plays the last of them.
    const Masque superieures = couleurW & Masque{kT.battantes[genre(ws, atout)][rangDe(w) - 6]} << ((ws - 1) * 9);
    int boqueTenue = -1;
    if (!cut) {
      if (const Masque b = maitressesDe(d, couleurW, ws, team)) boqueTenue = plusHaute(b);
    }
    const int dix = indexCarte(ws, 10);
    const bool adverse = holder != team;
    if (boqueTenue >= 0 && !cut && (mainsEquipe(mains, other) & tAtout) == 0) {
      c = boqueTenue, regle = "5";
    } else if (nbTable == 3 && (superieures & bitDe(dix))) {
      c = dix, regle = "6";
    } else if (!cut && boqueTenue >= 0) {
      c = boqueTenue, regle = "6.5";
    } else if (adverse && superieures) {
      c = plusBasse(superieures), regle = "7";
    } else if (adverse && (main & tAtout) && pointsTable >= 10 && atoutsTable == 0) {
      c = petitAtout(main, atout), regle = "8";
    } else if (cut && (main & ~tAtout) == 0 && superieures) {
      c = plusBasse(superieures), regle = "8.5";  // only trumps left, over-trump
    } else {
      c = -1;
      if (suitBits(main, ls)) {
        // "9": follow as cheaply as possible, never with the trump valet.
        const int x = plusPetiteDeCouleur(main, ls, atout);
        if (!(couleurDe(x) == atout && rangDe(x) == 11)) c = x, regle = "9";
      } else if (holder == team && maitressesDe(d, bitDe(w), ws, team)) {
        // "10b": the partner's card is master and we cannot follow: give a 10.
        Masque dix10 = 0;
        for (int s = 1; s <= 4; ++s) {
          if (s != atout) dix10 |= bitDe(indexCarte(s, 10));
        }
        if (const Masque m = main & dix10) c = plusHaute(m), regle = "10b";
      }
    }
  }
  if (c < 0) c = nimporteQuoi(main, atout), regle = "99";
  if (nbTable > 0 && d.refus(c) != Refus::aucun) {
    // The game plays the first card in hand order that the rules accept instead.
    for (Masque m = main; m;) {
      const int x = plusHaute(m);
      if (d.refus(x) == Refus::aucun) return {x, regle};
      m &= ~bitDe(x);
    }
  }
  return {c, regle};
}

AtoutClassique atoutClassique(const std::array<Masque, 4>& mains, uint8_t meneur, const Regles& regles) {
  AtoutClassique a;
  const Masque main = mains[meneur - 1u];
  const Masque partenaire = mains[partenaireDe(meneur) - 1u];
  // Each hand's best mode worked out once, with what it is worth.
  const Prise sienne = meilleurePrise(main, regles), duPartenaire = meilleurePrise(partenaire, regles);
  a.atout = static_cast<uint8_t>(sienne.mode);
  if (duPartenaire.valeur > sienne.valeur) {
    a.chibre = true;
    a.atout = static_cast<uint8_t>(duPartenaire.mode);
  }
  return a;
}

IssueDonneCompacte jouerDonneClassique(const std::array<Masque, 4>& mains, uint8_t meneur, const Regles& regles) {
  IssueDonneCompacte r;
  DonneCompacte d;
  d.mains = mains;
  d.meneur = d.joueur = meneur;
  d.nommer(atoutClassique(mains, meneur, regles).atout, regles);
  d.teamAtout = GetTeamJoueur(meneur);
  std::array<AnnoncesMain, 4> a;
  for (int s = 0; s < 4; ++s) a[s] = annoncesDe(mains[s], d.atout, regles);
  r.annonces = crediterAnnonces(a, meneur, d.multiplicateur);
  jouerClassiqueJusquAuBout(d);
  r.points = d.points;
  r.stoeck = d.stoeck;
  r.atout = d.atout;
  return r;
}

std::function<ChoixAtout(std::stop_token)> JoueurClassique::reflechirAtout(const partie& p, uint8_t siege,
                                                                           bool peutChibrer) {
  return [v = vueOuverte(p), siege, peutChibrer](std::stop_token) {
    ChoixAtout choix;
    choix.atout = static_cast<uint8_t>(couleurAtoutClassique(v.donne.main(siege), v.regles));
    // Hands the choice over when the partner's best mode is the stronger.
    if (peutChibrer)
      choix.chibre = valeurJeuxFortMasque(v.donne.main(partenaireDe(siege)), v.regles) >
                     valeurJeuxFortMasque(v.donne.main(siege), v.regles);
    return choix;
  };
}

int carteDuStoeckAuBut(const DonneCompacte& d, int totalEquipe, int cible) {
  if (!d.avecStoeck || totalEquipe + Regles::kPointsStoeck * d.multiplicateur < cible) return -1;
  const int dame = indexCarte(d.atout, 12), roi = indexCarte(d.atout, 13);
  const Masque jouees = d.joueesPar[d.joueur - 1u];
  const int autre = (jouees & bitDe(dame)) ? roi : (jouees & bitDe(roi)) ? dame : -1;
  return autre >= 0 && (d.legales() & bitDe(autre)) ? autre : -1;
}

namespace {

// The card of the seat to play, from the whole deal; `totalEquipe` is only read where the game
// ends at the target.
ChoixCarte carteClassiquePour(const DonneCompacte& d, const Regles& regles, uint8_t siege, int totalEquipe) {
  if (d.joueur != siege || d.main(siege) == 0) return ChoixCarte{};
  ChoixClassique choix = choixClassique(d);
  // The game is over the moment the Stöck reaches the target: nothing else can beat that.
  if (regles.finAuPoint) {
    const int stoeck = carteDuStoeckAuBut(d, totalEquipe, regles.cible);
    if (stoeck >= 0) choix = {stoeck, "1"};
  }
  return ChoixCarte{choix.carte, choix.regle};
}

}  // namespace

std::function<ChoixCarte(std::stop_token)> JoueurClassique::reflechirCarte(const partie& p, uint8_t siege) {
  return [v = vueOuverte(p), siege](std::stop_token) {
    return carteClassiquePour(v.donne, v.regles, siege, v.totaux[GetTeamJoueur(siege) - 1u]);
  };
}

ChoixCarte JoueurClassique::choisirCarte(const partie& p, uint8_t siege) const {
  const Regles& regles = p.regles();
  const int total = regles.finAuPoint ? p.TotalPointsEnCours(GetTeamJoueur(siege)) : 0;
  return carteClassiquePour(p.donneCompacte(), regles, siege, total);
}
