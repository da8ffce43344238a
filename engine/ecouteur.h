#pragma once
// Whoever follows a game as it goes (the table's window, a test's recorder): told each event the
// moment the game raises it, and never asked anything. The game knows nothing else of it; a game
// followed by no one raises the same events (`partie::commande` answers them).
#include "engine/evenement.h"

class EcouteurPartie {
 public:
  virtual ~EcouteurPartie() = default;
  virtual void evenement(const Evenement& e) = 0;
};
