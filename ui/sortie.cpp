#include "ui/sortie.h"

#include <QCoreApplication>
#include <utility>

namespace {
Terminaison& terminaison() {
  static Terminaison t;
  return t;
}
bool& fini() {
  static bool f = false;
  return f;
}
}  // namespace

void terminerProgramme() {
  if (const Terminaison& t = terminaison()) {
    t();
    return;
  }
  // The start-up runs inside the splash's show(), before the main loop: an exit then only
  // ends the loops already running, so the main loop must not start at all.
  fini() = true;
  QCoreApplication::exit(0);
}

bool programmeTermine() { return fini(); }

namespace {
bool& parSignal() {
  static bool s = false;
  return s;
}
}  // namespace

void marquerFinParSignal(bool s) { parSignal() = s; }
bool finParSignal() { return parSignal(); }

Terminaison remplacerTerminaison(Terminaison nouvelle) { return std::exchange(terminaison(), std::move(nouvelle)); }
