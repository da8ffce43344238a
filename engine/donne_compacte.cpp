#include "engine/donne_compacte.h"

#include "engine/partie.h"

AnnoncesMain annoncesDe(Masque main, int atout, const Regles& regles) {
  AnnoncesMain a;
  pourChaqueAnnonce(main, regles, [&](const AnnonceTrouvee& t) {
    a.total = static_cast<int16_t>(a.total + t.points);
    a.cartes |= t.cartes;
    if (t.points > a.plusForte) a.plusForte = t.points;
    const int cle = regles.cleAnnonce(annonceDe(t, 0, atout), atout);
    if (cle > a.meilleure) a.meilleure = cle;
  });
  return a;
}

Annonce annonceDe(const AnnonceTrouvee& t, uint8_t siege, int mode) {
  Annonce a;
  a.points = t.points;
  a.joueur = siege;
  a.enAtout = t.longueur > 0 && t.couleur == mode;
  a.carteLaPlusHaute = t.rang;
  a.longueur = t.longueur;
  return a;
}

Credit crediterAnnonces(const std::array<AnnoncesMain, 4>& annonces, uint8_t premier, int multiplicateur) {
  int best = 0;
  uint8_t meilleur = 0;
  uint8_t s = premier;
  for (int k = 0; k < 4; ++k, s = siegeSuivant(s)) {
    if (annonces[s - 1u].meilleure > best) best = annonces[s - 1u].meilleure, meilleur = s;
  }
  Credit c;
  if (meilleur == 0) return c;
  c.equipe = GetTeamJoueur(meilleur);
  c.points = static_cast<int16_t>((annonces[meilleur - 1u].total + annonces[partenaireDe(meilleur) - 1u].total) *
                                  multiplicateur);
  return c;
}

DonneCompacte DonneCompacte::depuis(const partie& p) { return p.donneCompacte(); }

DonneCompacte DonneCompacte::lue(const partie& p) {
  DonneCompacte d;
  d.mains = {p.j1.masque(), p.j2.masque(), p.j3.masque(), p.j4.masque()};
  d.ramassees = p.tasOut.masque();
  d.meneur = p.joueurDebut;
  d.joueur = p.joueur;
  d.nommer(p.atout, p.regles());
  d.teamAtout = p.TeamAtout;
  const JoueesGagnees& parCarte = p.joueesGagnees();
  const Masque enJeu = p.tasOut.masque() | p.tasMilieu.masque();
  for (uint8_t s = 1; s <= 4; ++s) d.joueesPar[s - 1u] = parCarte.joueesPar(s) & enJeu;
  d.points = {p.pointsDesPlis(1), p.pointsDesPlis(2)};
  d.plisEquipe = {static_cast<uint8_t>(nbCartesDe(p.prisesPar(1)) / 4),
                  static_cast<uint8_t>(nbCartesDe(p.prisesPar(2)) / 4)};
  if (p.tasOut.Count() > 0) d.dernierGagnant = p.gagneePar(p.tasOut.Item(p.tasOut.Count()));
  d.pli = static_cast<uint8_t>(p.tasOut.Count() / 4 + 1);
  for (const carte* c : p.tasMilieu) {
    if (d.nbTable < 4) d.table[d.nbTable++] = static_cast<int8_t>(c->index());
  }
  if (d.nbTable == 4) {
    // A complete trick waiting to be collected: collect it.
    d.nbTable = 3;
    const int derniere = d.table[3];
    uint8_t quatrieme = d.meneur;
    for (int k = 0; k < 3; ++k) quatrieme = siegeSuivant(quatrieme);
    d.joueur = quatrieme;
    d.mains[quatrieme - 1u] |= bitDe(derniere);
    d.joueesPar[quatrieme - 1u] &= ~bitDe(derniere);
    d.jouer(derniere);
    d.stoeck = {};  // the game credited it when the card was played
  }
  return d;
}

uint8_t equipeDuMatch(const std::array<uint8_t, 2>& plis, const std::array<int16_t, 2>& points, bool auxPlis) {
  const int un = auxPlis ? plis[0] : points[0];
  const int deux = auxPlis ? plis[1] : points[1];
  if (deux == 0) return 1;
  if (un == 0) return 2;
  return 0;
}

Refus DonneCompacte::refusHorsCouleur(int c) const {
  const int t = atout;
  const int ls = couleurDe(table[0]);
  const Masque main = mains[joueur - 1u];
  const bool cAtout = couleurDe(c) == t;
  const bool leadAtout = ls == t;
  const Masque valetAtout = valetExempte(t);

  // Following suit: a player who holds the led suit may follow it or trump, never discard.
  const bool doitServir = (main & masqueCouleur(ls) & ~valetAtout) != 0;
  if (doitServir && couleurDe(c) != ls && !(cAtout && !leadAtout)) return Refus::servir;
  // Only a trump on another suit's lead can be refused for being under a trump.
  if (!cAtout || leadAtout) return Refus::aucun;

  const int holder = table[positionTenante()];
  const int pc = puissanceCarte(c, t, ls);
  const int ph = puissanceCarte(holder, t, ls);
  if (!leadAtout && couleurDe(holder) == t && cAtout && (main & ~masqueCouleur(t)) == 0 && pc < ph) {
    for (Masque m = main; m; m &= m - 1) {
      if (puissanceCarte(plusBasse(m), t, ls) > ph) return Refus::sousCouper;
    }
    return Refus::aucun;
  }

  auto sousCoupe = [&](int pos) {
    if (nbTable < pos) return false;
    const int x = table[pos - 1];
    return couleurDe(x) == t && puissanceCarte(x, t, ls) > pc;
  };
  const int pos = nbTable + 1;
  if ((pos == 3 && sousCoupe(2)) || (pos == 4 && (sousCoupe(2) || sousCoupe(3)))) return Refus::sousCouper;
  return Refus::aucun;
}

Masque DonneCompacte::legales() const { return cartesPermises(mains[joueur - 1u], table.data(), nbTable, atout); }

Masque cartesPermises(Masque main, const int8_t* table, int n, int mode) {
  if (n == 0) return main;
  const int t = couleurAtout(mode);
  const int ls = couleurDe(table[0]);
  const Masque atouts = main & masqueCouleur(t);
  const bool leadAtout = ls == t;
  // Following suit: a hand that holds the suit led, the trump jack aside, follows it or trumps.
  const Masque servies = main & masqueCouleur(ls);
  Masque l = (servies & ~valetExempte(mode)) ? servies | (leadAtout ? 0 : atouts) : main;
  if (t == 0 || leadAtout || atouts == 0) return l;
  const int holder = table[positionTenante(table, n, mode)];
  if (couleurDe(holder) != t) return l;
  // Never under the trump that holds the trick, unless the hand holds only lower trumps.
  const int ph = puissanceCarte(holder, mode, ls);
  Masque dessous = 0;
  for (Masque m = atouts; m; m &= m - 1) {
    if (puissanceCarte(plusBasse(m), mode, ls) < ph) dessous |= bitDe(plusBasse(m));
  }
  if (main == atouts && dessous == atouts) return l;
  return l & ~dessous;
}

Masque cartesExclues(const int8_t* table, int n, int mode, int carte) {
  if (n == 0) return 0;
  const int t = couleurAtout(mode);
  const int ls = couleurDe(table[0]);
  const int c = couleurDe(carte);
  if (c == ls) return 0;
  // Another suit than the one led: the hand held none of it, the trump jack aside; trumping
  // instead is always allowed.
  if (c != t || ls == t) return masqueCouleur(ls) & ~valetExempte(mode);
  // A trump under the trump that holds the trick: only a hand of lower trumps may.
  const int holder = table[positionTenante(table, n, mode)];
  if (couleurDe(holder) != t) return 0;
  const int ph = puissanceCarte(holder, mode, ls);
  if (puissanceCarte(carte, mode, ls) > ph) return 0;
  Masque exclues = kToutes & ~masqueCouleur(t);
  for (Masque m = masqueCouleur(t); m; m &= m - 1) {
    if (puissanceCarte(plusBasse(m), mode, ls) > ph) exclues |= bitDe(plusBasse(m));
  }
  return exclues;
}

void DonneCompacte::jouer(int c) {
  mains[joueur - 1u] &= ~bitDe(c);
  if (avecStoeck && couleurDe(c) == atout && (rangDe(c) == 12 || rangDe(c) == 13)) {
    // The second of trump king and queen from one seat scores the Stöck.
    const int autre = indexCarte(atout, rangDe(c) == 12 ? 13 : 12);
    if (joueesPar[joueur - 1u] & bitDe(autre)) {
      int16_t& s = stoeck[GetTeamJoueur(joueur) - 1u];
      s = static_cast<int16_t>(s + Regles::kPointsStoeck * multiplicateur);
    }
  }
  joueesPar[joueur - 1u] |= bitDe(c);
  table[nbTable++] = static_cast<int8_t>(c);
  joueur = siegeSuivant(joueur);
  if (nbTable < 4) return;

  const uint8_t gagnant = siegeTenant();
  int pts = 0;
  Masque pris = 0;
  for (int k = 0; k < 4; ++k) {
    pts += valeurCarte(table[k], atout);
    pris |= bitDe(table[k]);
  }
  const int e = GetTeamJoueur(gagnant) - 1;
  points[e] = static_cast<int16_t>(points[e] + pts * multiplicateur);
  ramassees |= pris;
  nbTable = 0;
  ++plisEquipe[e];
  meneur = joueur = dernierGagnant = gagnant;
  if (++pli <= 9) return;
  // Last trick, then the match.
  points[e] = static_cast<int16_t>(points[e] + Regles::kBonusDernierPli * multiplicateur);
  equipeMatch = equipeDuMatch(plisEquipe, points, matchAuxPlis);
  if (equipeMatch != 0 && primeMatch) {
    int16_t& p = points[equipeMatch - 1u];
    p = static_cast<int16_t>(p + Regles::kBonusMatch * multiplicateur);
  }
}

uint8_t DonneCompacte::siegeDuStoeck() const {
  if (!avecStoeck) return 0;
  const Masque paire = bitDe(indexCarte(atout, 12)) | bitDe(indexCarte(atout, 13));
  for (uint8_t s = 1; s <= 4; ++s) {
    if ((joueesPar[s - 1u] & paire) == paire) return s;
  }
  return 0;
}

uint64_t splitmix64(uint64_t& etat) {
  uint64_t z = (etat += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

std::array<Masque, 4> donneAleatoire(uint64_t& etat) {
  std::array<int8_t, kNbCartes> paquet;
  for (int i = 0; i < kNbCartes; ++i) paquet[i] = static_cast<int8_t>(i);
  for (int i = kNbCartes - 1; i > 0; --i) {
    const auto j = static_cast<int>(((splitmix64(etat) >> 32) * static_cast<uint64_t>(i + 1)) >> 32);
    std::swap(paquet[i], paquet[j]);
  }
  std::array<Masque, 4> mains{};
  for (int i = 0; i < kNbCartes; ++i) mains[i / 9] |= bitDe(paquet[i]);
  return mains;
}

bool DeroulementDonne::coherent(int mode) const {
  if (!connu()) return mains == std::array<Masque, 4>{} && coups.empty();
  if (premier > 4) return false;
  Masque toutes = 0;
  for (const Masque m : mains) {
    if (nbCartesDe(m) != kNbCartes / 4 || (toutes & m) != 0) return false;
    toutes |= m;
  }
  if (toutes != kToutes || coups.size() > kNbCartes) return false;
  // Replayed for the turns alone: who is to play follows from the cards and the mode.
  DonneCompacte d;
  d.mains = mains;
  d.meneur = d.joueur = premier;
  d.atout = static_cast<uint8_t>(mode);
  for (const CoupJoue& c : coups) {
    if (c.carte >= kNbCartes || c.siege != d.joueur || (d.main(c.siege) & bitDe(c.carte)) == 0) return false;
    d.jouer(c.carte);
  }
  return true;
}
