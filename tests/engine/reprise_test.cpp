// Taking moves back with "<": single cards and whole collected tricks.
#include <gtest/gtest.h>

#include "ai/sans_fenetre.h"
#include "engine/partie.h"
#include "outils.h"

namespace {

// Every card in exactly one of the hands, the table and the collected tricks.
void verifierCartes(const partie& p) {
  for (const carte* c : p.tas_in) {
    int n = 0;
    for (uint8_t s = 1; s <= 4; ++s) n += p.mainDe(s)->contient(*c) ? 1 : 0;
    n += p.tasMilieu.contient(*c) ? 1 : 0;
    n += p.tasOut.contient(*c) ? 1 : 0;
    ASSERT_EQ(n, 1) << c->GetKey();
  }
  ASSERT_EQ(p.tasMilieu.Count(), p.petitTour - 1);
  ASSERT_EQ(p.tasOut.Count(), 4 * (p.plie - 1));
}

// Plays the deal in progress to its end with the computer's legal choices.
void finirDonne(PartieSansFenetre& t) {
  partie& p = t.jeu();
  const int donnes = t.donnesJouees();
  int garde = 0;
  while (t.donnesJouees() == donnes && !p.EndGame && garde++ < 100) {
    carte* c = coupClassique(p);
    ASSERT_NE(c, nullptr);
    ASSERT_EQ(p.verifierCarte(*c), partie::Refus::aucun);
    ASSERT_TRUE(t.jouerUnCoup());
  }
  EXPECT_GT(t.donnesJouees(), donnes);
}

}  // namespace

TEST(Reprise, NothingToTakeBackAtTheStartOfADeal) {
  TableEnregistree table(4);
  auto& [f, p] = table;
  const auto main1 = cles(p.j1);
  p.PreviousPlay();
  EXPECT_EQ(cles(p.j1), main1);
  EXPECT_EQ(p.joueur, 1);
  EXPECT_EQ(p.petitTour, 1);
  // Nothing taken back, nothing told.
  EXPECT_TRUE(f.evenements.empty());
}

TEST(Reprise, OneCardGoesBackToItsHandInPlace) {
  PartieSansFenetre t(8);
  partie& p = t.jeu();
  t.jouerDonne();  // into the second deal, led by seat 2
  const auto main2 = cles(p.j2);
  ASSERT_TRUE(t.jouerUnCoup());
  ASSERT_EQ(p.tasMilieu.Count(), 1);
  p.PreviousPlay();
  EXPECT_EQ(cles(p.j2), main2);
  EXPECT_EQ(p.joueur, 2);
  EXPECT_EQ(p.petitTour, 1);
  EXPECT_TRUE(p.tasMilieu.vide());
  EXPECT_EQ(p.joueurQuiTient(), 0);
  verifierCartes(p);
  finirDonne(t);
}

TEST(Reprise, ACardOfTheFirstTrickWithdrawsItsAnnouncements) {
  TableEnregistree table(1);
  auto& [f, p] = table;
  distribuerMains(p, {{"P6", "P7", "P8", "A6"}, {"A14", "T6"}, {"A7", "T7"}, {"A8", "T8"}});
  pli(p, 4, 1, {});
  p.plie = 1;
  ASSERT_TRUE(p.jouerCarte(carteDe(p, "A6")));
  ASSERT_EQ(p.annonces.size(), 1u);
  p.PreviousPlay();
  EXPECT_TRUE(p.annonces.empty());
  EXPECT_FALSE(p.cartesAnnoncees >> carteDe(p, "P6").index() & 1);
  f.messages.clear();
  ASSERT_TRUE(p.jouerCarte(carteDe(p, "P6")));
  EXPECT_EQ(p.annonces.size(), 1u);
  EXPECT_EQ(f.messages.size(), 1u);
}

TEST(Reprise, ACollectedTrickComesBackWithItsState) {
  PartieSansFenetre t(15);
  partie& p = t.jeu();
  // Play the first two tricks of the deal.
  while (p.plie < 3) ASSERT_TRUE(t.jouerUnCoup());
  ASSERT_TRUE(p.tasMilieu.vide());
  const auto points1 = p.TotalPointsEnCours(1) + p.TotalPointsEnCours(2);
  carte& quatrieme = p.tasOut.Item(8);
  const carte& premiere = p.tasOut.Item(5);
  const uint8_t joueurQuatrieme = p.joueePar(quatrieme);

  p.PreviousPlay();
  // Back to the moment the second trick's fourth card was about to be played.
  EXPECT_EQ(p.plie, 2);
  EXPECT_EQ(p.petitTour, 4);
  EXPECT_EQ(p.tasMilieu.Count(), 3);
  EXPECT_EQ(p.tasOut.Count(), 4);
  EXPECT_EQ(p.joueur, joueurQuatrieme);
  EXPECT_EQ(p.joueurDebut, p.joueePar(premiere));
  EXPECT_TRUE(p.mainDe(joueurQuatrieme)->contient(quatrieme));
  for (const carte* c : p.tasMilieu) {
    EXPECT_FALSE(p.tasOut.contient(*c));
    EXPECT_EQ(p.gagneePar(*c), 0);
    EXPECT_NE(p.joueePar(*c), 0);
  }
  EXPECT_LE(p.TotalPointsEnCours(1) + p.TotalPointsEnCours(2), points1);
  verifierCartes(p);

  // A fifth card is impossible; play goes on legally to the end of the deal.
  finirDonne(t);
}

TEST(Reprise, TheFirstTrickOnceCollectedStays) {
  PartieSansFenetre t(16);
  partie& p = t.jeu();
  while (p.plie < 2) ASSERT_TRUE(t.jouerUnCoup());
  const auto table = p.tasOut.Count();
  const auto totaux = std::make_pair(p.pointsTeam1(), p.pointsTeam2());
  p.PreviousPlay();
  EXPECT_EQ(p.tasOut.Count(), table);
  EXPECT_EQ(std::make_pair(p.pointsTeam1(), p.pointsTeam2()), totaux);
  EXPECT_EQ(p.petitTour, 1);
  finirDonne(t);
}
