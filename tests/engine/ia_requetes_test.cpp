// The classic trump choice and the master cards it reads.
#include <gtest/gtest.h>

#include "ai/classique.h"
#include "engine/partie.h"
#include "outils.h"

TEST(Atout, SuitStrengthAndChoice) {
  partie p(nullptr, 1);
  distribuerMains(p, {{"O11", "O9", "O14", "P6"},
                      {"P6", "P7", "P8", "A6", "A7", "A8", "T6", "T7", "T8"},
                      {"T11", "T6", "O14", "O10", "O13"},
                      {}});
  const Masque j1 = p.j1.masque(), j2 = p.j2.masque(), j3 = p.j3.masque(), j4 = p.j4.masque();
  EXPECT_EQ(valeurJeuxMasque(j1, 4), 75);
  EXPECT_EQ(couleurAtoutClassique(j1), 4);
  for (int s : {1, 2, 3}) EXPECT_EQ(valeurJeuxMasque(j2, s), 30);
  EXPECT_EQ(valeurJeuxMasque(j2, 4), 0);
  EXPECT_EQ(couleurAtoutClassique(j2), 1);  // ties go to the lowest suit code
  EXPECT_EQ(valeurJeuxMasque(j3, 3), 40);
  EXPECT_EQ(valeurJeuxMasque(j3, 4), 55);
  EXPECT_EQ(couleurAtoutClassique(j3), 4);
  EXPECT_EQ(valeurJeuxFortMasque(j3), 55);
  EXPECT_EQ(couleurAtoutClassique(j4), 0);
}

TEST(Boque, MasterCardsByTeam) {
  partie p(nullptr, 1);
  distribuerMains(p, {{"O14", "P13"}, {"P6"}, {"O11", "P14"}, {"O9", "A14"}});
  p.atout = 4;
  EXPECT_TRUE(carteDe(p, "A14").Boque(p, 1));
  EXPECT_TRUE(carteDe(p, "A14").Boque(p, 2));
  EXPECT_TRUE(carteDe(p, "O11").Boque(p, 2));
  // Trump as behind the partner's valet: still not master while the 9 is out.
  EXPECT_FALSE(carteDe(p, "O14").Boque(p, 1));
  // The 9 is not master while the valet is in a hand...
  EXPECT_FALSE(carteDe(p, "O9").Boque(p, 2));
  // ...nor while it lies on the table...
  p.j3.removeCarte(carteDe(p, "O11"));
  pli(p, 4, 3, {"O11"});
  EXPECT_FALSE(carteDe(p, "O9").Boque(p, 2));
  // ...and is once the valet's trick is gathered.
  p.tasMilieu.clear();
  ramasse(p, 3, {"O11"});
  EXPECT_TRUE(carteDe(p, "O9").Boque(p, 2));
  // Pique not trump: the roi behind the partner's as.
  EXPECT_TRUE(carteDe(p, "P13").Boque(p, 1));
  EXPECT_FALSE(carteDe(p, "P13").Boque(p, 2));
}
