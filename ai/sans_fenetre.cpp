/*
 * Drives a headless game one card at a time: each step asks the seats for the next card through
 * carteDesSieges, plays it, and counts a deal as finished when the trick count leaves 9.
 * jouerDonne and jouerPartie loop on that counter.
 */
#include "ai/sans_fenetre.h"

#include "ai/classique.h"

PartieSansFenetre::PartieSansFenetre(uint32_t graine, Joueurs joueurs, const Regles& regles) {
  p_ = std::make_unique<partie>(nullptr, graine, regles);
  for (uint8_t s = 1; s <= 4; ++s) {
    std::unique_ptr<Joueur>& j = joueurs[s - 1u];
    // A seat left empty in joueurs gets a JoueurClassique; the given players are moved out of the
    // array.
    sieges_.setJoueur(s, j ? std::move(j) : std::make_unique<JoueurClassique>());
  }
}

bool PartieSansFenetre::jouerUnCoup() {
  partie& p = *p_;
  if (p.EndGame) return false;
  carte* c = carteDesSieges(p, sieges_);
  if (c == nullptr) return false;
  const int16_t plieAvant = p.plie;
  const bool ok = p.jouerCarte(*c);
  // plie leaving 9 means the ninth trick was collected and the deal scored; this is the only
  // signal jouerDonne and jouerPartie watch.
  if (ok && plieAvant == 9 && p.plie != 9) ++donnes_;
  if (ok && apresCarte) apresCarte();
  return ok;
}

int PartieSansFenetre::jouerDonne() {
  partie& p = *p_;
  int cartes = 0;
  const int avant = donnes_;
  while (!p.EndGame && donnes_ == avant) {
    if (!jouerUnCoup()) break;
    ++cartes;
  }
  return cartes;
}

int PartieSansFenetre::jouerPartie() {
  const int avant = donnes_;
  while (!p_->EndGame) {
    if (jouerDonne() == 0) break;
  }
  return donnes_ - avant;
}
