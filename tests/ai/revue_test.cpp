// The review of a finished deal: a thrown-away trick is flagged with its cost, the Expert's own
// play is not, the open-cards line is the solver's, and a stopped review gives nothing.
#include "ai/revue.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <bit>
#include <cmath>
#include <optional>

#include "ai/classique.h"
#include "ai/sans_fenetre.h"
#include "ai/vue.h"
#include "engine/solveur_exact.h"

namespace {

// Few samples: the tests look for large gaps.
ReglagesExpert reglagesRapides() {
  ReglagesExpert r;
  r.echantillonsCarte = 150;
  r.echantillonsAtout = 150;
  return r;
}

// The deal after trump is named, before the first card.
DonneCompacte depart(const ResultatDonne& rd, const Regles& regles) {
  DonneCompacte d;
  d.mains = rd.deroulement.mains;
  d.nommer(rd.atout, regles);
  d.teamAtout = GetTeamJoueur(rd.deroulement.premier);
  d.meneur = d.joueur = rd.deroulement.premier;
  return d;
}

bool prendLePli(DonneCompacte d, int carte) {
  const uint8_t joueur = d.joueur;
  d.jouer(carte);
  return MemeTeam(d.dernierGagnant, joueur);
}

// A deal of the seed's hands played by the classic rule list, except that seat 1, the first time
// it plays last to a trick of twenty points or more that the other team holds and that the rule
// list's card, itself worth four points or less, takes, lets it go with its cheapest card that does
// not take it; from the trick on which the review gives open-cards values. The coup of that card,
// -1 when the deal gave seat 1 no such chance.
struct DonnePlantee {
  ResultatDonne donne;
  int coup = -1;
};
DonnePlantee planter(uint32_t graine, const Regles& regles) {
  uint64_t etat = graine;
  DonnePlantee r;
  DeroulementDonne& dd = r.donne.deroulement;
  dd.mains = donneAleatoire(etat);
  dd.premier = static_cast<uint8_t>(graine % 4 + 1);
  const AtoutClassique a = atoutClassique(dd.mains, dd.premier, regles);
  r.donne.atout = a.atout;
  r.donne.chibre = a.chibre;
  r.donne.choisiPar = a.chibre ? partenaireDe(dd.premier) : dd.premier;
  DonneCompacte d = depart(r.donne, regles);
  while (!d.finie()) {
    int carte = carteClassique(d);
    if (r.coup < 0 && d.pli >= kPliExacte && d.joueur == 1 && d.nbTable == 3 && !MemeTeam(d.siegeTenant(), 1) &&
        prendLePli(d, carte) && valeurCarte(carte, d.atout) <= 4) {
      int surLaTable = 0;
      for (int k = 0; k < 3; ++k) surLaTable += valeurCarte(d.table[k], d.atout);
      int laissee = -1;
      for (Masque m = d.legales(); m; m &= m - 1) {
        const int c = plusBasse(m);
        if (!prendLePli(d, c) && (laissee < 0 || valeurCarte(c, d.atout) < valeurCarte(laissee, d.atout))) laissee = c;
      }
      if (surLaTable >= 20 && laissee >= 0) {
        carte = laissee;
        r.coup = static_cast<int>(dd.coups.size());
      }
    }
    dd.coups.push_back({static_cast<uint8_t>(carte), d.joueur});
    d.jouer(carte);
  }
  r.donne.points = d.points;
  return r;
}

ParametresRevue parametres(const ResultatDonne& rd, const Regles& regles, uint32_t graine, uint8_t siege = 1) {
  ParametresRevue p;
  p.donne = rd;
  p.regles = regles;
  p.siege = siege;
  p.expert = reglagesRapides();
  p.graine = graine;
  return p;
}

TEST(Revue, FlagsATrickThrownAway) {
  const Regles regles = Regles::chibre();
  int plantees = 0;
  for (uint32_t graine = 1; plantees < 2 && graine < 200; ++graine) {
    const DonnePlantee x = planter(graine, regles);
    if (x.coup < 0) continue;
    ++plantees;
    const std::optional<RevueDonne> revue = revoirDonne(parametres(x.donne, regles, graine));
    ASSERT_TRUE(revue.has_value());
    const auto d = std::find_if(revue->decisions.begin(), revue->decisions.end(),
                                [&](const DecisionRevue& e) { return e.coup == x.coup; });
    ASSERT_NE(d, revue->decisions.end()) << graine;
    const int jouee = x.donne.deroulement.coups[static_cast<size_t>(x.coup)].carte;
    EXPECT_EQ(d->options[d->jouee].carte, jouee) << graine;
    EXPECT_NE(d->meilleure, d->jouee) << graine;
    EXPECT_TRUE(d->faute) << graine;
    // Twenty points or more went the other way: even if the card kept takes a trick later, the
    // team loses several points.
    EXPECT_GE(d->perte, 5.0) << graine;
    EXPECT_GT(d->perte, 2 * d->erreurPerte) << graine;
    EXPECT_DOUBLE_EQ(d->perte, d->options[d->meilleure].valeur - d->options[d->jouee].valeur);
    // Seen with every card open, the card that took the trick was worth more as well.
    ASSERT_TRUE(d->options[d->jouee].exacte && d->options[d->meilleure].exacte) << graine;
    EXPECT_GT(*d->options[d->meilleure].exacte, *d->options[d->jouee].exacte) << graine;
  }
  EXPECT_EQ(plantees, 2);
}

TEST(Revue, FlagsNothingInTheExpertsOwnPlay) {
  struct Cas {
    uint32_t graine;
    Regles regles;
  };
  const Cas cas[] = {{8, Regles::chibre()}, {3, Regles::chibre()}, {11, Regles::schieber()}};
  for (const Cas& c : cas) {
    PartieSansFenetre::Joueurs joueurs;
    joueurs[0] = std::make_unique<JoueurExpert>(c.graine, reglagesRapides());
    PartieSansFenetre jeu(c.graine, std::move(joueurs), c.regles);
    jeu.jouerDonne();
    const ResultatDonne rd = jeu.jeu().donnesJouees().at(0);
    const std::optional<RevueDonne> revue = revoirDonne(parametres(rd, c.regles, c.graine));
    ASSERT_TRUE(revue.has_value());
    ASSERT_FALSE(revue->decisions.empty()) << c.graine;
    for (const DecisionRevue& d : revue->decisions) {
      EXPECT_EQ(d.jouee, d.meilleure) << c.graine << " coup " << d.coup;
      EXPECT_EQ(d.perte, 0.0) << c.graine << " coup " << d.coup;
      EXPECT_FALSE(d.faute) << c.graine << " coup " << d.coup;
      EXPECT_GT(d.options.size(), 1u);
    }
    // The trump decision comes first when seat 1 made it.
    const bool atoutDuSiege = rd.deroulement.premier == 1 || (rd.chibre && partenaireDe(rd.deroulement.premier) == 1);
    EXPECT_EQ(revue->decisions.front().genre == DecisionRevue::Genre::atout, atoutDuSiege) << c.graine;
  }
}

TEST(Revue, TheOpenCardsLineIsTheSolversAndTheTeamsOwn) {
  const Regles regles = Regles::chibre();
  for (const uint32_t graine : {1u, 8u}) {
    PartieSansFenetre jeu(graine);
    jeu.jouerDonne();
    const ResultatDonne rd = jeu.jeu().donnesJouees().at(0);
    SolveurExact solveur;
    const ResultatExact exact = solveur.resoudre(depart(rd, regles));
    for (const uint8_t siege : {uint8_t{1}, uint8_t{2}}) {
      const std::optional<RevueDonne> revue = revoirDonne(parametres(rd, regles, graine, siege));
      ASSERT_TRUE(revue.has_value());
      const uint8_t e = GetTeamJoueur(siege);
      EXPECT_EQ(revue->possibleOuvert, exact.points[e - 1u]) << graine;
      EXPECT_EQ(revue->fait, rd.points[e - 1u]) << graine;
    }
  }
}

// The standard errors the review reads: they shrink as the square root of the drawn deals, and
// the best option's gap to itself has none.
TEST(Revue, TheExpertsErrorsShrinkWithTheSamples) {
  PartieSansFenetre jeu(5);
  partie& p = jeu.jeu();
  const auto choix = [&p] {
    const VueSiege v = vueDe(p, 1);
    return v.atout != 0 && p.joueur == 1 ? std::popcount(v.donne({v.main, 0, 0, 0}).legales()) : 0;
  };
  while (choix() < 3) ASSERT_TRUE(jeu.jouerUnCoup()) << static_cast<int>(p.joueur) << " " << static_cast<int>(p.atout);
  const VueSiege v = vueDe(p, 1);
  ReglagesExpert peu = reglagesRapides(), beaucoup = peu;
  peu.echantillonsCarte = 200;
  beaucoup.echantillonsCarte = 3200;
  const std::vector<ValeurCarte> a = Expert(1, peu).evaluerCartes(v), b = Expert(1, beaucoup).evaluerCartes(v);
  ASSERT_EQ(a.size(), b.size());
  ASSERT_GE(a.size(), 3u);
  size_t best = 0;
  for (size_t j = 0; j < b.size(); ++j)
    if (b[j].valeur.points > b[best].valeur.points) best = j;
  EXPECT_EQ(b[best].valeur.erreurEcart, 0.0);
  for (size_t j = 0; j < a.size(); ++j) {
    ASSERT_GT(a[j].valeur.erreur, 0.0);
    // Sixteen times the deals: a quarter of the error, give or take the spread's own noise.
    EXPECT_GT(b[j].valeur.erreur / a[j].valeur.erreur, 0.15) << j;
    EXPECT_LT(b[j].valeur.erreur / a[j].valeur.erreur, 0.4) << j;
    EXPECT_LT(std::abs(a[j].valeur.points - b[j].valeur.points), 4 * std::hypot(a[j].valeur.erreur, b[j].valeur.erreur))
        << j;
    if (j != best) {
      EXPECT_GT(b[j].valeur.erreurEcart, 0.0) << j;
    }
  }
}

TEST(Revue, AStoppedReviewGivesNothing) {
  const Regles regles = Regles::chibre();
  PartieSansFenetre jeu(8);
  jeu.jouerDonne();
  const ParametresRevue p = parametres(jeu.jeu().donnesJouees().at(0), regles, 8);
  std::stop_source avant;
  avant.request_stop();
  EXPECT_FALSE(revoirDonne(p, avant.get_token()).has_value());

  // Stopped at the first step done: the other steps are left undone.
  std::stop_source pendant;
  std::atomic<int> appels{0};
  const auto r = revoirDonne(p, pendant.get_token(), [&](int, int) {
    ++appels;
    pendant.request_stop();
  });
  EXPECT_FALSE(r.has_value());
  EXPECT_LE(appels, p.fils);
}

}  // namespace
