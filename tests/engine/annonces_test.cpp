/*
 * Checks how annoncer finds a seat's announcements under a given trump: the total it returns, the
 * ordered list it leaves in p.annonces, the cards it marks in cartesAnnoncees and the seat's
 * plusForteAnnonce. Then it checks how CrediteAnnonces picks the winning team from that list. The
 * detecter fixture method makes the seat the current player before asking.
 */
#include <gtest/gtest.h>

#include "engine/partie.h"
#include "outils.h"

namespace {

struct Annonces : testing::Test {
  partie p{nullptr, 3};
  int16_t detecter(uint8_t seat) {
    p.joueur = seat;
    return p.annoncer(seat);
  }
  // The cards marked as used by the announcements, in hand order.
  std::string marquees(uint8_t seat) const {
    std::string s;
    for (const carte* c : *p.mainDe(seat)) {
      // cartesAnnoncees is a bit mask indexed by card index, and each held card whose bit is set
      // joins the string in hand order.
      if (p.cartesAnnoncees >> c->index() & 1) s += c->GetKey() + ";";
    }
    return s;
  }
};

}  // namespace

TEST_F(Annonces, FourJacksTakeTheHeartJackFromTheRun) {
  distribuerMains(p, {{"O11", "A11", "T11", "P11", "O12", "O13", "P6", "P7", "P8"}, {}, {}, {}});
  p.atout = 2;
  // The total is two hundred for the four jacks plus twenty for spades six to eight, because the
  // heart jack does not also count in a heart run.
  EXPECT_EQ(detecter(1), 220);
  ASSERT_EQ(p.annonces.size(), 2u);
  EXPECT_EQ(p.annonces[0].points, 200);
  EXPECT_EQ(p.annonces[0].carteLaPlusHaute, 11);
  EXPECT_EQ(p.annonces[0].longueur, 0);  // four of a kind
  // The expected values here and below equal points plus carteLaPlusHaute, plus one when in trump:
  // 200 + 11 = 211, and the trump run of three gives 20 + 7 + 1 = 28.
  EXPECT_EQ(p.annonces[0].valeurAnnonce(), 211);
  EXPECT_EQ(p.annonces[1].points, 20);  // spades six to eight, not hearts
  EXPECT_EQ(p.annonces[1].carteLaPlusHaute, 6);
  EXPECT_EQ(marquees(1), "O11;T11;A11;P11;P8;P7;P6;");
  EXPECT_EQ(p.j1.plusForteAnnonce, 200);
}

TEST_F(Annonces, SixToAceOfSpadesGiveCentAndCinquante) {
  distribuerMains(p, {{"P6", "P7", "P8", "P9", "P10", "P11", "P12", "P13", "P14"}, {}, {}, {}});
  p.atout = 4;
  // Nine spades in a row count as a run of five from the ten (100) and a run of four from the six
  // (50).
  EXPECT_EQ(detecter(1), 150);
  ASSERT_EQ(p.annonces.size(), 2u);
  EXPECT_EQ(p.annonces[0].longueur, 5);
  EXPECT_EQ(p.annonces[0].carteLaPlusHaute, 10);
  EXPECT_EQ(p.annonces[1].longueur, 4);
  EXPECT_EQ(p.annonces[1].carteLaPlusHaute, 6);
  EXPECT_EQ(p.j1.plusForteAnnonce, 100);
}

TEST_F(Annonces, TwoRunsOfThreeOneInTrump) {
  distribuerMains(p, {{"T7", "T8", "T9", "A7", "A8", "A9", "P14"}, {}, {}, {}});
  p.atout = 3;
  EXPECT_EQ(detecter(1), 40);
  ASSERT_EQ(p.annonces.size(), 2u);
  // Suits in order: Carreau (2) before Trefle (3).
  EXPECT_FALSE(p.annonces[0].enAtout);
  EXPECT_EQ(p.annonces[0].valeurAnnonce(), 27);
  EXPECT_TRUE(p.annonces[1].enAtout);
  EXPECT_EQ(p.annonces[1].valeurAnnonce(), 28);
  EXPECT_EQ(p.annonces[1].longueur, 3);
}

TEST_F(Annonces, NothingToAnnounce) {
  distribuerMains(p, {{"P6", "P8", "A10", "T12", "O14"}, {}, {}, {}});
  p.atout = 1;
  EXPECT_EQ(detecter(1), 0);
  EXPECT_EQ(p.j1.plusForteAnnonce, 0);
  EXPECT_EQ(marquees(1), "");
  EXPECT_TRUE(p.annonces.empty());
}

TEST_F(Annonces, NinesAndCarreOrderAndValues) {
  distribuerMains(p, {{"O9", "A9", "T9", "P9", "O14", "A14", "T14", "P14"}, {}, {}, {}});
  p.atout = 1;
  // Four nines give 150 and four aces 100, so plusForteAnnonce keeps the largest single
  // announcement rather than the total of 250.
  EXPECT_EQ(detecter(1), 250);
  ASSERT_EQ(p.annonces.size(), 2u);
  EXPECT_EQ(p.annonces[0].valeurAnnonce(), 159);
  EXPECT_EQ(p.annonces[1].valeurAnnonce(), 114);
  EXPECT_EQ(p.j1.plusForteAnnonce, 150);
}

TEST_F(Annonces, EqualValuesKeepTheEarlierAnnouncement) {
  // Four tens (110) by seat 1, then a plain Cent ten to ace (110) by seat 2.
  p.annonces.clear();
  p.annonces.push_back(Annonce{100, 1, false, 10, 0});
  p.annonces.push_back(Annonce{100, 2, false, 10, 5});
  EXPECT_EQ(p.annonces[0].valeurAnnonce(), p.annonces[1].valeurAnnonce());
  // When the values are equal, the earlier entry wins, and CrediteAnnonces returns its team and
  // credits the points to it.
  EXPECT_EQ(p.CrediteAnnonces(), 1);
  EXPECT_EQ(p.pointsTeam1(), 100);
  EXPECT_EQ(p.pointsTeam2(), 0);
  // The same Cent in trump is one better.
  p.setPoints(0, 0);
  p.annonces.back().enAtout = true;
  EXPECT_EQ(p.CrediteAnnonces(), 2);
  EXPECT_EQ(p.pointsTeam2(), 100);
}
