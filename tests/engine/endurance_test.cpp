// Whole seeded games with the computer on every seat, checking the game's invariants
// after every card. MORVANNE_SOAK_GAMES raises the count for occasional long runs.
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/sans_fenetre.h"

namespace {

int nombreParties() {
  if (const char* v = std::getenv("MORVANNE_SOAK_GAMES")) {
    const int n = std::atoi(v);
    if (n > 0) return n;
  }
  return 300;
}

struct Etat {
  int16_t t1 = 0, t2 = 0;
};

void verifierApresCarte(const partie& p, Etat& avant) {
  // Every card in exactly one place, and always in the deck.
  ASSERT_EQ(p.tas_in.Count(), 36);
  ASSERT_EQ(p.tas_in.masque(), (uint64_t{1} << 36) - 1);
  uint64_t vus = 0;
  int total = 0;
  auto compter = [&](const jeu& j) {
    for (const carte* c : j) {
      ASSERT_EQ(vus & (uint64_t{1} << c->index()), 0u) << c->GetKey() << " twice";
      vus |= uint64_t{1} << c->index();
      ++total;
    }
  };
  for (uint8_t s = 1; s <= 4; ++s) {
    const jeu& m = *p.mainDe(s);
    compter(m);
    for (int i = 1; i < m.Count(); ++i) ASSERT_GT(m.Item(i).getValeurOrdre(), m.Item(i + 1).getValeurOrdre());
  }
  compter(p.tasMilieu);
  compter(p.tasOut);
  ASSERT_EQ(total, 36);
  ASSERT_EQ(vus, (uint64_t{1} << 36) - 1);
  // Totals only grow.
  ASSERT_GE(p.TotalPointsEnCours(1), avant.t1);
  ASSERT_GE(p.TotalPointsEnCours(2), avant.t2);
  avant.t1 = p.TotalPointsEnCours(1);
  avant.t2 = p.TotalPointsEnCours(2);
}

}  // namespace

TEST(Endurance, SeededGamesKeepTheirInvariants) {
  const int parties = nombreParties();
  for (int g = 0; g < parties; ++g) {
    const auto graine = static_cast<uint32_t>(1000 + g);
    PartieSansFenetre t(graine);
    partie& p = t.jeu();
    Etat etat;
    int debutDonne = 0;  // both totals at the start of the deal
    int annonces = 0;    // announcement points credited in this deal
    int coups = 0;
    while (!p.EndGame) {
      carte* c = p.askToPlay(true);
      ASSERT_NE(c, nullptr) << "seed " << graine;
      ASSERT_EQ(p.verifierCarte(*c), partie::Refus::aucun) << "seed " << graine << " card " << c->GetKey();
      const int16_t plieAvant = p.plie;
      const int avant = p.pointsTeam1() + p.pointsTeam2();
      ASSERT_TRUE(p.jouerCarte(*c)) << "seed " << graine;
      verifierApresCarte(p, etat);
      if (testing::Test::HasFatalFailure()) {
        ADD_FAILURE() << "seed " << graine;
        return;
      }
      if (plieAvant == 1 && p.plie == 2) annonces = p.pointsTeam1() + p.pointsTeam2() - avant;
      if (plieAvant == 9 && p.plie != 9) {
        // A deal distributes 157 points, 257 with a match, besides the announcements.
        const int distribue = p.pointsTeam1() + p.pointsTeam2() - debutDonne - annonces;
        EXPECT_TRUE(distribue == 157 || distribue == 257) << "seed " << graine << ": " << distribue;
        debutDonne = p.pointsTeam1() + p.pointsTeam2();
        annonces = 0;
      }
      ASSERT_LT(++coups, 36 * 200) << "seed " << graine << " never ends";
    }
    EXPECT_TRUE(p.TotalPointsEnCours(1) >= 1000 || p.TotalPointsEnCours(2) >= 1000) << "seed " << graine;
  }
}
