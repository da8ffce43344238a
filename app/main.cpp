// Morvanne: Chibre, the Swiss four-handed Jass, against three computer players.
#include <QApplication>

#include "ui/floading.h"
#include "ui/images.h"

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("morvanne"));
  QApplication::setWindowIcon(iconeApplication());
  // The main window ends the run itself when it closes.
  QApplication::setQuitOnLastWindowClosed(false);

  fLoading splash;
  splash.show();
  return QApplication::exec();
}
