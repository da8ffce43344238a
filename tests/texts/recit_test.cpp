// The log's events in words: each one in the delivered catalogue's languages, the user in the
// second person, the seats and the cards as the catalogue names them.
#include "texts/recit.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/donne_compacte.h"
#include "engine/modes.h"
#include "texts/catalogue.h"
#include "texts/fichiers_test.h"
#include "texts/settings.h"

namespace {

class Recit : public ::testing::Test {
 protected:
  void SetUp() override {
    viderTextes();
    reglages() = Reglages{};
    chargerTextes(std::filesystem::path(MORVANNE_TEXTS_DAT).parent_path());
  }
  void TearDown() override {
    viderTextes();
    reglages() = Reglages{};
  }
};

Evenement evenement(Evenement::Genre g, uint8_t siege = 0) {
  Evenement e{g};
  e.siege = siege;
  return e;
}

TEST_F(Recit, EachEventInFrenchAndEnglish) {
  using G = Evenement::Genre;
  Evenement mode = evenement(G::modeNomme, 1);
  mode.mode = 4;
  Evenement obenabe = evenement(G::modeNomme, 3);
  obenabe.mode = kObenabe;
  Evenement annonce = evenement(G::annonce, 2);
  annonce.points = 20;
  Evenement suite = evenement(G::annonceComptee, 1);
  suite.points = 50;
  suite.longueur = 4;
  suite.rang = 9;
  Evenement quatre = evenement(G::annonceComptee, 3);
  quatre.points = 100;
  quatre.rang = 12;
  Evenement stoeck = evenement(G::stoeck, 4);
  stoeck.points = 40;
  Evenement refus = evenement(G::refus, 1);
  refus.raison = static_cast<uint8_t>(Refus::sousCouper);
  Evenement donne = evenement(G::donneScoree);
  donne.points = 95;
  donne.points2 = 62;
  donne.multiplicateur = 2;
  Evenement fin = evenement(G::finPartie);
  fin.equipe = 2;
  Evenement cible = evenement(G::cibleAtteinte);
  cible.equipe = 1;
  cible.raison = 1;
  Evenement choix = evenement(G::choixClassique, 2);
  choix.carte = static_cast<int8_t>(indexCarte(3, 12));
  choix.regle = {'3', 'b', '\0', '\0'};
  struct Cas {
    Evenement e;
    const char* francais;
    const char* anglais;
  };
  const Cas cas[] = {
      {mode, "Vous choisissez Coeur", "You choose Hearts"},
      {obenabe, "Gus choisit Obenabe", "Gus chooses Obenabe"},
      {evenement(G::chibre, 2), "Marcus dit Chibre !", "Marcus says Chibre!"},
      {annonce, "Marcus annonce trois cartes", "Marcus announces twenty"},
      {suite, "Votre annonce de Cinquante compte", "Your announcement of fifty counts"},
      {quatre, "L'annonce de Gus de 100 avec 4 \u00D7 dame compte",
       "Announcement by Gus of 100 for 4 \u00D7 queen counts"},
      {stoeck, "Solena : Stöck ! 40", "Solena: Stöck! 40"},
      {refus, "Interdit de sous-couper !", "No undertrumping!"},
      {evenement(G::match), "MATCH !", "MATCH!"},
      {donne, "Votre équipe = 95 / Equipe adverse = 62 / Total = 157 (\u00D72)",
       "Your team = 95 / Opponents = 62 / Total = 157 (\u00D72)"},
      {fin, "Fin de la partie, vous avez perdu !", "Game over, you lost!"},
      {choix, "Choix de dame de Trèfle en fonction de la règle 3b", ""},
      {cible, "Votre équipe atteint la cible par le Stöck", ""},
  };
  const MotsDuRecit mots = motsParDefaut();
  for (const Cas& c : cas) {
    reglages().lang = 1;
    EXPECT_EQ(raconter(c.e, mots), c.francais);
    reglages().lang = 0;
    const std::string anglais = raconter(c.e, mots);
    if (*c.anglais != '\0') {
      EXPECT_EQ(anglais, c.anglais) << c.francais;
    }
    EXPECT_NE(anglais, c.francais) << "not translated: " << c.francais;
  }
}

TEST_F(Recit, NamesOfSeatsModesAndCards) {
  reglages().lang = 1;
  EXPECT_EQ(nomSiegeCatalogue(0), "");
  EXPECT_EQ(nomSiegeCatalogue(1), "Vous");
  EXPECT_EQ(nomSiegeCatalogue(4), "Solena");
  EXPECT_EQ(nomSiegeCatalogue(5), "");
  EXPECT_EQ(nomCarteCatalogue(indexCarte(3, 12)), "dame de Trèfle");
  EXPECT_EQ(nomCarteCatalogue(indexCarte(1, 11)), "valet de Pique");
  EXPECT_EQ(nomCarteCatalogue(-1), "");
  EXPECT_EQ(nomDuMode(2), "Carreau");
  EXPECT_EQ(nomDuMode(kUndenufe), "Undenufe");
  EXPECT_EQ(nomDuMode(0), "");
  reglages().lang = 0;
  EXPECT_EQ(nomSiegeCatalogue(1), "You");
  EXPECT_EQ(nomCarteCatalogue(indexCarte(4, 14)), "ace of Hearts");
}

// A line of a log saved as sentences is said as it was written.
TEST_F(Recit, OldLinesStayAsWritten) {
  Evenement e{Evenement::Genre::ligneAncienne};
  e.indice = 1;
  EXPECT_EQ(raconter(e, motsParDefaut(), {"a", "Vous choisissez Pique"}), "Vous choisissez Pique");
  e.indice = 2;
  EXPECT_EQ(raconter(e, motsParDefaut(), {"a", "b"}), "");
}

}  // namespace
