// The game object: construction, new games and deals, names and the message log.
#include "engine/partie.h"

#include <algorithm>
#include <bit>

partie::partie(EcouteurPartie* ecouteur) : partie(ecouteur, graineAleatoire()) {}

partie::partie(EcouteurPartie* ecouteur, uint32_t graine, const Regles& regles)
    : ecouteur_(ecouteur), alea_(graine), reglesProchaine_(regles) {
  for (jeu* j : {&j1, &j2, &j3, &j4, &tasMilieu, &tasOut}) j->compterSur(&changementsJeux_);
  initialiser();
}

partie::~partie() = default;

void partie::initialiser() {
  heureDebut_ = Horloge::now();
  newGame();
  debugFlag = false;
}

void partie::newGame() {
  const Changement changement(*this);
  ++numeroPartie_;
  regles_ = reglesProchaine_;
  ++versionRegles_;
  donnes_.clear();
  derniereDonne_.reset();
  tasMilieu.clear();
  equipeGagnante_ = 0;
  raisonFin_ = RaisonFin::donne;
  EndGame = false;
  attenteAtoutPartenaire_ = false;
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
  // A fresh record that keeps the room of the last game's decks and moves.
  std::vector<CoupsPartie::Paquet> paquets = std::move(coups_.paquets);
  std::vector<Commande> commandes = std::move(coups_.commandes);
  paquets.clear();
  commandes.clear();
  coups_ = CoupsPartie{};
  coups_.paquets = std::move(paquets);
  coups_.commandes = std::move(commandes);
  coups_.regles = regles_;
  newTour();
  coups_.premier = joueur;
  heureDebut_ = Horloge::now();
}

bool partie::newGameAvecDonne(const std::array<Masque, 4>& mains, uint8_t premier) {
  Masque toutes = 0;
  for (const Masque m : mains) {
    if (std::popcount(m) != 9 || (toutes & m) != 0) return false;
    toutes |= m;
  }
  if (toutes != kToutes || premier < 1 || premier > 4) return false;
  donneImposee_ = DonneImposee{mains, premier};
  newGame();
  return true;
}

void partie::newTour() {
  if (EndGame) return;
  atout = 0;
  plie = 1;
  tasMilieu.clear();
  tour = 1;
  if (!paquetsImposes_.empty()) {
    tas_in.ordonner(paquetsImposes_.front());
    paquetsImposes_.pop_front();
  } else if (donneImposee_) {
    tas_in.disposer(donneImposee_->mains);
    premierImpose_ = donneImposee_->premier;
    donneImposee_.reset();
  } else {
    tas_in.brasser(alea_);
  }
  if (premierImpose_ != 0) {
    // The leader is the seat after the dealer; the deals after this one go round from here.
    joueur = joueurDebut = joueurDebutTour = premierImpose_;
    donneur_ = siegePrecedent(premierImpose_);
    premierImpose_ = 0;
  }
  CoupsPartie::Paquet& paquet = coups_.paquets.emplace_back();
  if (tas_in.Count() == kNbCartes) {
    size_t i = 0;
    for (const carte* c : tas_in) paquet[i++] = static_cast<uint8_t>(c->index());
  } else {
    // Throws for a deck short of cards, as reading it card by card does.
    for (size_t i = 0; i < paquet.size(); ++i)
      paquet[i] = static_cast<uint8_t>(tas_in.Item(static_cast<int32_t>(i) + 1).index());
  }
  cartesAnnoncees = 0;
  parCarte_.vider();
  // The deal (`distribuer`), each hand then in hand order.
  const int32_t n = std::min(tas_in.Count(), int32_t{kNbCartes});
  for (uint8_t s = 1; s <= 4; ++s) {
    const int32_t debut = (s - 1) * 9;
    mainDe(s)->recevoir(tas_in, debut, std::clamp(n - debut, int32_t{0}, int32_t{9}));
  }
  tasOut.clear();
  joueurQuiTient_ = 0;
  annonces.clear();
  donneScoree_ = false;
  atoutChoisiPar_ = 0;
  chibreDonne_ = false;
  annoncesDonne_ = {};
  annoncesMontrees_ = 0;
}

void partie::distribuer() {
  int32_t k = 0;
  for (carte* c : tas_in) {
    if (k >= 36) break;
    mainDe(static_cast<uint8_t>(k / 9 + 1))->AddCarte(*c);
    ++k;
  }
}

void partie::emettre(const Evenement& e) {
  if (Evenement::auJournal(e.genre)) {
    journal.push_back(e);
    while (journal.size() > kMaxMessages) journal.pop_front();
  }
  if (capture_ != nullptr) capture_->push_back(e);
  if (ecouteur_) ecouteur_->evenement(e);
}

Reponse::Refus partie::refusCommande(const Commande& c, ::Refus& regle) {
  using G = Commande::Genre;
  using R = Reponse::Refus;
  const Etape e = etape();
  switch (c.genre) {
    case G::nommer:
      if (e == Etape::atout) {
        if (c.siege != joueur) return R::pasSonTour;
      } else if (e == Etape::atoutApresChibre) {
        if (c.siege != partenaireDe(joueur)) return R::pasSonTour;
      } else {
        return R::pasMaintenant;
      }
      if (!regles_.modePermis(c.mode)) return R::modeInterdit;
      break;
    case G::chibre:
      if (e != Etape::atout) return R::pasMaintenant;
      if (c.siege != joueur) return R::pasSonTour;
      break;
    case G::jouer: {
      // The refusals marked unlikely: else the compiler guesses the rules check below so rare
      // that it builds it for size, with a true division by 9.
      if (e != Etape::carte || atout == 0) [[unlikely]]
        return R::pasMaintenant;
      if (c.siege != joueur) [[unlikely]]
        return R::pasSonTour;
      const jeu* main = mainDe(c.siege);
      const carte* x = main != nullptr && c.carte >= 0 ? main->parIndex(c.carte) : nullptr;
      if (x == nullptr) [[unlikely]]
        return R::pasEnMain;
      regle = verifierCarte(*x);
      if (regle != ::Refus::aucun) {
        // Said in the log, as a refusal has always been.
        Evenement refus{Evenement::Genre::refus};
        refus.siege = c.siege;
        refus.carte = c.carte;
        refus.raison = static_cast<uint8_t>(regle);
        emettre(refus);
        return R::regles;
      }
      break;
    }
    case G::ramasser:
      if (e != Etape::ramassage) return R::pasMaintenant;
      break;
    case G::reprendre:
      if (e == Etape::finPartie || e == Etape::ramassage) return R::pasMaintenant;
      break;
    case G::nouvellePartie: break;
  }
  return R::aucun;
}

Reponse partie::commande(const Commande& c) {
  using G = Commande::Genre;
  // One answer, filled in place and returned as it is.
  Reponse r;
  r.refus = refusCommande(c, r.regle);
  if (!r.acceptee()) return r;

  capture_ = &r.evenements;
  switch (c.genre) {
    case G::nommer: choisirAtout(c.mode); break;
    case G::chibre: passerAuPartenaire(c.mode); break;
    // Step, seat, hand and rules are checked above.
    case G::jouer: poserCarte(*mainDe(c.siege)->parIndex(c.carte)); break;
    case G::ramasser: ramasser(); break;
    case G::reprendre: PreviousPlay(); break;
    case G::nouvellePartie: newGame(); break;
  }
  capture_ = nullptr;
  // What the game waits for now, and from whom.
  const Etape e = etape();
  Evenement& attente = r.evenements.ajouter(Evenement::Genre::attente);
  attente.raison = static_cast<uint8_t>(e);
  attente.siege = e == Etape::atoutApresChibre ? partenaireDe(joueur) : joueur;
  return r;
}

void partie::noterChoixClassique(uint8_t siege, int carte, const char* regle) {
  if (!debugFlag) return;
  Evenement e{Evenement::Genre::choixClassique};
  e.siege = siege;
  e.carte = static_cast<int8_t>(carte);
  for (size_t i = 0; i + 1 < e.regle.size() && regle[i] != '\0'; ++i) e.regle[i] = regle[i];
  emettre(e);
}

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
