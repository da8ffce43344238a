/*
 * Builds a seat's view from the game and turns it back into a compact deal. vueDe copies the own
 * hand, the played cards with their seats, the trump and the announcements public by then; donne
 * rebuilds a full deal by replaying those cards from given hidden hands; empreinte hashes every
 * field, so equal views seed the sampler alike.
 */
#include "ai/vue.h"

#include "engine/partie.h"

Masque VueSiege::jouees() const {
  Masque m = 0;
  for (int k = 0; k < nbPoses; ++k) m |= bitDe(poses[k].carte);
  return m;
}

Masque VueSiege::joueesPar(uint8_t s) const {
  Masque m = 0;
  for (int k = 0; k < nbPoses; ++k) m |= poses[k].siege == s ? bitDe(poses[k].carte) : 0;
  return m;
}

DonneCompacte VueSiege::donne(const std::array<Masque, 4>& mains) const {
  DonneCompacte d;
  d.nommer(atout, regles);
  d.teamAtout = teamAtout;
  d.meneur = d.joueur = premierDonne;
  // Each hand gets back the cards its seat already played, so the replay below finds every played
  // card in its player's hand.
  for (uint8_t s = 1; s <= 4; ++s) d.mains[s - 1u] = mains[s - 1u] | joueesPar(s);
  // Replaying the cards gives the tricks' winners, the points taken and the table.
  for (int k = 0; k < nbPoses; ++k) {
    d.joueur = poses[k].siege;
    d.jouer(poses[k].carte);
  }
  return d;
}

uint64_t VueSiege::empreinte() const {
  // The FNV-1a 64-bit offset basis and prime, with an extra xor-shift after each step to spread
  // the high bits down.
  uint64_t h = 1469598103934665603ull;
  auto mel = [&h](uint64_t x) {
    h ^= x;
    h *= 1099511628211ull;
    h ^= h >> 29;
  };
  mel(siege);
  mel(main);
  // Card in the high byte, seat in the low byte, so the same card played by another seat hashes
  // differently.
  for (int k = 0; k < nbPoses; ++k) mel(static_cast<uint64_t>(poses[k].carte) << 8 | poses[k].siege);
  mel(nbPoses);
  mel(premierDonne);
  mel(atout);
  mel(teamAtout);
  mel(chibre);
  for (int16_t a : annoncees) mel(static_cast<uint16_t>(a));
  mel(equipeCreditee);
  mel(static_cast<uint16_t>(pointsCredites));
  for (Masque m : cartesMontrees) mel(m);
  mel(static_cast<uint16_t>(totaux[0]));
  mel(static_cast<uint16_t>(totaux[1]));
  mel(static_cast<uint16_t>(regles.cible));
  // Chibre views keep the fingerprints they always had.
  if (regles.prereglage != Prereglage::chibre) {
    // Packed into one word: the preset in the low byte, the rule flags from bit 8, the multiplier
    // setting from bit 12; announcements and the match bonus enter negated.
    mel(static_cast<uint64_t>(regles.prereglage) | uint64_t{regles.obenabe} << 8 | uint64_t{regles.undenufe} << 9 |
        uint64_t{regles.stoeck} << 10 | uint64_t{regles.longuesSuites} << 11 |
        static_cast<uint64_t>(regles.multiplicateurs) << 12 | uint64_t{!regles.avecAnnonces} << 16 |
        uint64_t{!regles.primeMatch} << 17 | uint64_t{regles.matchAuxPlis} << 18);
  }
  return h;
}

VueSiege vueDe(const partie& p, uint8_t siege) {
  VueSiege v;
  v.siege = siege;
  if (const jeu* m = p.mainDe(siege)) v.main = m->masque();
  // Collected tricks first, then the cards on the table, which keeps play order.
  for (const carte* c : p.tasOut) v.poses[v.nbPoses++] = {static_cast<int8_t>(c->index()), p.joueePar(*c)};
  for (const carte* c : p.tasMilieu) {
    if (v.nbPoses < kNbCartes) v.poses[v.nbPoses++] = {static_cast<int8_t>(c->index()), p.joueePar(*c)};
  }
  v.premierDonne = p.joueurDebutTour;
  v.atout = p.atout;
  v.teamAtout = p.atout ? p.TeamAtout : 0;
  v.chibre = v.atout != 0 && p.chibreDonne();
  // Announcements: each seat said what it held with its first card; once the first trick is
  // complete the credited team's cards are shown. Both follow from the nine cards each seat held.
  std::array<AnnoncesMain, 4> a{};
  for (uint8_t s = 1; s <= 4; ++s) {
    const jeu* m = p.mainDe(s);
    const Masque jouees = v.joueesPar(s);
    // Before the first trick is complete, only seats that have played their first card are looked
    // at; once it is, every seat's nine cards are needed for the credit.
    if (m == nullptr || (jouees == 0 && !v.premierPliFini())) continue;
    a[s - 1u] = annoncesDe(m->masque() | jouees, v.atout, p.regles());
    if (jouees != 0) v.annoncees[s - 1u] = a[s - 1u].plusForte;
  }
  if (v.premierPliFini()) {
    const Credit c = crediterAnnonces(a, v.premierDonne, p.multiplicateur());
    v.equipeCreditee = c.equipe;
    v.pointsCredites = c.points;
    for (uint8_t s = 1; s <= 4; ++s) {
      if (c.equipe != 0 && GetTeamJoueur(s) == c.equipe) v.cartesMontrees[s - 1u] = a[s - 1u].cartes;
    }
  }
  v.totaux = {p.pointsTeam1(), p.pointsTeam2()};
  v.regles = p.regles();
  return v;
}

VueOuverte vueOuverte(const partie& p) {
  return {DonneCompacte::depuis(p), p.regles(), {p.TotalPointsEnCours(1), p.TotalPointsEnCours(2)}};
}

VueSiege vueAtout(const partie& p, uint8_t siege, bool peutChibrer) {
  VueSiege v = vueDe(p, siege);
  // Cleared after the full read, since the game may already hold a mode; chibre set means the
  // choice cannot be handed on again.
  v.atout = 0;
  v.teamAtout = 0;
  v.chibre = !peutChibrer;
  return v;
}
