#pragma once
// What one finished deal gave: for the history the game keeps and the statistics.
#include <array>
#include <cstdint>

struct ResultatDonne {
  uint8_t atout = 0;                  // the playing mode: a trump suit 1..4, Obenabe or Undenufe
  uint8_t choisiPar = 0;              // the seat that named it
  bool chibre = false;                // its leader handed the choice over with "Chibre !"
  std::array<int16_t, 2> points{};    // each team's card points with the deal's bonuses
  std::array<int16_t, 2> annonces{};  // each team's credited announcements and Stöck
  uint8_t match = 0;                  // the team given the match bonus, 0 when neither was
  uint8_t multiplicateur = 1;         // what every point of the deal was multiplied by
  bool interrompue = false;           // the game ended at the target before the deal did

  // What the deal added to the team's total (1 or 2).
  int total(uint8_t equipe) const { return points.at(equipe - 1u) + annonces.at(equipe - 1u); }

  bool operator==(const ResultatDonne&) const = default;
};

// How the deal just scored came to its points, for the summary the table shows after it. The
// parts are before the multiplier; the record holds them multiplied. Not saved with the game.
struct DetailDonne {
  ResultatDonne resultat;
  std::array<int16_t, 2> cartes{};    // each team's card points, the last trick's bonus included
  std::array<int16_t, 2> annonces{};  // the announcements credited, Stöck apart
  std::array<int16_t, 2> stoeck{};
  std::array<int16_t, 2> match{};   // the match bonus
  std::array<int16_t, 2> totaux{};  // the game's totals once the deal is counted

  bool operator==(const DetailDonne&) const = default;
};
