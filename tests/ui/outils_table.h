#pragma once
// Shared pieces of the card-table tests: a main window over throw-away settings and the
// delivered catalogue, clicks, and actions run from inside the window's waits.
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <QtTest>
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "outils_ui.h"
#include "ui/card.h"
#include "ui/fcatout.h"
#include "ui/fendgame.h"
#include "ui/fmain.h"
#include "ui/images.h"
#include "ui/sortie.h"

// Copies the catalogue delivered beside the program into `dossier` and loads it.
inline void chargerCatalogueLivre(const QTemporaryDir& dossier) {
  const std::filesystem::path source = programDir() / "texts.dat";
  const std::filesystem::path cible = std::filesystem::path(dossier.path().toStdString()) / "texts.dat";
  std::filesystem::copy_file(source, cible, std::filesystem::copy_options::overwrite_existing);
  viderTextes();
  chargerTextes(dossier.path().toStdString());
}

// Counts the times the program would have ended, instead of ending the test run.
class TerminaisonsComptees {
 public:
  TerminaisonsComptees() : precedente_(remplacerTerminaison([this] { ++n; })) {}
  ~TerminaisonsComptees() { remplacerTerminaison(precedente_); }
  TerminaisonsComptees(const TerminaisonsComptees&) = delete;
  TerminaisonsComptees& operator=(const TerminaisonsComptees&) = delete;
  int n = 0;

 private:
  Terminaison precedente_;
};

// Runs an action from the event loop as soon as a condition holds: this is how a test
// acts while the window waits for the user. A watchdog ends a wait that would never end.
class QuandPret {
 public:
  QuandPret(std::function<bool()> condition, std::function<void()> action, std::function<void()> secours = {})
      : condition_(std::move(condition)), action_(std::move(action)), secours_(std::move(secours)) {
    debut_ = std::chrono::steady_clock::now();
    minuterie_.setInterval(1);
    QObject::connect(&minuterie_, &QTimer::timeout, [this] {
      if (fait) return;
      if (condition_()) {
        fait = true;
        minuterie_.stop();
        action_();
      } else if (std::chrono::steady_clock::now() - debut_ > std::chrono::seconds(20)) {
        minuterie_.stop();
        perdu = true;
        if (secours_) secours_();
      }
    });
    minuterie_.start();
  }
  bool fait = false;
  bool perdu = false;

 private:
  QTimer minuterie_;
  std::function<bool()> condition_;
  std::function<void()> action_;
  std::function<void()> secours_;
  std::chrono::steady_clock::time_point debut_;
};

// A main window over temporary settings and a copy of the delivered catalogue (French in
// slot 1). Its timer never fires by itself: tests call the tick handler.
class Table {
 public:
  // `regler` changes the settings the window starts from.
  explicit Table(uint32_t graine = 7, bool montrer = true, const std::function<void()>& regler = {}) {
    chargerCatalogueLivre(dossier);
    reglages().lang = 1;
    reglages().sm = false;
    if (regler) regler();
    f = std::make_unique<fmain>(dossier.path().toStdString(), graine);
    f->Timer1->setInterval(std::chrono::hours(1));
    if (montrer) {
      f->show();
      static_cast<void>(QTest::qWaitForWindowExposed(f.get()));
    }
  }
  ~Table() {
    f.reset();
    viderTextes();
  }
  Table(const Table&) = delete;
  Table& operator=(const Table&) = delete;

  partie& p() { return f->p(); }

  void clic(QWidget& w) { QTest::mouseClick(&w, Qt::LeftButton, {}, w.rect().center()); }
  void clicFond() { QTest::mouseClick(f.get(), Qt::LeftButton, {}, QPoint(650, 450)); }
  // Clicks the slot of seat 1 that shows the card.
  void jouerCarte(const carte& c) {
    for (int i = 0; i < 9; ++i) {
      card& s = f->slot(1, i);
      if (!s.isHidden() && s.Carte_v().GetKey() == c.GetKey()) {
        clic(s);
        return;
      }
    }
    QFAIL("the card is not in seat 1's hand");
  }
  // The first card of seat 1 that the rules accept / refuse now.
  carte* carteAcceptee() {
    for (carte* c : p().j1)
      if (p().verifierCarte(*c) == partie::Refus::aucun) return c;
    return nullptr;
  }
  carte* carteRefusee() {
    for (carte* c : p().j1)
      if (p().verifierCarte(*c) != partie::Refus::aucun) return c;
    return nullptr;
  }
  // The seats whose name label is yellow.
  std::vector<uint8_t> nomsEnJaune() const {
    std::vector<uint8_t> jaunes;
    for (uint8_t s = 1; s <= 4; ++s)
      if (f->nomJoueur(s).palette().color(QPalette::WindowText) == QColor(255, 255, 0)) jaunes.push_back(s);
    return jaunes;
  }
  // One step of the play that is not the user's: collects a waiting trick, puts a deal's summary
  // away, or ticks.
  // One step as the user plays: the trump (`atout`) when asked, a trick collected, the first
  // card the rules accept, or a tick for the computer seats. A deal's summary stays up.
  void pasDeJeu(int atout = 1) {
    if (f->dialogueAtoutVisible())
      clic(*f->dialogueAtout().boutonCouleur(atout));
    else if (!f->bRamasser().isHidden())
      clic(f->bRamasser());
    else if (p().joueur == 1 && p().etape() == partie::Etape::carte)
      jouerCarte(*carteAcceptee());
    else
      f->Timer1_Timer();
  }
  // Steps of play until `fini` holds, 400 at the most.
  void jouerJusqua(const std::function<bool()>& fini, int atout = 1) {
    for (int pas = 0; pas < 400 && !fini(); ++pas) pasDeJeu(atout);
  }
  void avancer() {
    if (!f->bRamasser().isHidden())
      clic(f->bRamasser());
    else if (f->vueBilan() != nullptr && !f->vueBilan()->isHidden())
      QTest::keyClick(f.get(), Qt::Key_Return);
    else
      f->Timer1_Timer();
  }
  std::vector<QString> messages() const {
    std::vector<QString> m;
    for (int i = 0; i < f->msgs2().count(); ++i) m.push_back(f->msgs2().item(i)->text());
    return m;
  }

  ReglagesTemporaires reglagesTemp;
  QTemporaryDir dossier;
  DialoguesEnregistres dialogues;
  TerminaisonsComptees terminaisons;
  std::unique_ptr<fmain> f;
};
