// Detection of the announcements of a hand during the first trick.
#include "engine/annonce.h"
#include "engine/jeu.h"
#include "engine/partie.h"
#include "texts/catalogue.h"

namespace {

void ajouterCle(std::string& lcartes, int couleur, int rang) {
  lcartes += GetKeyCarte(couleur, rang);
  lcartes += ';';
}

}  // namespace

bool jeu::QuatreCartes(int rang) const {
  return dJ2(2, rang, false) && dJ2(4, rang, false) && dJ2(1, rang, false) && dJ2(3, rang, false);
}

int16_t jeu::annonces(std::string& lcartes, partie& pa, uint8_t joueur) {
  plusForteAnnonce = 0;
  lcartes.clear();
  // Without announcements a hand has none: nothing is said, marked or credited.
  if (!pa.regles().avecAnnonces) return 0;
  int16_t total = 0;
  struct Carre {
    int rang;
    int16_t points;
  };
  static constexpr Carre carres[] = {{11, 200}, {9, 150}, {14, 100}, {13, 100}, {12, 100}, {10, 100}};
  for (const Carre& q : carres) {
    if (!QuatreCartes(q.rang)) continue;
    for (int couleur : {4, 2, 3, 1}) {
      if (carte* c = parIndex(indexCarte(couleur, q.rang))) c->utiliseePourAnnonce = true;
      ajouterCle(lcartes, couleur, q.rang);
    }
    if (q.points > plusForteAnnonce) plusForteAnnonce = q.points;
    Annonce a;
    a.carteLaPlusHaute = q.rang;
    a.enAtout = false;
    a.joueur = joueur;
    a.texte = std::to_string(q.points) + " " + getTexte("les") + getNomValeur(q.rang);
    a.points = q.points;
    pa.annonces.push_back(std::move(a));
    total = static_cast<int16_t>(total + q.points);
  }
  total = static_cast<int16_t>(total + Suites(lcartes, pa, pa.joueur));
  return total;
}

int16_t jeu::Suites(std::string& lcartes, partie& pa, uint8_t joueur) {
  // The wording of each length; the points come from the rules.
  static constexpr const char* textes[] = {
      "",           "", "", "Trois cartes", "Cinquante", "Cent", "Cent cinquante", "Deux cents", "Deux cent cinquante",
      "Trois cents"};
  int16_t total = 0;
  for (int longueur = pa.regles().longueurMax(); longueur >= 3; --longueur) {
    const int16_t points = Regles::pointsSuite(longueur);
    for (int s = 1; s <= 4; ++s) {
      // Quick rejection: fewer unmarked cards of the suit than the run needs.
      if (nbBits9(static_cast<uint32_t>((masque() >> ((s - 1) * 9)) & 0x1FF)) < longueur) continue;
      for (int d = 15 - longueur; d >= 6; --d) {
        if (!CheckSuite(s, d, longueur, lcartes)) continue;
        Annonce a;
        a.joueur = joueur;
        a.carteLaPlusHaute = d;
        a.enAtout = s == pa.atout;
        a.points = points;
        a.longueur = static_cast<uint8_t>(longueur);
        a.texte = getTexte(textes[longueur]);
        pa.annonces.push_back(std::move(a));
        total = static_cast<int16_t>(total + points);
        if (plusForteAnnonce <= points) plusForteAnnonce = points;
      }
    }
  }
  return total;
}

bool jeu::CheckSuite(int couleur, int de, int nbre, std::string& lcartes) {
  const int premier = indexCarte(couleur, de);
  const int dernier = indexCarte(couleur, de + nbre - 1);
  if (premier >= 0 && dernier >= 0) {
    const uint64_t suite = ((uint64_t{1} << (dernier - premier + 1)) - 1) << premier;
    if ((masque() & suite) != suite) return false;
  }
  for (int r = de; r < de + nbre; ++r) {
    if (!dJ2(couleur, r, true)) return false;
  }
  for (int r = de; r < de + nbre; ++r) {
    if (carte* c = parIndex(indexCarte(couleur, r))) c->utiliseePourAnnonce = true;
    ajouterCle(lcartes, couleur, r);
  }
  return true;
}
