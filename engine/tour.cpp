// Moving the game forward: playing a card, passing the turn, completing tricks and deals,
// the computer seats' moves, the take-back and the game clock.
#include <cstdio>

#include "engine/partie.h"
#include "texts/catalogue.h"
#include "texts/settings.h"

void partie::annoncerPremierPli(jeu& hand, uint8_t seat) {
  std::string lcartes;
  hand.annonces(lcartes, atout, *this, seat);
  if (hand.plusForteAnnonce <= 0) return;
  const int v = hand.plusForteAnnonce;
  const std::string w = v == 20 ? getTexte("trois cartes") : std::to_string(v);
  if (GetNomJoueur(seat) == getTexte("Vous"))
    addMsg(getTexte("Vous") + " " + getTexte("annonceVerbe2nd") + " " + w);
  else
    addMsg(GetNomJoueur(seat) + " " + getTexte("annonceVerbe3rd") + " " + w);
}

bool partie::jouerCarte(carte& c, const std::function<void()>& animer) {
  const uint8_t seat = joueur;
  jeu* hand = mainDe(seat);
  if (hand == nullptr || petitTour > 4 || !hand->contient(c)) return false;
  if (!ControleJoue(c)) return false;
  if (plie == 1) annoncerPremierPli(*hand, seat);
  hand->removeCarte(c);
  if (animer) animer();
  c.montree = true;
  c.joueePar = seat;
  tasMilieu.AddCarteSansCle(c);
  CheckWhoHasTheHand();
  nextPlayer();
  return true;
}

void partie::nextPlayer() {
  ++petitTour;
  joueur = joueur + 1 == 5 ? 1 : joueur + 1;
  if (petitTour <= 4) return;

  ++plie;
  CheckWhoHasTheHand();
  // The window's handlers run during the waits below; a new game started there ends
  // this step, whichever wait it happened in.
  const uint32_t partieEnCours = numeroPartie_;
  if (fenetre_) {
    fenetre_->MajAff();
    fenetre_->DoEvents();
  }
  if (numeroPartie_ != partieEnCours) return;
  if (plie == 2) {
    const uint8_t team = CrediteAnnonces();
    if (fenetre_) fenetre_->showAnnonces(team);
    annonces.clear();
  }
  if (fenetre_) fenetre_->DoEvents();
  if (numeroPartie_ != partieEnCours) return;

  FlagNewGame = false;
  if (fenetre_) fenetre_->AskRamasser();
  if (FlagNewGame || numeroPartie_ != partieEnCours) return;

  petitTour = 1;
  const uint8_t w = getHandOn();
  joueur = w;
  joueurDebut = w;
  for (carte* c : tasMilieu) {
    c->jouee = true;
    c->gagneePar = w;
    tasOut.AddCarte(*c);
  }
  ClearTapis(GetTeamJoueur(w));
  joueurQuiTient_ = 0;
  if (mainDe(joueur)->Count() > 0) return;

  scorerDonne();
  donneur_ = donneur_ + 1 > 4 ? donneur_ - 3 : donneur_ + 1;
  joueur = donneur_ + 1 == 5 ? 1 : donneur_ + 1;
  joueurDebutTour = joueurDebutTour + 1 > 4 ? 1 : joueurDebutTour + 1;
  joueurDebut = joueurDebutTour;
  CheckIfEnd();
  newTour();
}

carte* partie::askToPlay(bool /*ReallyPlay*/) {
  if (EndGame) return nullptr;
  jeu* main = jec();
  if (main == nullptr) return nullptr;
  if (atout == 0 && tour == 1) {
    atout = static_cast<uint8_t>(main->quelCouleurAtout(true));
    jeu* partenaire = jop();
    if (partenaire->ValeurJeuxFort() > main->ValeurJeuxFort()) {
      addMsg(getTexte("Chibre !"));
      if (joueur != 3 || reglages().ap) {
        atout = static_cast<uint8_t>(partenaire->quelCouleurAtout(false));
      } else if (fenetre_) {
        // The partner is the user: the window writes the chosen suit into atout.
        const uint32_t partieEnCours = numeroPartie_;
        fenetre_->FaireAtoutApresChibre();
        fenetre_->attendreChoixAtout();
        fenetre_->setChibreActif(true);
        // A new game started meanwhile: this move belonged to the old one.
        if (numeroPartie_ != partieEnCours) return nullptr;
      }
    }
    TeamAtout = GetTeamJoueur(joueur);
    if (fenetre_) fenetre_->atoutSelected(atout);
  }
  if (atout == 0) addMsg(getTexte("Choisissez d'abord l'atout !"));
  carte* c = main->choisirCarteAJouer(*this, GetTeamJoueur(joueur) == TeamAtout, GetTeamJoueur(joueur));
  if (c != nullptr && verifierCarte(*c) != Refus::aucun) {
    // A choice the rules refuse would leave the table waiting for ever: play the first
    // card of the hand that the rules accept instead.
    for (carte* x : *main) {
      if (verifierCarte(*x) == Refus::aucun) return x;
    }
  }
  return c;
}

void partie::reprendreCarte() {
  carte& c = *tasMilieu.derniere();
  tasMilieu.retirerA(tasMilieu.Count());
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
  joueur = joueur == 1 ? 4 : joueur - 1;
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
  joueur = tasMilieu.Item(4).joueePar == 4 ? 1 : tasMilieu.Item(4).joueePar + 1;
  petitTour = 5;
  reprendreCarte();
}

void partie::PreviousPlay() {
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
