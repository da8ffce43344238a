// The game object: construction, new games and deals, names and the message log.
#include "engine/partie.h"

#include <stdexcept>

partie::partie(FenetreJeu* fenetre) : partie(fenetre, graineAleatoire()) {}

partie::partie(FenetreJeu* fenetre, uint32_t graine, const Regles& regles)
    : fenetre_(fenetre), alea_(graine), reglesProchaine_(regles) {
  initialiser();
}

partie::~partie() = default;

void partie::setJoueur(uint8_t siege, std::unique_ptr<Joueur> j) {
  if (siege < 1 || siege > 4) throw std::out_of_range("siege " + std::to_string(siege));
  joueurs_[siege - 1u] = std::move(j);
}

Joueur* partie::joueurDe(uint8_t siege) const {
  return (siege >= 1 && siege <= 4) ? joueurs_[siege - 1u].get() : nullptr;
}

void partie::initialiser() {
  heureDebut_ = Horloge::now();
  newGame();
  debugFlag = false;
}

void partie::newGame() {
  const Changement changement(*this);
  ++numeroPartie_;
  regles_ = reglesProchaine_;
  donnes_.clear();
  derniereDonne_.reset();
  ClearTapis(0);
  equipeGagnante_ = 0;
  raisonFin_ = RaisonFin::donne;
  EndGame = false;
  attenteAtoutUtilisateur_ = false;
  tour = 0;
  donneur_ = 4;
  joueurQuiTient_ = 0;
  joueur = 1;
  joueurDebut = 1;
  joueurDebutTour = 1;
  pointsTeam1_ = 0;
  pointsTeam2_ = 0;
  petitTour = 1;
  tas_in.RemplirTas();
  j1.clear();
  j2.clear();
  j3.clear();
  j4.clear();
  tasOut.clear();
  TeamAtout = 1;
  // The log is the game's own: nothing of an earlier game is shown or saved with this one.
  journal.clear();
  lignesAnciennes_.clear();
  newTour();
  heureDebut_ = Horloge::now();
}

void partie::newTour() {
  if (EndGame) return;
  atout = 0;
  plie = 1;
  ClearTapis(0);
  tour = 1;
  tas_in.brasser(alea_);
  for (carte* c : tas_in) {
    c->connue = false;
    c->jouee = false;
    c->montree = false;
    c->utiliseePourAnnonce = false;
  }
  distribuer();
  j1.ordrer();
  j2.ordrer();
  j3.ordrer();
  j4.ordrer();
  tasOut.clear();
  joueurQuiTient_ = 0;
  annonces.clear();
  donneScoree_ = false;
  atoutChoisiPar_ = 0;
  chibreDonne_ = false;
  annoncesDonne_ = {};
}

void partie::distribuer() {
  int32_t k = 0;
  for (carte* c : tas_in) {
    if (k >= 36) break;
    c->joueePar = 0;
    mainDe(static_cast<uint8_t>(k / 9 + 1))->AddCarte(*c);
    ++k;
  }
}

void partie::ClearTapis(uint8_t team) {
  tasMilieu.clear();
  if (fenetre_) fenetre_->ClearTapis(team);
}

void partie::emettre(const Evenement& e) {
  journal.push_back(e);
  while (journal.size() > kMaxMessages) journal.pop_front();
  if (fenetre_) fenetre_->evenement(e);
}

void partie::erreurFatale(const std::string& texte) const {
  if (fenetre_ == nullptr) throw std::logic_error(texte);
  fenetre_->erreurFatale(texte);
}

void partie::noterChoixClassique(uint8_t siege, int carte, const char* regle) {
  if (!debugFlag) return;
  Evenement e{Evenement::Genre::choixClassique};
  e.siege = siege;
  e.carte = static_cast<int8_t>(carte);
  for (size_t i = 0; i + 1 < e.regle.size() && regle[i] != '\0'; ++i) e.regle[i] = regle[i];
  emettre(e);
}

jeu* partie::mainDe(uint8_t j) {
  switch (j) {
    case 1: return &j1;
    case 2: return &j2;
    case 3: return &j3;
    case 4: return &j4;
    default: return nullptr;
  }
}

const jeu* partie::mainDe(uint8_t j) const { return const_cast<partie*>(this)->mainDe(j); }

jeu* partie::jec() { return mainDe(joueur); }

jeu* partie::jop() {
  switch (joueur) {
    case 1: return &j3;
    case 2: return &j4;
    case 3: return &j1;
    case 4: return &j2;
    default: return nullptr;
  }
}
