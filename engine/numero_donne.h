#pragma once
// A deal's short number, to play it again or give it to someone: the four hands, the leader and
// the rules, in a few characters a person can read out and type back.
//
// The deal is numbered by its own index among every deal (a combinatorial rank of the four
// hands, 36!/(9!^4) of them), not by a shuffle's seed, so any deal whose hands are known has a
// number, whatever dealt it. The number, read as one integer P (most significant character
// first, Crockford's base 32), is
//   P = h * 4R + rang * 4 + (premier - 1),   h = regles * 6 + (version - 1)
// where R is the number of deals, `rang` the rank of the hands (hand 1 among the 36 cards, hand 2
// among the 27 left, hand 3 among the 18 left, each as a colex rank) and `regles` 0 for Chibre,
// 1 for Schieber, 2 + the custom switches for the custom rules. P takes 14 characters under a
// preset and 18 under custom rules, the fewest that hold them all; one more character checks the
// others, so that a wrong or swapped character is caught. Groups of four are joined by dashes.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/modes.h"
#include "engine/regles.h"

// A deal's short number: the four hands, the leader and the rules it was dealt under.
struct DonneNumerotee {
  std::array<Masque, 4> mains{};  // by seat - 1
  uint8_t premier = 1;
  Regles regles;  // the preset, and for the custom preset its switches and target
  bool operator==(const DonneNumerotee&) const = default;
};

enum class ErreurNumero : uint8_t {
  aucune,
  malforme,         // a character outside the alphabet, or not the length of a number
  controle,         // the check character does not match: a character typed wrong or swapped
  versionFuture,    // written by a later version of the game
  reglesInconnues,  // rules this version does not know
};

struct LectureNumero {
  std::optional<DonneNumerotee> donne;
  ErreurNumero erreur = ErreurNumero::aucune;
};

inline constexpr int kVersionNumeros = 1;

// The number of the deal, e.g. "E7WT-4C9M-EM5X-X5S": 15 characters under a preset, 19 under
// custom rules ("04AA-GAR0-EM1C-8SJ1-D5H"). Empty when there is no number for it: hands that are not a deal, a leader
// outside 1..4, a custom target not in kCibles, or a preset whose switches are not its own.
std::string numeroDonne(const DonneNumerotee& d);
// The deal a number names. Spaces and dashes may be anywhere, letters in either case, and I, L
// and O are read as 1, 1 and 0. Any text accepted gives back exactly the deal numbered.
LectureNumero lireNumeroDonne(std::string_view texte);
