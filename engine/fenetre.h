#pragma once
// What the game needs from the window that shows it. The Qt main window implements it;
// tests and the benchmark use window-less implementations. Every call has a do-nothing
// default so an implementation only provides what it shows.
#include <cstdint>
#include <stdexcept>
#include <string>

class carte;

class FenetreJeu {
 public:
  virtual ~FenetreJeu() = default;

  // Events raised by the game.
  virtual void atoutSelected(int /*atout*/) {}
  virtual void EventaddMsg(const std::string& /*texte*/) {}
  virtual void MajAff() {}
  virtual void EndGame(uint8_t /*equipeGagnante*/) {}

  // Direct calls.
  virtual void ClearTapis(uint8_t /*team*/) {}
  virtual void showAnnonces(uint8_t /*team*/) {}
  // Returns once the user has collected the trick (at once under automatic play).
  virtual void AskRamasser() {}
  // Lets the window handle what is pending (clicks, timer ticks) in the middle of a move.
  virtual void DoEvents() {}
  // The table timer that asks the computer seats for their moves.
  virtual void setTimer1(bool /*actif*/) {}

  // The trump dialog, when the partner hands the choice to the user with "Chibre !".
  virtual void FaireAtoutApresChibre() {}
  // Returns once the trump dialog is hidden again.
  virtual void attendreChoixAtout() {}
  virtual void setChibreActif(bool /*actif*/) {}

  // The card-information window (debug mode only).
  virtual void infoCarte(const std::string& /*texte*/) {}

  // An inconsistency the game cannot go on from. The window reports it and ends the
  // program; without a window it is thrown.
  virtual void erreurFatale(const std::string& texte) { throw std::logic_error(texte); }
};
