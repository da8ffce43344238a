#include "texts/regles_choisies.h"

#include <algorithm>
#include <iostream>

Regles reglesChoisies(const Reglages& r) {
  switch (r.regles) {
    case 1: return Regles::schieber();
    case 2: break;
    default: return Regles::chibre();
  }
  if (r.multiplicateurs < 0 || r.multiplicateurs > 3 || r.cible == 0) return Regles::chibre();
  if (std::find(kCibles.begin(), kCibles.end(), r.cible) == kCibles.end()) {
    std::cerr << "morvanne: setting \"cible\" holds " << r.cible
              << ", not 1000, 1500, 2000, 2500 or 3000; playing Chibre\n";
    return Regles::chibre();
  }
  Regles choix = Regles::personnalise(r.obenabe, r.undenufe, r.stoeck, r.longues,
                                      static_cast<Multiplicateurs>(r.multiplicateurs), static_cast<int16_t>(r.cible),
                                      r.annonces, r.primeMatch, r.matchAuxPlis, r.finAuPoint, r.wysAvantStich);
  choix.quatreBasses = r.quatreBasses;
  choix.kreuzweis = r.kreuzweis;
  choix.plusDeCartes = r.plusDeCartes;
  return choix;
}
