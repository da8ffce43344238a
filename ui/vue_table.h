#pragma once
// What the table shows, as a value: each seat's hand (faces or backs), the trick on the table,
// whose turn it is, who holds the trick, the totals and the playing mode. The window draws it,
// whether it comes from the game played here or from elsewhere (a deal under review, later a
// table on another computer).
#include <array>
#include <cstdint>
#include <vector>

class card;
class partie;
struct ResultatDonne;

struct VueTable {
  struct Place {
    std::vector<int8_t> main;  // the hand in its order, small card indexes
    bool faces = false;        // shown face up, or as backs
    uint64_t montrees = 0;     // of a hand shown as backs, the cards face up (announcements), by bit of index
    int8_t surLaTable = -1;    // its card in the trick on the table, -1: none
    bool operator==(const Place&) const = default;
  };
  std::array<Place, 4> places;  // by seat - 1
  uint8_t aJouer = 0;           // the seat whose name is lit, 0: none
  uint8_t tient = 0;            // the seat that holds the trick, 0: none
  std::array<int, 2> points{};  // the game's totals, by team - 1
  uint8_t mode = 0;             // 0 until named
  uint8_t multiplicateur = 1;

  bool operator==(const VueTable&) const = default;
};

// The game played here as the table shows it: seat 1's hand face up, the others too when
// `mainsOuvertes`.
VueTable vueTable(const partie& p, bool mainsOuvertes);

// A finished deal at a step of its review, all hands face up: 0 as dealt, then trick k (1..9) on
// the table as it lay before its collection, the cards of the tricks before it gone from the
// hands. `tient` is the trick's taker; the totals are `totaux` (the game's before the deal); no
// seat is lit.
VueTable vueRevue(const ResultatDonne& donne, int etape, std::array<int, 2> totaux = {});

// Draws one seat's place of a value on the controls that show it: the hand on its slots from the
// first (faces, backs, the cards shown face up), the slots left over hidden and emptied, and its
// card in the trick. The table and the review draw through it.
void dessinerPlace(const VueTable::Place& place, const std::array<card*, 9>& main, card& surLaTable);
