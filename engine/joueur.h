#pragma once
// Whoever decides for a seat: the computer's rule list, the Expert, or any other player.
// The game asks the player of the seat to move; the window asks it too when the computer
// plays for the user.
#include <cstdint>
#include <functional>

class partie;

// A trump decision: the seat's own suit, and whether it hands the choice to its partner
// ("Chibre !"). The suit stands when the partner cannot be asked.
struct ChoixAtout {
  uint8_t atout = 0;
  bool chibre = false;
};

class Joueur {
 public:
  virtual ~Joueur() = default;
  // Each decision comes in two steps, so that it can run off the game's thread: the call
  // reads what the seat may know, on the game's thread; the work it returns may run on any
  // thread, touches nothing of the game, and gives the decision.
  virtual std::function<ChoixAtout()> reflechirAtout(partie& p, uint8_t siege, bool peutChibrer) = 0;
  // The work gives the card's small index (indexCarte), -1 when there is none.
  virtual std::function<int()> reflechirCarte(partie& p, uint8_t siege) = 0;
  // Whether the work takes long enough to be run off the window's thread.
  virtual bool penseLongtemps() const { return false; }
};
