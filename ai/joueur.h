#pragma once
// Whoever decides for a seat at this computer: the classic rule list, the Expert, or a test's
// player. The game never calls them: the table asks the player of the seat the game waits for
// and sends its decision to the game as a command, as it does a person's.
#include <cstdint>
#include <functional>
#include <stop_token>

class partie;

// A trump decision: the seat's own mode, and whether it hands the choice to its partner
// ("Chibre !"). The mode stands when the partner cannot be asked.
struct ChoixAtout {
  uint8_t atout = 0;
  bool chibre = false;
};

// A card decision: the card's small index (indexCarte), -1 when there is none, and the classic
// rule that chose it, for the debug log (null for any other player).
struct ChoixCarte {
  int carte = -1;
  const char* regle = nullptr;
};

class Joueur {
 public:
  virtual ~Joueur() = default;
  // Each decision comes in two steps, so that it can run off the game's thread: the call reads
  // what the seat may know from a game it cannot change, on the game's thread; the work it
  // returns may run on any thread, touches nothing of the game, and may give up early when its
  // stop token asks (its answer is then dropped).
  virtual std::function<ChoixAtout(std::stop_token)> reflechirAtout(const partie& p, uint8_t siege,
                                                                    bool peutChibrer) = 0;
  virtual std::function<ChoixCarte(std::stop_token)> reflechirCarte(const partie& p, uint8_t siege) = 0;
  // Whether the work takes long enough to be run off the window's thread.
  virtual bool penseLongtemps() const { return false; }
};
