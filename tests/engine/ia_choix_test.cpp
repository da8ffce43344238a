// The computer's card choice, rule by rule, on small hand-made deals. Coeur is trump;
// the seat asked is seat 2 (team 2) unless a case says otherwise; its partner is seat 4.
#include <gtest/gtest.h>

#include "ai/classique.h"
#include "engine/partie.h"
#include "outils.h"

namespace {

// One hand-made deal and what the computer must do with it: each seat's cards, the tricks already
// gathered, the seat that led the trick now on the table and its cards, the team that named trump,
// and the card key and rule number expected.
struct Cas {
  const char* nom;
  std::initializer_list<std::initializer_list<const char*>> mains;  // seats 1..4
  std::initializer_list<const char*> gathered;                      // earlier tricks (won by seat 1)
  uint8_t leader;
  std::initializer_list<const char*> table;
  uint8_t teamAtout;
  const char* carte;
  const char* regle;
};

// Builds the deal, asks the computer for its card twice (debug off, then on), and checks that the
// card matches, that a single log message names the rule, and that the card is legal.
void verifier(const Cas& c) {
  TableEnregistree table(1);
  auto& [f, p] = table;
  distribuerMains(p, c.mains);
  ramasse(p, 1, c.gathered);
  pli(p, 4, c.leader, c.table);
  p.TeamAtout = c.teamAtout;
  p.plie = 2;
  JoueurClassique classique;
  // As the table takes a computer seat's card: the rule that chose it goes to the debug log.
  auto choisir = [&] {
    // The chosen card index goes into a play command for the seat due, narrowed to int8_t, and the
    // rule travels beside it in the Coup; carteDuCoup() turns that back into the card on the
    // table.
    const ChoixCarte choix = classique.reflechirCarte(p, p.joueur)({});
    return carteDuCoup(p, Coup{{Commande::Genre::jouer, p.joueur, 0, static_cast<int8_t>(choix.carte)}, choix.regle});
  };

  // With the debug flag off the same card comes and nothing is logged.
  p.debugFlag = false;
  // Chosen first with the flag off, so an empty message list shows that nothing is logged without
  // it; the card is kept for the comparison below.
  carte* sansDebug = choisir();
  EXPECT_TRUE(f.messages.empty()) << c.nom;

  p.debugFlag = true;
  carte* choisie = choisir();
  ASSERT_NE(choisie, nullptr) << c.nom;
  // The same card pointer both times: the flag changes only the logging, not the choice.
  EXPECT_EQ(choisie, sansDebug) << c.nom;
  EXPECT_EQ(choisie->GetKey(), c.carte) << c.nom;
  // Exactly one message: the choice logs once, in the form checked on the next line.
  ASSERT_EQ(f.messages.size(), 1u) << c.nom;
  EXPECT_EQ(f.messages[0], "Choix de " + nomCarteCatalogue(choisie->index()) + " en fonction de la règle " + c.regle)
      << c.nom;
  // A card chosen by a rule must also be one the rules let that seat play now.
  EXPECT_EQ(p.verifierCarte(*choisie), partie::Refus::aucun) << c.nom;
}

}  // namespace

TEST(Choix, RulesInOrder) {
  // Pairs of cases differ by one card. For example, the 3b deal with A14 in place of A13 and
  // nothing gathered falls through to rule 99 and plays P7.
  const Cas cas[] = {
      {"2: pull trumps", {{"O7"}, {"O11", "P14", "T14", "A6"}, {"O6"}, {"P6"}}, {}, 2, {}, 2, "O11", "2"},
      {"3: cash masters once the opponents have no trump",
       {{"P6"}, {"O11", "P14", "A7"}, {"T6"}, {"O6"}},
       {},
       2,
       {},
       2,
       "P14",
       "3"},
      {"3b: a master worth little",
       {{"O7", "P6"}, {"A13", "P7", "T8"}, {"O6"}, {"P9"}},
       {"A14"},
       2,
       {},
       1,
       "A13",
       "3b"},
      {"3b not for an as: 99 instead", {{"O7", "P6"}, {"A14", "P7", "T8"}, {"O6"}, {"P9"}}, {}, 2, {}, 1, "P7", "99"},
      {"4: lead under the partner's master",
       {{"O7", "T13"}, {"T9", "T6", "A12"}, {"O6"}, {"T14", "P6"}},
       {},
       2,
       {},
       1,
       "T9",
       "4"},
      {"6: the 10 when last",
       {{"A14", "O7"}, {"A10", "A7"}, {"A6", "O6"}, {"P6"}},
       {},
       3,
       {"A9", "P7", "A8"},
       1,
       "A10",
       "6"},
      {"7: beat the opponent in suit",
       {{"P9", "O7"}, {"P13", "P6", "A6"}, {"P14", "O6"}, {"P8"}},
       {},
       1,
       {"P12"},
       1,
       "P13",
       "7"},
      {"8: trump a rich trick", {{"P9"}, {"A6", "O7", "O12"}, {"A14", "O6"}, {"P8"}}, {}, 1, {"A10"}, 1, "O7", "8"},
      {"8.5: over-trump with only trumps",
       {{"P9", "O7"}, {"O14", "O12", "O6"}, {"P8", "O10"}, {"T6"}},
       {},
       3,
       {"P6", "O8", "T7"},
       1,
       "O12",
       "8.5"},
      {"5: the lone trump valet", {{"P9"}, {"O11", "P6", "A7"}, {"P8"}, {"T6"}}, {}, 1, {"O6"}, 1, "O11", "5"},
      {"6.5: the lone trump valet", {{"P9"}, {"O11", "P6", "A7"}, {"O7"}, {"T6"}}, {}, 1, {"O6"}, 1, "O11", "6.5"},
      {"9: follow cheaply", {{"P9"}, {"P8", "P7", "A7"}, {"O7", "P14"}, {"T6"}}, {}, 1, {"P10"}, 1, "P8", "9"},
      {"10b: give a 10 to the partner's master",
       {{"P7", "O9"}, {"A10", "T10", "O7"}, {"O8"}, {"P8"}},
       {},
       4,
       {"P14", "P6"},
       1,
       "T10",
       "10b"},
      {"99: no 10 to give", {{"P7", "O9"}, {"A7", "T8", "O7"}, {"O8"}, {"P8"}}, {}, 4, {"P14", "P6"}, 1, "A7", "99"},
      {"99: leading the cheapest",
       {{"O7", "P13"}, {"A7", "T8", "O10", "P12"}, {"O6", "P14"}, {"P9"}},
       {},
       2,
       {},
       1,
       "A7",
       "99"},
  };
  // verifier() builds a fresh TableEnregistree for every case, so no state passes from one case to
  // the next.
  for (const Cas& c : cas) verifier(c);
}
