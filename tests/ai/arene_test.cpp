// The arena's statistics: intervals from the pairs, the sequential test, shards that add up to
// the whole run, and a tiny run of real games.
#include "app/arene.h"

#include <gtest/gtest.h>

#include "engine/partie.h"
#include "texts/settings.h"

namespace {

TEST(Arene, IntervalComesFromThePairs) {
  // 10 pairs: 6 won twice, 2 split, 2 lost twice: mean 0.7, sample sd 0.4216.
  std::vector<double> s = {1, 1, 1, 1, 1, 1, 0.5, 0.5, 0, 0};
  const Intervalle i = intervallePaires(s);
  EXPECT_NEAR(i.moyenne, 0.7, 1e-12);
  EXPECT_NEAR(i.haut - i.moyenne, 1.959964 * 0.421637 / std::sqrt(10.0), 1e-5);
  EXPECT_NEAR(i.moyenne - i.bas, i.haut - i.moyenne, 1e-12);
  // Clipped to [0, 1].
  EXPECT_EQ(intervallePaires({1, 1, 0.5}).haut, 1.0);
}

TEST(Arene, SequentialTestStopsOnlyWhenTheEvidenceIsClear) {
  struct Cas {
    double victoire;  // share of pairs won twice; the rest split
    int paires;
    int attendu;
  };
  const Cas cas[] = {
      {0.98, 400, 1},   // clearly above 0.90
      {0.60, 400, -1},  // clearly below 0.85
      {0.98, 3, 0},     // too few pairs to tell
  };
  for (const Cas& c : cas) {
    std::vector<double> s;
    for (int k = 0; k < c.paires; ++k) s.push_back(k < c.victoire * c.paires ? 1.0 : 0.5);
    EXPECT_EQ(verdictSprt(s, 0.85, 0.90, 0.05, 0.05), c.attendu) << c.victoire << " " << c.paires;
  }
}

TEST(Arene, JsonCarriesExactlyTheFiguresAndReadsBack) {
  Bilan b;
  b.parties = 40;
  b.victoires1 = 30;
  b.taux = 0.75;
  b.ciBas = 0.6;
  b.ciHaut = 0.9;
  b.pointsParDonne1 = 90.5;
  b.msCarteP99 = 12.5;
  b.regles = "schieber";
  const std::string j = b.json();
  for (const char* cle : {"rules", "games", "team1_wins", "win_rate", "ci_low", "ci_high", "points_per_deal_team1",
                          "points_per_deal_team2", "ms_per_card_mean", "ms_per_card_p99", "ms_per_trump_mean"}) {
    EXPECT_NE(j.find(std::string("\"") + cle + "\":"), std::string::npos) << cle;
  }
  EXPECT_EQ(std::count(j.begin(), j.end(), ':'), 11);
  Bilan r;
  ASSERT_TRUE(Bilan::depuisJson(j, r));
  EXPECT_EQ(r.regles, "schieber");
  EXPECT_EQ(r.parties, 40);
  EXPECT_EQ(r.victoires1, 30);
  EXPECT_DOUBLE_EQ(r.pointsParDonne1, 90.5);
  EXPECT_FALSE(Bilan::depuisJson("{\"games\": 3}", r));
  EXPECT_FALSE(Bilan::depuisJson("not json", r));
  // A result from before the choice of rules is Chibre; unknown rules are refused.
  std::string ancien = j;
  ancien.erase(0, ancien.find("\"games\""));
  ancien.insert(0, "{");
  ASSERT_TRUE(Bilan::depuisJson(ancien, r));
  EXPECT_EQ(r.regles, "chibre");
  std::string inconnu = j;
  inconnu.replace(inconnu.find("schieber"), 8, "belote");
  EXPECT_FALSE(Bilan::depuisJson(inconnu, r));
}

// Real games: the figures hold together, shards merged give the whole run's games and wins, and
// the number of threads changes nothing but the time.
TEST(Arene, ShardsAndThreadsAddUpToTheWholeRun) {
  reglages().lang = 1;
  ConfigArene c;
  c.sieges = {TypeJoueur::classique, TypeJoueur::aleatoire, TypeJoueur::classique, TypeJoueur::aleatoire};
  c.parties = 12;
  c.graine = 40;
  const Bilan tout = jouerArene(c);
  EXPECT_EQ(tout.parties, 12);
  EXPECT_DOUBLE_EQ(tout.taux, tout.victoires1 / 12.0);
  EXPECT_LE(tout.ciBas, tout.taux);
  EXPECT_GE(tout.ciHaut, tout.taux);
  // Every deal hands out at least 157 points.
  EXPECT_GE(tout.pointsParDonne1 + tout.pointsParDonne2, 157.0);
  EXPECT_GT(tout.pointsParDonne1, tout.pointsParDonne2);

  std::vector<Bilan> parts;
  for (int k = 0; k < 3; ++k) {
    ConfigArene s = c;
    s.shard = k;
    s.shards = 3;
    parts.push_back(jouerArene(s));
  }
  const Bilan f = fusionner(parts);
  EXPECT_EQ(f.parties, tout.parties);
  EXPECT_EQ(f.victoires1, tout.victoires1);

  c.fils = 2;
  const Bilan deux = jouerArene(c);
  EXPECT_EQ(deux.victoires1, tout.victoires1);
  EXPECT_DOUBLE_EQ(deux.pointsParDonne1, tout.pointsParDonne1);
}

// The matches counted are the ones the deal records hold, the last deal of each game included,
// for the side whose players made them.
TEST(Arene, MatchesAreTheDealRecordsOnes) {
  reglages().lang = 1;
  ConfigArene c;
  c.sieges = {TypeJoueur::classique, TypeJoueur::aleatoire, TypeJoueur::classique, TypeJoueur::aleatoire};
  c.parties = 20;
  c.graine = 7;
  std::array<long, 2> matchs{};  // by side, as the statistics count them
  long donnes = 0;
  c.partieJouee = [&](const partie& p, bool echange) {
    donnes += static_cast<long>(p.donnesJouees().size());
    for (const ResultatDonne& d : p.donnesJouees()) {
      // Team 1's players hold seats 2 and 4 in the second game of a pair.
      if (d.match != 0) ++matchs[(d.match - 1u) ^ (echange ? 1u : 0u)];
    }
  };
  const Bilan b = jouerArene(c);
  ASSERT_GT(matchs[0], 0);  // the seed must give something to count
  EXPECT_DOUBLE_EQ(b.matchsParDonne1, static_cast<double>(matchs[0]) / static_cast<double>(donnes));
  EXPECT_DOUBLE_EQ(b.matchsParDonne2, static_cast<double>(matchs[1]) / static_cast<double>(donnes));
}

}  // namespace
