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
    for (Masque m = t.cartes; m; m &= m - 1) {
      if (carte* c = hand.parIndex(plusBasse(m))) c->utiliseePourAnnonce = true;
    }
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

bool partie::jouerCarte(carte& c, const std::function<void()>& animer) {
  const Changement changement(*this);
  const uint8_t seat = joueur;
  jeu* hand = mainDe(seat);
  if (hand == nullptr || petitTour > 4 || !hand->contient(c)) return false;
  if (!ControleJoue(c)) return false;
  if (plie == 1) annoncer(seat);
  hand->removeCarte(c);
  if (animer) animer();
  c.montree = true;
  c.joueePar = seat;
  tasMilieu.AddCarteSansCle(c);
  {
    Evenement e{Evenement::Genre::carteJouee};
    e.siege = seat;
    e.carte = static_cast<int8_t>(c.index());
    emettre(e);
  }
  const bool stoeck = stoeckAvec(c, seat);
  if (stoeck) crediterStoeck(seat, 1);
  CheckWhoHasTheHand();
  nextPlayer(stoeck ? GetTeamJoueur(seat) : 0);
  return true;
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
  if (fenetre_) fenetre_->MajAff();
  if (cibleAtteinte(equipeStoeck, RaisonFin::stoeck)) return;
  // Announcements count when the first trick is complete, before its cards unless the rules
  // count them after ("Stöck, Stich, Wys").
  if (plie == 2 && (!regles_.finAuPoint || regles_.wysAvantStich) && crediterPremierPli()) return;
  // The trick waits on the table until the window collects it, unless nobody is asked.
  if (fenetre_ == nullptr || fenetre_->AskRamasser()) ramasser();
}

bool partie::crediterPremierPli() {
  const uint8_t team = CrediteAnnonces();
  if (fenetre_) fenetre_->showAnnonces(team);
  annonces.clear();
  return team != 0 && cibleAtteinte(team, RaisonFin::annonces);
}

void partie::ramasser() {
  if (etape() != Etape::ramassage) return;
  const Changement changement(*this);
  petitTour = 1;
  const uint8_t w = getHandOn();
  joueur = w;
  joueurDebut = w;
  for (carte* c : tasMilieu) {
    c->jouee = true;
    c->gagneePar = w;
    tasOut.AddCarte(*c);
  }
  {
    Evenement e{Evenement::Genre::pliRamasse};
    e.siege = w;
    emettre(e);
  }
  ClearTapis(GetTeamJoueur(w));
  joueurQuiTient_ = 0;
  if (mainDe(joueur)->Count() > 0) {
    if (cibleAtteinte(GetTeamJoueur(w), RaisonFin::pli)) return;
    if (plie == 2 && regles_.finAuPoint && !regles_.wysAvantStich) crediterPremierPli();
    return;
  }

  scorerDonne();
  if (fenetre_) fenetre_->donneTerminee();
  // The last trick's cards and bonuses.
  cibleAtteinte(GetTeamJoueur(w), RaisonFin::pli);
  donneur_ = siegeSuivant(donneur_);
  joueur = siegeSuivant(donneur_);
  joueurDebutTour = siegeSuivant(joueurDebutTour);
  joueurDebut = joueurDebutTour;
  if (!EndGame) CheckIfEnd();
  newTour();
}

partie::Etape partie::etape() const {
  if (EndGame) return Etape::finPartie;
  if (petitTour > 4) return Etape::ramassage;
  if (attenteAtoutUtilisateur_) return Etape::atoutApresChibre;
  if (atout == 0 && tour == 1) return Etape::atout;
  return Etape::carte;
}

bool partie::nommerAtout() {
  Joueur* j = joueurDe(joueur);
  if (j == nullptr) return false;
  const Changement changement(*this);
  const ChoixAtout choix = j->reflechirAtout(*this, joueur, true)();
  atout = choix.atout;
  atoutChoisiPar_ = joueur;
  if (!choix.chibre) {
    direAtout(joueur);
  } else {
    direChibre(joueur);
    chibreDonne_ = true;
    const uint8_t partenaire = partenaireDe(joueur);
    // Without a window the user still sits in seat 1, with no one to ask them.
    const bool personne = fenetre_ != nullptr ? fenetre_->siegeDeLUtilisateur(partenaire) : partenaire == 1;
    if (!personne) {
      if (Joueur* pj = joueurDe(partenaire)) laisserChoisirLePartenaire(*pj);
    } else if (fenetre_) {
      // The partner is the user: the game waits for choisirAtout().
      attenteAtoutUtilisateur_ = true;
      fenetre_->FaireAtoutApresChibre();
      return false;
    } else {
      // Nobody to ask: the leader's own choice stands.
      direAtout(joueur);
    }
  }
  TeamAtout = GetTeamJoueur(joueur);
  if (fenetre_) fenetre_->atoutSelected(atout);
  return true;
}

void partie::choisirAtout(int couleur) {
  const Changement changement(*this);
  atout = static_cast<uint8_t>(couleur);
  if (!attenteAtoutUtilisateur_) {
    TeamAtout = GetTeamJoueur(joueur);
    atoutChoisiPar_ = joueur;
    direAtout(joueur);
    return;
  }
  attenteAtoutUtilisateur_ = false;
  atoutChoisiPar_ = partenaireDe(joueur);
  direAtout(atoutChoisiPar_);
  if (fenetre_) fenetre_->setChibreActif(true);
  TeamAtout = GetTeamJoueur(joueur);
  if (fenetre_) fenetre_->atoutSelected(atout);
}

void partie::passerAuPartenaire() {
  if (etape() != Etape::atout) return;
  const uint8_t partenaire = partenaireDe(joueur);
  Joueur* pj = joueurDe(partenaire);
  const Changement changement(*this);
  // The deal's record and every seat's view know who named trump, and so does the log.
  chibreDonne_ = true;
  direChibre(joueur);
  if (pj == nullptr) {
    // A person sits there: the game waits for their trump.
    attenteAtoutUtilisateur_ = true;
    if (fenetre_) fenetre_->FaireAtoutApresChibre();
    return;
  }
  laisserChoisirLePartenaire(*pj);
  TeamAtout = GetTeamJoueur(joueur);
  if (fenetre_) fenetre_->atoutSelected(atout);
}

void partie::laisserChoisirLePartenaire(Joueur& partenaire) {
  const uint8_t siege = partenaireDe(joueur);
  atout = partenaire.reflechirAtout(*this, siege, false)().atout;
  atoutChoisiPar_ = siege;
  direAtout(siege);
}

std::function<int()> partie::reflechirCoup() {
  const Etape e = etape();
  if (e != Etape::atout && e != Etape::carte) return {};
  if (jec() == nullptr) return {};
  if (e == Etape::atout && !nommerAtout()) return {};
  if (atout == 0) emettre(Evenement{Evenement::Genre::atoutDAbord});
  Joueur* j = joueurDe(joueur);
  if (j == nullptr) return {};
  return j->reflechirCarte(*this, joueur);
}

carte* partie::carteChoisie(int index) {
  jeu* main = jec();
  if (main == nullptr || index < 0) return nullptr;
  carte* c = main->parIndex(index);
  if (c != nullptr && verifierCarte(*c) == Refus::aucun) return c;
  // A choice the rules refuse would leave the table waiting for ever: it is counted, and the
  // first card of the hand that the rules accept is played instead.
  ++choixRefuses_;
  for (carte* x : *main) {
    if (verifierCarte(*x) == Refus::aucun) return x;
  }
  return c;
}

carte* partie::askToPlay() {
  const std::function<int()> reflexion = reflechirCoup();
  return reflexion ? carteChoisie(reflexion()) : nullptr;
}

void partie::reprendreCarte() {
  carte& c = *tasMilieu.derniere();
  tasMilieu.retirerA(tasMilieu.Count());
  if (stoeckAvec(c, c.joueePar)) crediterStoeck(c.joueePar, -1);
  c.montree = false;
  c.jouee = false;
  if (jeu* hand = mainDe(c.joueePar)) {
    hand->AddCarte(c);
    hand->ordrer();
    if (plie == 1) {
      // The card's first-trick announcements go with it, so playing it again announces once.
      std::erase_if(annonces, [&](const Annonce& a) { return a.joueur == c.joueePar; });
      for (carte* x : *hand) x->utiliseePourAnnonce = false;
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
    c.jouee = false;
    c.gagneePar = 0;
    tasMilieu.AddCarteSansCle(c);
  }
  for (int i = 0; i < 4; ++i) tasOut.retirerA(tasOut.Count());
  // Back to the moment the trick's fourth card was about to be played: its leader leads,
  // three cards lie on the table and the fourth returns to its player's hand.
  plie = static_cast<int16_t>(plie - 1);
  joueurDebut = tasMilieu.Item(1).joueePar;
  joueur = siegeSuivant(tasMilieu.Item(4).joueePar);
  petitTour = 5;
  reprendreCarte();
}

void partie::PreviousPlay() {
  const Changement changement(*this);
  if (fenetre_) fenetre_->setTimer1(false);
  // A complete trick waiting to be collected is not taken apart.
  if (petitTour <= 4) {
    if (!tasMilieu.vide())
      reprendreCarte();
    else if (tasOut.Count() > 0)
      reprendrePli();
  }
  if (fenetre_) fenetre_->setTimer1(true);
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
