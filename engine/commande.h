#pragma once
// What a seat asks of the game, and the game's answer: accepted with the events it caused, or
// refused with the reason. Mouse, keyboard and computer players all come through here; the
// game checks the step and the seat of every command the same way.
#include <cstdint>
#include <vector>

#include "engine/donne_compacte.h"
#include "engine/evenement.h"

struct Commande {
  enum class Genre : uint8_t {
    nommer,          // `siege` names the playing `mode` (its own lead, or after its partner's "Chibre !")
    chibre,          // `siege`, leading, hands the choice of trump to its partner
    jouer,           // `siege` plays `carte`
    ramasser,        // the complete trick on the table is collected
    reprendre,       // the last card (or the last trick) is taken back
    nouvellePartie,  // a new game starts
  };
  Genre genre{};
  uint8_t siege = 0;
  uint8_t mode = 0;
  int8_t carte = -1;
  bool operator==(const Commande&) const = default;
};

struct Reponse {
  enum class Refus : uint8_t {
    aucun,
    pasSonTour,     // another seat is to do it
    pasMaintenant,  // the game waits for something else (see `partie::etape()`)
    pasEnMain,      // the card is not in the seat's hand
    regles,         // the rules refuse the card: `regle` says why
    modeInterdit,   // the rules of this game have no such mode
  };
  Refus refus = Refus::aucun;
  ::Refus regle = ::Refus::aucun;
  std::vector<Evenement> evenements;  // what the command caused, in order
  bool acceptee() const { return refus == Refus::aucun; }
};
