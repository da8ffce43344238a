// The exact solver of an open deal against a plain minimax on the deal value, in every mode under
// every preset, from the start of a trick and from the middle of one; its card values against
// solving after each card; and small endings worked out by hand.
#include "engine/solveur_exact.h"

#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <memory>
#include <optional>
#include <ostream>
#include <stop_token>
#include <string>
#include <thread>

#include "ai/classique.h"

void PrintTo(const ResultatExact& r, std::ostream* os) { *os << "{" << r.points[0] << ", " << r.points[1] << "}"; }

namespace {

// What each team adds to points + Stöck from `d` on, in the best line for each team's lead:
// every legal card tried, nothing pruned, nothing remembered.
std::array<int, 2> minimax(const DonneCompacte& d) {
  if (d.finie()) return {d.points[0] + d.stoeck[0], d.points[1] + d.stoeck[1]};
  const int equipe = GetTeamJoueur(d.joueur) - 1;
  std::array<int, 2> meilleur{};
  bool premier = true;
  for (Masque m = d.main(d.joueur); m; m &= m - 1) {
    const int c = plusBasse(m);
    if (d.refus(c) != Refus::aucun) continue;
    DonneCompacte x = d;
    x.jouer(c);
    const std::array<int, 2> v = minimax(x);
    if (premier || v[equipe] - v[1 - equipe] > meilleur[equipe] - meilleur[1 - equipe]) meilleur = v;
    premier = false;
  }
  return meilleur;
}

ResultatExact parMinimax(const DonneCompacte& d) {
  const std::array<int, 2> fin = minimax(d);
  ResultatExact r;
  for (int e = 0; e < 2; ++e) r.points[e] = static_cast<int16_t>(fin[e] - d.points[e] - d.stoeck[e]);
  return r;
}

std::string decrire(const DonneCompacte& d) {
  std::string s = "mode " + std::to_string(d.atout) + " trick " + std::to_string(d.pli) + " table " +
                  std::to_string(d.nbTable) + " seat " + std::to_string(d.joueur) + " hands";
  for (const Masque m : d.mains) s += " " + std::to_string(m);
  return s;
}

// How the cards before the position are played: the classic rule list, random legal cards, or
// team 1 its strongest cards and team 2 its weakest, which leaves the match open more often.
enum class Jeu { classique, hasard, unCamp };

// A seeded deal in a mode, played to `cartesRestantes` cards still to play.
DonneCompacte position(uint64_t& etat, int mode, const Regles& regles, int cartesRestantes, Jeu jeu) {
  DonneCompacte d;
  d.mains = donneAleatoire(etat);
  d.meneur = d.joueur = static_cast<uint8_t>(splitmix64(etat) % 4 + 1);
  d.nommer(mode, regles);
  d.teamAtout = GetTeamJoueur(d.meneur);
  for (int jouees = 0; jouees < kNbCartes - cartesRestantes; ++jouees) {
    Masque l = d.legales();
    if (jeu == Jeu::hasard) {
      for (auto k = splitmix64(etat) % static_cast<uint64_t>(nbCartesDe(l)); k > 0; --k) l &= l - 1;
      d.jouer(plusBasse(l));
    } else if (jeu == Jeu::unCamp) {
      int choisie = plusBasse(l);
      for (Masque m = l; m; m &= m - 1) {
        const bool plusForte = d.puissance(plusBasse(m)) > d.puissance(choisie);
        if (plusForte == (GetTeamJoueur(d.joueur) == 1)) choisie = plusBasse(m);
      }
      d.jouer(choisie);
    } else {
      d.jouer(carteClassique(d));
    }
  }
  return d;
}

struct Preset {
  const char* nom;
  Regles regles;
};

const Preset kPresets[] = {
    {"Chibre", Regles::chibre()},
    {"Schieber", Regles::schieber()},
    {"custom, match by points, no match bonus, Undenufe x4",
     Regles::personnalise(true, true, true, false, Multiplicateurs::undenufeQuadruple, 3000, true, false, false)},
    {"custom, match by points, Stöck, spades x2",
     Regles::personnalise(true, true, true, false, Multiplicateurs::piqueDouble, 1500, true, true, false)},
};

// Every mode under every preset: the solver's result is the minimax's, from positions with one to
// four tricks left, started at a trick's start or after one to three cards of it.
TEST(SolveurExact, EqualsAPlainMinimaxInEveryModeAndPreset) {
  SolveurExact solveur(16);
  uint64_t etat = 77;
  int matchsOuverts = 0, stoecks = 0, total = 0;
  for (const Preset& p : kPresets) {
    for (int mode = 1; mode <= kNbModes; ++mode) {
      for (int n = 0; n < 48; ++n) {
        const int plis = n % 4 + 1;
        const int cartes = 4 * plis - static_cast<int>(splitmix64(etat) % (plis == 4 ? 2 : 4));
        const DonneCompacte d = position(etat, mode, p.regles, cartes, static_cast<Jeu>(n % 3));
        const ResultatExact attendu = parMinimax(d);
        ASSERT_EQ(solveur.resoudre(d), attendu) << p.nom << ", " << decrire(d);
        matchsOuverts +=
            d.primeMatch && (d.matchAuxPlis ? d.plisEquipe[0] * d.plisEquipe[1] == 0 : d.points[0] * d.points[1] == 0);
        stoecks += d.avecStoeck;
        ++total;
      }
    }
  }
  // The positions met the match still open, and the Stöck, often enough to count.
  EXPECT_GT(matchsOuverts, total / 16);
  EXPECT_GT(stoecks, total / 3);
}

// The value of each card is solving after it, and the best of them is solving before.
TEST(SolveurExact, TheCardValuesAreTheSolvesAfterEachCard) {
  SolveurExact solveur(18);
  uint64_t etat = 5;
  for (const Preset& p : kPresets) {
    for (int mode = 1; mode <= kNbModes; ++mode) {
      for (int n = 0; n < 6; ++n) {
        const int cartes = 8 + static_cast<int>(splitmix64(etat) % 17);
        const DonneCompacte d = position(etat, mode, p.regles, cartes, static_cast<Jeu>(n % 3));
        const ResultatExact avant = solveur.resoudre(d);
        const uint8_t equipe = GetTeamJoueur(d.joueur);
        const auto valeurs = solveur.valeursDesCartes(d);
        ASSERT_EQ(static_cast<int>(valeurs.size()), nbCartesDe(d.legales())) << decrire(d);
        int meilleur = -100000;
        for (const auto& [c, r] : valeurs) {
          ASSERT_TRUE(d.legales() >> c & 1);
          DonneCompacte x = d;
          x.jouer(c);
          SolveurExact frais(14);
          ResultatExact apres = frais.resoudre(x);
          for (int e = 0; e < 2; ++e) {
            apres.points[e] =
                static_cast<int16_t>(apres.points[e] + x.points[e] + x.stoeck[e] - d.points[e] - d.stoeck[e]);
          }
          EXPECT_EQ(r, apres) << p.nom << ", card " << c << ", " << decrire(d);
          meilleur = std::max(meilleur, r.ecart(equipe));
        }
        EXPECT_EQ(meilleur, avant.ecart(equipe)) << p.nom << ", " << decrire(d);
      }
    }
  }
}

// A solve shared out among threads with one table, each thread taking pairs of a first card and
// an answer: the whole solve, on two and three threads, in every mode and preset, from trick
// starts with three to seven tricks left and from the middle of a trick (one thread's search).
TEST(SolveurExact, ASolveSharedOutAmongThreadsIsTheSolve) {
  SolveurExact seul(18);
  const auto premier = std::make_unique<SolveurExact>(18);
  const auto deuxieme = premier->avecLaMemeTable();
  const auto troisieme = premier->avecLaMemeTable();
  const std::array<SolveurExact*, 2> deux = {premier.get(), deuxieme.get()};
  const std::array<SolveurExact*, 3> trois = {premier.get(), deuxieme.get(), troisieme.get()};
  uint64_t etat = 31;
  for (const Preset& p : kPresets) {
    for (int mode = 1; mode <= kNbModes; ++mode) {
      for (int n = 0; n < 3; ++n) {
        const int cartes = n == 2 ? 21 : 4 * (3 + static_cast<int>(splitmix64(etat) % 5));
        const DonneCompacte d = position(etat, mode, p.regles, cartes, static_cast<Jeu>(n % 3));
        seul.oublier();
        const ResultatExact attendu = seul.resoudre(d);
        premier->oublier();
        EXPECT_EQ(SolveurExact::resoudreEnsemble(d, deux), attendu) << p.nom << ", " << decrire(d);
        // The table as the last solve left it: what one thread kept serves the three.
        EXPECT_EQ(SolveurExact::resoudreEnsemble(d, trois), attendu) << p.nom << ", " << decrire(d);
      }
    }
  }
}

// A shared solve asked to stop, before it starts or while it runs, gives nothing, or its value
// when it ended first; a search it cut short leaves nothing wrong in the table: the same solvers
// then find the value.
TEST(SolveurExact, ASharedSolveStopsWhenAskedAndKeepsItsTableSound) {
  SolveurExact seul(18);
  const auto premier = std::make_unique<SolveurExact>(18);
  const auto deuxieme = premier->avecLaMemeTable();
  const std::array<SolveurExact*, 2> deux = {premier.get(), deuxieme.get()};
  uint64_t etat = 77;
  int arretees = 0;
  for (int n = 0; n < 12; ++n) {
    const Regles& regles = kPresets[n % std::size(kPresets)].regles;
    const DonneCompacte d = position(etat, n % kNbModes + 1, regles, 28, Jeu::classique);
    seul.oublier();
    const ResultatExact attendu = seul.resoudre(d);
    premier->oublier();

    std::stop_source avant;
    avant.request_stop();
    EXPECT_EQ(SolveurExact::resoudreEnsemble(d, deux, avant.get_token()), std::nullopt) << decrire(d);

    std::stop_source pendant;
    std::optional<ResultatExact> r;
    {
      // Later each time, so the stop finds the search at different points.
      const std::jthread arreter([&pendant, n] {
        std::this_thread::sleep_for(std::chrono::microseconds(500 * n));
        pendant.request_stop();
      });
      r = SolveurExact::resoudreEnsemble(d, deux, pendant.get_token());
    }
    if (r) {
      EXPECT_EQ(*r, attendu) << decrire(d);
    } else {
      ++arretees;
    }
    EXPECT_EQ(SolveurExact::resoudreEnsemble(d, deux), attendu) << decrire(d);
  }
  // How many searches the stop cut short depends on the threads' timing; shown, not asserted.
  RecordProperty("stopped", arretees);
}

int carte(const std::string& cle) {
  const int couleur = static_cast<int>(std::string("PATO").find(cle[0])) + 1;
  return indexCarte(couleur, std::stoi(cle.substr(1)));
}

Masque main(std::initializer_list<const char*> cles) {
  Masque m = 0;
  for (const char* k : cles) m |= bitDe(carte(k));
  return m;
}

// Two tricks left, hearts trump, team 1 has taken every trick so far. Leading the spade six lets
// seat 3 trump it: both tricks and the match. Cashing the trump ace first leaves seat 2's spade
// seven to take the last trick. The same by tricks (Schieber) and by points (Chibre).
TEST(SolveurExact, TheMatchOfTwoTricksWorkedOutByHand) {
  for (const Regles& regles : {Regles::schieber(), Regles::chibre()}) {
    DonneCompacte d;
    d.nommer(4, regles);
    d.mains = {main({"P6", "O14"}), main({"P7", "T6"}), main({"A7", "O6"}), main({"A6", "T7"})};
    d.pli = 8;
    d.meneur = d.joueur = 1;
    d.plisEquipe = {7, 0};
    d.points = {141, 0};
    SolveurExact solveur(12);
    const ResultatExact r = solveur.resoudre(d);
    // The ace's 11, the last trick's 5, the match's 100.
    EXPECT_EQ(r.points[0], 116);
    EXPECT_EQ(r.points[1], 0);
    const auto valeurs = solveur.valeursDesCartes(d);
    ASSERT_EQ(valeurs.size(), 2u);
    EXPECT_EQ(valeurs[0].first, carte("O14"));
    EXPECT_EQ(valeurs[0].second.points, (std::array<int16_t, 2>{11, 5}));
    EXPECT_EQ(valeurs[1].first, carte("P6"));
    EXPECT_EQ(valeurs[1].second.points, (std::array<int16_t, 2>{116, 0}));
  }
}

// The last trick under Schieber, spades trump (x2): team 1 takes it and the match, seat 2 plays
// the queen after the king and scores its Stöck all the same.
TEST(SolveurExact, TheStoeckOfTheLastCardWorkedOutByHand) {
  DonneCompacte d;
  d.nommer(1, Regles::schieber());
  d.mains = {main({"P11"}), main({"P12"}), main({"A6"}), main({"A7"})};
  d.joueesPar[1] = main({"P13"});
  d.pli = 9;
  d.meneur = d.joueur = 1;
  d.plisEquipe = {8, 0};
  d.points = {250, 0};
  SolveurExact solveur(12);
  // Jack 20, queen 3, last trick 5, match 100, all doubled; the Stöck's 20 doubled.
  EXPECT_EQ(solveur.resoudre(d).points, (std::array<int16_t, 2>{256, 40}));
  // The same from the middle of the trick, the jack on the table.
  d.jouer(carte("P11"));
  EXPECT_EQ(solveur.resoudre(d).points, (std::array<int16_t, 2>{256, 40}));
}

}  // namespace
