#pragma once
// One of the 36 cards of the Chibre deck, and the routines that depend on one card alone.
#include <array>
#include <cstdint>
#include <string>

#include "engine/modes.h"

class partie;
class jeu;

// Suit codes and ranks as in the table of modes; 0 = no suit.

// A card's suit and rank are set when it is made, with its small index: the game asks for the
// index at every move, and reading it beats working it out each time.
class carte {
 public:
  int32_t carte_c = 0;
  int32_t carte_n = 0;

  carte() = default;
  carte(int32_t couleur, int32_t valeur)
      : carte_c(couleur), carte_n(valeur), index_(static_cast<int8_t>(indexCarte(couleur, valeur))) {}

  int index() const { return index_; }
  std::string GetKey() const;

  bool Boque(const partie& p, uint8_t monTeam) const;
  uint8_t team(const jeu& j1, const jeu& j2, const jeu& j3, const jeu& j4) const;
  // Points for a playing mode, from the table of modes.
  int getValeur(int atout) const {
    const int i = index();
    return i >= 0 ? valeurCarte(i, atout) : 0;
  }
  uint8_t GetValeurPuissance(const partie& p) const;
  int32_t getValeurOrdre() const { return carte_c * 100 + carte_n; }

 private:
  int8_t index_ = -1;  // of the suit and rank, -1 for no card of the deck
};

// Power of a card for a playing mode and the first card of the trick (null: empty trick).
inline uint8_t puissance(const carte& c, int atout, const carte* premiere) {
  const int i = c.index();
  return static_cast<uint8_t>(i >= 0 ? puissanceCarte(i, atout, premiere ? premiere->carte_c : 0) : 0);
}

std::string GetKeyCarte(int couleur, int32_t valeur);
carte NewCarte(int couleur, int valeur);
bool CarteValide(const carte* c);
std::string LettreCouleur(int couleur);
