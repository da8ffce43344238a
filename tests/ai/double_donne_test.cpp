// The duplicate deal: the user's deal played again by the Expert in the user's seat, against and
// beside the very players of the game.
#include "ai/double_donne.h"

#include <gtest/gtest.h>

#include "ai/sans_fenetre.h"

namespace {

// Few drawn deals: the tests look at who plays and from what, not at how well.
ReglagesExpert expertRapide() {
  ReglagesExpert r;
  r.echantillonsCarte = 40;
  r.echantillonsAtout = 60;
  r.tirages = 1;
  return r;
}

DeroulementDonne premiereDonne(uint32_t graine) {
  PartieSansFenetre jeu(graine);
  jeu.jouerDonne();
  return jeu.jeu().donnesJouees().at(0).deroulement;
}

ParametresDouble parametres(uint32_t graine, uint8_t siege, const Regles& regles, std::array<int16_t, 2> totaux) {
  ParametresDouble p;
  p.donne = premiereDonne(graine);
  p.regles = regles;
  p.totaux = totaux;
  p.siege = siege;
  p.graines = {graine * 4 + 11, graine * 4 + 23, graine * 4 + 37, graine * 4 + 41};
  p.expert = expertRapide();
  return p;
}

// The game the duplicate stands for when the Expert already sat in `siege`: its players built
// by hand, the deal imposed, the totals set, the deal played.
ResultatDonne partieDeReference(const ParametresDouble& p) {
  PartieSansFenetre::Joueurs joueurs;
  for (uint8_t s = 1; s <= 4; ++s)
    joueurs[s - 1u] = s == p.siege ? std::make_unique<JoueurExpert>(p.graines[s - 1u], p.expert)
                                   : creerJoueur(p.niveau, p.graines[s - 1u]);
  PartieSansFenetre jeu(999, std::move(joueurs), p.regles);
  EXPECT_TRUE(jeu.jeu().newGameAvecDonne(p.donne.mains, p.donne.premier));
  jeu.jeu().setPoints(p.totaux[0], p.totaux[1]);
  jeu.jouerDonne();
  return jeu.jeu().donnesJouees().at(0);
}

TEST(DoubleDonne, PlaysAsTheGameWithTheExpertInTheSeatWould) {
  const struct {
    uint32_t graine;
    uint8_t siege;
    Regles regles;
    std::array<int16_t, 2> totaux;
    Niveau niveau = Niveau::classique;
  } cas[] = {
      {3, 1, Regles::chibre(), {0, 0}},
      {8, 3, Regles::chibre(), {910, 960}},
      {15, 2, Regles::schieber(), {1200, 2300}},
      {21, 4, Regles::personnalise(true, false, true, false, Multiplicateurs::piqueDouble, 1500), {0, 0}},
      // Experts elsewhere too, as the game makes them: their drawn deals shared among the cores.
      {30, 1, Regles::chibre(), {500, 300}, Niveau::expert},
  };
  for (const auto& c : cas) {
    ParametresDouble p = parametres(c.graine, c.siege, c.regles, c.totaux);
    p.niveau = c.niveau;
    const std::optional<ResultatDonne> r = jouerEnDouble(p);
    ASSERT_TRUE(r.has_value()) << c.graine;
    EXPECT_EQ(*r, partieDeReference(p)) << c.graine;
    // The given deal: its hands and leader, whatever was played on it before.
    EXPECT_EQ(r->deroulement.mains, p.donne.mains);
    EXPECT_EQ(r->deroulement.premier, p.donne.premier);
    EXPECT_TRUE(r->deroulement.coherent(r->atout)) << c.graine;
    EXPECT_EQ(r->deroulement.coups.size(), 36u) << c.graine;
    // Played again, the same.
    EXPECT_EQ(jouerEnDouble(p), r) << c.graine;
  }
}

TEST(DoubleDonne, TheTotalsBeforeTheDealAreTheGames) {
  // Ten points short of the target under rules that end the game the moment it is reached: the
  // deal stops there, which it does not from nothing.
  ParametresDouble p = parametres(5, 1, Regles::schieber(), {2490, 2490});
  const std::optional<ResultatDonne> fin = jouerEnDouble(p);
  ASSERT_TRUE(fin.has_value());
  EXPECT_TRUE(fin->interrompue);
  EXPECT_LT(fin->deroulement.coups.size(), 36u);
  p.totaux = {0, 0};
  const std::optional<ResultatDonne> entiere = jouerEnDouble(p);
  ASSERT_TRUE(entiere.has_value());
  EXPECT_FALSE(entiere->interrompue);
  EXPECT_EQ(entiere->deroulement.coups.size(), 36u);
}

TEST(DoubleDonne, NothingWhenStoppedOrNotADeal) {
  const ParametresDouble p = parametres(4, 1, Regles::chibre(), {0, 0});
  std::stop_source arret;
  arret.request_stop();
  EXPECT_FALSE(jouerEnDouble(p, arret.get_token()).has_value());

  ParametresDouble sansDonne = p;
  sansDonne.donne = {};  // a deal recorded before the game kept its hands
  ParametresDouble siege = p;
  siege.siege = 5;
  ParametresDouble mains = p;
  mains.donne.mains[1] = mains.donne.mains[0];
  for (const ParametresDouble& q : {sansDonne, siege, mains}) EXPECT_FALSE(jouerEnDouble(q).has_value());
}

TEST(DoubleDonne, TheTallyOfTheDifferences) {
  const struct {
    std::vector<double> ecarts;
    double moyenne;
    double demi;
  } cas[] = {
      {{}, 0, 0},
      {{7}, 7, 0},  // one deal: no interval
      {{3, 3}, 3, 0},
      // Mean 5; sample variance (25 + 25) / 1 = 50, sd 7.071; 1.96 * 7.071 / sqrt(2) = 9.80.
      {{0, 10}, 5, 9.80},
      // Mean 5; squares 25 + 225 + 225 + 25 = 500, sample sd sqrt(500 / 3) = 12.91;
      // 1.96 * 12.91 / sqrt(4) = 12.65.
      {{10, -10, 20, 0}, 5, 12.65},
  };
  for (const auto& c : cas) {
    const BilanDouble b = bilanDouble(c.ecarts);
    EXPECT_EQ(b.donnes, static_cast<int>(c.ecarts.size()));
    EXPECT_DOUBLE_EQ(b.moyenne, c.moyenne);
    EXPECT_NEAR(b.demiIntervalle, c.demi, 0.01);
  }
}

}  // namespace
