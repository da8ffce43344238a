// Morvanne: Chibre, the Swiss four-handed Jass, against three computer players.
#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QTimer>
#include <cstdio>

#include "ui/floading.h"
#include "ui/images.h"
#include "ui/messages.h"
#include "ui/sortie.h"

namespace {

// For scripted checks of an installed copy (MORVANNE_SMOKE_TEST set): every modal dialog
// is answered at once, and the main window closes itself, through its usual closing
// sequence, as soon as it is on the screen. With the value "wait" the window stays open
// and the moment the trump dialog first asks the user is printed, so a script can measure
// the program while it waits for the user. Users never set it.
class EssaiDemarrage : public QObject {
 public:
  EssaiDemarrage(QElapsedTimer depuisLancement, bool attendre) : depuis_(depuisLancement), attendre_(attendre) {
    remplacerExecuteurModal([](QDialog&) { return static_cast<int>(QDialog::Accepted); });
  }

 protected:
  bool eventFilter(QObject* o, QEvent* e) override {
    if (e->type() != QEvent::Show) return QObject::eventFilter(o, e);
    if (!fenetreVue_ && o->objectName() == QLatin1String("fmain")) {
      fenetreVue_ = true;
      std::fprintf(stderr, "morvanne: main window shown %lld ms after launch\n",
                   static_cast<long long>(depuis_.elapsed()));
      auto* fenetre = static_cast<QWidget*>(o);
      if (!attendre_) QTimer::singleShot(300, fenetre, [fenetre] { fenetre->close(); });
    } else if (attendre_ && !atoutVu_ && o->objectName() == QLatin1String("fCAtout")) {
      atoutVu_ = true;
      std::fprintf(stderr, "morvanne: trump dialog shown %lld ms after launch\n",
                   static_cast<long long>(depuis_.elapsed()));
    }
    return QObject::eventFilter(o, e);
  }

 private:
  QElapsedTimer depuis_;
  bool attendre_ = false;
  bool fenetreVue_ = false;
  bool atoutVu_ = false;
};

}  // namespace

int main(int argc, char* argv[]) {
  QElapsedTimer depuisLancement;
  depuisLancement.start();
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("morvanne"));
  QApplication::setWindowIcon(iconeApplication());
  // The main window ends the run itself when it closes.
  QApplication::setQuitOnLastWindowClosed(false);

  std::unique_ptr<EssaiDemarrage> essai;
  if (!qEnvironmentVariableIsEmpty("MORVANNE_SMOKE_TEST")) {
    essai = std::make_unique<EssaiDemarrage>(depuisLancement,
                                             qEnvironmentVariable("MORVANNE_SMOKE_TEST") == QLatin1String("wait"));
    app.installEventFilter(essai.get());
  }

  fLoading splash;
  // The start-up, the About box included, runs from inside show().
  splash.show();
  // Ended meanwhile (a signal during the About box): there is nothing left to run.
  if (programmeTermine()) return 0;
  return QApplication::exec();
}
