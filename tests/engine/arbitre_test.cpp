// The game as referee: every command is checked for its step and its seat, a card for the rules,
// and answered with the events it caused or the reason it was refused.
#include <gtest/gtest.h>

#include <algorithm>

#include "outils.h"

namespace {

using G = Commande::Genre;
using R = Reponse::Refus;

bool contient(const Reponse& r, Evenement::Genre g) {
  return std::any_of(r.evenements.begin(), r.evenements.end(), [g](const Evenement& e) { return e.genre == g; });
}

// Seat 2 leads a deal under Chibre; hands chosen so each rule has a card to refuse.
struct Arbitre : testing::Test {
  Enregistreur f;
  partie p{&f, 3};
  void SetUp() override {
    distribuerMains(p, {{"P6", "O9", "A7"}, {"P14", "T7", "A8"}, {"P10", "T8", "A9"}, {"P9", "T6", "O7"}});
    p.joueur = 2;
    p.joueurDebut = 2;
    p.joueurDebutTour = 2;
  }
};

TEST_F(Arbitre, RefusesTheWrongSeatAndTheWrongStep) {
  struct Cas {
    const char* nom;
    Commande c;
    R attendu;
  };
  const Cas cas[] = {
      {"a card before trump", {G::jouer, 2, 0, static_cast<int8_t>(indexCarte(1, 14))}, R::pasMaintenant},
      {"trump named by another seat", {G::nommer, 1, 4}, R::pasSonTour},
      {"Chibre from another seat", {G::chibre, 3}, R::pasSonTour},
      {"a mode Chibre does not play", {G::nommer, 2, kObenabe}, R::modeInterdit},
      {"nothing to collect", {G::ramasser, 1}, R::pasMaintenant},
  };
  for (const Cas& c : cas) {
    const Reponse r = p.commande(c.c);
    EXPECT_EQ(r.refus, c.attendu) << c.nom;
    EXPECT_TRUE(r.evenements.empty()) << c.nom;
    EXPECT_EQ(p.atout, 0) << c.nom;
  }
}

TEST_F(Arbitre, AnswersWithTheEventsOfEachMove) {
  Reponse r = p.commande({G::nommer, 2, 4});
  ASSERT_TRUE(r.acceptee());
  EXPECT_EQ(p.atout, 4);
  EXPECT_EQ(p.TeamAtout, 2);
  ASSERT_FALSE(r.evenements.empty());
  EXPECT_EQ(r.evenements.front().genre, Evenement::Genre::modeNomme);
  EXPECT_EQ(r.evenements.front().siege, 2);
  EXPECT_EQ(r.evenements.back().genre, Evenement::Genre::attente);
  EXPECT_EQ(r.evenements.back().siege, 2);

  // The wrong seat, a card not in the hand, then the card the rules take.
  EXPECT_EQ(p.commande({G::jouer, 3, 0, static_cast<int8_t>(indexCarte(1, 10))}).refus, R::pasSonTour);
  EXPECT_EQ(p.commande({G::jouer, 2, 0, static_cast<int8_t>(indexCarte(1, 10))}).refus, R::pasEnMain);
  r = p.commande({G::jouer, 2, 0, static_cast<int8_t>(indexCarte(1, 14))});
  ASSERT_TRUE(r.acceptee());
  ASSERT_GE(r.evenements.size(), 2u);
  EXPECT_EQ(r.evenements[0].genre, Evenement::Genre::carteJouee);
  EXPECT_EQ(r.evenements[0].carte, indexCarte(1, 14));
  EXPECT_EQ(r.evenements.back().siege, 3);

  // Seat 3 holds a spade: it must follow, and says why it may not play the club.
  const size_t journal = p.journal.size();
  r = p.commande({G::jouer, 3, 0, static_cast<int8_t>(indexCarte(3, 8))});
  EXPECT_EQ(r.refus, R::regles);
  EXPECT_EQ(r.regle, Refus::servir);
  ASSERT_EQ(p.journal.size(), journal + 1);
  EXPECT_EQ(p.journal.back().genre, Evenement::Genre::refus);
  ASSERT_TRUE(p.commande({G::jouer, 3, 0, static_cast<int8_t>(indexCarte(1, 10))}).acceptee());
  ASSERT_TRUE(p.commande({G::jouer, 4, 0, static_cast<int8_t>(indexCarte(1, 9))}).acceptee());

  // Seat 1 follows spades, and the trick waits to be collected.
  p.setRamassageAutomatique(false);
  r = p.commande({G::jouer, 1, 0, static_cast<int8_t>(indexCarte(1, 6))});
  ASSERT_TRUE(r.acceptee());
  EXPECT_EQ(r.evenements.back().raison, static_cast<uint8_t>(partie::Etape::ramassage));
  EXPECT_EQ(p.commande({G::jouer, 2, 0, static_cast<int8_t>(indexCarte(3, 7))}).refus, R::pasMaintenant);
  r = p.commande({G::ramasser, 1});
  ASSERT_TRUE(r.acceptee());
  EXPECT_TRUE(contient(r, Evenement::Genre::pliRamasse));
  EXPECT_EQ(p.joueur, 2);  // the spade ace took it
}

TEST_F(Arbitre, ChibreHandsTheChoiceToThePartner) {
  // A person in the partner's seat: the game waits for that seat's trump, and only that seat's.
  Reponse r = p.commande({G::chibre, 2});
  ASSERT_TRUE(r.acceptee());
  EXPECT_TRUE(contient(r, Evenement::Genre::chibre));
  EXPECT_EQ(r.evenements.back().raison, static_cast<uint8_t>(partie::Etape::atoutApresChibre));
  EXPECT_EQ(r.evenements.back().siege, 4);
  EXPECT_EQ(p.commande({G::nommer, 2, 1}).refus, R::pasSonTour);
  EXPECT_EQ(p.commande({G::chibre, 2}).refus, R::pasMaintenant);
  r = p.commande({G::nommer, 4, 1});
  ASSERT_TRUE(r.acceptee());
  EXPECT_EQ(p.atout, 1);
  EXPECT_EQ(p.TeamAtout, 2);
  EXPECT_TRUE(p.chibreDonne());
  EXPECT_EQ(r.evenements.back().siege, 2);  // the leader plays first

  // Whoever sits there, the game waits for the partner's trump; a computer partner's comes from
  // the table as a command of its seat, like a person's.
  p.newGame();
  const uint8_t partenaire = partenaireDe(p.joueur);
  r = p.commande({G::chibre, p.joueur});
  ASSERT_TRUE(r.acceptee());
  EXPECT_EQ(p.etape(), partie::Etape::atoutApresChibre);
  EXPECT_EQ(p.siegeAttendu(), partenaire);
  EXPECT_EQ(r.evenements.back().siege, partenaire);
  const std::function<Coup(std::stop_token)> travail = siegesClassiques().reflechir(p);
  ASSERT_TRUE(travail);
  const Coup coup = travail({});
  EXPECT_EQ(coup.commande.genre, G::nommer);
  EXPECT_EQ(coup.commande.siege, partenaire);
  r = p.commande(coup.commande);
  ASSERT_TRUE(r.acceptee());
  EXPECT_NE(p.atout, 0);
  EXPECT_TRUE(contient(r, Evenement::Genre::modeNomme));
  EXPECT_EQ(r.evenements.back().raison, static_cast<uint8_t>(partie::Etape::carte));
}

// An answer keeps its first events in place and the rest on the heap; either way they stay in
// order through copies and moves.
TEST(ListeEvenements, KeepsEveryEventInOrderPastItsPlace) {
  for (const size_t n : {size_t{0}, size_t{1}, ListeEvenements::kEnPlace, ListeEvenements::kEnPlace + 1,
                         3 * ListeEvenements::kEnPlace}) {
    ListeEvenements l;
    for (size_t i = 0; i < n; ++i) {
      Evenement e{Evenement::Genre::carteJouee};
      e.carte = static_cast<int8_t>(i);
      l.push_back(e);
    }
    const auto verifier = [n](const ListeEvenements& x, const char* quoi) {
      ASSERT_EQ(x.size(), n) << quoi;
      size_t i = 0;
      for (const Evenement& e : x) EXPECT_EQ(e.carte, static_cast<int8_t>(i++)) << quoi << " " << n;
      if (n > 0) {
        EXPECT_EQ(x.back().carte, static_cast<int8_t>(n - 1)) << quoi;
      }
    };
    verifier(l, "filled");
    ListeEvenements copie = l;
    verifier(copie, "copied");
    EXPECT_EQ(copie, l);
    ListeEvenements deplacee = std::move(copie);
    verifier(deplacee, "moved");
    ListeEvenements affectee;
    affectee.push_back(Evenement{Evenement::Genre::attente});
    affectee = deplacee;
    verifier(affectee, "assigned");
    affectee.clear();
    EXPECT_TRUE(affectee.empty());
  }
}

}  // namespace
