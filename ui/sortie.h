#pragma once
// Ending the program. Tests replace it, so that a closing window does not end the
// test run.
#include <functional>

using Terminaison = std::function<void()>;

// Leaves the application's event loops (QCoreApplication::exit unless replaced).
void terminerProgramme();

// The usual ending has been asked for: the main loop, not yet started, must not run.
bool programmeTermine();

// The run is ending on a signal (SIGTERM, SIGINT, SIGHUP: a kill, a logout): no one is there to
// answer a dialog, so none is shown from then on.
void marquerFinParSignal(bool parSignal = true);
bool finParSignal();

// Installs another way of ending the program; an empty function restores the usual
// one. Returns the one that was in place.
Terminaison remplacerTerminaison(Terminaison terminaison);
