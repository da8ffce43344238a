#pragma once
// The duplicate deal: a deal the user played, played again with the Expert in the user's seat and
// the same computer players elsewhere, so the user's points can be set against the Expert's on
// the very same cards.
#include <array>
#include <cstdint>
#include <optional>
#include <stop_token>
#include <vector>

#include "ai/expert.h"
#include "ai/joueurs.h"
#include "engine/regles.h"
#include "engine/resultat_donne.h"

// The same deal with the Expert in the user's seat and the same computer players elsewhere.
struct ParametresDouble {
  DeroulementDonne donne;  // hands and leader (the plays are not used)
  Regles regles;
  std::array<int16_t, 2> totaux{};    // the game's totals before the deal (the Expert plays for the game near its end)
  uint8_t siege = 1;                  // the seat the Expert takes
  Niveau niveau = Niveau::classique;  // the level of the other seats' players
  std::array<uint32_t, 4> graines{};  // each seat's player seed (by seat - 1) as the game made them
  ReglagesExpert expert{};            // for the Expert in `siege`
};

// The deal played out: its result (team points, announcements, match...), or nothing when stopped,
// or when the hands, the leader or the seat are not those of a deal.
std::optional<ResultatDonne> jouerEnDouble(const ParametresDouble& p, std::stop_token arret = {});

// The user's points against the Expert's on the same deals: the mean difference (the user's team's
// deal total minus the Expert's) with a 95% interval; no interval below 2 deals.
struct BilanDouble {
  int donnes = 0;
  double moyenne = 0;
  double demiIntervalle = 0;  // 0 when none
};
BilanDouble bilanDouble(const std::vector<double>& ecarts);
