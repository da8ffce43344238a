// The saved game: a snapshot put back into another game goes on exactly like the original,
// from any point of the play loop, through its text form; a damaged text is refused whole.
#include "engine/etat_partie.h"
#include "texts/recit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "ai/classique.h"
#include "ai/sans_fenetre.h"
#include "invariants.h"
#include "outils.h"
#include "texts/settings.h"

namespace {

// A game whose complete tricks wait for their collection, so every step of the play loop is met
// between two moves.
struct Jeu {
  partie p;
  explicit Jeu(uint32_t graine) : p(nullptr, graine) { p.setRamassageAutomatique(false); }
};

// One step of the play loop, written to the transcript; false once the game is over.
bool pas(partie& p, std::string& transcription) {
  switch (p.etape()) {
    case partie::Etape::finPartie: return false;
    case partie::Etape::ramassage:
      p.ramasser();
      transcription += "R" + std::to_string(p.pointsTeam1()) + "/" + std::to_string(p.pointsTeam2()) + " ";
      return true;
    case partie::Etape::atout:
    case partie::Etape::atoutApresChibre: {
      // One trump decision, or one "Chibre !", as the table sends it.
      const Coup coup = siegesClassiques().reflechir(p)({});
      transcription +=
          (coup.commande.genre == Commande::Genre::chibre ? "C" : "A") + std::to_string(coup.commande.mode) + " ";
      return p.commande(coup.commande).acceptee();
    }
    case partie::Etape::carte: {
      carte* c = coupClassique(p);
      if (c == nullptr) {
        transcription += "-" + std::to_string(p.atout) + " ";
        return false;
      }
      transcription += std::to_string(p.joueur) + ":" + std::to_string(p.atout) + c->GetKey() + " ";
      return p.jouerCarte(*c);
    }
  }
  return false;
}

std::string finir(partie& p) {
  std::string t;
  for (int garde = 0; garde < 5000 && pas(p, t);) ++garde;
  return t + "fin " + std::to_string(p.TotalPointsEnCours(1)) + "/" + std::to_string(p.TotalPointsEnCours(2));
}

class EtatPartieTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ancien_ = reglages();
    reglages().ap = false;
    reglages().lang = 1;
  }
  void TearDown() override { reglages() = ancien_; }

 private:
  Reglages ancien_;
};

// The same game as an older version kept it: its fields without its moves, its log as sentences.
EtatPartie commeAncienne(EtatPartie x) {
  x.coups.reset();
  x.lignesAnciennes.clear();
  for (Evenement& e : x.journal) {
    x.lignesAnciennes.push_back(raconter(e, motsParDefaut()));
    e = Evenement{Evenement::Genre::ligneAncienne};
    e.indice = static_cast<uint16_t>(x.lignesAnciennes.size() - 1);
  }
  return x;
}

// The numbers the finished deals' hands and plays take in the text: a leader, then, when it is
// known, four hands, a count and a seat and a card for each play.
int nombresDesDeroulements(const EtatPartie& x) {
  int n = 0;
  for (const ResultatDonne& d : x.donnes)
    n += d.deroulement.connu() ? 6 + 2 * static_cast<int>(d.deroulement.coups.size()) : 1;
  return n;
}

// The text an older version wrote for the same game (`x` as commeAncienne() gives it): the last
// `nombres` numbers of the rules, the log of events and the finished deals' hands and plays after
// them, written just before the generator's state, were not there yet.
std::string versionAncienne(EtatPartie x, int version, int nombres) {
  x.journal.clear();
  std::string t = ecrireInstantane(x);
  const size_t alea = t.rfind(" " + std::to_string(x.alea.size()) + ":");
  size_t debut = alea;
  for (int k = 0; k < nombres + 1 + nombresDesDeroulements(x); ++k) debut = t.rfind(' ', debut - 1);
  t = t.substr(0, debut) + t.substr(alea);
  const std::string entete = "15:morvanne-partie ";
  t.replace(entete.size(), t.find(' ', entete.size()) - entete.size(), std::to_string(version));
  return t;
}

// The snapshot as a version that kept no hands and plays reads it back.
EtatPartie sansDeroulements(EtatPartie e) {
  for (ResultatDonne& d : e.donnes) d.deroulement = {};
  return e;
}

}  // namespace

// Seeded games cut at many points: the copy, rebuilt from the text, plays the rest of the
// game exactly as the original does, and reads back as the same snapshot.
TEST_F(EtatPartieTest, RestoredGameContinuesLikeTheOriginal) {
  const auto t0 = partie::Horloge::now();
  int coupures = 0;
  std::vector<partie::Etape> etapesVues;
  for (uint32_t graine = 1; graine <= 24; ++graine) {
    Jeu original(graine);
    std::string ignore;
    for (int k = 0; original.p.etape() != partie::Etape::finPartie; ++k) {
      // Cuts at a different phase of the loop in each game, all through the game, and at
      // every wait for the user's trump, which is rare.
      if (k % 11 == static_cast<int>(graine % 11) || original.p.etape() == partie::Etape::atoutApresChibre) {
        const EtatPartie e = instantane(original.p, t0);
        const std::string texte = ecrire(e);
        Jeu copie(graine + 1000);  // another deal entirely, overwritten by the snapshot
        restaurer(copie.p, lire(texte), t0);
        ASSERT_EQ(instantane(copie.p, t0), e) << "seed " << graine << " step " << k;
        ASSERT_EQ(invariantsDuJeu(copie.p), invariantsDuJeu(original.p));
        // The original goes on from a snapshot of its own, so both continue from equal states.
        Jeu temoin(graine + 2000);
        restaurer(temoin.p, e, t0);
        ASSERT_EQ(finir(copie.p), finir(temoin.p)) << "seed " << graine << " step " << k;
        etapesVues.push_back(e.finPartie ? partie::Etape::finPartie : original.p.etape());
        ++coupures;
      }
      ASSERT_TRUE(pas(original.p, ignore));
    }
  }
  std::printf("%d snapshots restored and played to the end\n", coupures);
  EXPECT_GT(coupures, 24 * 30);
  for (const partie::Etape etape :
       {partie::Etape::atout, partie::Etape::carte, partie::Etape::ramassage, partie::Etape::atoutApresChibre})
    EXPECT_NE(std::find(etapesVues.begin(), etapesVues.end(), etape), etapesVues.end())
        << "no cut at step " << static_cast<int>(etape);
}

// The continuation from a restored snapshot is the original's own continuation, not only
// that of another restored copy.
TEST_F(EtatPartieTest, RestoredGameMatchesTheUninterruptedGame) {
  for (uint32_t graine : {3u, 17u, 40u}) {
    for (int coupure : {0, 1, 4, 5, 37, 120}) {
      Jeu original(graine);
      std::string ignore;
      for (int k = 0; k < coupure; ++k) ASSERT_TRUE(pas(original.p, ignore));
      Jeu copie(graine + 77);
      restaurer(copie.p, lire(ecrire(instantane(original.p))));
      EXPECT_EQ(finir(copie.p), finir(original.p)) << "seed " << graine << " cut " << coupure;
    }
  }
}

// The finished deals and their record travel with the game.
TEST_F(EtatPartieTest, FinishedDealsAreRecordedAndKept) {
  Jeu j(5);
  std::string ignore;
  while (j.p.donnesJouees().size() < 3) ASSERT_TRUE(pas(j.p, ignore));
  int total1 = 0;
  int total2 = 0;
  for (const ResultatDonne& d : j.p.donnesJouees()) {
    EXPECT_GE(d.atout, 1);
    EXPECT_LE(d.atout, 4);
    EXPECT_GE(d.choisiPar, 1);
    // 157 card points and the last trick's 5, or a match's bonus.
    EXPECT_EQ(d.points[0] + d.points[1], d.match ? 257 : 157);
    total1 += d.points[0] + d.annonces[0];
    total2 += d.points[1] + d.annonces[1];
  }
  EXPECT_EQ(total1, j.p.pointsTeam1());
  EXPECT_EQ(total2, j.p.pointsTeam2());
  Jeu copie(9);
  restaurer(copie.p, lire(ecrire(instantane(j.p))));
  EXPECT_EQ(copie.p.donnesJouees(), j.p.donnesJouees());
  j.p.newGame();
  EXPECT_TRUE(j.p.donnesJouees().empty());
}

// The clock counts the time played, not the time the game lay saved.
TEST_F(EtatPartieTest, ClockGoesOnFromTheTimePlayed) {
  Jeu j(2);
  const auto debut = partie::Horloge::now();
  j.p.setHeureDebut(debut);
  const EtatPartie e = instantane(j.p, debut + std::chrono::seconds(754));
  EXPECT_EQ(e.secondesJouees, 754);
  Jeu copie(3);
  const auto plusTard = debut + std::chrono::hours(30);
  restaurer(copie.p, e, plusTard);
  EXPECT_EQ(copie.p.getTimePlay(plusTard), "12:34");
}

// The game follower hears of every change once, after it is whole.
TEST_F(EtatPartieTest, FollowerHearsEachMoveOnce) {
  Jeu j(11);
  int appels = 0;
  std::string etat;
  j.p.setSuivi([&] {
    ++appels;
    etat = invariantsDuJeu(j.p);
  });
  std::string ignore;
  int pas_ = 0;
  while (j.p.donnesJouees().empty()) {
    ASSERT_TRUE(pas(j.p, ignore));
    ++pas_;
    ASSERT_EQ(etat, "");
  }
  // Every step changed the game: 36 cards, 9 collections, a trump; a computer leader names
  // trump and plays its card in one step, two changes.
  EXPECT_GE(appels, 36 + 9 + 1);
  EXPECT_LE(appels, pas_ + 1);
  appels = 0;
  j.p.newGame();
  EXPECT_EQ(appels, 1);
}

// Damaged texts and impossible snapshots are refused and leave the game as it was.
TEST_F(EtatPartieTest, DamagedSnapshotsAreRefusedWhole) {
  Jeu j(21);
  std::string ignore;
  for (int k = 0; k < 30; ++k) ASSERT_TRUE(pas(j.p, ignore));
  const EtatPartie bon = instantane(j.p);
  const std::string texte = ecrire(bon);

  struct Cas {
    const char* nom;
    std::string texte;
  };
  std::vector<Cas> textes = {
      {"empty", ""},
      {"cut in half", texte.substr(0, texte.size() / 2)},
      {"last byte gone", texte.substr(0, texte.size() - 1)},
      {"another format", "PK\x03\x04 binary"},
      {"newer version", "15:morvanne-partie 7" + texte.substr(texte.find(' ', 19))},
      {"text after the end", texte + " 7"},
  };
  for (const Cas& c : textes) EXPECT_THROW(lire(c.texte), EtatIllisible) << c.nom;

  auto modifie = [&](auto changer) {
    EtatPartie e = bon;
    changer(e);
    return e;
  };
  const std::vector<std::pair<const char*, EtatPartie>> etats = {
      {"a card twice", modifie([](EtatPartie& e) { e.mains[0].push_back(e.mains[1].front()); })},
      {"a card missing", modifie([](EtatPartie& e) { e.mains[2].pop_back(); })},
      {"deck short", modifie([](EtatPartie& e) { e.paquet.pop_back(); })},
      {"seat 5", modifie([](EtatPartie& e) { e.joueur = 5; })},
      {"table off its count", modifie([](EtatPartie& e) { e.petitTour = static_cast<uint8_t>(e.table.size() + 2); })},
      {"bad generator", modifie([](EtatPartie& e) { e.alea = "x"; })},
  };
  Jeu autre(22);
  const EtatPartie avant = instantane(autre.p);
  for (const auto& [nom, e] : etats) {
    EXPECT_THROW(restaurer(autre.p, e), EtatIllisible) << nom;
    // Fields are written out only in the older text form.
    EXPECT_THROW(lire(ecrireInstantane(e)), EtatIllisible) << nom;
    EXPECT_EQ(instantane(autre.p), avant) << nom;
  }
}

// A game by other rules saves its rules and its mode, and goes on by them once put back into a
// game of Chibre.
TEST_F(EtatPartieTest, RulesAndModeAreSavedAndRestored) {
  reglages().ap = true;
  const Regles regles = Regles::personnalise(true, true, true, true, Multiplicateurs::undenufeQuadruple, 3000);
  PartieSansFenetre original(31, {}, regles);
  std::string ignore;
  // Into a deal without trump, past its first trick.
  while (original.jeu().atout < kObenabe || original.jeu().plie < 3) ASSERT_TRUE(original.jouerUnCoup());
  const EtatPartie e = instantane(original.jeu());
  const EtatPartie relu = lire(ecrire(e));
  EXPECT_EQ(relu, e);
  EXPECT_EQ(relu.regles, regles);
  PartieSansFenetre copie(32);
  restaurer(copie.jeu(), relu);
  EXPECT_EQ(copie.jeu().regles(), regles);
  EXPECT_EQ(copie.jeu().atout, original.jeu().atout);
  EXPECT_EQ(finir(copie.jeu()), finir(original.jeu()));
  // A mode the rules do not permit is refused, in the moves as in the older fields.
  EtatPartie faux = e;
  faux.coups->regles = Regles::chibre();
  EXPECT_THROW(lire(ecrire(faux)), EtatIllisible);
  faux = commeAncienne(e);
  faux.regles = Regles::chibre();
  EXPECT_THROW(lire(ecrireInstantane(faux)), EtatIllisible);
}

// Games saved before there were rules to choose read as Chibre; one saved with the old
// spades-double flag set reads as that choice.
TEST_F(EtatPartieTest, VersionOneReadsAsChibre) {
  Jeu j(23);
  std::string ignore;
  // Past the first trick, so no announcement (whose form changed) is held.
  while (j.p.plie < 3) ASSERT_TRUE(pas(j.p, ignore));
  const EtatPartie e = commeAncienne(instantane(j.p));
  ASSERT_TRUE(e.annonces.empty());
  ASSERT_FALSE(e.lignesAnciennes.empty());
  // Version 1: the same text without the fifteen numbers of the rules before the generator's state.
  auto versionUn = [](const EtatPartie& x) { return versionAncienne(x, 1, 15); };
  EXPECT_EQ(lire(versionUn(e)), e);
  EXPECT_EQ(lire(versionUn(e)).regles, Regles::chibre());
  // The old flag is still written where it was: set, the game reads as that choice.
  EtatPartie pique = e;
  pique.regles =
      Regles::personnalise(false, false, false, false, Multiplicateurs::piqueDouble, 1500, true, true, false, false);
  EXPECT_EQ(lire(versionUn(pique)).regles, pique.regles);
}

// Games saved before the announcements, match bonus and match-by-tricks switches keep the game
// they were: announcements, the bonus, the match by points, whatever their set of rules.
TEST_F(EtatPartieTest, VersionTwoKeepsTheMatchByPoints) {
  Jeu j(23);
  std::string ignore;
  while (j.p.plie < 3) ASSERT_TRUE(pas(j.p, ignore));
  EtatPartie e = commeAncienne(instantane(j.p));
  e.regles = Regles::personnalise(true, true, true, false, Multiplicateurs::standard, 2500, false, false, true);
  // Version 2: the same text without the last eight numbers of the rules.
  const Regles r = lire(versionAncienne(e, 2, 8)).regles;
  EXPECT_TRUE(r.avecAnnonces);
  EXPECT_TRUE(r.primeMatch);
  EXPECT_FALSE(r.matchAuxPlis);
  EXPECT_FALSE(r.finAuPoint);
  EXPECT_EQ(r.multiplicateurs, Multiplicateurs::standard);
  // Version 3 keeps each of them, and ends the game after the deal.
  const Regles r3 = lire(versionAncienne(e, 3, 5)).regles;
  EXPECT_FALSE(r3.avecAnnonces);
  EXPECT_FALSE(r3.primeMatch);
  EXPECT_TRUE(r3.matchAuxPlis);
  EXPECT_FALSE(r3.finAuPoint);
  // Version 4 wrote the log as sentences: they read back as they were.
  EXPECT_EQ(lire(versionAncienne(e, 4, 0)), e);
  // Version 4 keeps the end at the target, its order and the disputed readings.
  for (const bool oui : {true, false}) {
    e.regles.wysAvantStich = oui;
    e.regles.quatreBasses = !oui;
    e.regles.kreuzweis = oui;
    e.regles.plusDeCartes = !oui;
    EXPECT_EQ(lire(ecrireInstantane(e)).regles, e.regles);
  }
}

// Each finished deal keeps its hands as dealt and every card in play order, as the table saw them,
// deals played out and the one cut short at the target alike; the rules core plays them again
// to the same points (invariantsDesDonnes).
TEST_F(EtatPartieTest, EachFinishedDealKeepsItsHandsAndPlays) {
  struct Cas {
    const char* nom;
    Regles regles;
    uint32_t graine;
    partie::RaisonFin fin;  // these seeds' games end each way
  };
  using Fin = partie::RaisonFin;
  for (const Cas& c :
       {Cas{"Chibre", Regles::chibre(), 41, Fin::donne}, Cas{"Schieber, by a trick", Regles::schieber(), 42, Fin::pli},
        Cas{"Schieber, by the announcements on the table", Regles::schieber(), 51, Fin::annonces},
        Cas{"Schieber, by the Stöck mid-trick", Regles::schieber(), 55, Fin::stoeck}}) {
    PartieSansFenetre t(c.graine, {}, c.regles);
    partie& p = t.jeu();
    // What the table showed: each deal's hands before its first card, its plays one by one.
    std::vector<std::array<Masque, 4>> mains;
    std::vector<std::vector<CoupJoue>> coups;
    while (!p.EndGame) {
      if (p.tasOut.vide() && p.tasMilieu.vide()) {
        mains.resize(p.donnesJouees().size() + 1);
        coups.resize(p.donnesJouees().size() + 1);
        mains.back() = {p.j1.masque(), p.j2.masque(), p.j3.masque(), p.j4.masque()};
      }
      carte* carteJouee = carteDesSieges(p, t.sieges());
      ASSERT_NE(carteJouee, nullptr) << c.nom;
      coups.back().push_back({static_cast<uint8_t>(carteJouee->index()), p.joueur});
      ASSERT_TRUE(p.jouerCarte(*carteJouee)) << c.nom;
    }
    ASSERT_EQ(p.raisonFin(), c.fin) << c.nom;
    const std::vector<ResultatDonne>& donnes = p.donnesJouees();
    ASSERT_EQ(donnes.size(), mains.size()) << c.nom;
    ASSERT_EQ(donnes.back().interrompue, c.fin != Fin::donne) << c.nom;
    for (size_t k = 0; k < donnes.size(); ++k) {
      const DeroulementDonne& x = donnes[k].deroulement;
      EXPECT_EQ(x.mains, mains[k]) << c.nom << " deal " << k + 1;
      EXPECT_EQ(x.coups, coups[k]) << c.nom << " deal " << k + 1;
      // The lead goes round the table from seat 1, one seat a deal.
      EXPECT_EQ(x.premier, k % 4 + 1) << c.nom << " deal " << k + 1;
      EXPECT_EQ(x.coups.size() < kNbCartes, donnes[k].interrompue) << c.nom << " deal " << k + 1;
    }
    const std::string e = invariantsDesDonnes(p);
    EXPECT_TRUE(e.empty()) << c.nom << ": " << e;
    // The saved game carries them.
    EXPECT_EQ(lire(ecrire(instantane(p))).donnes, donnes) << c.nom;
  }
}

// A game saved before the hands and plays were kept reads with its finished deals, which have
// none; written again and read back it is the same game, and its next deals have them.
TEST_F(EtatPartieTest, VersionFourReadsFinishedDealsWithoutTheirPlays) {
  Jeu j(5);
  std::string ignore;
  while (j.p.donnesJouees().size() < 2) ASSERT_TRUE(pas(j.p, ignore));
  for (int k = 0; k < 9; ++k) ASSERT_TRUE(pas(j.p, ignore));
  const EtatPartie e = commeAncienne(instantane(j.p));
  const EtatPartie lu = lire(versionAncienne(e, 4, 0));
  EXPECT_EQ(lu, sansDeroulements(e));
  EXPECT_NE(lu, e);
  EXPECT_EQ(lire(ecrire(lu)), lu);
  Jeu suite(6);
  restaurer(suite.p, lu);
  while (suite.p.donnesJouees().size() < 3) ASSERT_TRUE(pas(suite.p, ignore));
  const std::vector<ResultatDonne>& donnes = suite.p.donnesJouees();
  EXPECT_FALSE(donnes[0].deroulement.connu());
  EXPECT_FALSE(donnes[1].deroulement.connu());
  EXPECT_EQ(donnes[2].deroulement.coups.size(), kNbCartes);
  EXPECT_TRUE(donnes[2].deroulement.coherent(donnes[2].atout));
  EXPECT_EQ(lire(ecrire(instantane(suite.p))).donnes, donnes);
}

// A finished deal whose hands or plays do not hold together is refused with the whole snapshot.
TEST_F(EtatPartieTest, DamagedHandsOrPlaysAreRefused) {
  Jeu j(8);
  std::string ignore;
  while (j.p.donnesJouees().empty()) ASSERT_TRUE(pas(j.p, ignore));
  const EtatPartie bon = instantane(j.p);
  ASSERT_EQ(bon.donnes[0].deroulement.coups.size(), kNbCartes);
  auto modifie = [&](auto changer) {
    EtatPartie e = bon;
    changer(e.donnes[0].deroulement);
    return e;
  };
  // The first card the second seat to play holds, and the seat itself.
  const CoupJoue second = bon.donnes[0].deroulement.coups[1];
  const std::vector<std::pair<const char*, EtatPartie>> etats = {
      {"a card in two hands", modifie([&](DeroulementDonne& x) { x.mains[0] |= bitDe(second.carte); })},
      {"a card missing from the hands",
       modifie([&](DeroulementDonne& x) { x.mains[second.siege - 1u] &= ~bitDe(second.carte); })},
      {"a card played twice", modifie([&](DeroulementDonne& x) { x.coups[5] = x.coups[1]; })},
      {"a seat out of turn", modifie([&](DeroulementDonne& x) { std::swap(x.coups[0], x.coups[1]); })},
      {"a card from another hand", modifie([&](DeroulementDonne& x) { x.coups[0].carte = second.carte; })},
      {"another leader", modifie([&](DeroulementDonne& x) { x.premier = second.siege; })},
      {"a play after the last", modifie([&](DeroulementDonne& x) { x.coups.push_back(x.coups.front()); })},
  };
  Jeu autre(22);
  const EtatPartie avant = instantane(autre.p);
  for (const auto& [nom, e] : etats) {
    EXPECT_THROW(restaurer(autre.p, e), EtatIllisible) << nom;
    // Fields are written out only in the older text form.
    EXPECT_THROW(lire(ecrireInstantane(e)), EtatIllisible) << nom;
    EXPECT_EQ(instantane(autre.p), avant) << nom;
  }
  EXPECT_NO_THROW(restaurer(autre.p, lire(ecrire(bon))));
}

namespace {

// One move as a table sends it: the due seat's decision, or a collection, or now and then a
// take-back; the collection is automatic in every other deal. False once the game is over.
bool coupAvecReprises(partie& p, std::mt19937& alea) {
  if (p.etape() == partie::Etape::finPartie) return false;
  p.setRamassageAutomatique(p.donnesJouees().size() % 2 == 1);
  if (p.etape() != partie::Etape::ramassage && alea() % 7 == 0)
    return p.commande({Commande::Genre::reprendre}).acceptee();
  if (p.etape() == partie::Etape::ramassage) return p.commande({Commande::Genre::ramasser}).acceptee();
  return p.commande(siegesClassiques().reflechir(p)({}).commande).acceptee();
}

}  // namespace

// The text is the game's rules, its decks and its moves; read back, the moves played again give
// the very game the original is, take-backs and both ways of collecting included, and it goes on
// the same way.
TEST_F(EtatPartieTest, TheSavedGameIsItsMovesPlayedAgain) {
  const auto t0 = partie::Horloge::now();
  for (const Regles& regles : {Regles::chibre(), Regles::schieber()}) {
    for (uint32_t graine = 61; graine <= 64; ++graine) {
      Jeu original(graine);
      original.p.setReglesProchainePartie(regles);
      original.p.newGame();
      std::mt19937 alea(graine);
      for (int k = 0; original.p.etape() != partie::Etape::finPartie; ++k) {
        if (k % 37 == static_cast<int>(graine % 37)) {
          const EtatPartie e = instantane(original.p, t0);
          const std::string texte = ecrire(e);
          ASSERT_EQ(texte.rfind("15:morvanne-partie 6 ", 0), 0u);
          ASSERT_TRUE(e.coups);
          EXPECT_TRUE(e.coups->origine.empty());
          EXPECT_EQ(e.coups->paquets.size(), e.donnes.size() + (e.finPartie ? 0 : 1));
          const EtatPartie relu = lire(texte);
          ASSERT_EQ(relu, e) << "seed " << graine << " move " << k;
          Jeu copie(graine + 500);
          restaurer(copie.p, relu, t0);
          ASSERT_EQ(instantane(copie.p, t0), e) << "seed " << graine << " move " << k;
          ASSERT_EQ(invariantsDuJeu(copie.p), invariantsDuJeu(original.p));
          Jeu temoin(graine + 900);
          restaurer(temoin.p, e, t0);
          ASSERT_EQ(finir(copie.p), finir(temoin.p)) << "seed " << graine << " move " << k;
        }
        ASSERT_TRUE(coupAvecReprises(original.p, alea)) << "seed " << graine << " move " << k;
      }
      // The game over, written and read back, is still the same game.
      EXPECT_EQ(lire(ecrire(instantane(original.p, t0))), instantane(original.p, t0));
    }
  }
}

// A game put back from an older version's fields keeps that snapshot as the start of its moves,
// in its saved text too; a new game starts its moves afresh.
TEST_F(EtatPartieTest, AnOlderSnapshotIsTheStartOfTheMoves) {
  Jeu j(71);
  std::string ignore;
  while (j.p.donnesJouees().size() < 2) ASSERT_TRUE(pas(j.p, ignore));
  for (int k = 0; k < 7; ++k) ASSERT_TRUE(pas(j.p, ignore));
  const EtatPartie ancien = commeAncienne(instantane(j.p));
  const std::string texteAncien = ecrireInstantane(ancien);
  ASSERT_EQ(texteAncien.rfind("15:morvanne-partie 5 ", 0), 0u);

  Jeu suite(72);
  restaurer(suite.p, lire(texteAncien));
  EXPECT_FALSE(suite.p.coups().origine.empty());
  while (suite.p.donnesJouees().size() < 4) ASSERT_TRUE(pas(suite.p, ignore));
  const EtatPartie e = instantane(suite.p);
  ASSERT_TRUE(e.coups);
  EXPECT_FALSE(e.coups->origine.empty());
  EXPECT_EQ(e.coups->paquets.size(), 2u);  // deals 4 and 5, dealt since the start
  Jeu copie(73);
  restaurer(copie.p, lire(ecrire(e)));
  EXPECT_EQ(instantane(copie.p), e);
  EXPECT_EQ(finir(copie.p), finir(suite.p));

  copie.p.newGame();
  EXPECT_TRUE(copie.p.coups().origine.empty());
  EXPECT_EQ(copie.p.coups().paquets.size(), 1u);
  EXPECT_TRUE(copie.p.coups().commandes.empty());
}

// Moves that do not make a game are refused with the whole text, and the game restored into is
// left as it was.
TEST_F(EtatPartieTest, MovesThatDoNotPlayAgainAreRefused) {
  Jeu j(81);
  std::string ignore;
  while (j.p.donnesJouees().empty()) ASSERT_TRUE(pas(j.p, ignore));
  for (int k = 0; k < 6; ++k) ASSERT_TRUE(pas(j.p, ignore));
  const EtatPartie bon = instantane(j.p);
  ASSERT_TRUE(bon.coups);
  const CoupsPartie& c = *bon.coups;
  // The first card played and the seat that played it.
  const auto premiere = std::find_if(c.commandes.begin(), c.commandes.end(),
                                     [](const Commande& x) { return x.genre == Commande::Genre::jouer; });
  ASSERT_NE(premiere, c.commandes.end());
  const auto indice = static_cast<size_t>(premiere - c.commandes.begin());
  auto modifie = [&](auto changer) {
    EtatPartie e = bon;
    changer(*e.coups);
    return e;
  };
  const std::vector<std::pair<const char*, EtatPartie>> cas = {
      {"a card twice in a deck", modifie([](CoupsPartie& x) { x.paquets[0][1] = x.paquets[0][0]; })},
      {"a deck left over", modifie([](CoupsPartie& x) { x.paquets.push_back(x.paquets.front()); })},
      {"a deck missing", modifie([](CoupsPartie& x) { x.paquets.pop_back(); })},
      {"two decks swapped", modifie([](CoupsPartie& x) { std::swap(x.paquets[0], x.paquets[1]); })},
      {"a card from another hand",
       modifie([&](CoupsPartie& x) { x.commandes[indice].carte = x.commandes[indice + 1].carte; })},
      {"a seat out of turn",
       modifie([&](CoupsPartie& x) { x.commandes[indice].siege = x.commandes[indice + 1].siege; })},
      {"a move missing", modifie([&](CoupsPartie& x) { x.commandes.erase(x.commandes.begin() + 1); })},
      {"a new game among the moves",
       modifie([](CoupsPartie& x) { x.commandes.push_back({Commande::Genre::nouvellePartie}); })},
      {"another first leader", modifie([](CoupsPartie& x) { x.premier = x.premier % 4 + 1; })},
      {"a damaged start", modifie([](CoupsPartie& x) { x.origine = "15:morvanne-partie 5 1 2 3"; })},
  };
  Jeu autre(82);
  const EtatPartie avant = instantane(autre.p);
  for (const auto& [nom, e] : cas) {
    EXPECT_THROW(lire(ecrire(e)), EtatIllisible) << nom;
    EXPECT_THROW(restaurer(autre.p, e), EtatIllisible) << nom;
    EXPECT_EQ(instantane(autre.p), avant) << nom;
  }
  EXPECT_NO_THROW(restaurer(autre.p, lire(ecrire(bon))));
  EXPECT_EQ(instantane(autre.p), bon);
}
