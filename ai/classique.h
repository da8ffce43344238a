#pragma once
// The computer's rule list: the trump from the strength of each suit, the card from an
// ordered list of rules. It reads the whole game, so it decides on the game's thread.
#include "engine/joueur.h"

class JoueurClassique final : public Joueur {
 public:
  std::function<ChoixAtout()> reflechirAtout(partie& p, uint8_t siege, bool peutChibrer) override;
  std::function<int()> reflechirCarte(partie& p, uint8_t siege) override;
};
