// A monkey on the real main window: seeded random clicks, keys, timer ticks, the options
// dialog and the trump dialog, with the game's invariants checked after every event. The
// waits of a move (collection, trump after "Chibre !") are states of the game that the
// monkey meets between its events; a pump per depth would also catch any event loop that
// a handler might start.
//   MORVANNE_MONKEY_SEED    the seed (a fixed default otherwise)
//   MORVANNE_MONKEY_EVENTS  how many events (2000 otherwise)
// A failure names the seed and the event number that replay it.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QtTest>
#include <cstdlib>
#include <random>

#include "outils_table.h"
#include "tests/invariants.h"

namespace {

constexpr uint32_t kGraineParDefaut = 20240611;
constexpr long kEvenementsParDefaut = 2000;
// Events done inside the waits of one top-level event before the monkey calls it a hang.
constexpr long kMaxImbriques = 5000;
constexpr int kProfondeurMax = 8;

long variable(const char* nom, long defaut) {
  const char* v = std::getenv(nom);
  if (v == nullptr || *v == '\0') return defaut;
  char* fin = nullptr;
  const long n = std::strtol(v, &fin, 10);
  return (fin != v && n >= 0) ? n : defaut;
}

// The invariants of the game and of the window between two events. An empty text when
// they hold.
QString invariants(fmain& f) {
  partie& p = f.p();
  if (const std::string e = invariantsDuJeu(p); !e.empty()) return QString::fromStdString(e);
  // Between events no move is under way.
  if (!f.pretPourJouer) return QStringLiteral("a move is still marked as under way");
  const bool attente = p.etape() == partie::Etape::ramassage;
  if (f.bRamasser().isHidden() == attente)
    return attente ? QStringLiteral("a trick waits and Ramasser is hidden")
                   : QStringLiteral("Ramasser is shown outside the collection");
  // The user's hand on the screen is the game's.
  int montrees = 0;
  for (int i = 0; i < 9; ++i)
    if (!f.slot(1, i).isHidden()) ++montrees;
  if (montrees != p.j1.Count())
    return QStringLiteral("%1 cards shown for a hand of %2").arg(montrees).arg(p.j1.Count());
  return {};
}

class Singe {
 public:
  Singe(Table& t, uint32_t graine) : t_(t), alea_(graine) {
    // Modal dialogs run through the monkey, which acts in them and answers at once.
    precedent_ = remplacerExecuteurModal([this](QDialog& d) {
      ++dialogues;
      if (d.objectName() == QLatin1String("fOptions")) agirDansOptions(d);
      return static_cast<int>(QDialog::Accepted);
    });
    for (int d = 0; d < kProfondeurMax; ++d) {
      auto* m = new QTimer(&parent_);
      m->setInterval(0);
      // One pump per depth: Qt never runs a timer's handler inside itself, so a wait that
      // begins in an event done by the pump of depth d is served by the pump of depth d+1.
      QObject::connect(m, &QTimer::timeout, [this, d] {
        if (profondeur_ != d + 1 || bloque) return;
        if (++imbriques_ > kMaxImbriques) {
          bloque = true;
          t_.f->newGame();  // ends any wait so the test can report instead of hanging
          return;
        }
        evenement();
      });
      m->start();
    }
  }
  ~Singe() { remplacerExecuteurModal(precedent_); }
  Singe(const Singe&) = delete;
  Singe& operator=(const Singe&) = delete;

  // One event from the top; returns once every wait it began has ended.
  void evenementDuHaut() {
    imbriques_ = 0;
    evenement();
  }

  long numero = 0;  // events done so far, nested ones included
  long dialogues = 0;
  long collectes = 0;
  long nouvellesParties = 0;
  long partiesFinies = 0;
  bool bloque = false;

 private:
  int tirer(int n) { return std::uniform_int_distribution<int>(0, n - 1)(alea_); }

  void evenement() {
    ++numero;
    ++profondeur_;
    agir();
    --profondeur_;
  }

  fmain& f() { return *t_.f; }

  // Clicks a point of the window, on whatever control lies there.
  void clicEn(QPoint pos) {
    QWidget* w = f().childAt(pos);
    if (w == nullptr)
      QTest::mouseClick(t_.f.get(), Qt::LeftButton, {}, pos);
    else
      QTest::mouseClick(w, Qt::LeftButton, {}, w->mapFrom(t_.f.get(), pos));
  }
  void clic(QWidget& w) { QTest::mouseClick(&w, Qt::LeftButton, {}, w.rect().center()); }
  QPoint pointAuHasard() { return {tirer(f().width()), tirer(f().height())}; }
  // A shown slot of the seat, or null.
  card* slotMontre(uint8_t seat) {
    std::vector<card*> montres;
    for (int i = 0; i < 9; ++i)
      if (!f().slot(seat, i).isHidden()) montres.push_back(&f().slot(seat, i));
    return montres.empty() ? nullptr : montres[static_cast<size_t>(tirer(static_cast<int>(montres.size())))];
  }

  void agir() {
    // Weights out of 1000. New games are rare enough for whole games to end.
    const int r = tirer(1000);
    if (r < 260) {
      f().Timer1_Timer();
    } else if (r < 460) {
      if (card* s = slotMontre(1)) clic(*s);
    } else if (r < 510) {
      if (card* s = slotMontre(static_cast<uint8_t>(2 + tirer(3)))) clic(*s);
    } else if (r < 590) {
      // The trump dialog's five buttons, when it shows; "Chibre" may be disabled.
      if (f().dialogueAtoutVisible()) {
        const int b = tirer(5);
        QPushButton* bouton = b < 4 ? f().dialogueAtout().boutonCouleur(b + 1) : f().dialogueAtout().boutonChibre();
        clic(*bouton);
      } else {
        f().Timer1_Timer();
      }
    } else if (r < 640) {
      clic(f().carteTable(static_cast<uint8_t>(1 + tirer(4))));
    } else if (r < 690) {
      t_.clicFond();
    } else if (r < 750) {
      clicEn(pointAuHasard());
    } else if (r < 800) {
      if (!f().bRamasser().isHidden()) ++collectes;
      clic(f().bRamasser());
    } else if (r < 840) {
      clic(f().bJoue());
    } else if (r < 930) {
      touche(tirer(3) == 0 ? Qt::Key_Space : Qt::Key_Return);
    } else if (r < 970) {
      QTest::mouseMove(t_.f.get(), pointAuHasard());
    } else if (r < 989) {
      clic(f().Boptions());
    } else if (r < 999) {
      // The end-of-game dialog's "Nouvelle partie", when the game is over.
      if (f().dialogueFin().isVisible()) {
        ++nouvellesParties;
        clic(*f().dialogueFin().findChild<QPushButton*>(QStringLiteral("bNewGame")));
      } else {
        f().Timer1_Timer();
      }
    } else {
      ++nouvellesParties;
      clic(f().b_NewGame());
    }
    if (f().p().EndGame && !finVue_) ++partiesFinies;
    finVue_ = f().p().EndGame;
  }

  // A key to the widget that has the focus, to the window, or to the trump dialog.
  void touche(Qt::Key k) {
    QWidget* cible = t_.f.get();
    const int choix = tirer(3);
    if (choix == 0 && QApplication::focusWidget() != nullptr)
      cible = QApplication::focusWidget();
    else if (choix == 1 && f().dialogueAtoutVisible())
      cible = &f().dialogueAtout();
    QTest::keyClick(cible, k);
  }

  void agirDansOptions(QDialog& d) {
    auto* ouverts = d.findChild<QCheckBox*>(QStringLiteral("cOpenGames"));
    auto* mouvement = d.findChild<QCheckBox*>(QStringLiteral("bShowMove"));
    auto* langues = d.findChild<QComboBox*>(QStringLiteral("cbLang"));
    if (ouverts != nullptr && tirer(2) == 0) clic(*ouverts);
    if (mouvement != nullptr && tirer(4) == 0) {
      // On and off again: the flights would slow the run down without testing more.
      clic(*mouvement);
      clic(*mouvement);
    }
    if (langues != nullptr && langues->count() > 0 && tirer(3) == 0) langues->setCurrentIndex(tirer(langues->count()));
    if (tirer(8) == 0)
      if (auto* apropos = d.findChild<QPushButton*>(QStringLiteral("bAbout"))) clic(*apropos);
  }

  Table& t_;
  std::mt19937 alea_;
  ExecuteurModal precedent_;
  QObject parent_;
  int profondeur_ = 0;
  long imbriques_ = 0;
  bool finVue_ = false;
};

}  // namespace

class TestSinge : public QObject {
  Q_OBJECT

 private slots:
  void evenementsAuHasard() {
    const auto graine = static_cast<uint32_t>(variable("MORVANNE_MONKEY_SEED", kGraineParDefaut));
    const long n = variable("MORVANNE_MONKEY_EVENTS", kEvenementsParDefaut);
    Table t(graine);
    reglages().wcp = 0;
    Singe singe(t, graine);
    auto rejouer = [&] {
      return QStringLiteral("seed %1, event %2 (replay: MORVANNE_MONKEY_SEED=%1 MORVANNE_MONKEY_EVENTS=%2)")
          .arg(graine)
          .arg(singe.numero);
    };
    {
      const QString e = invariants(*t.f);
      if (!e.isEmpty()) QFAIL(qPrintable(QStringLiteral("before any event: ") + e));
    }
    long hauts = 0;
    long cartesJouees = 0;
    while (singe.numero < n) {
      const int surTable = t.p().tasMilieu.Count() + t.p().tasOut.Count();
      singe.evenementDuHaut();
      ++hauts;
      if (singe.bloque) QFAIL(qPrintable(rejouer() + QStringLiteral(": a wait never ended")));
      if (t.terminaisons.n != 0) QFAIL(qPrintable(rejouer() + QStringLiteral(": the program ended")));
      const QString e = invariants(*t.f);
      if (!e.isEmpty()) QFAIL(qPrintable(rejouer() + QStringLiteral(": ") + e));
      const int apres = t.p().tasMilieu.Count() + t.p().tasOut.Count();
      if (apres > surTable) cartesJouees += apres - surTable;
    }
    qInfo(
        "seed %u: %ld events, %ld from the top, %ld cards played, %ld tricks collected by the button, "
        "%ld games ended, %ld new games, %ld modal dialogs",
        graine, singe.numero, hauts, cartesJouees, singe.collectes, singe.partiesFinies, singe.nouvellesParties,
        singe.dialogues);
    // The monkey must have got the game going, not only clicked around it.
    QVERIFY(cartesJouees > 0);
  }
};

QTEST_MAIN(TestSinge)
#include "singe_test.moc"
