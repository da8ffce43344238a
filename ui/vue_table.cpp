/*
 * Builds the value the table draws, either from the game under way (vueTable) or from a recorded
 * deal at one step of its review (vueRevue); dessinerPlace then puts one seat's Place onto its
 * card controls. Cards travel as small indexes, in hand vectors and in masks by bit of index.
 * Seats are numbered 1 to 4 and stored at seat - 1.
 */
#include "ui/vue_table.h"

#include <algorithm>

#include "engine/equipes.h"
#include "engine/modes.h"
#include "engine/partie.h"
#include "engine/resultat_donne.h"
#include "ui/card.h"

VueTable vueTable(const partie& p, bool mainsOuvertes) {
  VueTable v;
  for (uint8_t s = 1; s <= 4; ++s) {
    VueTable::Place& place = v.places[s - 1u];
    for (const carte* c : *p.mainDe(s)) place.main.push_back(static_cast<int8_t>(c->index()));
    place.faces = s == 1 || mainsOuvertes;
    // The counted announcements lie face up until the next card.
    if (!place.faces && p.annoncesMontrees() != 0 && GetTeamJoueur(s) == p.annoncesMontrees())
      place.montrees = p.cartesAnnoncees & p.mainDe(s)->masque();
  }
  // The trick's cards go round from its leader.
  uint8_t s = p.joueurDebut;
  for (const carte* c : p.tasMilieu) {
    // A leader outside 1..4 leaves the rest of the trick off the table.
    if (s < 1 || s > 4) break;
    v.places[s - 1u].surLaTable = static_cast<int8_t>(c->index());
    s = siegeSuivant(s);
  }
  // A seat out of range lights no name.
  v.aJouer = p.joueur >= 1 && p.joueur <= 4 ? p.joueur : 0;
  v.tient = p.getHandOn();
  v.points = {p.TotalPointsEnCours(1), p.TotalPointsEnCours(2)};
  v.mode = p.atout;
  v.multiplicateur = p.multiplicateur();
  return v;
}

VueTable vueRevue(const ResultatDonne& donne, int etape, std::array<int, 2> totaux) {
  VueTable v;
  const DeroulementDonne& d = donne.deroulement;
  // The plays up to the end of the trick shown; none as dealt.
  const size_t debut = std::min(d.coups.size(), etape >= 1 ? static_cast<size_t>(etape - 1) * 4 : 0);
  const size_t fin = etape >= 1 ? std::min(d.coups.size(), debut + 4) : 0;
  Masque parties = 0;
  for (size_t i = 0; i < d.coups.size() && i < fin; ++i) parties |= bitDe(d.coups[i].carte);
  for (uint8_t s = 1; s <= 4; ++s) {
    VueTable::Place& place = v.places[s - 1u];
    // Hand order, as the table sorts a hand: highest index first.
    for (Masque m = d.mains[s - 1u] & ~parties; m != 0; m &= ~bitDe(plusHaute(m)))
      place.main.push_back(static_cast<int8_t>(plusHaute(m)));
    place.faces = true;
  }
  if (debut < fin) {
    std::array<int8_t, 4> pli{};
    int n = 0;
    for (size_t i = debut; i < fin; ++i) {
      const CoupJoue& c = d.coups[i];
      // Returning here also leaves the totals and the mode at their defaults.
      if (c.siege < 1 || c.siege > 4) return v;  // a damaged record shows no trick
      v.places[c.siege - 1u].surLaTable = static_cast<int8_t>(c.carte);
      pli[static_cast<size_t>(n++)] = static_cast<int8_t>(c.carte);
    }
    // positionTenante gives the taker's place within pli; adding debut finds its play, and so its
    // seat.
    v.tient = d.coups[debut + static_cast<size_t>(positionTenante(pli.data(), n, donne.atout))].siege;
  }
  v.points = totaux;
  v.mode = donne.atout;
  v.multiplicateur = donne.multiplicateur;
  return v;
}

void dessinerPlace(const VueTable::Place& place, const std::array<card*, 9>& main, card& surLaTable) {
  size_t k = 0;
  for (; k < place.main.size() && k < main.size(); ++k) {
    card& sl = *main[k];
    const int i = place.main[k];
    sl.setCarte_v(carte(couleurDe(i), rangDe(i)));
    // A card shows its back unless the place is face up or the card's bit is set in montrees.
    sl.setMasque(!place.faces && !(place.montrees >> i & 1));
    sl.show();
  }
  for (; k < main.size(); ++k) {
    main[k]->hide();
    // Slots beyond the hand are hidden and emptied, so no card from an earlier drawing stays in
    // them.
    main[k]->oublierCarte();
  }
  if (place.surLaTable >= 0) {
    surLaTable.setCarte_v(carte(couleurDe(place.surLaTable), rangDe(place.surLaTable)));
    surLaTable.setMasque(false);
    surLaTable.show();
  } else {
    surLaTable.hide();
  }
}
