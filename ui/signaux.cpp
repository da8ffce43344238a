#include "ui/signaux.h"

#include <sys/socket.h>
#include <unistd.h>

#include <QPointer>
#include <QSocketNotifier>
#include <QWidget>
#include <csignal>

#include "ui/sortie.h"

namespace {

// The handler may only write to a descriptor; the event loop reads the other end.
int tube[2] = {-1, -1};

void auSignal(int) {
  const char c = 1;
  [[maybe_unused]] const auto n = ::write(tube[0], &c, 1);
}

}  // namespace

void fermerSurSignal(QWidget& fenetre) {
  if (tube[0] != -1 || ::socketpair(AF_UNIX, SOCK_STREAM, 0, tube) != 0) return;
  auto* lecteur = new QSocketNotifier(tube[1], QSocketNotifier::Read, &fenetre);
  QObject::connect(lecteur, &QSocketNotifier::activated, &fenetre, [f = QPointer<QWidget>(&fenetre)] {
    char c = 0;
    [[maybe_unused]] const auto n = ::read(tube[1], &c, 1);
    marquerFinParSignal();
    if (f) f->close();
  });
  struct sigaction action {};
  action.sa_handler = auSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  sigaction(SIGTERM, &action, nullptr);
  sigaction(SIGINT, &action, nullptr);
  // A closed terminal or a logout.
  sigaction(SIGHUP, &action, nullptr);
}
