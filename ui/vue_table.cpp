#include "ui/vue_table.h"

#include "engine/equipes.h"
#include "engine/partie.h"

VueTable vueTable(const partie& p, bool mainsOuvertes) {
  VueTable v;
  for (uint8_t s = 1; s <= 4; ++s) {
    VueTable::Place& place = v.places[s - 1u];
    for (const carte* c : *p.mainDe(s)) place.main.push_back(static_cast<int8_t>(c->index()));
    place.faces = s == 1 || mainsOuvertes;
  }
  // The trick's cards go round from its leader.
  uint8_t s = p.joueurDebut;
  for (const carte* c : p.tasMilieu) {
    if (s < 1 || s > 4) break;
    v.places[s - 1u].surLaTable = static_cast<int8_t>(c->index());
    s = siegeSuivant(s);
  }
  v.aJouer = p.joueur >= 1 && p.joueur <= 4 ? p.joueur : 0;
  v.tient = p.getHandOn();
  v.points = {p.TotalPointsEnCours(1), p.TotalPointsEnCours(2)};
  v.mode = p.atout;
  v.multiplicateur = p.multiplicateur();
  return v;
}
