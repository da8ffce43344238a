/*
 * Checks the card basics: keys and order values, point values with and without trump, power in a
 * trick, the team of the hand holding a card, the seat-to-team mapping and the card count of any
 * 64-bit mask.
 */
#include <gtest/gtest.h>

#include "engine/partie.h"
#include "outils.h"

TEST(Carte, KeysAndLetters) {
  EXPECT_EQ(GetKeyCarte(1, 6), "P6");
  EXPECT_EQ(GetKeyCarte(2, 10), "A10");
  EXPECT_EQ(GetKeyCarte(4, 14), "O14");
  EXPECT_EQ(carte().GetKey(), "0");
  EXPECT_EQ(GetKeyCarte(3, 11), "T11");
  EXPECT_EQ(LettreCouleur(5), "");
  // The order value is suit times one hundred plus rank, so suit 4 and rank 12 give 412.
  EXPECT_EQ(carte(4, 12).getValeurOrdre(), 412);
  EXPECT_EQ(carte(1, 6).getValeurOrdre(), 106);
  EXPECT_FALSE(CarteValide(nullptr));
  carte c(1, 6);
  EXPECT_TRUE(CarteValide(&c));
}

TEST(Carte, PointValues) {
  // rank, value as trump, value otherwise
  const int table[][3] = {{6, 0, 0},   {7, 0, 0},  {8, 0, 0},  {9, 14, 0},   {10, 10, 10},
                          {11, 20, 2}, {12, 3, 3}, {13, 4, 4}, {14, 11, 11}, {5, 0, 0}};
  // Rank 5 lies outside six to ace and is worth nothing either way.
  for (const auto& row : table) {
    EXPECT_EQ(carte(4, row[0]).getValeur(4), row[1]) << "rank " << row[0];
    EXPECT_EQ(carte(4, row[0]).getValeur(1), row[2]) << "rank " << row[0];
  }
  int total = 0;
  for (int s = 1; s <= 4; ++s)
    for (int r = 6; r <= 14; ++r) total += carte(s, r).getValeur(2);
  // With suit 2 as trump, the values of all 36 cards add up to 152.
  EXPECT_EQ(total, 152);
}

TEST(Carte, PowerInTheTrick) {
  partie p(nullptr, 1);
  p.tasMilieu.clear();
  p.atout = 4;
  // Empty trick: every card gets the led-suit bonus.
  EXPECT_EQ(carte(1, 14).GetValeurPuissance(p), 44);
  EXPECT_EQ(carte(4, 11).GetValeurPuissance(p), 180);

  carte lead(1, 6);
  p.tasMilieu.AddCarteSansCle(lead);
  EXPECT_EQ(carte(4, 11).GetValeurPuissance(p), 150);
  EXPECT_EQ(carte(4, 9).GetValeurPuissance(p), 125);
  EXPECT_EQ(carte(4, 14).GetValeurPuissance(p), 114);
  EXPECT_EQ(carte(1, 14).GetValeurPuissance(p), 44);
  EXPECT_EQ(carte(2, 14).GetValeurPuissance(p), 14);

  p.tasMilieu.clear();
  carte leadTrump(4, 6);
  p.tasMilieu.AddCarteSansCle(leadTrump);
  // A trump lead gives trumps the same 30: the trump jack rises from 150 after a spade to 180, and
  // the nine from 125 to 155.
  EXPECT_EQ(carte(4, 11).GetValeurPuissance(p), 180);
  EXPECT_EQ(carte(4, 9).GetValeurPuissance(p), 155);
  EXPECT_EQ(carte(4, 10).GetValeurPuissance(p), 140);
  p.tasMilieu.clear();
}

TEST(Carte, TeamOfTheHandHoldingIt) {
  partie p(nullptr, 1);
  distribuerMains(p, {{"P6"}, {"P7"}, {"P8"}, {"P9"}});
  poser(p, 1, "O14");
  // team gives 1 for a card in seat 1's or seat 3's hand, 2 for seat 2's or seat 4's, and 0 for a
  // card no hand holds, such as the one posed on the table.
  EXPECT_EQ(carteDe(p, "P8").team(p.j1, p.j2, p.j3, p.j4), 1);
  EXPECT_EQ(carteDe(p, "P9").team(p.j1, p.j2, p.j3, p.j4), 2);
  EXPECT_EQ(carteDe(p, "O14").team(p.j1, p.j2, p.j3, p.j4), 0);
  EXPECT_TRUE(p.tas_in.team("P7", p));
  EXPECT_FALSE(p.tas_in.team("O14", p));
}

TEST(Equipes, SeatsAndTeams) {
  EXPECT_EQ(GetTeamJoueur(1), 1);
  EXPECT_EQ(GetTeamJoueur(3), 1);
  EXPECT_EQ(GetTeamJoueur(2), 2);
  // Seat 0 counts with the even seats as team 2, so TeamAdverse(0) gives team 1.
  EXPECT_EQ(GetTeamJoueur(0), 2);
  EXPECT_TRUE(MemeTeam(2, 4));
  EXPECT_FALSE(MemeTeam(1, 2));
  EXPECT_EQ(TeamAdverse(1), 2);
  EXPECT_EQ(TeamAdverse(0), 1);
}

TEST(Masques, CountsEveryBitOfAnyMask) {
  uint64_t etat = 5;
  // Edge masks, including kToutes, all 64 bits set and the top bit alone, must count the same as
  // std::popcount, and 1000 splitmix64 draws from a fixed state add spread.
  const Masque cas[] = {0, 1, kToutes, ~Masque{0}, Masque{1} << 63, 0x8000000000000001ull, 0x5555555555555555ull};
  for (const Masque m : cas) EXPECT_EQ(nbCartesDe(m), std::popcount(m)) << std::hex << m;
  for (int i = 0; i < 1000; ++i) {
    const Masque m = splitmix64(etat);
    EXPECT_EQ(nbCartesDe(m), std::popcount(m)) << std::hex << m;
  }
}
