#pragma once
// The 36 cards as small indexes and bit masks, and the one table of playing modes: what each
// card is worth and how it ranks in a trick in every mode. Everything that counts or compares
// cards (the game, the computer players, the searches) reads it here.
//
// Card index i = (suit - 1) * 9 + (rank - 6); bit i of a mask is that card. Suits: 1 spades,
// 2 diamonds, 3 clubs, 4 hearts. Ranks 6..10, 11 jack, 12 queen, 13 king, 14 ace.
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>

constexpr int kNbCartes = 36;

// Playing modes: a suit code names that suit trump; the two others play without trump,
// every suit ace high (Obenabe) or six high (Undenufe). 0 while none is named.
constexpr int kObenabe = 5;
constexpr int kUndenufe = 6;
constexpr int kNbModes = 6;
constexpr bool estCouleur(int mode) { return mode >= 1 && mode <= 4; }
// The trump suit of a mode, 0 for the modes without trump.
constexpr int couleurAtout(int mode) { return estCouleur(mode) ? mode : 0; }

// Small index 0..35 of a real card (suit-major, rank-minor), -1 otherwise.
constexpr int indexCarte(int couleur, int valeur) {
  return (couleur >= 1 && couleur <= 4 && valeur >= 6 && valeur <= 14) ? (couleur - 1) * 9 + (valeur - 6) : -1;
}

using Masque = uint64_t;

constexpr Masque kToutes = (Masque{1} << kNbCartes) - 1;
constexpr int couleurDe(int i) { return i / 9 + 1; }
constexpr int rangDe(int i) { return i % 9 + 6; }
constexpr Masque bitDe(int i) { return Masque{1} << i; }
constexpr Masque masqueCouleur(int couleur) {
  return (couleur >= 1 && couleur <= 4) ? Masque{0x1FF} << ((couleur - 1) * 9) : 0;
}
// The nine bits of one suit, rank 6 at bit 0.
constexpr uint32_t suitBits(Masque m, int couleur) { return static_cast<uint32_t>((m >> ((couleur - 1) * 9)) & 0x1FF); }
// Counted in registers: at the baseline instruction set std::popcount is a library call, and the
// game counts cards at every move.
constexpr int nbCartesDe(Masque m) {
  m = m - ((m >> 1) & 0x5555555555555555ull);
  m = (m & 0x3333333333333333ull) + ((m >> 2) & 0x3333333333333333ull);
  m = (m + (m >> 4)) & 0x0F0F0F0F0F0F0F0Full;
  return static_cast<int>((m * 0x0101010101010101ull) >> 56);
}
// Hand order (decreasing suit, then rank) is decreasing index: the first card in hand order is the
// highest bit, the last one the lowest.
inline int plusHaute(Masque m) { return 63 - std::countl_zero(m); }  // m != 0
inline int plusBasse(Masque m) { return std::countr_zero(m); }       // m != 0

// Number of cards in a 9-bit suit mask.
inline constexpr std::array<uint8_t, 512> kBits9 = [] {
  std::array<uint8_t, 512> t{};
  for (uint32_t i = 0; i < 512; ++i)
    for (uint32_t b = i; b; b &= b - 1) ++t[i];
  return t;
}();
constexpr int nbBits9(uint32_t m) { return kBits9[m & 0x1FF]; }

// How the cards of a suit behave in a mode: plain beside a trump suit, trump, or one of the two
// modes without trump.
enum class GenreCouleur : uint8_t { ordinaire, atout, obenabe, undenufe };
constexpr GenreCouleur genreDe(int couleur, int mode) {
  return mode == kObenabe    ? GenreCouleur::obenabe
         : mode == kUndenufe ? GenreCouleur::undenufe
         : couleur == mode   ? GenreCouleur::atout
                             : GenreCouleur::ordinaire;
}

// The table of modes, by genre and rank 6..14.
struct TableModes {
  // Points of a card taken in a trick: the trump jack and nine count most; without trump the 8
  // counts 8, and in Undenufe the six takes the ace's 11.
  static constexpr int8_t kValeurs[4][9] = {{0, 0, 0, 0, 10, 2, 3, 4, 11},
                                            {0, 0, 0, 14, 10, 20, 3, 4, 11},
                                            {0, 0, 8, 0, 10, 2, 3, 4, 11},
                                            {11, 0, 8, 0, 10, 2, 3, 4, 0}};
  // Order within the suit, higher beats lower: the trump jack then the nine above the ace, every
  // trump above every other card, and Undenufe turns the suits over.
  static constexpr uint8_t kOrdre[4][9] = {{6, 7, 8, 9, 10, 11, 12, 13, 14},
                                           {106, 107, 108, 125, 110, 150, 112, 113, 114},
                                           {6, 7, 8, 9, 10, 11, 12, 13, 14},
                                           {14, 13, 12, 11, 10, 9, 8, 7, 6}};
  // A card of the suit led (or leading) beats any other card of its order.
  static constexpr uint8_t kSuitLaCouleur = 30;
};

// Points of card i in a mode (0 = none named counts every suit as plain), from the table of modes.
constexpr int valeurCarteSelonTable(int i, int mode) {
  return TableModes::kValeurs[static_cast<int>(genreDe(couleurDe(i), mode))][rangDe(i) - 6];
}

// Power of card i in a trick, for a mode and the suit of the trick's first card (0: the trick is
// empty, the card leads it), from the table of modes. The highest power holds the trick.
constexpr int puissanceCarteSelonTable(int i, int mode, int couleurEntame) {
  const int c = couleurDe(i);
  return TableModes::kOrdre[static_cast<int>(genreDe(c, mode))][rangDe(i) - 6] +
         ((couleurEntame == 0 || couleurEntame == c) ? TableModes::kSuitLaCouleur : 0);
}

// The same two read off per card at compile time: the searches ask them millions of times a
// second, and one load beats the arithmetic.
struct TableCartes {
  std::array<std::array<uint8_t, kNbCartes>, kNbModes + 1> valeur{};                    // [mode][i]
  std::array<std::array<std::array<uint8_t, kNbCartes>, 5>, kNbModes + 1> puissance{};  // [mode][entame][i]
};
inline constexpr TableCartes kTableCartes = [] {
  TableCartes t{};
  for (int mode = 0; mode <= kNbModes; ++mode)
    for (int i = 0; i < kNbCartes; ++i) {
      t.valeur[static_cast<size_t>(mode)][static_cast<size_t>(i)] =
          static_cast<uint8_t>(valeurCarteSelonTable(i, mode));
      for (int e = 0; e <= 4; ++e)
        t.puissance[static_cast<size_t>(mode)][static_cast<size_t>(e)][static_cast<size_t>(i)] =
            static_cast<uint8_t>(puissanceCarteSelonTable(i, mode, e));
    }
  return t;
}();

constexpr int valeurCarte(int i, int mode) {
  return kTableCartes.valeur[static_cast<size_t>(mode)][static_cast<size_t>(i)];
}
constexpr int puissanceCarte(int i, int mode, int couleurEntame) {
  return kTableCartes.puissance[static_cast<size_t>(mode)][static_cast<size_t>(couleurEntame)][static_cast<size_t>(i)];
}

// Points of the nine-bit patterns of each suit in each mode, so that a set of cards is counted in
// four loads.
inline constexpr auto kValeursCouleur = [] {
  std::array<std::array<std::array<uint8_t, 512>, 4>, kNbModes + 1> t{};
  // Each pattern from the one without its lowest card: few enough steps for any compiler.
  for (int mode = 0; mode <= kNbModes; ++mode)
    for (int c = 1; c <= 4; ++c) {
      std::array<uint8_t, 512>& u = t[static_cast<size_t>(mode)][static_cast<size_t>(c - 1)];
      for (uint32_t bits = 1; bits < 512; ++bits)
        u[bits] = static_cast<uint8_t>(u[bits & (bits - 1)] + valeurCarte((c - 1) * 9 + std::countr_zero(bits), mode));
    }
  return t;
}();

// Points of a set of cards in a mode, before the deal's multiplier.
constexpr int valeurCartes(Masque m, int mode) {
  const auto& t = kValeursCouleur[static_cast<size_t>(mode)];
  return t[0][suitBits(m, 1)] + t[1][suitBits(m, 2)] + t[2][suitBits(m, 3)] + t[3][suitBits(m, 4)];
}

// The trump jack need never follow trump: a hand holding no other trump may keep it.
constexpr Masque valetExempte(int mode) { return estCouleur(mode) ? bitDe(indexCarte(mode, 11)) : 0; }
