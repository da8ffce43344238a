#include "ai/classique.h"

#include "engine/partie.h"

std::function<ChoixAtout()> JoueurClassique::reflechirAtout(partie& p, uint8_t siege, bool peutChibrer) {
  ChoixAtout choix;
  if (const jeu* main = p.mainDe(siege)) {
    const Regles& r = p.regles();
    choix.atout = static_cast<uint8_t>(main->quelCouleurAtout(peutChibrer, r));
    // Hands the choice over when the partner's best mode is the stronger.
    if (peutChibrer) choix.chibre = p.mainDe(partenaireDe(siege))->ValeurJeuxFort(r) > main->ValeurJeuxFort(r);
  }
  return [choix] { return choix; };
}

std::function<int()> JoueurClassique::reflechirCarte(partie& p, uint8_t siege) {
  int index = -1;
  if (const jeu* main = p.mainDe(siege)) {
    const uint8_t team = GetTeamJoueur(siege);
    if (const carte* c = main->choisirCarteAJouer(p, team)) index = c->index();
  }
  return [index] { return index; };
}
