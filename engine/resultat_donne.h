#pragma once
// What one finished deal gave: for the history the game keeps and the statistics, and how it
// went, card by card, for a later look at the deal or to play it again.
#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "engine/modes.h"

// One card put on the table and the seat that played it.
struct CoupJoue {
  uint8_t carte = 0;  // small index 0..35
  uint8_t siege = 0;  // 1..4
  bool operator==(const CoupJoue&) const = default;
};

// The four hands as dealt, the seat that led the first trick and every card in play order.
// Deals recorded before the game kept them have none: `premier` is 0 and the rest empty.
struct DeroulementDonne {
  std::array<Masque, 4> mains{};  // by seat - 1, before any card was played
  uint8_t premier = 0;            // the seat that led the first trick
  std::vector<CoupJoue> coups;    // 36 for a deal played out, fewer for one cut short

  bool connu() const { return premier != 0; }
  // Nine cards to each hand, all 36 dealt, each card played once from its own seat's hand and
  // each seat playing in its turn (the leader, then round the table, then the trick's taker in
  // the playing mode `mode`). The rules of play are not checked: the record is what was played.
  // An empty record holds together too.
  bool coherent(int mode) const;

  bool operator==(const DeroulementDonne&) const = default;
};

struct ResultatDonne {
  uint8_t atout = 0;                  // the playing mode: a trump suit 1..4, Obenabe or Undenufe
  uint8_t choisiPar = 0;              // the seat that named it
  bool chibre = false;                // its leader handed the choice over with "Chibre !"
  std::array<int16_t, 2> points{};    // each team's card points with the deal's bonuses
  std::array<int16_t, 2> annonces{};  // each team's credited announcements and Stöck
  uint8_t match = 0;                  // the team given the match bonus, 0 when neither was
  uint8_t multiplicateur = 1;         // what every point of the deal was multiplied by
  bool interrompue = false;           // the game ended at the target before the deal did
  DeroulementDonne deroulement;       // the hands and the plays

  // What the deal added to the team's total (1 or 2).
  int total(uint8_t equipe) const { return points.at(equipe - 1u) + annonces.at(equipe - 1u); }

  bool operator==(const ResultatDonne&) const = default;
};

// What these deals add up to for each team (by team - 1): a game's totals before a deal are
// those of the deals before it.
inline std::array<int16_t, 2> totauxDe(std::span<const ResultatDonne> donnes) {
  std::array<int16_t, 2> t{};
  for (const ResultatDonne& d : donnes) {
    t[0] = static_cast<int16_t>(t[0] + d.total(1));
    t[1] = static_cast<int16_t>(t[1] + d.total(2));
  }
  return t;
}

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
