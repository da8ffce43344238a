#include <gtest/gtest.h>

#include <algorithm>

#include "engine/partie.h"
#include "outils.h"

TEST(Partie, ConstructionDealsTheFirstDeal) {
  TableEnregistree table(5);
  auto& [f, p] = table;
  EXPECT_EQ(p.joueur, 1);
  EXPECT_EQ(p.joueurDebutTour, 1);
  EXPECT_EQ(p.donneur(), 4);
  EXPECT_EQ(p.TeamAtout, 1);
  EXPECT_EQ(p.atout, 0);
  EXPECT_EQ(p.tour, 1);
  EXPECT_EQ(p.plie, 1);
  EXPECT_EQ(p.petitTour, 1);
  EXPECT_EQ(p.TotalPointsEnCours(1), 0);
  EXPECT_EQ(p.TotalPointsEnCours(2), 0);
  for (uint8_t s = 1; s <= 4; ++s) {
    EXPECT_EQ(p.mainDe(s)->Count(), 9);
    // Sorted: decreasing suit then rank.
    for (int i = 1; i < 9; ++i)
      EXPECT_GT(p.mainDe(s)->Item(i).getValeurOrdre(), p.mainDe(s)->Item(i + 1).getValeurOrdre());
  }
  // Dealing tells nothing: the table draws the new hands from the game.
  EXPECT_TRUE(f.evenements.empty());
}

TEST(Partie, DealsInBlocksOfNine) {
  partie p(nullptr, 5);
  p.j1.clear();
  p.j2.clear();
  p.j3.clear();
  p.j4.clear();
  std::vector<std::string> deck = cles(p.tas_in);
  p.distribuer();
  EXPECT_EQ(cles(p.j1), std::vector<std::string>(deck.begin(), deck.begin() + 9));
  EXPECT_EQ(cles(p.j4), std::vector<std::string>(deck.begin() + 27, deck.end()));
}

TEST(Partie, SeededGamesDealTheSame) {
  partie a(nullptr, 77), b(nullptr, 77), c(nullptr, 78);
  EXPECT_EQ(cles(a.j1), cles(b.j1));
  EXPECT_EQ(cles(a.j3), cles(b.j3));
  EXPECT_NE(cles(a.tas_in), cles(c.tas_in));
}

TEST(Partie, NewTourAfterTheEndChangesNothing) {
  partie p(nullptr, 5);
  p.EndGame = true;
  const auto main1 = cles(p.j1);
  p.atout = 3;
  p.newTour();
  EXPECT_EQ(cles(p.j1), main1);
  EXPECT_EQ(p.atout, 3);
}

TEST(Partie, MessageLogKeepsTheNewestHundred) {
  TableEnregistree table(5);
  auto& [f, p] = table;
  for (int i = 1; i <= 101; ++i) {
    Evenement e{Evenement::Genre::stoeck};
    e.points = static_cast<int16_t>(i);
    p.emettre(e);
  }
  ASSERT_EQ(p.journal.size(), 100u);
  EXPECT_EQ(p.journal.front().points, 2);
  EXPECT_EQ(p.journal.back().points, 101);
  EXPECT_EQ(f.journal.size(), 101u);
  // A new game starts with an empty log: nothing of the game before is kept.
  p.newGame();
  EXPECT_TRUE(p.journal.empty());
  p.debugFlag = false;
  p.noterChoixClassique(2, indexCarte(4, 14), "3b");
  EXPECT_TRUE(p.journal.empty());
  p.debugFlag = true;
  p.noterChoixClassique(2, indexCarte(4, 14), "3b");
  ASSERT_EQ(p.journal.size(), 1u);
  EXPECT_EQ(p.journal.back().genre, Evenement::Genre::choixClassique);
  EXPECT_EQ(std::string(p.journal.back().regle.data()), "3b");
  EXPECT_EQ(f.messages.back(), "Choix de as de Coeur en fonction de la règle 3b");
}

// ---- the rules ----

namespace {

struct Regle {
  const char* nom;
  std::initializer_list<const char*> main;  // hand of the seat to play
  uint8_t atout;
  std::initializer_list<const char*> table;  // cards already played, leader first
  const char* carte;
  const char* message;  // "" when accepted
};

}  // namespace

TEST(Regles, ControleJoueExamples) {
  const Regle cas[] = {
      {"must follow", {"P10", "A7", "O6"}, 4, {"P6"}, "A7", "Vous devez servir !"},
      {"may trump instead", {"P10", "A7", "O6"}, 4, {"P6"}, "O6", ""},
      {"follows", {"P10", "A7", "O6"}, 4, {"P6"}, "P10", ""},
      {"lone trump valet exempt", {"O11", "P10", "A7"}, 4, {"O6"}, "A7", ""},
      {"valet and another trump", {"O11", "O7", "P10"}, 4, {"O6"}, "P10", "Vous devez servir !"},
      {"under-trump third", {"T10", "O8", "O9"}, 4, {"P6", "O12"}, "O8", "Interdit de sous-couper !"},
      {"club accepted", {"T10", "O8", "O9"}, 4, {"P6", "O12"}, "T10", ""},
      {"nine over queen", {"T10", "O8", "O9"}, 4, {"P6", "O12"}, "O9", ""},
      {"only lower trumps", {"O6", "O7"}, 4, {"P6", "P7", "O11"}, "O6", ""},
      {"only trumps, one beats", {"O6", "O14"}, 4, {"P6", "P7", "O10"}, "O6", "Interdit de sous-couper !"},
      {"only trumps, ace beats", {"O6", "O14"}, 4, {"P6", "P7", "O10"}, "O14", ""},
      {"under fourth vs third", {"T10", "O6"}, 4, {"P6", "P7", "O8"}, "O6", "Interdit de sous-couper !"},
      {"leading anything", {"T10", "O6"}, 4, {}, "O6", ""},
  };
  for (const Regle& r : cas) {
    TableEnregistree table(1);
    auto& [f, p] = table;
    distribuerMains(p, {{}, {}, {}, {}});
    p.atout = r.atout;
    // The table's cards belong to seats before the player; the player's hand is seat
    // leader + number of cards on the table.
    pli(p, r.atout, 1, r.table);
    for (const char* k : r.main) p.jec()->AddCarte(carteDe(p, k));
    p.jec()->ordrer();
    f.messages.clear();
    const bool ok = p.ControleJoue(carteDe(p, r.carte));
    EXPECT_EQ(ok, std::string(r.message).empty()) << r.nom;
    if (std::string(r.message).empty()) {
      EXPECT_TRUE(f.messages.empty()) << r.nom;
    } else {
      ASSERT_EQ(f.messages.size(), 1u) << r.nom;
      EXPECT_EQ(f.messages[0], r.message) << r.nom;
    }
  }
}

TEST(Regles, TheTrickHolder) {
  partie p(nullptr, 1);
  distribuerMains(p, {{}, {}, {}, {}});
  // Led by seat 3, the winning card played fourth: seat 2 holds.
  pli(p, 4, 3, {"P6", "P7", "P8", "O6"});
  EXPECT_EQ(p.joueurQuiTient(), 2);
  EXPECT_EQ(p.GetCarteQuiTient()->GetKey(), "O6");
  // Two discards of equal power never change the holder.
  pli(p, 4, 1, {"P10", "A6", "T6"});
  EXPECT_EQ(p.joueurQuiTient(), 1);
  EXPECT_EQ(p.GetCarteQuiTient()->GetKey(), "P10");
  EXPECT_EQ(p.pointsTasMilieu(), 10);
  p.tasMilieu.clear();
  EXPECT_EQ(p.GetCarteQuiTient(), nullptr);
  EXPECT_EQ(p.premiereCarteJouee(), nullptr);
}

TEST(Regles, HandsOfTheSeatAndItsPartner) {
  partie p(nullptr, 1);
  const std::pair<uint8_t, jeu*> cas[] = {{1, &p.j3}, {2, &p.j4}, {3, &p.j1}, {4, &p.j2}};
  for (auto [seat, partenaire] : cas) {
    p.joueur = seat;
    EXPECT_EQ(p.jec(), p.mainDe(seat));
    EXPECT_EQ(p.jop(), partenaire);
  }
  p.joueur = 0;
  EXPECT_EQ(p.jec(), nullptr);
  EXPECT_EQ(p.jop(), nullptr);
}

// ---- scoring ----

namespace {

// Plays out a finished deal: every card in tasOut won by the given seats, nine tricks.
void tricks(partie& p, const std::vector<std::pair<uint8_t, std::vector<const char*>>>& plis) {
  distribuerMains(p, {{}, {}, {}, {}});
  for (const auto& [w, keys] : plis) {
    for (const char* k : keys) {
      carte& c = carteDe(p, k);
      p.marquerGagnee(c, w);
      p.tasOut.AddCarte(c);
    }
  }
}

std::vector<const char*> toutes() {
  static std::vector<std::string> keys;
  keys.clear();
  for (int s = 1; s <= 4; ++s)
    for (int r = 6; r <= 14; ++r) keys.push_back(GetKeyCarte(s, r));
  std::vector<const char*> v;
  for (const auto& k : keys) v.push_back(k.c_str());
  return v;
}

}  // namespace

TEST(Score, AllTricksMakeAMatch) {
  TableEnregistree table(1);
  auto& [f, p] = table;
  p.atout = 2;
  const auto all = toutes();
  tricks(p, {{1, all}});
  EXPECT_EQ(p.TotalPointsEnCours(1), 152);
  p.joueur = 3;
  f.messages.clear();
  p.scorerDonne();
  EXPECT_EQ(p.pointsTeam1(), 257);
  EXPECT_EQ(p.pointsTeam2(), 0);
  // The scored deal is not counted twice before the next deal.
  EXPECT_EQ(p.TotalPointsEnCours(1), 257);
  EXPECT_EQ(f.messages, (std::vector<std::string>{"MATCH !", "Votre équipe = 257 / Equipe adverse = 0 / Total = 257"}));
}

TEST(Score, WorthlessTricksGiveTheMatchAway) {
  TableEnregistree table(1);
  auto& [f, p] = table;
  p.atout = 4;
  std::vector<const char*> zero = {"P6", "P7", "P8", "P9"};
  std::vector<const char*> rest;
  for (const char* k : toutes()) {
    if (std::find_if(zero.begin(), zero.end(), [&](const char* z) { return std::string(z) == k; }) == zero.end())
      rest.push_back(k);
  }
  tricks(p, {{2, zero}, {1, rest}});
  p.joueur = 1;
  p.scorerDonne();
  EXPECT_EQ(p.pointsTeam1(), 257);
  EXPECT_EQ(p.pointsTeam2(), 0);
  EXPECT_EQ(f.messages.front(), "MATCH !");

  // Team 2 makes the match the other way round.
  partie q(nullptr, 1);
  q.atout = 4;
  tricks(q, {{4, toutes()}});
  q.joueur = 2;
  q.scorerDonne();
  EXPECT_EQ(q.pointsTeam2(), 257);
  EXPECT_EQ(q.pointsTeam1(), 0);
}

TEST(Score, OrdinaryDealSummary) {
  TableEnregistree table(1);
  auto& [f, p] = table;
  p.atout = 1;
  // Team 2 takes the spades (the trump: 62 points), team 1 the rest (90).
  std::vector<const char*> pique, autres;
  for (const char* k : toutes()) (k[0] == 'P' ? pique : autres).push_back(k);
  tricks(p, {{2, pique}, {3, autres}});
  p.joueur = 3;
  p.scorerDonne();
  EXPECT_EQ(f.messages.back(), "Votre équipe = 95 / Equipe adverse = 62 / Total = 157");
}

TEST(Score, EndOfGame) {
  struct Cas {
    int16_t t1, t2;
    bool fin;
    uint8_t gagnant;
    const char* message;
  };
  const Cas cas[] = {
      {999, 999, false, 0, ""},
      {1010, 400, true, 1, "Fin de la partie, vous avez gagné !"},
      {1010, 1010, true, 2, "Fin de la partie, vous avez perdu !"},
      {1100, 1200, true, 2, "Fin de la partie, vous avez perdu !"},
      {300, 1000, true, 2, "Fin de la partie, vous avez perdu !"},
  };
  for (const Cas& c : cas) {
    TableEnregistree table(1);
    auto& [f, p] = table;
    p.tasOut.clear();
    p.setPoints(c.t1, c.t2);
    f.evenements.clear();
    p.CheckIfEnd();
    EXPECT_EQ(p.EndGame, c.fin) << c.t1 << "/" << c.t2;
    EXPECT_EQ(p.equipeGagnante(), c.gagnant);
    if (c.fin) {
      EXPECT_EQ(f.messages.back(), c.message);
      const auto fin = std::find_if(f.journal.begin(), f.journal.end(),
                                    [](const Evenement& e) { return e.genre == Evenement::Genre::finPartie; });
      ASSERT_NE(fin, f.journal.end());
      EXPECT_EQ(fin->equipe, c.gagnant);
    } else {
      EXPECT_TRUE(f.evenements.empty());
    }
  }
}

TEST(Score, NineFiftyPlusSixtyEndsTheGame) {
  partie p(nullptr, 1);
  p.atout = 4;
  p.setPoints(950, 500);
  // Team 1 takes 55 points of cards and the last trick.
  tricks(p, {{1, {"O11", "O9", "O14", "P10"}}, {2, {"P6", "P7", "P8", "P12"}}});
  p.joueur = 1;
  p.scorerDonne();
  p.CheckIfEnd();
  EXPECT_TRUE(p.EndGame);
  EXPECT_EQ(p.equipeGagnante(), 1);
  EXPECT_EQ(p.TotalPointsEnCours(1), 1010);
}

TEST(Score, CrediteAnnoncesCreditsOneTeamWithItsMessages) {
  TableEnregistree table(1);
  auto& [f, p] = table;
  p.annonces = {Annonce{20, 1, false, 7, 3}, Annonce{100, 2, false, 10, 5}, Annonce{100, 3, false, 13, 0},
                Annonce{50, 4, true, 9, 4}};
  f.messages.clear();
  EXPECT_EQ(p.CrediteAnnonces(), 1);
  EXPECT_EQ(p.pointsTeam1(), 120);
  EXPECT_EQ(p.pointsTeam2(), 0);
  EXPECT_EQ(f.messages, (std::vector<std::string>{"Votre annonce de trois cartes compte",
                                                  "L'annonce de Gus de 100 lesroi compte"}));
  p.annonces.clear();
  EXPECT_EQ(p.CrediteAnnonces(), 0);
  p.annonces = {Annonce{20, 2, false, 7, 3}, Annonce{20, 3, false, 7, 3}};
  p.CheckAnnonces();
  ASSERT_EQ(p.annonces.size(), 1u);
  EXPECT_EQ(p.annonces[0].joueur, 3);
}

// A game's totals before a deal are what the deals before it made, announcements included.
TEST(Partie, TotalsBeforeADealAreTheDealsBeforeIt) {
  ResultatDonne a;
  a.points = {100, 57};
  a.annonces = {20, 0};
  ResultatDonne b;
  b.points = {0, 257};
  b.annonces = {0, 50};
  const std::vector<ResultatDonne> donnes{a, b};
  struct Cas {
    size_t avant;
    std::array<int16_t, 2> totaux;
  };
  for (const Cas& c : {Cas{0, {0, 0}}, Cas{1, {120, 57}}, Cas{2, {120, 364}}})
    EXPECT_EQ(totauxDe(std::span(donnes).first(c.avant)), c.totaux) << c.avant;
}
