// Counting points: card values, tricks taken, deal bonuses, announcements and the end test.
#include "engine/partie.h"

// Team 0 takes all four seats. The per-card marks may name cards still on the table, so the result
// is kept to the collected pile.
Masque partie::prisesPar(uint8_t team) const {
  Masque m = 0;
  for (uint8_t s = 1; s <= 4; ++s)
    if (team == 0 || GetTeamJoueur(s) == team) m |= parCarte_.gagneesPar(s);
  return m & tasOut.masque();
}

int16_t partie::pointsDesPlis(uint8_t team) const {
  CachePlis& c = cachePlis_;
  // Both teams' card values are recomputed together, and only when the collected pile, the marks
  // or the mode have changed since the last call.
  if (c.versionPlis != tasOut.version() || c.versionMarques != parCarte_.version() || c.atout != atout) {
    c = {tasOut.version(),
         parCarte_.version(),
         atout,
         {valeurCartes(prisesPar(1), atout), valeurCartes(prisesPar(2), atout)}};
  }
  // Team 0 gives both teams' sum, a team past 2 gives 0. Points come out multiplied: 76 card
  // points in a mode worth 2 give 152.
  const int valeur = team == 0 ? c.valeurs[0] + c.valeurs[1] : team <= 2 ? c.valeurs[team - 1u] : 0;
  return static_cast<int16_t>(valeur * multiplicateur());
}

int partie::PointsIntermediaireTeam1() const { return pointsDesPlis(1); }
int partie::PointsIntermediaireTeam2() const { return pointsDesPlis(2); }

int16_t partie::TotalPointsEnCours(uint8_t team) const {
  // Once a deal is scored its tricks are in the totals; until the next deal they must
  // not be counted a second time.
  if (team == 1) return static_cast<int16_t>(pointsTeam1_ + (donneScoree_ ? 0 : PointsIntermediaireTeam1()));
  if (team == 2) return static_cast<int16_t>(pointsTeam2_ + (donneScoree_ ? 0 : PointsIntermediaireTeam2()));
  return 0;
}

uint8_t partie::pointsTasMilieu() const { return static_cast<uint8_t>(valeurCartes(tasMilieu.masque(), atout)); }

// r and s already hold the last trick's bonus, as scorerDonne passes them.
uint8_t partie::equipeDuMatch(int r, int s) const {
  // Cards taken, four to a trick.
  const std::array<uint8_t, 2> plis = {static_cast<uint8_t>(nbCartesDe(prisesPar(1))),
                                       static_cast<uint8_t>(nbCartesDe(prisesPar(2)))};
  return ::equipeDuMatch(plis, {static_cast<int16_t>(r), static_cast<int16_t>(s)}, regles_.matchAuxPlis);
}

void partie::scorerDonne() {
  int r = pointsDesPlis(1);
  int s = pointsDesPlis(2);
  const int m = multiplicateur();
  // The last trick's bonus goes to the team of the seat now to play, multiplied like every point
  // of the deal.
  if (GetTeamJoueur(joueur) == 1)
    r += kBonusDernierPli * m;
  else
    s += kBonusDernierPli * m;
  const uint8_t match = equipeDuMatch(r, s);
  const int prime = regles_.primeMatch ? kBonusMatch : 0;
  if (match == 1) r += prime * m;
  if (match == 2) s += prime * m;
  pointsTeam1_ = static_cast<int16_t>(pointsTeam1_ + r);
  pointsTeam2_ = static_cast<int16_t>(pointsTeam2_ + s);
  donneScoree_ = true;
  ResultatDonne d;
  d.atout = atout;
  d.choisiPar = atoutChoisiPar_;
  d.chibre = chibreDonne_;
  d.points = {static_cast<int16_t>(r), static_cast<int16_t>(s)};
  d.annonces = annoncesDonne_;
  d.match = match;
  d.multiplicateur = multiplicateur();
  d.deroulement = deroulementDonne();
  donnes_.push_back(std::move(d));
  // The same deal in its parts, before the multiplier, for the table's summary. The Stöck is
  // the pair's seat having played both, as it was credited when the second was played. Its
  // copy of the plays goes where the last deal's were: no new allocation.
  DetailDonne detail;
  if (derniereDonne_) detail.resultat.deroulement.coups = std::move(derniereDonne_->resultat.deroulement.coups);
  detail.resultat = donnes_.back();
  const ResultatDonne& resultat = detail.resultat;
  // Only a trump suit has a Stöck: the trump king is looked up, and its pair counts when
  // stoeckAvec finds that the seat that played it played both.
  const carte* roi = estCouleur(atout) ? tas_in.parIndex(indexCarte(atout, 13)) : nullptr;
  if (const uint8_t par = roi != nullptr ? joueePar(*roi) : 0; par >= 1 && par <= 4 && stoeckAvec(*roi, par))
    detail.stoeck[GetTeamJoueur(par) - 1u] = Regles::kPointsStoeck;
  for (size_t e = 0; e < 2; ++e) {
    detail.match[e] = static_cast<int16_t>(resultat.match == e + 1 ? prime : 0);
    // The multiplier is undone, then the match taken out. With 152 card points, the last trick,
    // the match and a multiplier of 2: 2 × 157 + 200 = 514, 514 / 2 − 100 = 157.
    detail.cartes[e] = static_cast<int16_t>(resultat.points[e] / m - detail.match[e]);
    // Announcements and Stöck were credited multiplied, so dividing by m and taking out the Stöck
    // leaves the announcements alone.
    detail.annonces[e] = static_cast<int16_t>(resultat.annonces[e] / m - detail.stoeck[e]);
  }
  detail.totaux = {pointsTeam1_, pointsTeam2_};
  derniereDonne_ = std::move(detail);
  // The match event goes out before the deal's score event.
  if (match != 0) {
    Evenement e{Evenement::Genre::match};
    e.equipe = match;
    emettre(e);
  }
  Evenement e{Evenement::Genre::donneScoree};
  e.points = static_cast<int16_t>(r);
  e.points2 = static_cast<int16_t>(s);
  e.multiplicateur = static_cast<uint8_t>(m);
  emettre(e);
}

// Hands start as the cards still held; each played card is then added back to its seat's hand,
// giving the hands as dealt.
DeroulementDonne partie::deroulementDonne() const {
  DeroulementDonne d;
  // Sized once and written in place: the record is made at every deal.
  d.coups.resize(static_cast<size_t>(tasOut.Count() + tasMilieu.Count()));
  CoupJoue* coup = d.coups.data();
  for (uint8_t s = 1; s <= 4; ++s) d.mains[s - 1u] = mainDe(s)->masque();
  for (const jeu* tas : {&tasOut, &tasMilieu}) {
    for (const carte* c : *tas) {
      // A card of no seat would make the record a lie: better none.
      const int idx = c->index();
      const uint8_t par = parCarte_.joueePar(idx);
      // An empty record has premier 0, so connu() reports it unknown.
      if (idx < 0 || par < 1 || par > 4) return {};
      *coup++ = {static_cast<uint8_t>(idx), par};
      d.mains[par - 1u] |= bitDe(idx);
    }
  }
  // The deal's first leader leads its first trick, whoever named trump.
  d.premier = d.coups.empty() ? joueurDebutTour : d.coups.front().siege;
  return d;
}

bool partie::entamee() const {
  if (EndGame) return false;
  // Any recorded deal, played card, named trump or "Chibre" counts. A game already over is never
  // counted.
  return !donnes_.empty() || !tasOut.vide() || !tasMilieu.vide() || atout != 0 || chibreDonne_;
}

void partie::CheckIfEnd() {
  const int t1 = TotalPointsEnCours(1);
  const int t2 = TotalPointsEnCours(2);
  const int m = maxPoints();
  if (t1 < m && t2 < m) return;
  // The comparison is strict, so on equal totals team 2 is named. Totals of 2510 against 2600 at a
  // target of 2500 give team 2.
  terminer(t1 > t2 ? 1 : 2, RaisonFin::donne);
}

bool partie::cibleAtteinteTotaux(uint8_t equipe, RaisonFin raison) {
  if (EndGame) return true;
  // Without finAuPoint the target is checked only after the deal. A game already over answers
  // true, so callers stop.
  if (!regles_.finAuPoint || equipe < 1 || equipe > 2 || TotalPointsEnCours(equipe) < maxPoints()) return false;
  terminer(equipe, raison);
  return true;
}

void partie::terminer(uint8_t equipe, RaisonFin raison) {
  // A game stopped mid-deal records the card points taken so far, without the last trick or the
  // match. Its announcements were added to the totals when they were credited, so only the card
  // points are added here.
  if (raison != RaisonFin::donne && !donneScoree_) {
    // The deal stops where it is: its record holds the tricks taken and what was credited.
    ResultatDonne d;
    d.atout = atout;
    d.choisiPar = atoutChoisiPar_;
    d.chibre = chibreDonne_;
    d.points = {static_cast<int16_t>(PointsIntermediaireTeam1()), static_cast<int16_t>(PointsIntermediaireTeam2())};
    d.annonces = annoncesDonne_;
    d.multiplicateur = multiplicateur();
    d.interrompue = true;
    d.deroulement = deroulementDonne();
    pointsTeam1_ = static_cast<int16_t>(pointsTeam1_ + d.points[0]);
    pointsTeam2_ = static_cast<int16_t>(pointsTeam2_ + d.points[1]);
    donneScoree_ = true;
    donnes_.push_back(std::move(d));
  }
  EndGame = true;
  equipeGagnante_ = equipe;
  raisonFin_ = raison;
  Evenement fin{Evenement::Genre::finPartie};
  fin.equipe = equipe;
  emettre(fin);
  // cibleAtteinte follows finPartie only when the game ended before its deal did.
  if (raison != RaisonFin::donne) {
    Evenement e{Evenement::Genre::cibleAtteinte};
    e.equipe = equipe;
    e.raison = static_cast<uint8_t>(raison);
    emettre(e);
  }
}

uint8_t partie::CrediteAnnonces() {
  if (annonces.empty()) return 0;
  int bestV = 0;
  size_t best = 0;
  for (size_t i = 0; i < annonces.size(); ++i) {
    const int v = regles_.cleAnnonce(annonces[i], atout);
    // Strictly greater keeps the earliest announcement of the best key; if no key is above 0, the
    // first stands.
    if (v > bestV) {
      bestV = v;
      best = i;
    }
  }
  const int m = multiplicateur();
  const uint8_t meilleur = annonces[best].joueur;
  const uint8_t team = GetTeamJoueur(meilleur);
  // Every announcement of the best one's team is credited, and the other team gets none. A run of
  // four (50) in a mode worth 3 adds 150.
  for (const Annonce& a : annonces) {
    if (!MemeTeam(a.joueur, meilleur)) continue;
    Evenement e{Evenement::Genre::annonceComptee};
    e.siege = a.joueur;
    e.points = a.points;
    e.rang = static_cast<uint8_t>(a.carteLaPlusHaute);
    e.longueur = a.longueur;
    emettre(e);
    const int points = a.points * m;
    if (GetTeamJoueur(a.joueur) == 1)
      pointsTeam1_ = static_cast<int16_t>(pointsTeam1_ + points);
    else
      pointsTeam2_ = static_cast<int16_t>(pointsTeam2_ + points);
    int16_t& credit = annoncesDonne_[GetTeamJoueur(a.joueur) - 1u];
    credit = static_cast<int16_t>(credit + points);
  }
  return team;
}

void partie::CheckAnnonces() {
  // Only the latest announcement is kept.
  if (annonces.size() > 1) annonces.erase(annonces.begin(), annonces.end() - 1);
}

bool partie::stoeckAvec(const carte& c, uint8_t seat) const {
  const bool paire = c.carte_c == atout && (c.carte_n == 12 || c.carte_n == 13);
  if (!paire || c.index() < 0 || seat < 1 || seat > 4) return false;
  DonneCompacte d;
  d.nommer(atout, regles_);
  const Masque enJeu = tasOut.masque() | tasMilieu.masque();
  // Cards played by each seat, as far as they are collected or on the table, with c added as the
  // given seat's play; siegeDuStoeck then names the seat holding the pair.
  for (uint8_t s = 1; s <= 4; ++s) d.joueesPar[s - 1u] = parCarte_.joueesPar(s) & enJeu;
  d.joueesPar[seat - 1u] |= bitDe(c.index());
  return d.siegeDuStoeck() == seat;
}

void partie::crediterStoeck(uint8_t seat, int sens) {
  // sens is +1 to credit and −1 to take it back: 20 × 2 = 40 in a mode worth 2.
  const int points = Regles::kPointsStoeck * multiplicateur() * sens;
  const uint8_t team = GetTeamJoueur(seat);
  int16_t& total = team == 1 ? pointsTeam1_ : pointsTeam2_;
  total = static_cast<int16_t>(total + points);
  // The deal's record counts it among the announcements its team was credited with.
  int16_t& credit = annoncesDonne_[team - 1u];
  credit = static_cast<int16_t>(credit + points);
  // Only a credit is announced. Taking it back changes the totals without an event.
  if (sens > 0) {
    Evenement e{Evenement::Genre::stoeck};
    e.siege = seat;
    e.points = static_cast<int16_t>(points);
    emettre(e);
  }
}
