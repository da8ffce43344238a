#include <gtest/gtest.h>

#include <array>
#include <stdexcept>

#include "engine/partie.h"
#include "outils.h"

TEST(Jeu, RemplirTasFillsOnceInSuitThenRankOrder) {
  jeu tas;
  tas.RemplirTas();
  ASSERT_EQ(tas.Count(), 36);
  EXPECT_EQ(tas.Item(1).GetKey(), "P6");
  EXPECT_EQ(tas.Item(9).GetKey(), "P14");
  EXPECT_EQ(tas.Item(10).GetKey(), "A6");
  EXPECT_EQ(tas.Item(36).GetKey(), "O14");

  std::mt19937 g(7);
  tas.brasser(g);
  const auto ordre = cles(tas);
  tas.plusForteAnnonce = 100;
  tas.RemplirTas();
  EXPECT_EQ(cles(tas), ordre);
  EXPECT_EQ(tas.plusForteAnnonce, 0);
}

TEST(Jeu, ShuffleIsUniformAndMovesEveryCard) {
  // Every card must reach every position, the last one included.
  jeu tas;
  tas.RemplirTas();
  std::mt19937 g(12345);
  std::array<std::array<int, 36>, 36> vu{};
  constexpr int kTours = 36000;
  for (int n = 0; n < kTours; ++n) {
    tas.brasser(g);
    for (int pos = 1; pos <= 36; ++pos) ++vu[static_cast<size_t>(tas.Item(pos).index())][static_cast<size_t>(pos - 1)];
  }
  for (size_t c = 0; c < 36; ++c) {
    for (size_t pos = 0; pos < 36; ++pos) {
      // Expected 1000 each; a fair shuffle stays well inside these bounds.
      EXPECT_GT(vu[c][pos], 820) << "card " << c << " position " << pos;
      EXPECT_LT(vu[c][pos], 1180) << "card " << c << " position " << pos;
    }
  }
}

TEST(Jeu, SeededShuffleReplaysTheSameDeal) {
  jeu a, b;
  a.RemplirTas();
  b.RemplirTas();
  std::mt19937 ga(99), gb(99);
  a.brasser(ga);
  b.brasser(gb);
  EXPECT_EQ(cles(a), cles(b));
  // Pinned so a numbered deal is the same with every compiler and library.
  std::mt19937 g(1);
  jeu c;
  c.RemplirTas();
  c.brasser(g);
  const std::vector<std::string> attendu = {"P12", "T14", "T6", "O8", "P7", "T10"};
  const auto obtenu = cles(c);
  EXPECT_EQ(std::vector<std::string>(obtenu.begin(), obtenu.begin() + 6), attendu);
}

TEST(Jeu, OrdrerSortsByDecreasingSuitThenRank) {
  partie p(nullptr, 1);
  distribuerMains(p, {{}, {}, {}, {}});
  jeu m;
  for (const char* k : {"P6", "O14", "T10", "O7"}) m.AddCarte(carteDe(p, k));
  m.ordrer();
  EXPECT_EQ(cles(m), (std::vector<std::string>{"O14", "O7", "T10", "P6"}));
}

TEST(Jeu, KeyedListErrorsGoToTheCaller) {
  jeu tas;
  tas.RemplirTas();
  jeu m;
  m.AddCarte(tas.Item("O14"));
  EXPECT_THROW(m.AddCarte(tas.Item("O14")), std::invalid_argument);
  EXPECT_THROW((void)m.Item("P6"), std::out_of_range);
  EXPECT_THROW((void)m.Item(2), std::out_of_range);
  EXPECT_NO_THROW((void)tas.Item("P6"));
  // Removing a card the set lacks changes nothing.
  m.removeCarte(carte(1, 6));
  EXPECT_EQ(cles(m), std::vector<std::string>{"O14"});
  m.removeCarte(carte(4, 14));
  EXPECT_EQ(m.Count(), 0);
  EXPECT_FALSE(m.PossedeCarte(4, 14));
}

TEST(Jeu, SuitAndTrumpQueries) {
  partie p(nullptr, 1);
  distribuerMains(p, {{"O11", "P6"}, {"O11"}, {}, {}});
  p.atout = 4;
  EXPECT_TRUE(p.j1.PossedeCouleur(1));
  EXPECT_FALSE(p.j1.PossedeCouleur(2));
  EXPECT_TRUE(p.j1.PossedeCarte(1, 6));
  EXPECT_FALSE(p.j1.PossedeCarte(1, 7));
  EXPECT_FALSE(p.j1.PossedeCarte(0, 0));
}

TEST(Jeu, DansJeuxMembership) {
  partie p(nullptr, 1);
  distribuerMains(p, {{"O11", "P6"}, {}, {}, {}});
  EXPECT_TRUE(p.j1.dansJeux(nullptr));
  const carte p6(1, 6), p7(1, 7);
  EXPECT_TRUE(p.j1.dansJeux(&p6));
  EXPECT_FALSE(p.j1.dansJeux(&p7));
}

TEST(Jeu, ADealtHandKeptByItsMaskReadsAsTheCardByCardHand) {
  // A hand dealt at once is kept as its mask until read; the same cards added one by one and
  // sorted make the hand it must read as, through plays, additions and reads in any order.
  jeu tas;
  tas.RemplirTas();
  std::mt19937 g(2024);
  tas.brasser(g);
  jeu parMasque, reference;
  parMasque.recevoir(tas, 9, 9);
  for (int32_t pos = 10; pos <= 18; ++pos) reference.AddCarte(tas.Item(pos));
  reference.ordrer();
  const auto pareilles = [&](const char* etape) {
    SCOPED_TRACE(etape);
    EXPECT_EQ(parMasque.masque(), reference.masque());
    EXPECT_EQ(parMasque.Count(), reference.Count());
    EXPECT_EQ(parMasque.vide(), reference.vide());
    EXPECT_EQ(cles(parMasque), cles(reference));
  };
  pareilles("dealt");
  // Played from the middle, the top and the bottom before anything reads the list.
  for (int32_t pos : {5, 1, 7}) {
    const carte& c = reference.Item(pos);
    parMasque.removeCarte(c);
    reference.removeCarte(c);
  }
  EXPECT_EQ(parMasque.masque(), reference.masque());
  EXPECT_EQ(parMasque.Count(), reference.Count());
  // A card below every card held stays in hand order; a higher one goes to the end, as it does
  // in any list; a card the hand lacks changes nothing.
  const Masque tenues = reference.masque();
  carte* dessous = tas.parIndex(plusBasse(tenues) - 1);
  carte* dessus = tas.parIndex(plusHaute(tenues) + 1);
  ASSERT_NE(dessous, nullptr);
  ASSERT_NE(dessus, nullptr);
  parMasque.AddCarte(*dessous);
  reference.AddCarte(*dessous);
  EXPECT_EQ(parMasque.masque(), reference.masque());
  EXPECT_EQ(parMasque.Count(), reference.Count());
  pareilles("a lower card added, then read");
  const carte* absente = tas.parIndex(plusBasse(kToutes & ~reference.masque() & ~bitDe(dessus->index())));
  parMasque.removeCarte(*absente);
  reference.removeCarte(*absente);
  parMasque.AddCarte(*dessus);
  reference.AddCarte(*dessus);
  pareilles("a higher card added");
  EXPECT_EQ(parMasque.premiere(), reference.premiere());
  EXPECT_EQ(parMasque.derniere(), reference.derniere());
  parMasque.ordrer();
  reference.ordrer();
  pareilles("sorted again");
}

TEST(Jeu, AddCartesIsAddCarteOfEachCard) {
  // A trick onto the taken ones, onto a hand kept by its mask, onto an empty set, and a set that
  // already holds one of the cards: each as `AddCarte` card by card, errors included.
  jeu tas;
  tas.RemplirTas();
  std::mt19937 g(11);
  tas.brasser(g);
  struct Cas {
    const char* nom;
    int32_t dejaDebut, dejaN;  // cards of `tas` the target holds first
    bool parMasque;            // held as a dealt hand
    int32_t pliDebut, pliN;    // the cards added, in this order
    bool refuse = false;       // one of them is held: the first ones go in, then it throws
  };
  for (const Cas& k : {Cas{"onto tricks", 0, 8, false, 8, 4}, Cas{"onto a dealt hand", 0, 9, true, 20, 4},
                       Cas{"onto nothing", 0, 0, false, 30, 4}, Cas{"one already held", 2, 8, false, 0, 4, true}}) {
    SCOPED_TRACE(k.nom);
    jeu pli, ensemble, reference;
    for (int32_t i = 0; i < k.pliN; ++i) pli.AddCarteSansCle(tas.Item(k.pliDebut + i + 1));
    if (k.parMasque) {
      ensemble.recevoir(tas, k.dejaDebut, k.dejaN);
      reference.recevoir(tas, k.dejaDebut, k.dejaN);
    } else {
      for (int32_t i = 0; i < k.dejaN; ++i) {
        ensemble.AddCarte(tas.Item(k.dejaDebut + i + 1));
        reference.AddCarte(tas.Item(k.dejaDebut + i + 1));
      }
    }
    const uint32_t avant = ensemble.version();
    bool refuseRef = false, refuse = false;
    try {
      for (carte* c : pli) reference.AddCarte(*c);
    } catch (const std::invalid_argument&) {
      refuseRef = true;
    }
    try {
      ensemble.AddCartes(pli);
    } catch (const std::invalid_argument&) {
      refuse = true;
    }
    EXPECT_EQ(refuseRef, k.refuse);
    EXPECT_EQ(refuse, refuseRef);
    EXPECT_NE(ensemble.version(), avant);  // each case adds at least one card
    EXPECT_EQ(ensemble.masque(), reference.masque());
    EXPECT_EQ(cles(ensemble), cles(reference));
    for (int i = 0; i < kNbCartes; ++i) EXPECT_EQ(ensemble.parIndex(i), reference.parIndex(i)) << i;
  }
}

TEST(Jeu, AWholeTrickMarkedTakenAsEachCardOfIt) {
  JoueesGagnees un, tous;
  for (JoueesGagnees* j : {&un, &tous}) j->gagnee(3, 2);  // taken earlier by another seat
  const Masque pli = bitDe(3) | bitDe(10) | bitDe(35) | bitDe(0);
  for (int c : {3, 10, 35, 0}) un.gagnee(c, 4);
  const uint32_t avant = tous.version();
  tous.gagnees(pli, 4);
  EXPECT_NE(tous.version(), avant);
  for (uint8_t s = 1; s <= 4; ++s) EXPECT_EQ(tous.gagneesPar(s), un.gagneesPar(s)) << int{s};
  for (int c = 0; c < kNbCartes; ++c) EXPECT_EQ(tous.gagneePar(c), un.gagneePar(c)) << c;
  EXPECT_EQ(tous.gagneesPar(4), pli);
}
