#pragma once
// What the game needs from the window that shows it. The Qt main window implements it;
// tests and the benchmark use window-less implementations. Every call has a do-nothing
// default so an implementation only provides what it shows.
#include <cstdint>
#include <stdexcept>
#include <string>

#include "engine/evenement.h"

class carte;

class FenetreJeu {
 public:
  virtual ~FenetreJeu() = default;

  // Events raised by the game.
  virtual void atoutSelected(int /*atout*/) {}
  // A new entry of the game's log (partie::journal).
  virtual void evenement(const Evenement& /*e*/) {}
  virtual void MajAff() {}
  virtual void EndGame(uint8_t /*equipeGagnante*/) {}
  // A deal has just been scored (partie::derniereDonne()); the next is dealt right after, and
  // EndGame() follows first when the game is over.
  virtual void donneTerminee() {}

  // Direct calls.
  virtual void ClearTapis(uint8_t /*team*/) {}
  virtual void showAnnonces(uint8_t /*team*/) {}
  // The table timer that asks the computer seats for their moves.
  virtual void setTimer1(bool /*actif*/) {}

  virtual void setChibreActif(bool /*actif*/) {}

  // The card-information window (debug mode only).
  virtual void infoCarte(const std::string& /*texte*/) {}

  // An inconsistency the game cannot go on from. The window reports it and ends the
  // program; without a window it is thrown.
  virtual void erreurFatale(const std::string& texte) { throw std::logic_error(texte); }
};
