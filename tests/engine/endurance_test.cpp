// Whole seeded games with the computer on every seat, checking the game's invariants
// after every card. MORVANNE_SOAK_GAMES raises the count for occasional long runs.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>

#include "ai/sans_fenetre.h"
#include "tests/invariants.h"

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
  const std::string e = invariantsDuJeu(p);
  ASSERT_TRUE(e.empty()) << e;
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
      carte* c = carteDesSieges(p, t.sieges());
      ASSERT_NE(c, nullptr) << "seed " << graine;
      ASSERT_EQ(p.verifierCarte(*c), partie::Refus::aucun) << "seed " << graine << " card " << c->GetKey();
      const int16_t plieAvant = p.plie;
      const int avant = p.pointsTeam1() + p.pointsTeam2();
      // A choice the rules refused would have been replaced: none may be.
      ASSERT_EQ(p.choixRefuses(), 0u) << "seed " << graine << " card " << c->GetKey();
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
        const std::string e = invariantsDesDonnes(p);
        EXPECT_TRUE(e.empty()) << "seed " << graine << ": " << e;
        debutDonne = p.pointsTeam1() + p.pointsTeam2();
        annonces = 0;
      }
      ASSERT_LT(++coups, 36 * 200) << "seed " << graine << " never ends";
    }
    EXPECT_TRUE(p.TotalPointsEnCours(1) >= 1000 || p.TotalPointsEnCours(2) >= 1000) << "seed " << graine;
  }
}

// The same under the other rules: every mode, multiplier, Stöck and long run met in seeded games,
// each finished deal checked against the rules and the totals.
TEST(Endurance, SeededGamesKeepTheirInvariantsUnderEveryPreset) {
  struct Cas {
    const char* nom;
    Regles regles;
  };
  const Cas cas[] = {
      {"Schieber", Regles::schieber()},
      {"Undenufe x4", Regles::personnalise(false, true, true, false, Multiplicateurs::undenufeQuadruple, 3000)},
      {"spades double", Regles::personnalise(true, false, false, true, Multiplicateurs::piqueDouble, 1500)},
      {"no announcements",
       Regles::personnalise(true, true, true, true, Multiplicateurs::standard, 2500, false, true, true)},
      {"no match bonus",
       Regles::personnalise(true, true, false, false, Multiplicateurs::aucun, 1000, true, false, true)},
      {"match by points",
       Regles::personnalise(true, true, true, false, Multiplicateurs::aucun, 1000, true, true, false)},
  };
  const int parties = std::max(1, nombreParties() / 3);
  for (const Cas& c : cas) {
    std::array<int, kNbModes + 1> modes{};
    for (int g = 0; g < parties; ++g) {
      const auto graine = static_cast<uint32_t>(5000 + g);
      PartieSansFenetre t(graine, {}, c.regles);
      partie& p = t.jeu();
      Etat etat;
      int coups = 0;
      while (!p.EndGame) {
        carte* c0 = carteDesSieges(p, t.sieges());
        ASSERT_NE(c0, nullptr) << c.nom << " seed " << graine;
        ASSERT_EQ(p.verifierCarte(*c0), partie::Refus::aucun) << c.nom << " seed " << graine;
        const size_t donnes = p.donnesJouees().size();
        ASSERT_TRUE(p.jouerCarte(*c0)) << c.nom << " seed " << graine;
        ASSERT_EQ(p.choixRefuses(), 0u) << c.nom << " seed " << graine;
        verifierApresCarte(p, etat);
        if (testing::Test::HasFatalFailure()) {
          ADD_FAILURE() << c.nom << " seed " << graine;
          return;
        }
        if (p.donnesJouees().size() != donnes) {
          const std::string e = invariantsDesDonnes(p);
          ASSERT_TRUE(e.empty()) << c.nom << " seed " << graine << ": " << e;
          ++modes[p.donnesJouees().back().atout];
        }
        ASSERT_LT(++coups, 36 * 400) << c.nom << " seed " << graine << " never ends";
      }
      EXPECT_TRUE(p.TotalPointsEnCours(1) >= c.regles.cible || p.TotalPointsEnCours(2) >= c.regles.cible)
          << c.nom << " seed " << graine;
    }
    // Every mode the rules permit was named at least once.
    for (int m = 1; m <= kNbModes; ++m)
      EXPECT_EQ(modes[static_cast<size_t>(m)] > 0, c.regles.modePermis(m)) << c.nom << " mode " << m;
  }
}
