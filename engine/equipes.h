#pragma once
// Seats 1..4 in playing order; seats 1 and 3 form team 1, seats 2 and 4 team 2.
#include <cstdint>

constexpr uint8_t GetTeamJoueur(uint8_t joueur) { return (joueur == 1 || joueur == 3) ? 1 : 2; }
constexpr bool MemeTeam(uint8_t a, uint8_t b) { return GetTeamJoueur(a) == GetTeamJoueur(b); }
constexpr uint8_t TeamAdverse(uint8_t team) { return team == 1 ? 2 : 1; }
