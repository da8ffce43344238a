#pragma once
// The look back at a finished deal: each of the user's decisions weighed by the Expert from what
// the user's seat could see then, the open-cards value of the cards where the exact solver is
// quick, and what perfect play with every card seen would have made against what the team made.
//
// The options' values (`valeur`, `erreur`, `exacte`, `perte`) are in the user's team's points for
// the deal, read off the lead both teams play for: half the team's lead over the other team in
// the whole deal plus half of what the deal's cards and last trick share out (157 times the
// played mode's multiplier, for every option of a decision, trump options included). Without a
// match, Stöck or announcements that is the team's own points; a bonus counts half to each side.
// The lead is the Expert's (`ValeurCoup::points`, announcements not yet credited included) with
// the Stöck already scored added; for `exacte`, the points taken so far and the solver's best
// lead from there. `possibleOuvert` and `fait` are the team's own points as they stand.
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <stop_token>
#include <vector>

#include "ai/expert.h"
#include "engine/resultat_donne.h"

struct OptionRevue {
  int carte = -1;             // small index, for a card decision
  ChoixAtout atout{};         // for the trump decision
  double valeur = 0;          // the Expert's mean, in the unit above
  double erreur = 0;          // its standard error
  std::optional<int> exacte;  // the open-cards value in the same unit, when the solver gave it
};

struct DecisionRevue {
  enum class Genre : uint8_t { atout, carte };
  Genre genre = Genre::carte;
  int pli = 0;    // 1..9; 0 for the trump decision
  int coup = -1;  // index in deroulement.coups; -1 for trump
  std::vector<OptionRevue> options;
  size_t jouee = 0;  // the option the user took
  // The best by the Expert's evaluation in points (near a game's end the Expert plays by the
  // chance to win the game instead, which the review does not weigh).
  size_t meilleure = 0;
  double perte = 0;        // the best's value minus the taken one's (>= 0)
  double erreurPerte = 0;  // its standard error, the two options measured on the same drawn deals
  bool faute = false;      // perte > 2 * erreurPerte, and at least kPerteSensible
};

struct RevueDonne {
  // The user's, in play order: trump first when the user decided it. A card the rules left the
  // user no choice of is no decision.
  std::vector<DecisionRevue> decisions;
  int possibleOuvert = 0;  // with every card seen and perfect play from the first card: the user's team's points
  int fait = 0;            // what the team made, counted the same way (cards, last trick, match, Stöck)
};

struct ParametresRevue {
  ResultatDonne donne;
  Regles regles;
  std::array<int16_t, 2> totaux{};  // the game's totals before the deal
  uint8_t siege = 1;                // the user's seat
  ReglagesExpert expert{};
  uint32_t graine = 1;
  int fils = 2;  // threads the review may use
};

// A loss smaller than this, in points, gets no verdict however sure it is: the drawn deals measure
// the gap between two cards finely, but the playouts' own bias is of a few points.
inline constexpr double kPerteSensible = 5.0;

// The card decisions from this trick on get their open-cards values (earlier ones are too slow
// to solve for every card).
inline constexpr int kPliExacte = 3;

// Nothing when stopped. `progres(fait, total)` may be called from any of the review's threads;
// the first call comes once the whole deal is solved. The whole deal's solve (seconds on some
// deals) stops as soon as the token asks; a later step under way is finished first.
// A deal whose plays were not recorded gives an empty review; one cut short is reviewed as far
// as it went.
std::optional<RevueDonne> revoirDonne(const ParametresRevue& p, std::stop_token arret = {},
                                      const std::function<void(int, int)>& progres = {});
