// Turn sequencing: tricks, deals, the trump choice, the take-back and the clock.
#include <gtest/gtest.h>

#include <algorithm>

#include "ai/classique.h"
#include "ai/sans_fenetre.h"
#include "engine/partie.h"
#include "outils.h"

namespace {

int position(const std::vector<std::string>& v, const std::string& s) {
  const auto it = std::find(v.begin(), v.end(), s);
  return it == v.end() ? -1 : static_cast<int>(it - v.begin());
}

int positionDebut(const std::vector<std::string>& v, const std::string& prefixe) {
  for (size_t i = 0; i < v.size(); ++i)
    if (v[i].rfind(prefixe, 0) == 0) return static_cast<int>(i);
  return -1;
}

}  // namespace

TEST(Tour, TrickWonBySeatTwoAfterSeatFour) {
  TableEnregistree table(1);
  auto& [f, p] = table;
  distribuerMains(p, {{"P6", "A6"}, {"P14", "A7"}, {"P7", "A8"}, {"P8", "A9"}});
  p.atout = 4;
  p.plie = 3;
  pli(p, 4, 1, {});
  for (const char* k : {"P6", "P14", "P7", "P8"}) ASSERT_TRUE(p.jouerCarte(carteDe(p, k))) << k;
  EXPECT_EQ(p.joueur, 2);
  EXPECT_EQ(p.joueurDebut, 2);
  EXPECT_EQ(p.petitTour, 1);
  EXPECT_EQ(p.plie, 4);
  EXPECT_EQ(p.tasOut.Count(), 4);
  for (const carte* c : p.tasOut) {
    EXPECT_EQ(p.gagneePar(*c), 2);
    EXPECT_NE(p.joueePar(*c), 0);
  }
  EXPECT_TRUE(p.tasMilieu.vide());
  EXPECT_EQ(f.evenements.back(), "pliRamasse 2");
  EXPECT_EQ(p.joueurQuiTient(), 0);
}

TEST(Tour, FirstTrickCreditsAnnouncementsBeforeTheCollection) {
  TableEnregistree table(1);
  auto& [f, p] = table;
  distribuerMains(p, {{"P6", "P7", "P8", "A6"}, {"A14", "T6"}, {"A7", "T7"}, {"A8", "T8"}});
  p.atout = 4;
  pli(p, 4, 1, {});
  p.plie = 1;
  f.evenements.clear();
  for (const char* k : {"P6", "A14", "A7", "A8"}) ASSERT_TRUE(p.jouerCarte(carteDe(p, k))) << k;
  const auto& e = f.evenements;
  const int annonce = position(e, "msg Vous annonceVerbe2nd trois cartes");
  const int quatrieme = position(e, "carteJouee 4");
  const int credit = position(e, "msg Votre annonce de trois cartes compte");
  const int show = position(e, "annoncesMontrees 1");
  const int ramasser = positionDebut(e, "pliRamasse");
  ASSERT_GE(annonce, 0);
  EXPECT_LT(annonce, quatrieme);
  EXPECT_LT(quatrieme, credit);
  EXPECT_LT(credit, show);
  EXPECT_LT(show, ramasser);
  EXPECT_TRUE(p.annonces.empty());
  EXPECT_EQ(p.pointsTeam1(), 20);

  // A first trick with nothing announced still shows (nobody) and empties the list.
  Enregistreur g;
  partie q(&g, 1);
  distribuerMains(q, {{"P6"}, {"A14"}, {"A7"}, {"A8"}});
  pli(q, 4, 1, {});
  q.plie = 1;
  for (const char* k : {"P6", "A14", "A7", "A8"}) ASSERT_TRUE(q.jouerCarte(carteDe(q, k)));
  EXPECT_GE(position(g.evenements, "annoncesMontrees 0"), 0);
  EXPECT_TRUE(q.annonces.empty());
}

TEST(Tour, NewGameDuringTheCollectionWait) {
  TableEnregistree table(1);
  auto& [f, p] = table;
  p.setRamassageAutomatique(false);
  distribuerMains(p, {{"P6", "A6"}, {"P14", "A7"}, {"P7", "A8"}, {"P8", "A9"}});
  pli(p, 4, 1, {});
  p.plie = 2;
  p.setPoints(300, 200);
  for (const char* k : {"P6", "P14", "P7", "P8"}) p.jouerCarte(carteDe(p, k));
  ASSERT_EQ(p.etape(), partie::Etape::ramassage);
  p.newGame();
  // The old trick is gone; a late collection does nothing.
  p.ramasser();
  EXPECT_TRUE(p.tasOut.vide());
  EXPECT_TRUE(p.tasMilieu.vide());
  for (uint8_t s = 1; s <= 4; ++s) EXPECT_EQ(p.mainDe(s)->Count(), 9);
  EXPECT_EQ(p.joueur, 1);
  EXPECT_EQ(p.petitTour, 1);
  EXPECT_EQ(p.plie, 1);
  EXPECT_EQ(p.TotalPointsEnCours(1), 0);
  EXPECT_EQ(p.TotalPointsEnCours(2), 0);
}

TEST(Tour, ACompleteTrickWaitsForItsCollection) {
  TableEnregistree table(1);
  auto& [f, p] = table;
  p.setRamassageAutomatique(false);
  distribuerMains(p, {{"P6", "A6"}, {"P14", "A7"}, {"P7", "A8"}, {"P8", "A9"}});
  pli(p, 4, 1, {});
  p.plie = 3;
  for (const char* k : {"P6", "P14", "P7", "P8"}) ASSERT_TRUE(p.jouerCarte(carteDe(p, k)));
  ASSERT_EQ(p.etape(), partie::Etape::ramassage);
  // Meanwhile nobody is asked for a card, no card is accepted and nothing is taken back.
  EXPECT_EQ(p.siegeAttendu(), 0);
  EXPECT_EQ(coupClassique(p), nullptr);
  EXPECT_FALSE(p.jouerCarte(carteDe(p, "A6")));
  p.PreviousPlay();
  EXPECT_EQ(p.tasMilieu.Count(), 4);
  EXPECT_EQ(position(f.evenements, "pliRamasse 2"), -1);

  p.ramasser();
  EXPECT_EQ(p.etape(), partie::Etape::carte);
  EXPECT_EQ(p.joueur, 2);
  EXPECT_EQ(p.tasOut.Count(), 4);
  EXPECT_TRUE(p.tasMilieu.vide());
  EXPECT_EQ(f.evenements.back(), "pliRamasse 2");
  // A second collection finds nothing to collect.
  p.ramasser();
  EXPECT_EQ(p.tasOut.Count(), 4);
}

TEST(Tour, TheDealMovesOnBySeat) {
  PartieSansFenetre t(21);
  partie& p = t.jeu();
  ASSERT_EQ(p.joueurDebutTour, 1);
  t.jouerDonne();
  ASSERT_FALSE(p.EndGame);
  EXPECT_EQ(p.joueurDebutTour, 2);
  EXPECT_EQ(p.donneur(), 1);
  EXPECT_EQ(p.joueur, 2);
  EXPECT_EQ(p.joueurDebut, 2);
  EXPECT_EQ(p.atout, 0);
  for (uint8_t s = 1; s <= 4; ++s) EXPECT_EQ(p.mainDe(s)->Count(), 9);
  t.jouerDonne();
  t.jouerDonne();
  t.jouerDonne();
  if (!p.EndGame) {
    EXPECT_EQ(p.joueurDebutTour, 1);
  }
}

TEST(Tour, ChibreFromSeatTwoToSeatFour) {
  reglages().ap = false;
  struct {
    const char* j4[3];
    bool chibre;
    uint8_t atout;
  } cas[] = {{{"A11", "A14", "A6"}, true, 2}, {{"A11", "A10", "A6"}, false, 1}};
  for (const auto& c : cas) {
    TableEnregistree table(1);
    auto& [f, p] = table;
    distribuerMains(p, {{"T6"}, {"P11", "P10", "P6"}, {"T7"}, {c.j4[0], c.j4[1], c.j4[2]}});
    p.joueur = 2;
    p.joueurDebutTour = 2;
    p.joueurDebut = 2;
    p.atout = 0;
    p.tour = 1;
    f.messages.clear();
    carte* choisie = coupClassique(p);
    ASSERT_NE(choisie, nullptr);
    EXPECT_EQ(p.atout, c.atout);
    EXPECT_EQ(p.TeamAtout, 2);
    EXPECT_EQ(f.atoutsSelectionnes, 1);
    // The log names the seat that says "Chibre !" and the one that names trump, and the mode.
    const std::string mode = nomDuMode(c.atout);
    const std::vector<std::string> attendus =
        c.chibre ? std::vector<std::string>{"Marcus chibreVerbe3rd Chibre !", "Solena atoutVerbe3rd " + mode}
                 : std::vector<std::string>{"Marcus atoutVerbe3rd " + mode};
    EXPECT_EQ(f.messages, attendus);
  }
}

TEST(Tour, ChibreFromSeatThreeToTheUser) {
  reglages().ap = false;
  TableEnregistree table(1);
  auto& [f, p] = table;
  distribuerMains(p, {{"A11", "A14", "A6"}, {"T6"}, {"P11", "P10", "P6"}, {"T7"}});
  p.joueur = 3;
  p.joueurDebutTour = 3;
  p.atout = 0;
  p.tour = 1;
  // The game waits for the user's trump: no card comes meanwhile.
  EXPECT_EQ(carteDesSieges(p, siegesSaufLUtilisateur()), nullptr);
  EXPECT_EQ(p.etape(), partie::Etape::atoutApresChibre);
  EXPECT_EQ(p.siegeAttendu(), 1);
  EXPECT_EQ(carteDesSieges(p, siegesSaufLUtilisateur()), nullptr);
  EXPECT_EQ(f.atoutsSelectionnes, 0);
  // The user picks Trefle in the dialog.
  p.choisirAtout(3);
  EXPECT_EQ(p.atout, 3);
  EXPECT_EQ(p.TeamAtout, 1);
  EXPECT_EQ(p.etape(), partie::Etape::carte);
  const auto& e = f.evenements;
  // The user's trump, in the second person, once it is named.
  ASSERT_GE(position(e, "msg Gus chibreVerbe3rd Chibre !"), 0);
  EXPECT_LT(position(e, "msg Gus chibreVerbe3rd Chibre !"), position(e, "msg Vous atoutVerbe2nd Trèfle"));
  EXPECT_EQ(f.atoutsSelectionnes, 1);
  // Then seat 3 leads.
  carte* c = coupClassique(p);
  ASSERT_NE(c, nullptr);
  EXPECT_TRUE(p.j3.contient(*c));
}

TEST(Tour, TheUsersChibreLetsSeatThreeNameTrumpForTheTeam) {
  reglages().ap = false;
  TableEnregistree table(1);
  auto& [f, p] = table;
  p.joueur = 1;
  p.joueurDebutTour = 1;
  p.joueurDebut = 1;
  ASSERT_EQ(p.etape(), partie::Etape::atout);
  const int attendu = couleurAtoutClassique(p.j3.masque());
  f.messages.clear();
  p.passerAuPartenaire();
  // The game waits for seat 3, whose player the table asks.
  EXPECT_EQ(p.etape(), partie::Etape::atoutApresChibre);
  EXPECT_EQ(p.siegeAttendu(), 3);
  EXPECT_EQ(carteDesSieges(p, siegesSaufLUtilisateur()), nullptr);
  EXPECT_EQ(p.atout, attendu);
  EXPECT_EQ(p.TeamAtout, 1);
  EXPECT_TRUE(p.chibreDonne());
  EXPECT_EQ(f.messages,
            (std::vector<std::string>{"Vous chibreVerbe2nd Chibre !", "Gus atoutVerbe3rd " + nomDuMode(attendu)}));
  EXPECT_EQ(f.atoutsSelectionnes, 1);
  // The user still leads the first card.
  EXPECT_EQ(p.joueur, 1);
  EXPECT_EQ(p.etape(), partie::Etape::carte);
  // A second press changes nothing once trump is named.
  p.passerAuPartenaire();
  EXPECT_EQ(f.atoutsSelectionnes, 1);
  // The deal's record names seat 3 and the "Chibre !".
  for (int i = 0; i < 40 && p.donnesJouees().empty(); ++i) {
    carte* c = coupClassique(p);
    ASSERT_NE(c, nullptr);
    ASSERT_TRUE(p.jouerCarte(*c));
  }
  ASSERT_EQ(p.donnesJouees().size(), 1u);
  EXPECT_EQ(p.donnesJouees()[0].choisiPar, 3);
  EXPECT_TRUE(p.donnesJouees()[0].chibre);
}

TEST(Tour, Clock) {
  partie p(nullptr, 1);
  const auto t0 = partie::Horloge::now();
  p.setHeureDebut(t0);
  using std::chrono::seconds;
  EXPECT_EQ(p.getTimePlay(t0 + seconds(59)), "00:59");
  EXPECT_EQ(p.getTimePlay(t0 + seconds(60)), "01:00");
  EXPECT_EQ(p.getTimePlay(t0 + seconds(7 * 60 + 5)), "07:05");
  EXPECT_EQ(p.getTimePlay(t0 + seconds(75 * 60)), "75:00");
  EXPECT_EQ(p.getTimePlay(t0 + seconds(100 * 60)), "100:00");
}

TEST(Tour, NobodyIsAskedWhenTheGameIsOver) {
  partie p(nullptr, 1);
  p.EndGame = true;
  EXPECT_EQ(p.siegeAttendu(), 0);
  EXPECT_EQ(coupClassique(p), nullptr);
}

TEST(Tour, NewGameDuringTheWaitForTheUsersTrumpDropsTheMove) {
  reglages().ap = false;
  TableEnregistree table(1);
  auto& [f, p] = table;
  distribuerMains(p, {{"A11", "A14", "A6"}, {"T6"}, {"P11", "P10", "P6"}, {"T7"}});
  p.joueur = 3;
  p.joueurDebutTour = 3;
  p.atout = 0;
  p.tour = 1;
  EXPECT_EQ(carteDesSieges(p, siegesSaufLUtilisateur()), nullptr);
  ASSERT_EQ(p.etape(), partie::Etape::atoutApresChibre);
  p.newGame();
  EXPECT_EQ(p.etape(), partie::Etape::atout);
  EXPECT_EQ(p.joueur, 1);
  EXPECT_EQ(p.atout, 0);
  EXPECT_EQ(f.atoutsSelectionnes, 0);
}

TEST(Tour, TheUsersOwnTrumpIsLoggedInTheSecondPerson) {
  struct Cas {
    int mode;
    const char* message;
  };
  const Cas cas[] = {{3, "Vous atoutVerbe2nd Trèfle"},
                     {kObenabe, "Vous atoutVerbe2nd Obenabe"},
                     {kUndenufe, "Vous atoutVerbe2nd Undenufe"}};
  for (const Cas& c : cas) {
    reglages().ap = false;
    Enregistreur f;
    partie p(&f, 1, Regles::schieber());
    ASSERT_EQ(p.etape(), partie::Etape::atout);
    p.choisirAtout(c.mode);
    EXPECT_EQ(f.messages, std::vector<std::string>{c.message}) << c.mode;
  }
}

// The game has begun once trump is named or a card played, and stops counting as begun once over.
TEST(Tour, AGameIsUnderWayFromItsFirstChoice) {
  reglages().ap = false;
  TableEnregistree table(1);
  auto& [f, p] = table;
  EXPECT_FALSE(p.entamee());
  p.choisirAtout(2);
  EXPECT_TRUE(p.entamee());
  p.newGame();
  EXPECT_FALSE(p.entamee());
  // The partner names it after the user's "Chibre !".
  p.passerAuPartenaire();
  EXPECT_TRUE(p.entamee());
  // A deal played: the next one, dealt and untouched, is still the same game.
  p.newGame();
  for (int i = 0; i < 200 && p.donnesJouees().empty(); ++i) {
    if (p.etape() == partie::Etape::atout && p.joueur == 1) p.choisirAtout(1);
    carte* c = coupClassique(p);
    ASSERT_NE(c, nullptr);
    ASSERT_TRUE(p.jouerCarte(*c));
  }
  ASSERT_EQ(p.donnesJouees().size(), 1u);
  ASSERT_EQ(p.tasOut.Count(), 0);
  ASSERT_EQ(p.atout, 0);
  EXPECT_TRUE(p.entamee());
  p.EndGame = true;
  EXPECT_FALSE(p.entamee());
}

// Whoever follows the game hears of the deal's end once it is scored and its parts are kept,
// before the game's end; the game keeps the parts until a new game.
TEST(Tour, TheListenerHearsOfEachDealsEnd) {
  // What the game holds when each of the deal's and the game's end is told.
  struct Ecoute : EcouteurPartie {
    const partie* p = nullptr;
    std::vector<Evenement::Genre> fins;
    bool partiesGardees = false;
    void evenement(const Evenement& e) override {
      if (e.genre != Evenement::Genre::donneScoree && e.genre != Evenement::Genre::finPartie) return;
      fins.push_back(e.genre);
      if (e.genre == Evenement::Genre::donneScoree)
        partiesGardees = p->derniereDonne() && p->derniereDonne()->resultat == p->donnesJouees().back();
    }
  } ecoute;
  partie p(&ecoute, 1);
  ecoute.p = &p;
  distribuerMains(p, {{"P14"}, {"P6"}, {"P7"}, {"P8"}});
  p.plie = 9;
  p.setPoints(990, 0);
  pli(p, 4, 1, {});
  EXPECT_FALSE(p.derniereDonne().has_value());
  for (const char* k : {"P14", "P6", "P7", "P8"}) ASSERT_TRUE(p.jouerCarte(carteDe(p, k)));
  EXPECT_EQ(ecoute.fins, (std::vector{Evenement::Genre::donneScoree, Evenement::Genre::finPartie}));
  EXPECT_TRUE(ecoute.partiesGardees);
  ASSERT_TRUE(p.derniereDonne().has_value());
  EXPECT_EQ(p.derniereDonne()->resultat, p.donnesJouees().back());
  EXPECT_EQ(p.derniereDonne()->totaux, (std::array<int16_t, 2>{p.pointsTeam1(), p.pointsTeam2()}));
  p.newGame();
  EXPECT_FALSE(p.derniereDonne().has_value());
}
