#pragma once
// Seats 1..4 in playing order; seats 1 and 3 form team 1, seats 2 and 4 team 2.
#include <array>
#include <cstdint>

constexpr uint8_t GetTeamJoueur(uint8_t joueur) { return (joueur == 1 || joueur == 3) ? 1 : 2; }
constexpr bool MemeTeam(uint8_t a, uint8_t b) { return GetTeamJoueur(a) == GetTeamJoueur(b); }
constexpr uint8_t TeamAdverse(uint8_t team) { return team == 1 ? 2 : 1; }

// The seat that plays after / before this one, and the partner across the table.
constexpr uint8_t siegeSuivant(uint8_t siege) { return siege >= 4 ? 1 : static_cast<uint8_t>(siege + 1); }
constexpr uint8_t siegePrecedent(uint8_t siege) { return siege <= 1 ? 4 : static_cast<uint8_t>(siege - 1); }
constexpr uint8_t partenaireDe(uint8_t siege) { return siegeSuivant(siegeSuivant(siege)); }
