// The computer's trump choice and its queries of the hand and the table.
#include <gtest/gtest.h>

#include "engine/partie.h"
#include "outils.h"

TEST(Atout, SuitStrengthAndChoice) {
  partie p(nullptr, 1);
  distribuerMains(p, {{"O11", "O9", "O14", "P6"},
                      {"P6", "P7", "P8", "A6", "A7", "A8", "T6", "T7", "T8"},
                      {"T11", "T6", "O14", "O10", "O13"},
                      {}});
  EXPECT_EQ(p.j1.valeurJeux(4), 75);
  EXPECT_EQ(p.j1.quelCouleurAtout(true), 4);
  for (int s : {1, 2, 3}) EXPECT_EQ(p.j2.valeurJeux(s), 30);
  EXPECT_EQ(p.j2.valeurJeux(4), 0);
  EXPECT_EQ(p.j2.quelCouleurAtout(false), 1);  // ties go to the lowest suit code
  EXPECT_EQ(p.j3.valeurJeux(3), 40);
  EXPECT_EQ(p.j3.valeurJeux(4), 55);
  EXPECT_EQ(p.j3.quelCouleurAtout(true), 4);
  EXPECT_EQ(p.j3.quelCouleurAtout(false), 4);
  EXPECT_EQ(p.j3.ValeurJeuxFort(), 55);
  EXPECT_EQ(p.j4.quelCouleurAtout(true), 0);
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

TEST(Boque, HandQueries) {
  partie p(nullptr, 1);
  distribuerMains(p, {{"O11", "T14", "A13", "A6"}, {"O7"}, {}, {}});
  p.atout = 4;
  EXPECT_EQ(p.j1.getBoque(p, 1, true)->GetKey(), "T14");
  EXPECT_EQ(p.j1.getBoque(p, 1, false)->GetKey(), "O11");
  EXPECT_EQ(p.j1.nbreBoques(p, 1), 2);
  EXPECT_TRUE(p.j1.PossedeBoque(4, p, 1));
  EXPECT_FALSE(p.j1.PossedeBoque(2, p, 1));
  EXPECT_EQ(p.j1.BoqueCouleur(2, p, 1), nullptr);
  EXPECT_EQ(p.j1.BoqueCouleur(3, p, 1)->GetKey(), "T14");
}

TEST(Requetes, CheapestCardsAndBetterCards) {
  partie p(nullptr, 1);
  p.atout = 4;
  distribuerMains(p, {{"O11", "A7", "P6"}, {}, {}, {}});
  EXPECT_EQ(p.j1.donnerNimporteQuoi(p)->GetKey(), "P6");
  distribuerMains(p, {{"O11", "O6"}, {}, {}, {}});
  EXPECT_EQ(p.j1.donnerNimporteQuoi(p)->GetKey(), "O6");
  distribuerMains(p, {{"T8", "T6"}, {}, {}, {}});
  EXPECT_EQ(p.j1.PlusPetiteDeCouleur(3, p)->GetKey(), "T8");
  EXPECT_EQ(p.j1.PlusPetiteDeCouleur(2, p), nullptr);

  distribuerMains(p, {{"A14", "A13", "A7", "O10", "T10"}, {}, {}, {}});
  pli(p, 4, 2, {"A10"});
  EXPECT_EQ(p.j1.GetCarteSuperieure(carteDe(p, "A10"), p)->GetKey(), "A13");
  EXPECT_TRUE(p.j1.ExisteCarteSuperieure(carteDe(p, "A10"), p));
  EXPECT_EQ(p.j1.DonnerCarteDeValeur(10, p)->GetKey(), "T10");
  EXPECT_EQ(p.j1.GetPetitAtout(p)->GetKey(), "O10");
  EXPECT_TRUE(p.j1.dansTasMilieu(carteDe(p, "A10"), p));
  EXPECT_FALSE(p.j1.dansTasMilieu(carteDe(p, "A14"), p));

  // In trump the valet and the 9 count by their rank numbers.
  distribuerMains(p, {{"O14", "O11", "O9", "O6"}, {}, {}, {}});
  pli(p, 4, 2, {"O8"});
  EXPECT_EQ(p.j1.GetCarteSuperieure(carteDe(p, "O8"), p)->GetKey(), "O9");
  EXPECT_EQ(p.j1.GetPetitAtout(p)->GetKey(), "O6");
  distribuerMains(p, {{"O14", "O11", "O6"}, {}, {}, {}});
  pli(p, 4, 2, {"O8"});
  EXPECT_EQ(p.j1.GetCarteSuperieure(carteDe(p, "O8"), p)->GetKey(), "O11");
}
