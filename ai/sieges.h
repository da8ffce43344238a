#pragma once
// The computer players at a table, by seat, and how their decisions reach the game: as commands,
// checked by the game like a person's. A seat without a player is a person's: the table waits
// for them.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <stop_token>

#include "ai/joueur.h"
#include "engine/commande.h"

class carte;
class partie;

// A computer seat's move: the command it sends, and for a card the classic rule that chose it.
struct Coup {
  Commande commande;
  const char* regle = nullptr;
};

class Sieges {
 public:
  using Joueurs = std::array<std::unique_ptr<Joueur>, 4>;
  Sieges() = default;
  explicit Sieges(Joueurs joueurs) : joueurs_(std::move(joueurs)) {}

  void setJoueur(uint8_t siege, std::unique_ptr<Joueur> j);
  Joueur* joueurDe(uint8_t siege) const;
  // The seat whose decision the game waits for, when a computer player sits there; 0 otherwise.
  uint8_t siegeAJouer(const partie& p) const;
  // That seat's move: read on the game's thread, worked out by the returned work anywhere. Empty
  // when no computer seat is to decide.
  std::function<Coup(std::stop_token)> reflechir(const partie& p) const;

 private:
  Joueurs joueurs_;
};

// The card a computer seat chose, as the game will take it: a choice the rules refuse, or no
// card, would leave the table waiting for ever, so it is counted and the hand's first card the
// rules accept is played instead. The classic rule that chose it goes to the debug log.
carte* carteDuCoup(partie& p, const Coup& c);

// Everything at once, on this thread: the computer seats' trump decisions are sent until a card
// is due, then the card the seat to play chooses is returned, not played. Null when the game
// waits for a person, for a trick's collection, or for nothing.
carte* carteDesSieges(partie& p, const Sieges& s);
