// The computer's trump choice: score each playing mode for the hand and take the best.
#include "engine/jeu.h"

namespace {

// A mode without trump is worth the cards that would take tricks from the start: in each suit
// the unbroken run from the top (ace down for Obenabe, six up for Undenufe).
constexpr int kParCarteMaitresse = 18;

}  // namespace

int jeu::valeurJeux(int atout) const {
  int v = 0;
  if (atout == kObenabe || atout == kUndenufe) {
    for (int couleur = 1; couleur <= 4; ++couleur) {
      for (int k = 0; k < 9; ++k) {
        if (!PossedeCarte(couleur, atout == kObenabe ? 14 - k : 6 + k)) break;
        v += kParCarteMaitresse;
      }
    }
    return v;
  }
  for (const carte* c : *this) {
    if (c->carte_c == atout) v += 10 + c->getValeur(atout);
  }
  return v;
}

int32_t jeu::quelCouleurAtout(bool /*peuxChibrer*/, const Regles& regles) const {
  int best = 0;
  int32_t choix = 0;
  for (int mode = 1; mode <= kNbModes; ++mode) {
    if (!regles.modePermis(mode)) continue;
    const int v = valeurJeux(mode);
    if (v > best) {
      best = v;
      choix = mode;
    }
  }
  return choix;
}

int jeu::ValeurJeuxFort(const Regles& regles) const { return valeurJeux(quelCouleurAtout(false, regles)); }
