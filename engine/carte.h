#pragma once
// One of the 36 cards of the Chibre deck, and the routines that depend on one card alone.
#include <array>
#include <cstdint>
#include <string>

class partie;
class jeu;

// Suit codes: 1 Pique, 2 Carreau, 3 Trefle, 4 Coeur; 0 = no suit.
// Ranks: 6..10, 11 valet, 12 dame, 13 roi, 14 as.
constexpr int kNbCartes = 36;

// Playing modes: a suit code names that suit trump; the two others play without trump,
// every suit ace high (Obenabe) or six high (Undenufe). 0 while none is named.
constexpr int kObenabe = 5;
constexpr int kUndenufe = 6;
constexpr int kNbModes = 6;
constexpr bool estCouleur(int mode) { return mode >= 1 && mode <= 4; }
// The trump suit of a mode, 0 for the modes without trump.
constexpr int couleurAtout(int mode) { return estCouleur(mode) ? mode : 0; }

// Number of cards in a 9-bit suit mask.
inline constexpr std::array<uint8_t, 512> kBits9 = [] {
  std::array<uint8_t, 512> t{};
  for (uint32_t i = 0; i < 512; ++i)
    for (uint32_t b = i; b; b &= b - 1) ++t[i];
  return t;
}();
constexpr int nbBits9(uint32_t m) { return kBits9[m & 0x1FF]; }

// Small index 0..35 of a real card (suit-major, rank-minor), -1 otherwise.
constexpr int indexCarte(int couleur, int valeur) {
  return (couleur >= 1 && couleur <= 4 && valeur >= 6 && valeur <= 14) ? (couleur - 1) * 9 + (valeur - 6) : -1;
}

class carte {
 public:
  int32_t carte_c = 0;
  int32_t carte_n = 0;
  bool connue = false;
  bool jouee = false;
  bool montree = false;
  bool utiliseePourAnnonce = false;
  uint8_t joueePar = 0;
  uint8_t gagneePar = 0;

  carte() = default;
  carte(int32_t couleur, int32_t valeur) : carte_c(couleur), carte_n(valeur) {}

  int index() const { return indexCarte(carte_c, carte_n); }
  std::string GetKey() const;

  // Fills the card-information window; only does anything in debug mode.
  void infoCarte(const partie& p, uint8_t monTeam) const;
  bool Boque(const partie& p, uint8_t monTeam) const;
  uint8_t team(const jeu& j1, const jeu& j2, const jeu& j3, const jeu& j4) const;
  std::string getTexteValeur() const;
  // Points for a playing mode: 9 and valet are worth more in trump; without trump the 8
  // counts 8, and in Undenufe the six takes the ace's 11.
  int getValeur(int atout) const {
    static constexpr int8_t valeurs[4][15] = {{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 10, 2, 3, 4, 11},
                                              {0, 0, 0, 0, 0, 0, 0, 0, 0, 14, 10, 20, 3, 4, 11},
                                              {0, 0, 0, 0, 0, 0, 0, 0, 8, 0, 10, 2, 3, 4, 11},
                                              {0, 0, 0, 0, 0, 0, 11, 0, 8, 0, 10, 2, 3, 4, 0}};
    if (carte_n < 0 || carte_n > 14) return 0;
    const int ligne = atout == kObenabe ? 2 : atout == kUndenufe ? 3 : carte_c == atout ? 1 : 0;
    return valeurs[ligne][carte_n];
  }
  std::string getTexteCouleur() const;
  std::string getDescription() const;
  std::string getTexteCouleurComplet() const;
  uint8_t GetValeurPuissance(const partie& p) const;
  int32_t getValeurOrdre() const { return carte_c * 100 + carte_n; }
};

// Power of a card for a playing mode and the first card of the trick (null: empty trick).
inline uint8_t puissance(const carte& c, int atout, const carte* premiere) {
  // Undenufe turns every suit over: the six highest, the ace lowest.
  int v = atout == kUndenufe ? 20 - c.carte_n : c.carte_n;
  if (c.carte_c == atout) {
    if (c.carte_n == 11)
      v = 50;
    else if (c.carte_n == 9)
      v = 25;
    v += 100;
  }
  if (premiere == nullptr || premiere->carte_c == c.carte_c) v += 30;
  return static_cast<uint8_t>(v);
}

std::string GetKeyCarte(int couleur, int32_t valeur);
carte NewCarte(int couleur, int valeur);
bool CarteValide(const carte* c);
std::string LettreCouleur(int couleur);
std::string SigneCouleur(int couleur);
// A playing mode's name in the current language: the suit, Obenabe or Undenufe; empty for none.
std::string nomDuMode(int mode);
uint32_t TeinteCouleur(int couleur);
