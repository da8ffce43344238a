#include "ui/controleur_table.h"

#include <chrono>
#include <utility>

#include "engine/equipes.h"
#include "engine/partie.h"
#include "texts/settings.h"

namespace {

// The beat, and the beats a slow computer seat waits before it plays.
constexpr std::chrono::milliseconds kBattement{500};
constexpr int kBattementsCoupLent = 5;

}  // namespace

ControleurTable::ControleurTable(Table table, std::optional<uint32_t> graine, QObject* parent)
    : QObject(parent),
      table_(std::move(table)),
      jeu_(graine ? std::make_unique<partie>(this, *graine) : std::make_unique<partie>(this)) {
  boucle_.setObjectName(QStringLiteral("Timer1"));
  boucle_.setInterval(kBattement);
  connect(&boucle_, &QTimer::timeout, this, &ControleurTable::battre);
  // A level changed while a seat was thinking takes effect once that seat's worker returns.
  reflexion_.siTermine([this] { appliquerNiveau(); });
}

ControleurTable::~ControleurTable() {
  // Nothing the game does on its way out reaches a table half gone.
  jeu_->setEcouteur(nullptr);
}

void ControleurTable::evenement(const Evenement& e) {
  const auto appeler = [](const auto& f, auto... arguments) {
    if (f) f(arguments...);
  };
  if (Evenement::auJournal(e.genre)) appeler(table_.dire, e);
  const bool siege = e.siege >= 1 && e.siege <= 4;
  using G = Evenement::Genre;
  switch (e.genre) {
    case G::carteJouee:
      if (siege) appeler(table_.envolerCarte, e.siege, static_cast<int>(e.carte));
      break;
    case G::pliRamasse:
      if (siege) appeler(table_.envolerPli, GetTeamJoueur(e.siege));
      break;
    case G::annoncesMontrees: appeler(table_.redessiner); break;
    case G::modeNomme: appeler(table_.modeNomme); break;
    case G::donneScoree: appeler(table_.donneTerminee); break;
    case G::finPartie: appeler(table_.finPartie, e.equipe); break;
    default: break;
  }
}

Reponse ControleurTable::envoyer(const Commande& c) { return jeu().commande(c); }

VueTable ControleurTable::vue() const { return vueTable(jeu(), reglages().op); }

void ControleurTable::battre() {
  if (table_.battement) table_.battement();
  ++battements_;
  // Seat 1 never moves on the beat, even when the computer plays it: that move comes from
  // "JOUE !" (Enter), so nothing is played before the window is on the screen.
  if (jeu().siegeAttendu() == 1) {
    battements_ = 0;
    return;
  }
  switch (reglages().wcp) {
    case 0:
      battements_ = 0;
      if (table_.demanderCoup) table_.demanderCoup();
      break;
    case 1:
      if (battements_ > kBattementsCoupLent) {
        battements_ = 0;
        if (table_.demanderCoup) table_.demanderCoup();
      }
      break;
    case 2: battements_ = 0; break;
    default: break;
  }
}

ControleurTable::Pause::Pause(QTimer& boucle) : boucle_(boucle), active_(boucle.isActive()) { boucle_.stop(); }

ControleurTable::Pause::~Pause() {
  if (active_) boucle_.start();
}

void ControleurTable::appliquerNiveau() {
  // A player still thinking on a worker keeps its object until it answers.
  if (reflexion_.nonTermines() > 0) return;
  // Every seat, the user's too: the computer plays it with "acpfm".
  const Niveau niveau = reglages().niveau == 1 ? Niveau::expert : Niveau::classique;
  if (sieges_.joueurDe(1) != nullptr && niveau == niveau_) return;
  niveau_ = niveau;
  for (uint8_t s = 1; s <= 4; ++s) {
    graines_[s - 1u] = graineAleatoire() + s;
    sieges_.setJoueur(s, creerJoueur(niveau, graines_[s - 1u]));
  }
}

bool ControleurTable::faireReflechir(const std::function<void()>& avant, std::function<void(const Coup&)> appliquer) {
  const partie& p = jeu();
  std::function<Coup(std::stop_token)> reflexion = sieges_.reflechir(p);
  if (!reflexion) return false;
  if (avant) avant();
  if (!sieges_.joueurDe(p.siegeAttendu())->penseLongtemps()) {
    appliquer(reflexion({}));
    return true;
  }
  // A player that thinks long does so on a worker thread: the table stays alive meanwhile. The
  // game moving on (a new game, a move taken back, the window closing) stops it, and its answer
  // is dropped.
  reflexion_.lancer(std::move(reflexion), std::move(appliquer));
  return true;
}

JoueurExpert& ControleurTable::conseiller() {
  if (!conseiller_) conseiller_ = std::make_unique<JoueurExpert>(graineAleatoire());
  return *conseiller_;
}

void ControleurTable::arreterTout() {
  boucle_.stop();
  reflexion_.arreter();
  conseil_.arreter();
  double_.arreter();
}
