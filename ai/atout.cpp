// The computer's trump choice: score each suit of the hand and take the best.
#include "engine/jeu.h"

int jeu::valeurJeux(int atout) const {
  int v = 0;
  for (const carte* c : *this) {
    if (c->carte_c == atout) v += 10 + c->getValeur(atout);
  }
  return v;
}

int32_t jeu::quelCouleurAtout(bool /*peuxChibrer*/) const {
  int best = 0;
  int32_t choix = 0;
  for (int couleur = 1; couleur <= 4; ++couleur) {
    const int v = valeurJeux(couleur);
    if (v > best) {
      best = v;
      choix = couleur;
    }
  }
  return choix;
}

int jeu::ValeurJeuxFort() const { return valeurJeux(quelCouleurAtout(false)); }
