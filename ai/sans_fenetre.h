#pragma once
// Plays whole games with the computer on all four seats and no window: for the tests,
// the soak runs, the benchmark and the arena. A seed replays the same game exactly.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>

#include "ai/sieges.h"
#include "engine/partie.h"

class PartieSansFenetre {
 public:
  using Joueurs = Sieges::Joueurs;
  // Every seat is a computer player, so no seat waits for a person; nothing process-wide is
  // touched, so games may run on several threads at once. A seat given no player gets the
  // rule list. The game is played by the rules given.
  explicit PartieSansFenetre(uint32_t graine, Joueurs joueurs = {}, const Regles& regles = Regles::chibre());

  partie& jeu() { return *p_; }
  Sieges& sieges() { return sieges_; }
  const partie& jeu() const { return *p_; }

  // One move of the seat whose turn it is. False when the game is over or nothing
  // could be played.
  bool jouerUnCoup();
  // Plays until the deal in progress is scored (or the game ends); returns the cards played.
  int jouerDonne();
  // Plays until the end of the game; returns the number of deals played.
  int jouerPartie();

  // Called after every card put on the table (and after each completed step of a trick).
  std::function<void()> apresCarte;

  int donnesJouees() const { return donnes_; }

 private:
  std::unique_ptr<partie> p_;
  Sieges sieges_;
  int donnes_ = 0;
};
