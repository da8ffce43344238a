#include "engine/carte.h"

#include "engine/jeu.h"
#include "engine/partie.h"

std::string GetKeyCarte(int couleur, int32_t valeur) { return LettreCouleur(couleur) + std::to_string(valeur); }

carte NewCarte(int couleur, int valeur) { return carte(couleur, valeur); }

bool CarteValide(const carte* c) { return c != nullptr; }

std::string LettreCouleur(int couleur) {
  switch (couleur) {
    case 1: return "P";
    case 2: return "A";
    case 3: return "T";
    case 4: return "O";
    default: return "";
  }
}

std::string carte::GetKey() const { return GetKeyCarte(carte_c, carte_n); }

uint8_t carte::team(const jeu& j1, const jeu& j2, const jeu& j3, const jeu& j4) const {
  const jeu* mains[4] = {&j1, &j2, &j3, &j4};
  for (int s = 0; s < 4; ++s) {
    if (mains[s]->contient(*this)) return GetTeamJoueur(static_cast<uint8_t>(s + 1));
  }
  return 0;
}
