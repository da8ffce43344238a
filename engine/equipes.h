#pragma once
// Seats 1..4 in playing order; seats 1 and 3 form team 1, seats 2 and 4 team 2.
#include <array>
#include <cstdint>

// Written without branches: the seat changes at every card and no predictor guesses it.
constexpr uint8_t GetTeamJoueur(uint8_t joueur) {
  return static_cast<uint8_t>(2 - static_cast<int>(((joueur - 1u) & ~2u) == 0));
}
constexpr bool MemeTeam(uint8_t a, uint8_t b) { return GetTeamJoueur(a) == GetTeamJoueur(b); }
constexpr uint8_t TeamAdverse(uint8_t team) { return team == 1 ? 2 : 1; }

// The seat that plays after / before this one, and the partner across the table.
constexpr uint8_t siegeSuivant(uint8_t siege) { return static_cast<uint8_t>(static_cast<int>(siege < 4) * siege + 1); }
constexpr uint8_t siegePrecedent(uint8_t siege) { return siege <= 1 ? 4 : static_cast<uint8_t>(siege - 1); }
constexpr uint8_t partenaireDe(uint8_t siege) { return siegeSuivant(siegeSuivant(siege)); }
// The seat `k` places after this one (`siegeSuivant` k times; none for k <= 0), in one step.
constexpr uint8_t siegeApres(uint8_t siege, int k) {
  k = k > 0 ? k : 0;
  // Off the table the first step goes to seat 1, as `siegeSuivant` does.
  if (siege < 1 || siege > 4) return k == 0 ? siege : static_cast<uint8_t>(((k - 1) & 3) + 1);
  return static_cast<uint8_t>(((siege - 1 + k) & 3) + 1);
}
