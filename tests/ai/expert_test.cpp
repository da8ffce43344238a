// The expert player: it sees only its seat, infers what the play shows, draws consistent deals,
// and decides the same whatever the number of threads.
#include "ai/expert.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <set>
#include <stop_token>
#include <thread>
#include <vector>

#include <initializer_list>
#include <map>
#include <utility>

#include "ai/echantillon.h"
#include "ai/joueurs.h"
#include "ai/sans_fenetre.h"
#include "texts/settings.h"

namespace {

int carteDe(const char* key) {
  for (int i = 0; i < kNbCartes; ++i) {
    if (GetKeyCarte(couleurDe(i), rangDe(i)) == key) return i;
  }
  return -1;
}

Masque masqueDe(std::initializer_list<const char*> keys) {
  Masque m = 0;
  for (const char* k : keys) m |= bitDe(carteDe(k));
  return m;
}

// A view of seat 1 after the listed cards, the deal led by `premier`.
VueSiege vueApres(uint8_t atout, uint8_t premier, std::initializer_list<const char*> cartes, Masque main) {
  VueSiege v;
  v.siege = 1;
  v.main = main;
  v.atout = atout;
  v.teamAtout = GetTeamJoueur(premier);
  v.premierDonne = premier;
  DonneCompacte d;
  d.atout = atout;
  d.meneur = d.joueur = premier;
  for (const char* k : cartes) {
    const int c = carteDe(k);
    v.poses[v.nbPoses++] = {static_cast<int8_t>(c), d.joueur};
    d.mains[d.joueur - 1u] |= bitDe(c);
    d.jouer(c);
  }
  return v;
}

// Coeur (4) is trump in every case; seat 2 leads.
TEST(Inference, ReadsVoidsAndUnderTrumpsFromThePlay) {
  struct Cas {
    const char* nom;
    std::initializer_list<const char*> cartes;
    uint8_t siege;
    Masque interdites;
  };
  const Masque coeur = masqueCouleur(4);
  const Cas cas[] = {
      // Seat 3 discards a Trefle on a Pique lead: no Pique left.
      {"discard", {"P10", "T6"}, 3, masqueCouleur(1)},
      // Seat 3 trumps a Pique lead: it may still hold Pique.
      {"trumping", {"P10", "O6"}, 3, 0},
      // Seat 3 does not follow a trump lead: no trump but maybe the bare valet.
      {"trump lead", {"O6", "T6"}, 3, coeur & ~masqueDe({"O11"})},
      // Seat 4 goes under seat 3's trump on a Pique lead: only trumps, none above the Coeur dame.
      {"under-trump", {"P10", "O12", "O6"}, 4, (kToutes & ~coeur) | masqueDe({"O13", "O14", "O9", "O11"})},
  };
  for (const Cas& c : cas) {
    const VueSiege v = vueApres(4, 2, c.cartes, masqueDe({"A6", "A7"}));
    const Contraintes k = inferer(v);
    EXPECT_EQ(k.interdites[c.siege - 1u] & ~v.jouees(), c.interdites & ~v.jouees()) << c.nom;
  }
}

// Every drawn deal respects the constraints and the hand sizes, also when only one deal fits.
TEST(Echantillon, DrawsOnlyConsistentDeals) {
  Contraintes c;
  c.siege = 1;
  c.mains[0] = masqueCouleur(1);  // seat 1 holds all Pique
  c.nb = {9, 9, 9, 9};
  c.inconnues = kToutes & ~masqueCouleur(1);
  // Seat 2 has no Carreau, seat 3 no Trefle, seat 4 no Coeur: exactly one deal fits.
  c.interdites = {0, masqueCouleur(2), masqueCouleur(3), masqueCouleur(4)};
  uint64_t etat = 1;
  std::map<std::array<Masque, 4>, int> vus;
  for (int n = 0; n < 200; ++n) {
    std::array<Masque, 4> m{};
    ASSERT_TRUE(echantillonner(c, etat, m));
    for (int s = 0; s < 4; ++s) {
      EXPECT_EQ(std::popcount(m[s]), 9);
      EXPECT_EQ(m[s] & c.interdites[s], 0u);
    }
    EXPECT_EQ(m[0] | m[1] | m[2] | m[3], kToutes);
    ++vus[m];
  }
  // Each suit can go to two seats and each seat takes two suits' worth: several deals fit.
  EXPECT_GT(vus.size(), 10u);

  // A contradiction is reported, not papered over.
  c.interdites = {0, masqueCouleur(2) | masqueCouleur(3), masqueCouleur(2) | masqueCouleur(3), 0};
  std::array<Masque, 4> m{};
  EXPECT_FALSE(echantillonner(c, etat, m));
}

// Without constraints every hidden card is as likely in each hand.
TEST(Echantillon, SpreadsUnconstrainedCardsEvenly) {
  Contraintes c;
  c.siege = 2;
  c.mains[1] = masqueCouleur(2);
  c.nb = {9, 9, 9, 9};
  c.inconnues = kToutes & ~masqueCouleur(2);
  uint64_t etat = 3;
  std::array<std::array<int, kNbCartes>, 4> compte{};
  constexpr int kN = 6000;
  for (int n = 0; n < kN; ++n) {
    std::array<Masque, 4> m{};
    ASSERT_TRUE(echantillonner(c, etat, m));
    for (int s = 0; s < 4; ++s)
      for (Masque x = m[s]; x; x &= x - 1) ++compte[s][plusBasse(x)];
  }
  for (int s : {0, 2, 3}) {
    for (Masque x = c.inconnues; x; x &= x - 1) {
      EXPECT_NEAR(compte[s][plusBasse(x)], kN / 3.0, 200) << s << " " << plusBasse(x);
    }
  }
}

struct Situation {
  std::unique_ptr<PartieSansFenetre> table;
  uint8_t siege = 0;
};

// A seeded game played by the classic player up to the given trick and position.
Situation situation(uint32_t graine, int pli, int position) {
  Situation s;
  s.table = std::make_unique<PartieSansFenetre>(graine);
  partie& p = s.table->jeu();
  while (!(p.plie == pli && p.petitTour == position && p.atout != 0)) s.table->jouerUnCoup();
  s.siege = p.joueur;
  return s;
}

// Moves a card from one hand to another and one back, of the same suit so no void shown changes.
bool echanger(partie& p, uint8_t a, uint8_t b, int essai) {
  int n = 0;
  for (carte* x : *p.mainDe(a)) {
    for (carte* y : *p.mainDe(b)) {
      if (x->carte_c != y->carte_c || n++ != essai) continue;
      p.mainDe(a)->removeCarte(*x);
      p.mainDe(b)->removeCarte(*y);
      p.mainDe(a)->AddCarte(*y);
      p.mainDe(b)->AddCarte(*x);
      p.mainDe(a)->ordrer();
      p.mainDe(b)->ordrer();
      return true;
    }
  }
  return false;
}

// Two deals that differ only in cards the seat cannot see give the same view and the same
// decision: the expert has nothing else to look at.
TEST(Expert, DecidesTheSameWhenOnlyHiddenCardsDiffer) {
  reglages().lang = 1;
  ReglagesExpert r;
  r.echantillonsCarte = 60;
  int compares = 0;
  for (uint32_t graine = 1; graine <= 12; ++graine) {
    for (const auto& [pli, position] : {std::pair{1, 2}, std::pair{3, 3}, std::pair{6, 1}}) {
      Situation s = situation(graine, pli, position);
      partie& p = s.table->jeu();
      JoueurExpert expert(7, r);
      const VueSiege avant = vueDe(p, s.siege);
      const int choix = expert.reflechirCarte(p, s.siege)({}).carte;
      const uint8_t a = siegeSuivant(s.siege), b = partenaireDe(s.siege);
      for (int essai = 0; essai < 6; ++essai) {
        if (!echanger(p, a, b, essai)) break;
        if (!(vueDe(p, s.siege) == avant)) {  // the swap changed an announcement: undo it
          echanger(p, a, b, essai);
          continue;
        }
        EXPECT_EQ(expert.reflechirCarte(p, s.siege)({}).carte, choix) << "seed " << graine << " trick " << pli;
        ++compares;
        break;
      }
    }
  }
  EXPECT_GT(compares, 25);
}

// The drawn deals are shared among threads, each with its own seed: the values, to the last bit,
// do not depend on how many threads there are.
TEST(Expert, ValuesDoNotDependOnTheNumberOfThreads) {
  reglages().lang = 1;
  Situation s = situation(5, 2, 2);
  const VueSiege v = vueDe(s.table->jeu(), s.siege);
  VueSiege avantAtout;
  {
    PartieSansFenetre t(9);
    avantAtout = vueDe(t.jeu(), t.jeu().joueur);
  }
  std::vector<double> reference, referenceAtout;
  for (int fils : {1, 2, 3}) {
    ReglagesExpert r;
    r.echantillonsCarte = 101;
    r.echantillonsAtout = 77;
    r.fils = fils;
    const Expert e(11, r);
    std::vector<double> valeurs, valeursAtout;
    for (const ValeurCarte& c : e.evaluerCartes(v))
      valeurs.insert(valeurs.end(), {double(c.carte), c.valeur.points, c.valeur.chance});
    for (const ValeurAtout& a : e.evaluerAtouts(avantAtout, true))
      valeursAtout.insert(valeursAtout.end(), {double(a.choix.atout), a.valeur.points, a.valeur.chance});
    if (fils == 1) {
      reference = valeurs;
      referenceAtout = valeursAtout;
      ASSERT_GE(valeurs.size(), 6u);
      ASSERT_EQ(valeursAtout.size(), 15u);
    } else {
      EXPECT_EQ(valeurs, reference) << fils << " threads";
      EXPECT_EQ(valeursAtout, referenceAtout) << fils << " threads";
    }
  }
}

// With one card left each, the drawn deals may differ but the last trick's card is forced; with
// a known outcome the value is exact: the last card of the deal, played fourth. The same when
// the end of the deal is solved rather than played out.
TEST(Expert, ValuesTheLastCardExactly) {
  reglages().lang = 1;
  for (const int finExacte : {0, 1, 3}) {
    Situation s = situation(3, 9, 4);
    partie& p = s.table->jeu();
    const VueSiege v = vueDe(p, s.siege);
    ReglagesExpert r;
    r.finExacte = finExacte;
    const std::vector<ValeurCarte> options = Expert(1, r).evaluerCartes(v);
    ASSERT_EQ(options.size(), 1u);
    DonneCompacte d = DonneCompacte::depuis(p);
    d.jouer(options[0].carte);
    ASSERT_TRUE(d.finie());
    const uint8_t e = GetTeamJoueur(s.siege);
    EXPECT_DOUBLE_EQ(options[0].valeur.points, d.points[e - 1u] - d.points[2 - e]) << finExacte;
  }
}

// Solving the end of each drawn deal exactly, one solver per thread whose table outlives a deal:
// the values do not depend on the number of threads, and they differ from the playouts' (the
// classic rule list does not play every drawn deal perfectly).
TEST(Expert, ExactEndgameValuesDoNotDependOnTheNumberOfThreads) {
  reglages().lang = 1;
  int differentes = 0;
  for (uint32_t graine = 1; graine <= 4; ++graine) {
    Situation s = situation(graine, 7, 2);
    const VueSiege v = vueDe(s.table->jeu(), s.siege);
    std::vector<double> reference, playouts;
    for (int fils : {0, 1, 2, 3}) {
      ReglagesExpert r;
      r.echantillonsCarte = 61;
      r.fils = std::max(fils, 1);
      r.finExacte = fils == 0 ? 0 : 3;
      std::vector<double> valeurs;
      for (const ValeurCarte& c : Expert(13, r).evaluerCartes(v))
        valeurs.insert(valeurs.end(), {double(c.carte), c.valeur.points, c.valeur.chance});
      if (fils == 0)
        playouts = valeurs;
      else if (fils == 1)
        reference = valeurs;
      else
        EXPECT_EQ(valeurs, reference) << "seed " << graine << ", " << fils << " threads";
    }
    ASSERT_EQ(reference.size(), playouts.size());
    differentes += reference != playouts;
  }
  EXPECT_GT(differentes, 0);
}

// The hint shows what the player would do: the option it marks is the card or the trump that the
// same expert plays, and every card it values is one the rules accept.
TEST(Expert, HintMarksWhatTheExpertPlays) {
  reglages().lang = 1;
  ReglagesExpert r;
  r.echantillonsCarte = 40;
  r.echantillonsAtout = 40;
  for (const auto& [graine, pli, position] : {std::tuple{2u, 1, 2}, std::tuple{4u, 3, 1}, std::tuple{6u, 7, 4}}) {
    Situation s = situation(graine, pli, position);
    partie& p = s.table->jeu();
    JoueurExpert expert(11, r);
    const Conseil<ValeurCarte> conseil = expert.conseilCartes(p, s.siege)({});
    ASSERT_FALSE(conseil.options.empty());
    ASSERT_LT(conseil.choisi, conseil.options.size());
    EXPECT_EQ(conseil.options[conseil.choisi].carte, expert.reflechirCarte(p, s.siege)({}).carte) << "seed " << graine;
    EXPECT_EQ(conseil.viseLaPartie, Expert::viseLaPartie(vueDe(p, s.siege)));
    for (const ValeurCarte& o : conseil.options) {
      const carte* c = p.mainDe(s.siege)->parIndex(o.carte);
      ASSERT_NE(c, nullptr);
      EXPECT_EQ(p.verifierCarte(*c), partie::Refus::aucun);
    }
  }
  // Trump: the four suits and "Chibre", the marked one is the expert's choice.
  PartieSansFenetre t(9);
  partie& p = t.jeu();
  const uint8_t siege = p.joueur;
  JoueurExpert expert(11, r);
  for (const bool peutChibrer : {true, false}) {
    const Conseil<ValeurAtout> conseil = expert.conseilAtouts(p, siege, peutChibrer)({});
    ASSERT_EQ(conseil.options.size(), peutChibrer ? 5u : 4u);
    const ChoixAtout choix = expert.reflechirAtout(p, siege, peutChibrer)({});
    EXPECT_EQ(conseil.options[conseil.choisi].choix.atout, choix.atout);
    EXPECT_EQ(conseil.options[conseil.choisi].choix.chibre, choix.chibre);
  }
}

// Work nobody waits for any more: a stop requested before or while the expert weighs its options
// leaves it with none (never a half-weighed choice), and its decisions fall back to nothing.
TEST(Expert, AStoppedDecisionWeighsNothing) {
  reglages().lang = 1;
  ReglagesExpert r;
  r.echantillonsCarte = 40;
  r.echantillonsAtout = 40;
  std::stop_source arret;
  arret.request_stop();
  Situation s = situation(4u, 3, 1);
  partie& p = s.table->jeu();
  const Expert expert(11, r);
  const VueSiege v = vueDe(p, s.siege);
  ASSERT_FALSE(expert.evaluerCartes(v).empty());
  EXPECT_TRUE(expert.evaluerCartes(v, arret.get_token()).empty());
  JoueurExpert joueur(11, r);
  EXPECT_TRUE(joueur.conseilCartes(p, s.siege)(arret.get_token()).options.empty());
  EXPECT_EQ(joueur.reflechirCarte(p, s.siege)(arret.get_token()).carte, ChoixCarte{}.carte);

  PartieSansFenetre t(9);
  const VueSiege avant = vueAtout(t.jeu(), t.jeu().joueur, true);
  ASSERT_FALSE(expert.evaluerAtouts(avant, true).empty());
  EXPECT_TRUE(expert.evaluerAtouts(avant, true, arret.get_token()).empty());
  const ChoixAtout rien = expert.choisirAtout(avant, true, arret.get_token());
  EXPECT_EQ(rien.atout, ChoixAtout{}.atout);
  EXPECT_EQ(rien.chibre, ChoixAtout{}.chibre);
  EXPECT_TRUE(joueur.conseilAtouts(t.jeu(), t.jeu().joueur, true)(arret.get_token()).options.empty());

  // Stopped from another thread while it works on many deals: it ends with nothing weighed or,
  // had it finished first, with every option.
  ReglagesExpert long_ = r;
  long_.echantillonsCarte = 200000;
  std::stop_source plusTard;
  std::vector<ValeurCarte> options;
  std::thread fil([&] { options = Expert(11, long_).evaluerCartes(v, plusTard.get_token()); });
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  plusTard.request_stop();
  fil.join();
  EXPECT_TRUE(options.empty() || options.size() == expert.evaluerCartes(v).size());
}

// The chance to win: certain once the target is passed (team 2 on equal totals), even at the
// start, and growing with a team's lead.
TEST(Expert, ChanceToWinFollowsTheScore) {
  EXPECT_EQ(chanceDeGagner(1010, 990, 1, 1000), 1.0);
  EXPECT_EQ(chanceDeGagner(1010, 1010, 1, 1000), 0.0);
  EXPECT_EQ(chanceDeGagner(1010, 1010, 2, 1000), 1.0);
  EXPECT_NEAR(chanceDeGagner(0, 0, 1, 1000) + chanceDeGagner(0, 0, 2, 1000), 1.0, 1e-9);
  EXPECT_NEAR(chanceDeGagner(0, 0, 1, 1000), 0.5, 0.05);
  EXPECT_GT(chanceDeGagner(900, 500, 1, 1000), 0.9);
  EXPECT_LT(chanceDeGagner(500, 900, 1, 1000), 0.1);
  EXPECT_GT(chanceDeGagner(700, 600, 1, 1000), chanceDeGagner(650, 600, 1, 1000));
}

}  // namespace

namespace {

// The factory's expert plays whole games on every seat through the game's player interface;
// the rules never have to replace one of its choices.
TEST(Expert, PlaysWholeGamesFromTheFactory) {
  reglages().lang = 1;
  for (uint32_t graine = 1; graine <= 1; ++graine) {
    PartieSansFenetre::Joueurs joueurs;
    for (uint8_t s = 0; s < 4; ++s) {
      ReglagesExpert r;
      r.echantillonsCarte = 20;
      r.echantillonsAtout = 20;
      joueurs[s] = s == 1 ? creerJoueur(Niveau::expert, graine * 10 + s)
                          : std::unique_ptr<Joueur>(std::make_unique<JoueurExpert>(graine + s, r));
    }
    ASSERT_NE(dynamic_cast<JoueurExpert*>(joueurs[1].get()), nullptr);
    PartieSansFenetre t(graine, std::move(joueurs));
    t.jouerPartie();
    EXPECT_TRUE(t.jeu().EndGame);
    EXPECT_EQ(t.jeu().choixRefuses(), 0u);
  }
}

// Under Schieber the expert weighs every mode and plays whole games to 2500, naming modes
// without trump too; the chance to win reads the longer game.
TEST(Expert, PlaysSchieber) {
  reglages().lang = 1;
  ReglagesExpert r;
  r.echantillonsCarte = 20;
  r.echantillonsAtout = 20;
  PartieSansFenetre::Joueurs joueurs;
  for (uint8_t s = 0; s < 4; ++s) joueurs[s] = std::make_unique<JoueurExpert>(s + 1u, r);
  PartieSansFenetre t(3, std::move(joueurs), Regles::schieber());
  partie& p = t.jeu();
  const VueSiege v = vueDe(p, p.joueur);
  EXPECT_EQ(v.regles, Regles::schieber());
  const std::vector<ValeurAtout> options = Expert(1, r).evaluerAtouts(v, true);
  ASSERT_EQ(options.size(), 7u);  // six modes and "Chibre !"
  for (int m = 0; m < kNbModes; ++m) EXPECT_EQ(options[static_cast<size_t>(m)].choix.atout, m + 1);
  EXPECT_TRUE(options[6].choix.chibre);
  std::set<int> modes;
  while (!p.EndGame) {
    const size_t avant = p.donnesJouees().size();
    t.jouerDonne();
    // The last deal may stop the moment a team reaches the target.
    if (!p.EndGame) {
      ASSERT_GT(p.donnesJouees().size(), avant);
    }
    if (!p.donnesJouees().empty()) modes.insert(p.donnesJouees().back().atout);
  }
  EXPECT_EQ(p.choixRefuses(), 0u);
  EXPECT_GE(p.TotalPointsEnCours(p.equipeGagnante()), 2500);
  EXPECT_TRUE(modes.count(kObenabe) || modes.count(kUndenufe));
  EXPECT_NEAR(chanceDeGagner(0, 0, 1, 2500, Regles::schieber()), 0.5, 0.05);
  EXPECT_GT(chanceDeGagner(2300, 1500, 1, 2500, Regles::schieber()), 0.9);
}

}  // namespace

namespace {

// Hearts trump, seat 1 took the first trick with the trump king and leads again holding the
// queen. Its team is 16 short of the target (the Stöck brings 20); the opponents need a single
// point. When the game ends the moment a team reaches the target, the queen wins it at once.
TEST(Expert, TakesTheStoeckThatEndsTheGame) {
  const Masque main = masqueDe({"O12", "P6", "P7", "A6", "A7", "T6", "T7", "T8"});
  for (const bool finAuPoint : {true, false}) {
    VueSiege v = vueApres(4, 1, {"O13", "O6", "O7", "O8"}, main);
    v.regles = Regles::schieber();
    v.regles.finAuPoint = finAuPoint;
    const int multiplicateur = v.regles.multiplicateur(4);
    v.totaux = {static_cast<int16_t>(v.regles.cible - 4 * multiplicateur - 16),
                static_cast<int16_t>(v.regles.cible - 1)};
    ReglagesExpert r;
    r.echantillonsCarte = 40;
    const Expert expert(5, r);
    const std::vector<ValeurCarte> options = expert.evaluerCartes(v);
    const auto dame =
        std::find_if(options.begin(), options.end(), [](const ValeurCarte& o) { return o.carte == carteDe("O12"); });
    ASSERT_NE(dame, options.end());
    if (finAuPoint) {
      EXPECT_EQ(dame->valeur.chance, 1.0);
      EXPECT_EQ(expert.choisirCarte(v), carteDe("O12"));
    } else {
      // Played to its end, the deal leaves the opponents ahead most of the time.
      EXPECT_LT(dame->valeur.chance, 1.0);
    }
  }
}

}  // namespace
