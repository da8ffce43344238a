// A deal played again: the same hands and leader, and with the same players the same play.
#include <gtest/gtest.h>

#include "ai/sans_fenetre.h"

namespace {

DeroulementDonne premiereDonne(uint32_t graine) {
  PartieSansFenetre jeu(graine);
  jeu.jouerDonne();
  return jeu.jeu().donnesJouees().at(0).deroulement;
}

TEST(Rejouer, TheSameHandsAndLeaderGiveTheSamePlay) {
  for (const uint32_t graine : {3u, 41u, 977u}) {
    const DeroulementDonne original = premiereDonne(graine);
    ASSERT_TRUE(original.connu());
    // Another seed, so only the imposed deal can make the hands equal; a leader other than the
    // first deal's own shows it is taken too.
    for (const uint8_t premier : {uint8_t{1}, uint8_t{3}}) {
      PartieSansFenetre autre(graine + 1000);
      ASSERT_TRUE(autre.jeu().newGameAvecDonne(original.mains, premier));
      EXPECT_EQ(autre.jeu().joueur, premier);
      autre.jouerDonne();
      const DeroulementDonne rejouee = autre.jeu().donnesJouees().at(0).deroulement;
      EXPECT_EQ(rejouee.mains, original.mains) << graine;
      EXPECT_EQ(rejouee.premier, premier);
      if (premier == original.premier) {
        EXPECT_EQ(rejouee.coups, original.coups) << graine;
      }
      // The next deal is shuffled and led by the next seat.
      EXPECT_NE(autre.jeu().j1.masque(), original.mains[0]);
      EXPECT_EQ(autre.jeu().joueur, siegeSuivant(premier));
    }
  }
}

TEST(Rejouer, HandsThatAreNotADealAreRefused) {
  const DeroulementDonne d = premiereDonne(7);
  std::array<Masque, 4> huit = d.mains;
  huit[0] &= huit[0] - 1;  // eight cards
  std::array<Masque, 4> double_ = d.mains;
  double_[1] = double_[0];  // one card set twice
  const struct {
    std::array<Masque, 4> mains;
    uint8_t premier;
  } cas[] = {{huit, 1}, {double_, 1}, {d.mains, 0}, {d.mains, 5}};
  for (const auto& c : cas) {
    PartieSansFenetre jeu(7);
    const Masque avant = jeu.jeu().j1.masque();
    EXPECT_FALSE(jeu.jeu().newGameAvecDonne(c.mains, c.premier));
    EXPECT_EQ(jeu.jeu().j1.masque(), avant);
    EXPECT_EQ(jeu.jeu().numeroPartie(), 1u);
  }
}

}  // namespace
