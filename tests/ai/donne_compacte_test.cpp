// The deal on bit masks against the card objects: over thousands of seeded games, in every
// situation met, the same rules check, the same classic choice of card and trump, the same
// announcements and the same points.
#include "engine/donne_compacte.h"
#include "ai/classique.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ai/sans_fenetre.h"
#include "invariants.h"
#include "texts/settings.h"

namespace {

std::string nom(int i) { return i < 0 ? "-" : GetKeyCarte(couleurDe(i), rangDe(i)); }

std::array<Masque, 4> mainsDe(const partie& p) { return {p.j1.masque(), p.j2.masque(), p.j3.masque(), p.j4.masque()}; }

struct Comptes {
  long situations = 0, controles = 0, donnes = 0;
};

// Plays the seeded games by these rules, holding the masks to the card objects at every card.
void comparerAuxObjets(Regles regles, uint32_t graines, Comptes& n) {
  // Every deal played whole: the end at the target, mid-deal, has tests of its own.
  regles.finAuPoint = false;
  long& situations = n.situations;
  long& controles = n.controles;
  long& donnes = n.donnes;
  for (uint32_t graine = 1; graine <= graines; ++graine) {
    PartieSansFenetre t(graine, {}, regles);
    partie& p = t.jeu();
    std::array<Masque, 4> initiales = mainsDe(p);
    while (!p.EndGame) {
      if (p.atout == 0) {
        initiales = mainsDe(p);
        const AtoutClassique attendu = atoutClassique(initiales, p.joueur, regles);
        carte* c = carteDesSieges(p, t.sieges());
        ASSERT_NE(c, nullptr);
        ASSERT_EQ(p.atout, attendu.atout) << "seed " << graine;
      }
      const DonneCompacte d = DonneCompacte::depuis(p);
      for (const carte* x : *p.jec()) {
        ASSERT_EQ(d.refus(x->index()), p.verifierCarte(*x)) << "seed " << graine << " card " << x->GetKey();
        ++controles;
      }
      carte* c = carteDesSieges(p, t.sieges());
      ASSERT_NE(c, nullptr);
      ASSERT_EQ(nom(carteClassique(d)), c->GetKey()) << "seed " << graine << " trick " << int(p.plie);
      ++situations;

      DonneCompacte apres = d;
      apres.jouer(c->index());
      const int16_t t1 = p.pointsTeam1(), t2 = p.pointsTeam2();
      const int16_t plieAvant = p.plie;
      const uint8_t premier = p.joueurDebutTour;
      const bool annoncesCreditees = p.plie == 1 && p.petitTour == 4;
      ASSERT_TRUE(p.jouerCarte(*c));
      if (annoncesCreditees) {
        std::array<AnnoncesMain, 4> a;
        for (int s = 0; s < 4; ++s) a[s] = annoncesDe(initiales[s], p.atout, regles);
        const Credit credit = crediterAnnonces(a, premier, p.multiplicateur());
        EXPECT_EQ(p.pointsTeam1() - t1, credit.equipe == 1 ? credit.points : 0) << "seed " << graine;
        EXPECT_EQ(p.pointsTeam2() - t2, credit.equipe == 2 ? credit.points : 0) << "seed " << graine;
      } else if (plieAvant == 9 && p.plie != 9) {
        ASSERT_TRUE(apres.finie());
        EXPECT_EQ(p.pointsTeam1() - t1, apres.points[0] + apres.stoeck[0]) << "seed " << graine;
        EXPECT_EQ(p.pointsTeam2() - t2, apres.points[1] + apres.stoeck[1]) << "seed " << graine;
        ++donnes;
      } else {
        // Within the deal only the Stöck changes the totals, on the same card for both.
        EXPECT_EQ(p.pointsTeam1() - t1, apres.stoeck[0]) << "seed " << graine;
        EXPECT_EQ(p.pointsTeam2() - t2, apres.stoeck[1]) << "seed " << graine;
        const DonneCompacte suite = DonneCompacte::depuis(p);
        ASSERT_EQ(suite.mains, apres.mains);
        ASSERT_EQ(suite.ramassees, apres.ramassees);
        ASSERT_EQ(suite.nbTable, apres.nbTable);
        ASSERT_EQ(suite.joueur, apres.joueur);
        ASSERT_EQ(suite.meneur, apres.meneur);
        ASSERT_EQ(suite.pli, apres.pli);
        ASSERT_EQ(suite.points, apres.points);
        ASSERT_EQ(suite.plisEquipe, apres.plisEquipe);
        ASSERT_EQ(suite.joueesPar, apres.joueesPar);
      }
    }
  }
}

TEST(DonneCompacte, PlaysEverySeededGameAsTheCardObjects) {
  reglages().lang = 1;
  Comptes n;
  comparerAuxObjets(Regles::chibre(), 2000, n);
  std::printf("%ld card choices, %ld rule checks, %ld deals compared\n", n.situations, n.controles, n.donnes);
  EXPECT_GT(n.situations, 400000);
  EXPECT_GT(n.donnes, 10000);
}

// The same under Schieber and under a custom set: modes without trump, multipliers, Stöck and
// long runs.
TEST(DonneCompacte, PlaysEverySeededSwissGameAsTheCardObjects) {
  reglages().lang = 1;
  Comptes n;
  comparerAuxObjets(Regles::schieber(), 400, n);
  comparerAuxObjets(Regles::personnalise(false, true, true, false, Multiplicateurs::undenufeQuadruple, 3000), 200, n);
  std::printf("%ld card choices, %ld rule checks, %ld deals compared\n", n.situations, n.controles, n.donnes);
  EXPECT_GT(n.situations, 150000);
  EXPECT_GT(n.donnes, 4000);
}

// The last trick of a deal on the masks: the match by tricks (Schieber) or by points (Chibre), with
// or without its bonus. Team 2 took one trick, or none, and no points.
// The game keeps its deal as a value card by card; whatever the moves (tricks collected at once or
// on command, cards and tricks taken back, deals and games ending), it is the one read afresh.
TEST(DonneCompacte, TheGamesKeptDealIsTheOneReadFromItsCards) {
  using G = Commande::Genre;
  const JoueurClassique classique;
  for (const Regles& regles : {Regles::chibre(), Regles::schieber()}) {
    for (uint32_t graine = 1; graine <= 40; ++graine) {
      partie p(nullptr, graine, regles);
      p.setRamassageAutomatique(graine % 2 == 0);
      int coups = 0;
      while (!p.EndGame && coups < 2000) {
        ASSERT_EQ(DonneCompacte::depuis(p), DonneCompacte::lue(p)) << "seed " << graine << " move " << coups;
        if (++coups % 11 == 0) {
          p.commande({G::reprendre, p.siegeAttendu()});
          ASSERT_EQ(DonneCompacte::depuis(p), DonneCompacte::lue(p)) << "seed " << graine << " move " << coups;
        }
        const uint8_t s = p.siegeAttendu();
        Reponse r;
        switch (p.etape()) {
          case partie::Etape::atout:
          case partie::Etape::atoutApresChibre:
            r = p.commande({G::nommer, s, static_cast<uint8_t>(couleurAtoutClassique(p.mainDe(s)->masque(), regles))});
            break;
          case partie::Etape::carte:
            r = p.commande({G::jouer, s, 0, static_cast<int8_t>(classique.choisirCarte(p, s).carte)});
            break;
          case partie::Etape::ramassage: r = p.commande({G::ramasser, s}); break;
          case partie::Etape::finPartie: break;
        }
        ASSERT_TRUE(r.acceptee()) << "seed " << graine << " move " << coups;
      }
      EXPECT_TRUE(p.EndGame) << "seed " << graine;
    }
  }
}

TEST(DonneCompacte, TheMatchOfTheLastTrick) {
  const Regles sansPrime =
      Regles::personnalise(true, true, true, true, Multiplicateurs::standard, 2500, true, false, true);
  struct Cas {
    const char* nom;
    Regles regles;
    int mode;
    uint8_t plisAdverses;
    int16_t points;
  };
  const Cas cas[] = {
      {"Schieber, a trick worth nothing", Regles::schieber(), 4, 1, 146},
      {"Schieber doubled, a trick worth nothing", Regles::schieber(), 1, 1, 292},
      {"Chibre, a trick worth nothing", Regles::chibre(), 4, 1, 246},
      {"Schieber, nine tricks", Regles::schieber(), 4, 0, 246},
      {"Chibre, nine tricks", Regles::chibre(), 4, 0, 246},
      {"no match bonus, nine tricks", sansPrime, 4, 0, 146},
  };
  for (const Cas& c : cas) {
    DonneCompacte d;
    d.nommer(c.mode, c.regles);
    // The ace of the mode's suit takes three plain cards worth nothing.
    const std::string as = std::string(LettreCouleur(c.mode)) + "14";
    const int autre = c.mode == 2 ? 3 : 2;
    d.mains = {bitDe(indexCarte(c.mode, 14)), bitDe(indexCarte(autre, 6)), bitDe(indexCarte(autre, 7)),
               bitDe(indexCarte(autre, 8))};
    d.pli = 9;
    d.meneur = d.joueur = 1;
    d.plisEquipe = {static_cast<uint8_t>(8 - c.plisAdverses), c.plisAdverses};
    d.points = {static_cast<int16_t>(130 * d.multiplicateur), 0};
    for (int k = 0; k < 4; ++k) d.jouer(plusHaute(d.main(d.joueur)));
    ASSERT_TRUE(d.finie()) << c.nom;
    EXPECT_EQ(d.points[0], c.points) << c.nom << " " << as;
    EXPECT_EQ(d.points[1], 0) << c.nom;
  }
}

// Schieber with one of its switches set otherwise.
Regles schieberAvec(bool Regles::*champ, bool valeur) {
  Regles r = Regles::schieber();
  r.*champ = valeur;
  return r;
}

// Each switch of the custom set on its own against Schieber: no announcements, no match bonus,
// the match by points; the deals' records keep their invariants too.
TEST(DonneCompacte, PlaysSeededGamesUnderEachCustomSwitch) {
  reglages().lang = 1;
  struct Cas {
    const char* nom;
    Regles regles;
  };
  const Cas cas[] = {
      {"no announcements",
       Regles::personnalise(true, true, true, true, Multiplicateurs::standard, 2500, false, true, true)},
      {"no match bonus",
       Regles::personnalise(true, true, true, true, Multiplicateurs::standard, 2500, true, false, true)},
      {"match by points",
       Regles::personnalise(true, true, true, true, Multiplicateurs::standard, 2500, true, true, false)},
      {"none of them",
       Regles::personnalise(false, false, false, false, Multiplicateurs::aucun, 1000, false, false, false)},
      {"four sixes, sevens or eights", schieberAvec(&Regles::quatreBasses, true)},
      {"Kreuzweis", schieberAvec(&Regles::kreuzweis, true)},
      {"the longer run beats four of a kind", schieberAvec(&Regles::plusDeCartes, true)},
      {"Stöck, Stich, Wys", schieberAvec(&Regles::wysAvantStich, false)},
      {"the end after the deal", schieberAvec(&Regles::finAuPoint, false)},
  };
  for (const Cas& c : cas) {
    Comptes n;
    comparerAuxObjets(c.regles, 120, n);
    if (HasFatalFailure()) {
      ADD_FAILURE() << c.nom;
      return;
    }
    EXPECT_GT(n.donnes, 600) << c.nom;
    for (uint32_t graine = 1; graine <= 20; ++graine) {
      PartieSansFenetre t(graine, {}, c.regles);
      while (!t.jeu().EndGame) {
        const size_t avant = t.jeu().donnesJouees().size();
        t.jouerDonne();
        if (t.jeu().donnesJouees().size() == avant) break;
        const std::string e = invariantsDesDonnes(t.jeu());
        ASSERT_TRUE(e.empty()) << c.nom << " seed " << graine << ": " << e;
      }
    }
  }
}

// Hands rich in runs and fours of a kind, and plain random ones, against `jeu::annonces`, under
// the rules given, in modes drawn among those it permits.
void comparerAnnonces(const Regles& regles) {
  partie p(nullptr, 5, regles);
  uint64_t etat = 99;
  for (int n = 0; n < 20000; ++n) {
    // Half the hands come from a narrow pool of cards so runs and fours are common.
    Masque pool = kToutes;
    if (n % 2) {
      pool = 0;
      while (nbCartesDe(pool) < 14) pool |= bitDe(static_cast<int>(splitmix64(etat) % 36));
    }
    Masque main = 0;
    while (nbCartesDe(main) < 9) {
      const int i = static_cast<int>(splitmix64(etat) % 36);
      if (pool >> i & 1) main |= bitDe(i);
    }
    const int atout = static_cast<int>(splitmix64(etat) % (regles.obenabe ? kNbModes : 4)) + 1;
    p.j1.clear();
    p.annonces.clear();
    p.cartesAnnoncees = 0;
    for (carte* c : p.tas_in) {
      if (main >> c->index() & 1) p.j1.AddCarte(*c);
    }
    p.j1.ordrer();
    p.atout = static_cast<uint8_t>(atout);
    p.joueur = 1;
    const int16_t total = p.annoncer(1);
    const std::string l = std::to_string(main);
    const AnnoncesMain a = annoncesDe(main, atout, regles);
    const Masque marques = p.cartesAnnoncees;
    int meilleure = 0;
    for (const Annonce& x : p.annonces) meilleure = std::max(meilleure, regles.cleAnnonce(x, atout));
    ASSERT_EQ(a.total, total) << l;
    ASSERT_EQ(a.plusForte, p.j1.plusForteAnnonce) << l;
    ASSERT_EQ(a.cartes, marques) << l;
    ASSERT_EQ(a.meilleure, meilleure) << l;
  }
}

TEST(DonneCompacte, FindsTheAnnouncementsOfTheCardObjects) {
  reglages().lang = 1;
  comparerAnnonces(Regles::chibre());
  comparerAnnonces(Regles::schieber());
}

// The crediting: the best announcement wins for its team, the earlier seat on equal values.
TEST(DonneCompacte, CreditsTheBestAnnouncementsTeam) {
  struct Cas {
    std::array<int, 4> meilleures;
    uint8_t premier;
    uint8_t equipe;
    int16_t points;
  };
  // Totals are 10 x seat, so the credited sum names the seats counted.
  const Cas cas[] = {
      {{0, 0, 0, 0}, 1, 0, 0},      {{26, 0, 0, 0}, 1, 1, 40},  // seat 1 alone; its partner seat 3 adds 30
      {{26, 27, 0, 0}, 1, 2, 60},                               // seat 2's better run: seats 2 and 4
      {{110, 0, 0, 110}, 1, 1, 40},                             // equal values: seat 1 played first
      {{110, 0, 0, 110}, 4, 2, 60},                             // ... unless seat 4 led the first trick
      {{0, 0, 211, 159}, 2, 1, 40},
  };
  for (const Cas& c : cas) {
    std::array<AnnoncesMain, 4> a;
    for (int s = 0; s < 4; ++s) {
      a[s].meilleure = c.meilleures[s];
      a[s].total = static_cast<int16_t>(10 * (s + 1));
    }
    const Credit r = crediterAnnonces(a, c.premier);
    EXPECT_EQ(r.equipe, c.equipe);
    EXPECT_EQ(r.points, c.points);
  }
}

}  // namespace

namespace {

// Where the game ends at the target, the classic player completes a Stöck that gets its team
// there, when the rules let it; otherwise it keeps to its rule list.
TEST(DonneCompacte, TheClassicPlayerTakesTheStoeckThatEndsTheGame) {
  const int dame = indexCarte(4, 12), roi = indexCarte(4, 13);
  const int8_t asPique = static_cast<int8_t>(indexCarte(1, 14)), asCoeur = static_cast<int8_t>(indexCarte(4, 14));
  struct Cas {
    const char* nom;
    int total;
    std::vector<int8_t> table;  // the trick so far, seat 1 plays last
    bool attendue;
  };
  const Cas cas[] = {
      {"the Stöck reaches the target", 2480, {}, true},
      {"twenty short of it", 2479, {}, false},
      {"a spade led: trumping is always allowed", 2490, {asPique}, true},
      {"under a higher trump: refused", 2490, {asPique, asCoeur}, false},
  };
  for (const Cas& c : cas) {
    DonneCompacte d;
    d.nommer(4, Regles::schieber());
    d.mains[0] = bitDe(dame) | bitDe(indexCarte(1, 6)) | bitDe(indexCarte(2, 6));
    d.joueesPar[0] = bitDe(roi);
    d.ramassees = bitDe(roi);
    d.joueur = 1;
    d.meneur = c.table.empty() ? 1 : static_cast<uint8_t>(5 - c.table.size());
    for (const int8_t x : c.table) d.table[d.nbTable++] = x;
    EXPECT_EQ(carteDuStoeckAuBut(d, c.total, 2500), c.attendue ? dame : -1) << c.nom;
  }
}

}  // namespace

// What a card played says of its hand is the rules check read the other way: over random
// positions in every mode, a hand holding a card may play it exactly when it holds none of the
// cards `cartesExclues` names for it.
TEST(DonneCompacte, TheExcludedCardsAreTheRulesCheckReadBackwards) {
  uint64_t etat = 2024;
  int verifiees = 0;
  for (int n = 0; n < 3000; ++n) {
    DonneCompacte d;
    d.mains = donneAleatoire(etat);
    d.meneur = d.joueur = static_cast<uint8_t>(splitmix64(etat) % 4 + 1);
    d.nommer(static_cast<int>(splitmix64(etat) % kNbModes) + 1, Regles::schieber());
    const int cartes = static_cast<int>(splitmix64(etat) % 36);
    for (int k = 0; k < cartes && !d.finie(); ++k) {
      const Masque legales = d.legales();
      Masque m = legales;
      for (int r = static_cast<int>(splitmix64(etat) % static_cast<uint64_t>(std::popcount(legales))); r > 0; --r)
        m &= m - 1;
      d.jouer(plusBasse(m));
    }
    if (d.finie()) continue;
    const Masque main = d.main(d.joueur);
    const Masque permises = cartesPermises(main, d.table.data(), d.nbTable, d.atout);
    for (Masque m = main; m; m &= m - 1) {
      const int x = plusBasse(m);
      const Masque exclues = cartesExclues(d.table.data(), d.nbTable, d.atout, x);
      ASSERT_EQ((permises >> x & 1) != 0, (main & exclues) == 0)
          << "mode " << int(d.atout) << " card " << x << " trick of " << int(d.nbTable);
      EXPECT_EQ(exclues >> x & 1, 0u);
      ++verifiees;
    }
  }
  EXPECT_GT(verifiees, 10000);
}
