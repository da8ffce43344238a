// The rules of play: the rule values of a game, may this card be played now, and who holds
// the trick.
#include "engine/regles.h"

#include <algorithm>
#include <iostream>

#include "engine/partie.h"

Regles Regles::schieber() {
  Regles r = personnalise(true, true, true, true, Multiplicateurs::standard, 2500, true, true, true);
  r.prereglage = Prereglage::schieber;
  return r;
}

Regles Regles::personnalise(bool obenabe, bool undenufe, bool stoeck, bool longuesSuites, Multiplicateurs m,
                            int16_t cible, bool avecAnnonces, bool primeMatch, bool matchAuxPlis, bool finAuPoint,
                            bool wysAvantStich) {
  Regles r;
  r.prereglage = Prereglage::personnalise;
  r.obenabe = obenabe;
  r.undenufe = undenufe;
  r.stoeck = stoeck;
  r.longuesSuites = longuesSuites;
  r.multiplicateurs = m;
  r.cible = cible;
  r.avecAnnonces = avecAnnonces;
  r.primeMatch = primeMatch;
  r.matchAuxPlis = matchAuxPlis;
  r.finAuPoint = finAuPoint;
  r.wysAvantStich = wysAvantStich;
  return r;
}

int16_t Regles::cibleDe(Multiplicateurs m) {
  switch (m) {
    case Multiplicateurs::aucun: return 1000;
    case Multiplicateurs::standard: return 2500;
    case Multiplicateurs::undenufeQuadruple: return 3000;
    case Multiplicateurs::piqueDouble: return 1500;
  }
  return 1000;
}

uint8_t Regles::multiplicateur(int mode) const {
  switch (multiplicateurs) {
    case Multiplicateurs::aucun: return 1;
    case Multiplicateurs::piqueDouble: return mode == 1 ? 2 : 1;
    case Multiplicateurs::standard:
    case Multiplicateurs::undenufeQuadruple:
      if (mode == 1 || mode == 3) return 2;
      if (mode == kObenabe) return 3;
      if (mode == kUndenufe) return multiplicateurs == Multiplicateurs::undenufeQuadruple ? 4 : 3;
      return 1;
  }
  return 1;
}

int16_t Regles::pointsSuite(int longueur) {
  static constexpr std::array<int16_t, 10> points = {0, 0, 0, 20, 50, 100, 150, 200, 250, 300};
  return longueur >= 0 && longueur <= 9 ? points[static_cast<size_t>(longueur)] : 0;
}

int Regles::cleAnnonce(const Annonce& a, int mode) const {
  if (prereglage == Prereglage::chibre) return a.valeurAnnonce();
  // Points first, then the longer run (a four of a kind above any run of its points), then the
  // higher top card (in Undenufe the lower), then the run in trump.
  const int longueur = a.longueur == 0 ? (plusDeCartes ? 4 : 10) : a.longueur;
  const int haute = a.longueur == 0 ? a.carteLaPlusHaute : a.carteLaPlusHaute + a.longueur - 1;
  const int tete = mode == kUndenufe ? 20 - a.carteLaPlusHaute : haute;
  return a.points * 10000 + longueur * 100 + tete * 2 + (a.enAtout ? 1 : 0);
}

partie::Refus partie::verifierCarteLue(const carte& c) const {
  const jeu* hand = mainDe(joueur);
  // The rules check reads only the hand of the seat to play and the trick on the table.
  DonneCompacte d;
  d.atout = atout;
  d.joueur = joueur;
  d.mains[joueur - 1u] = hand->masque();
  for (const carte* x : tasMilieu) d.table[d.nbTable++] = static_cast<int8_t>(x->index());
  return d.refus(c.index());
}

bool partie::ControleJoue(const carte& c) {
  switch (verifierCarte(c)) {
    case Refus::aucun: return true;
    case Refus::servir:
    case Refus::sousCouper: break;
  }
  Evenement e{Evenement::Genre::refus};
  e.siege = joueur;
  e.carte = static_cast<int8_t>(c.index());
  e.raison = static_cast<uint8_t>(verifierCarte(c));
  emettre(e);
  return false;
}

int partie::lirePositionQuiTient() const {
  std::array<int8_t, 4> table{};
  int n = 0;
  for (const carte* c : tasMilieu) {
    if (n < 4) table[n++] = static_cast<int8_t>(c->index());
  }
  cacheTient_ = {tasMilieu.version(), atout, positionTenante(table.data(), n, atout)};
  return cacheTient_.position;
}

carte* partie::GetCarteQuiTient() const {
  const int pos = positionQuiTient();
  return pos < 0 ? nullptr : &tasMilieu.Item(pos + 1);
}
