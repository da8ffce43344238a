#include "ui/sortie.h"

#include <QCoreApplication>
#include <utility>

namespace {
Terminaison& terminaison() {
  static Terminaison t;
  return t;
}
}  // namespace

void terminerProgramme() {
  if (const Terminaison& t = terminaison()) {
    t();
    return;
  }
  QCoreApplication::exit(0);
}

Terminaison remplacerTerminaison(Terminaison nouvelle) { return std::exchange(terminaison(), std::move(nouvelle)); }
