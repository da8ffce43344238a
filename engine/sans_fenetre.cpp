/*
 * Plays a game with no window, card by card: automatic play is switched on before the game is
 * made, a card that moves the trick count off 9 closes a deal, and deals repeat until the game
 * ends or one plays no card.
 */
#include "engine/sans_fenetre.h"

#include "texts/settings.h"

PartieSansFenetre::PartieSansFenetre(uint32_t graine) {
  reglages().ap = true;
  p_ = std::make_unique<partie>(this, graine);
}

void PartieSansFenetre::attendreChoixAtout() {
  // Only reached with automatic play off: answer for seat 1 as the computer would.
  p_->atout = static_cast<uint8_t>(p_->j1.quelCouleurAtout(false));
}

bool PartieSansFenetre::jouerUnCoup() {
  partie& p = *p_;
  if (p.EndGame) return false;
  carte* c = p.askToPlay(true);
  if (c == nullptr) return false;
  const int16_t plieAvant = p.plie;
  const bool ok = p.jouerCarte(*c);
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
