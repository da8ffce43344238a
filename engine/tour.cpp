// Moving the game forward: playing a card, passing the turn, completing tricks and deals,
// the computer seats' moves, the take-back and the game clock.
#include <algorithm>
#include <cstdio>

#include "engine/partie.h"

int16_t partie::annoncer(uint8_t seat) {
  jeu& hand = *mainDe(seat);
  hand.plusForteAnnonce = 0;
  int16_t total = 0;
  pourChaqueAnnonce(hand.masque(), regles_, [&](const AnnonceTrouvee& t) {
    total = static_cast<int16_t>(total + t.points);
    annonces.push_back(annonceDe(t, seat, atout));
    cartesAnnoncees |= t.cartes & hand.masque();
    hand.plusForteAnnonce = std::max(hand.plusForteAnnonce, t.points);
  });
  if (hand.plusForteAnnonce <= 0) return total;
  Evenement e{Evenement::Genre::annonce};
  e.siege = seat;
  e.points = hand.plusForteAnnonce;
  emettre(e);
  return total;
}

void partie::direAtout(uint8_t seat) {
  Evenement e{Evenement::Genre::modeNomme};
  e.siege = seat;
  e.mode = atout;
  emettre(e);
}

void partie::direChibre(uint8_t seat) {
  Evenement e{Evenement::Genre::chibre};
  e.siege = seat;
  emettre(e);
}

bool partie::jouerCarte(carte& c) {
  const Changement changement(*this);
  const jeu* hand = mainDe(joueur);
  if (hand == nullptr || petitTour > 4 || !hand->contient(c)) return false;
  if (!ControleJoue(c)) return false;
  poserCarte(c);
  return true;
}

void partie::poserCarte(carte& c) {
  const Changement changement(*this);
  const bool suivre = compacteAJour();
  const CleCompacte avant = cleCompacte_;
  const uint8_t seat = joueur;
  const int idx = c.index();
  jeu* hand = mainDe(seat);
  noterCoup(Commande::Genre::jouer, seat, 0, static_cast<int8_t>(idx));
  annoncesMontrees_ = 0;
  if (plie == 1) annoncer(seat);
  hand->removeCarte(c);
  parCarte_.jouee(idx, seat);
  // The card that holds the trick is the one that held it or this one: no need to read the
  // table again when the holder is known.
  const int32_t avantCarte = tasMilieu.Count();
  const bool tientConnu =
      idx >= 0 && (avantCarte == 0 || (cacheTient_.version == tasMilieu.version() && cacheTient_.atout == atout &&
                                       cacheTient_.position >= 0 && cacheTient_.position < avantCarte));
  const int tenante = tientConnu && avantCarte > 0 ? tasMilieu.begin()[cacheTient_.position]->index() : -1;
  tasMilieu.AddCarteSansCle(c);
  if (avantCarte == 0 && tientConnu) {
    cacheTient_ = {tasMilieu.version(), atout, 0};
  } else if (tientConnu && tenante >= 0 && avantCarte < 4) {
    const int entame = tasMilieu.premiere()->index();
    if (entame >= 0) {
      const int e = couleurDe(entame);
      const bool prend = puissanceCarte(idx, atout, e) > puissanceCarte(tenante, atout, e);
      cacheTient_ = {tasMilieu.version(), atout, prend ? avantCarte : cacheTient_.position};
    }
  }
  emettre(Evenement::Genre::carteJouee, [&](Evenement& e) {
    e.siege = seat;
    e.carte = static_cast<int8_t>(idx);
  });
  // Only the trump king or queen can make the Stöck: most cards need not ask.
  const bool stoeck = c.carte_c == atout && (c.carte_n == 12 || c.carte_n == 13) && stoeckAvec(c, seat);
  if (stoeck) crediterStoeck(seat, 1);
  CheckWhoHasTheHand();
  nextPlayer(stoeck ? GetTeamJoueur(seat) : 0);
  if (suivre)
    suivreCarte(idx, avant);
  else
    compacteValide_ = false;
}

const DonneCompacte& partie::lireCompacte() const {
  compacte_ = DonneCompacte::lue(*this);
  cleCompacte_ = cleCompacte();
  compacteValide_ = true;
  return compacte_;
}

void partie::suivreCarte(int carte, const CleCompacte& avant) {
  // Read again in the meantime (by whoever heard the card's events): nothing to follow.
  compacteValide_ = compacteValide_ && cleCompacte_ == avant;
  if (!compacteValide_) return;
  DonneCompacte& d = compacte_;
  d.jouer(carte);
  // As a fresh read has it: the game credits the Stöck itself, and a collected trick leaves no
  // card on the table.
  d.stoeck = {};
  // Heard by no one, a card that leaves its trick open changed its hand and the table alone, as
  // it did on the value: nothing else to compare.
  if (ecouteur_ == nullptr && d.nbTable != 0) {
    cleCompacte_ = cleCompacte();
    return;
  }
  if (tasMilieu.vide()) d.table = {};
  // Anything but the card and its trick (a new deal, the end of the deal or of the game) is read
  // afresh.
  const bool attente = tasMilieu.Count() == 4;
  const Masque ecarts = (d.mains[0] ^ j1.masque()) | (d.mains[1] ^ j2.masque()) | (d.mains[2] ^ j3.masque()) |
                        (d.mains[3] ^ j4.masque()) |
                        (d.ramassees ^ (attente ? tasOut.masque() | tasMilieu.masque() : tasOut.masque()));
  compacteValide_ = !d.finie() && ecarts == 0 &&
                    (attente || (d.nbTable == tasMilieu.Count() && d.joueur == joueur && d.meneur == joueurDebut));
  cleCompacte_ = cleCompacte();
}

void partie::nextPlayer(uint8_t equipeStoeck) {
  ++petitTour;
  joueur = siegeSuivant(joueur);
  // The Stöck may take its team to the target before anything else of the trick counts.
  if (petitTour <= 4) {
    cibleAtteinte(equipeStoeck, RaisonFin::stoeck);
    return;
  }

  ++plie;
  CheckWhoHasTheHand();
  if (cibleAtteinte(equipeStoeck, RaisonFin::stoeck)) return;
  // Announcements count when the first trick is complete, before its cards unless the rules
  // count them after ("Stöck, Stich, Wys").
  if (plie == 2 && (!regles_.finAuPoint || regles_.wysAvantStich) && crediterPremierPli()) return;
  // The trick waits on the table for its collection, unless the table collects at once.
  if (ramassageAutomatique_) ramasser();
}

bool partie::crediterPremierPli() {
  const uint8_t team = CrediteAnnonces();
  annoncesMontrees_ = team;
  {
    Evenement e{Evenement::Genre::annoncesMontrees};
    e.equipe = team;
    emettre(e);
  }
  annonces.clear();
  return team != 0 && cibleAtteinte(team, RaisonFin::annonces);
}

void partie::ramasser() {
  if (etape() != Etape::ramassage) return;
  const Changement changement(*this);
  noterCoup(Commande::Genre::ramasser);
  petitTour = 1;
  const uint8_t w = getHandOn();
  joueur = w;
  joueurDebut = w;
  tasOut.AddCartes(tasMilieu);
  parCarte_.gagnees(tasMilieu.masque(), w);
  emettre(Evenement::Genre::pliRamasse, [&](Evenement& e) { e.siege = w; });
  tasMilieu.clear();
  joueurQuiTient_ = 0;
  if (mainDe(joueur)->Count() > 0) {
    if (cibleAtteinte(GetTeamJoueur(w), RaisonFin::pli)) return;
    if (plie == 2 && regles_.finAuPoint && !regles_.wysAvantStich) crediterPremierPli();
    return;
  }

  scorerDonne();
  // The last trick's cards and bonuses.
  cibleAtteinte(GetTeamJoueur(w), RaisonFin::pli);
  donneur_ = siegeSuivant(donneur_);
  joueur = siegeSuivant(donneur_);
  joueurDebutTour = siegeSuivant(joueurDebutTour);
  joueurDebut = joueurDebutTour;
  if (!EndGame) CheckIfEnd();
  newTour();
}

void partie::choisirAtout(int couleur) {
  const Changement changement(*this);
  noterCoup(Commande::Genre::nommer, attenteAtoutPartenaire_ ? partenaireDe(joueur) : joueur,
            static_cast<uint8_t>(couleur));
  atout = static_cast<uint8_t>(couleur);
  if (!attenteAtoutPartenaire_) {
    TeamAtout = GetTeamJoueur(joueur);
    atoutChoisiPar_ = joueur;
    direAtout(joueur);
    return;
  }
  attenteAtoutPartenaire_ = false;
  atoutChoisiPar_ = partenaireDe(joueur);
  direAtout(atoutChoisiPar_);
  TeamAtout = GetTeamJoueur(joueur);
}

void partie::passerAuPartenaire(int modeEnReserve) {
  if (etape() != Etape::atout) return;
  const Changement changement(*this);
  noterCoup(Commande::Genre::chibre, joueur, static_cast<uint8_t>(modeEnReserve));
  // The leader's own mode stands if the partner, a person, closes the dialog without a choice.
  if (regles_.modePermis(modeEnReserve)) atout = static_cast<uint8_t>(modeEnReserve);
  // The deal's record and every seat's view know who named trump, and so does the log; the game
  // waits for the partner's trump, whoever sits there.
  chibreDonne_ = true;
  direChibre(joueur);
  attenteAtoutPartenaire_ = true;
}

uint8_t partie::siegeAttendu() const {
  switch (etape()) {
    case Etape::atout:
    case Etape::carte: return joueur;
    case Etape::atoutApresChibre: return partenaireDe(joueur);
    case Etape::ramassage:
    case Etape::finPartie: break;
  }
  return 0;
}

void partie::reprendreCarte() {
  carte& c = *tasMilieu.derniere();
  tasMilieu.retirerA(tasMilieu.Count());
  const uint8_t par = joueePar(c);
  if (stoeckAvec(c, par)) crediterStoeck(par, -1);
  parCarte_.jouee(c.index(), 0);
  if (jeu* hand = mainDe(par)) {
    hand->AddCarte(c);
    hand->ordrer();
    if (plie == 1) {
      // The card's first-trick announcements go with it, so playing it again announces once.
      std::erase_if(annonces, [&](const Annonce& a) { return a.joueur == par; });
      cartesAnnoncees &= ~hand->masque();
      hand->plusForteAnnonce = 0;
    }
  }
  joueur = siegePrecedent(joueur);
  petitTour = petitTour == 1 ? 4 : petitTour - 1;
  if (tasMilieu.vide())
    joueurQuiTient_ = 0;
  else
    CheckWhoHasTheHand();
}

void partie::reprendrePli() {
  // The deal's first trick stays collected: its announcements are already credited.
  if (tasOut.Count() <= 4) return;
  const int32_t n = tasOut.Count();
  for (int32_t i = n - 3; i <= n; ++i) {
    carte& c = tasOut.Item(i);
    parCarte_.gagnee(c.index(), 0);
    tasMilieu.AddCarteSansCle(c);
  }
  for (int i = 0; i < 4; ++i) tasOut.retirerA(tasOut.Count());
  // Back to the moment the trick's fourth card was about to be played: its leader leads,
  // three cards lie on the table and the fourth returns to its player's hand.
  plie = static_cast<int16_t>(plie - 1);
  joueurDebut = joueePar(tasMilieu.Item(1));
  joueur = siegeSuivant(joueePar(tasMilieu.Item(4)));
  petitTour = 5;
  reprendreCarte();
}

void partie::PreviousPlay() {
  // A complete trick waiting to be collected is not taken apart, nor is a game that is over.
  if (etape() == Etape::ramassage || etape() == Etape::finPartie) return;
  const Changement changement(*this);
  noterCoup(Commande::Genre::reprendre);
  annoncesMontrees_ = 0;
  if (!tasMilieu.vide())
    reprendreCarte();
  else if (tasOut.Count() > 0)
    reprendrePli();
}

std::string partie::getTimePlay(Horloge::time_point maintenant) const {
  const auto s = std::chrono::duration_cast<std::chrono::seconds>(maintenant - heureDebut_).count();
  const long long secondes = s % 60;
  const long long minutes = (s - secondes) / 60;
  char buf[32];
  std::snprintf(buf, sizeof buf, "%02lld:%02lld", minutes, secondes);
  return buf;
}

std::string partie::getTimePlay() const { return getTimePlay(Horloge::now()); }
