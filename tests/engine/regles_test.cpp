// The Swiss rules beside Chibre: the modes without trump (orders, values, following, trick
// holders), the multipliers on every point, Stöck, long runs and how announcements compare.
#include "engine/regles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "ai/sans_fenetre.h"
#include "engine/partie.h"
#include "outils.h"
#include "texts/catalogue.h"
#include "texts/regles_choisies.h"

namespace {

// A game by these rules that tells a recorder everything, the rule list on every seat.
struct TableRegles {
  explicit TableRegles(const Regles& r) : p(&f, 1, r) {}
  Enregistreur f;
  partie p;
};

std::vector<std::string> toutesLesCles() {
  std::vector<std::string> v;
  for (int s = 1; s <= 4; ++s)
    for (int r = 6; r <= 14; ++r) v.push_back(GetKeyCarte(s, r));
  return v;
}

}  // namespace

TEST(Modes, CardValuesWithoutTrump) {
  struct Ligne {
    int rang, obenabe, undenufe;
  };
  const Ligne lignes[] = {{6, 0, 11}, {7, 0, 0},  {8, 8, 8},  {9, 0, 0},  {10, 10, 10},
                          {11, 2, 2}, {12, 3, 3}, {13, 4, 4}, {14, 11, 0}};
  for (int s = 1; s <= 4; ++s) {
    for (const Ligne& l : lignes) {
      EXPECT_EQ(carte(s, l.rang).getValeur(kObenabe), l.obenabe) << s << " " << l.rang;
      EXPECT_EQ(carte(s, l.rang).getValeur(kUndenufe), l.undenufe) << s << " " << l.rang;
    }
  }
  // Every mode deals out 152 in the cards.
  for (int mode = 1; mode <= kNbModes; ++mode) {
    int total = 0;
    for (int s = 1; s <= 4; ++s)
      for (int r = 6; r <= 14; ++r) total += carte(s, r).getValeur(mode);
    EXPECT_EQ(total, 152) << "mode " << mode;
  }
}

// A set of cards is worth the sum of its cards in every mode, and the whole deck its 152.
TEST(Modes, ASetOfCardsIsWorthItsCards) {
  uint64_t etat = 5;
  for (int mode = 0; mode <= kNbModes; ++mode) {
    if (mode != 0) {
      EXPECT_EQ(valeurCartes(kToutes, mode), 152) << mode;
    }
    EXPECT_EQ(valeurCartes(0, mode), 0) << mode;
    for (int n = 0; n < 200; ++n) {
      const Masque m = splitmix64(etat) & kToutes;
      int attendu = 0;
      for (int i = 0; i < kNbCartes; ++i)
        if (m & bitDe(i)) attendu += valeurCarte(i, mode);
      EXPECT_EQ(valeurCartes(m, mode), attendu) << mode << " " << m;
    }
  }
}

TEST(Modes, OrderOfTheCards) {
  // Highest first within the led suit.
  const std::vector<int> obenabe = {14, 13, 12, 11, 10, 9, 8, 7, 6};
  const std::vector<int> undenufe = {6, 7, 8, 9, 10, 11, 12, 13, 14};
  for (const auto& [mode, ordre] : {std::pair{kObenabe, obenabe}, std::pair{kUndenufe, undenufe}}) {
    const carte entame(2, 10);
    for (size_t k = 1; k < ordre.size(); ++k) {
      EXPECT_GT(puissance(carte(2, ordre[k - 1]), mode, &entame), puissance(carte(2, ordre[k]), mode, &entame))
          << "mode " << mode << " rank " << ordre[k];
    }
    // Nothing trumps: the weakest card of the led suit beats the best discard.
    EXPECT_GT(puissance(carte(2, ordre.back()), mode, &entame), puissance(carte(1, ordre.front()), mode, &entame));
  }
}

TEST(Modes, FollowingSuitWithoutTrump) {
  struct Cas {
    const char* nom;
    int mode;
    std::vector<const char*> main;
    const char* carte;
    bool permise;
  };
  // Seat 1 led the spade king; seat 2 answers.
  const Cas cas[] = {
      {"must follow", kObenabe, {"P6", "O14"}, "O14", false},
      {"follows", kObenabe, {"P6", "O14"}, "P6", true},
      {"no spade: anything", kUndenufe, {"A6", "O14"}, "O14", true},
      {"a jack is no exemption", kObenabe, {"P11", "O14"}, "O14", false},
      {"under Undenufe too", kUndenufe, {"P11", "T6"}, "T6", false},
  };
  for (const Cas& c : cas) {
    TableRegles t(Regles::schieber());
    partie& p = t.p;
    distribuerMains(p, {{}, {}, {}, {}});
    pli(p, static_cast<uint8_t>(c.mode), 1, {"P13"});
    for (const char* k : c.main) p.jec()->AddCarte(carteDe(p, k));
    EXPECT_EQ(p.verifierCarte(carteDe(p, c.carte)) == partie::Refus::aucun, c.permise) << c.nom;
  }
  // A discard over a trick nobody can trump is never an under-trump.
  TableRegles t(Regles::schieber());
  partie& p = t.p;
  distribuerMains(p, {{}, {}, {}, {}});
  pli(p, kObenabe, 1, {"P13", "O14", "T14"});
  p.jec()->AddCarte(carteDe(p, "O6"));
  EXPECT_EQ(p.verifierCarte(carteDe(p, "O6")), partie::Refus::aucun);
}

// The rules check on the deal value, hearts trump: the trump jack need not follow trump, a trump
// may always go on a plain lead, but never under a trump on the table unless the hand holds
// nothing else and nothing higher.
TEST(Modes, FollowingAndUnderTrumpingOnTheDealValue) {
  struct Cas {
    const char* nom;
    std::vector<const char*> main;
    std::vector<const char*> table;
    const char* carte;
    Refus refus;
  };
  const Cas cas[] = {
      {"the jack alone need not follow", {"O11", "P6"}, {"O6"}, "P6", Refus::aucun},
      {"another trump must follow", {"O11", "O7", "P6"}, {"O6"}, "P6", Refus::servir},
      {"a trump on a plain lead", {"O11", "O7", "P6"}, {"P10"}, "O7", Refus::aucun},
      {"a plain suit must follow", {"A6", "P6"}, {"P10"}, "A6", Refus::servir},
      {"no card of the suit led", {"A6"}, {"P10"}, "A6", Refus::aucun},
      {"under a trump with a plain card held", {"O6", "A6"}, {"P10", "O8"}, "O6", Refus::sousCouper},
      {"under a trump with only lower trumps", {"O6", "O7"}, {"P10", "O8"}, "O6", Refus::aucun},
      {"under a trump with a higher one held", {"O6", "O12"}, {"P10", "O8"}, "O6", Refus::sousCouper},
      {"over the trump", {"O6", "O12"}, {"P10", "O8"}, "O12", Refus::aucun},
      {"under a trump while following is possible", {"O6", "P7"}, {"P10", "O8"}, "O6", Refus::sousCouper},
  };
  auto index = [](const char* k) {
    const std::string cle(k);
    const int couleur = static_cast<int>(std::string("PATO").find(cle[0])) + 1;
    return indexCarte(couleur, std::stoi(cle.substr(1)));
  };
  for (const Cas& c : cas) {
    DonneCompacte d;
    d.atout = 4;
    d.meneur = 1;
    d.joueur = static_cast<uint8_t>(1 + c.table.size());
    for (const char* k : c.main) d.mains[d.joueur - 1u] |= bitDe(index(k));
    for (const char* k : c.table) d.table[d.nbTable++] = static_cast<int8_t>(index(k));
    EXPECT_EQ(d.refus(index(c.carte)), c.refus) << c.nom;
    EXPECT_EQ((d.legales() >> index(c.carte)) & 1, c.refus == Refus::aucun ? 1u : 0u) << c.nom;
  }
}

// The rules check on whole masks accepts exactly the cards `refus` accepts, card by card: random
// hands on random tables in every mode, trump leads and trumped tricks included.
TEST(Modes, TheMaskOfLegalCardsIsTheCardByCardCheck) {
  uint64_t etat = 2024;
  auto auHasard = [&etat](Masque m) {
    for (auto k = splitmix64(etat) % static_cast<uint64_t>(nbCartesDe(m)); k > 0; --k) m &= m - 1;
    return plusBasse(m);
  };
  long tables = 0;
  for (int mode = 1; mode <= kNbModes; ++mode) {
    for (int n = 0; n < 20000; ++n) {
      const auto mains = donneAleatoire(etat);
      DonneCompacte d;
      d.atout = static_cast<uint8_t>(mode);
      d.meneur = static_cast<uint8_t>(splitmix64(etat) % 4 + 1);
      d.nbTable = static_cast<uint8_t>(splitmix64(etat) % 4);
      d.joueur = d.meneur;
      for (int k = 0; k < d.nbTable; ++k) {
        d.table[k] = static_cast<int8_t>(auHasard(mains[d.joueur - 1u]));
        d.joueur = siegeSuivant(d.joueur);
      }
      // A short hand, often of one or two suits, so the rare cases come up.
      Masque main = mains[d.joueur - 1u];
      const int garder = static_cast<int>(splitmix64(etat) % 9) + 1;
      while (nbCartesDe(main) > garder) main &= ~bitDe(auHasard(main));
      d.mains[d.joueur - 1u] = main;
      Masque attendues = 0;
      for (Masque m = main; m; m &= m - 1) {
        if (d.refus(plusBasse(m)) == Refus::aucun) attendues |= bitDe(plusBasse(m));
      }
      ASSERT_EQ(d.legales(), attendues) << "mode " << mode << " draw " << n;
      ASSERT_NE(attendues, 0u);
      tables += d.nbTable > 0;
    }
  }
  EXPECT_GT(tables, 80000);
}

TEST(Modes, TrickHolders) {
  struct Cas {
    int mode;
    std::vector<const char*> table;
    uint8_t tient;
  };
  const Cas cas[] = {
      {kObenabe, {"P13", "P6", "O6", "P14"}, 4},  {kUndenufe, {"P13", "P6", "O6", "P14"}, 2},
      {kUndenufe, {"P13", "O6", "T6", "A6"}, 1},  // six high, but only in the led suit
      {kObenabe, {"P6", "O14", "T14", "A14"}, 1}, {4, {"P6", "O6", "T14", "A14"}, 2},  // hearts trump
  };
  for (const Cas& c : cas) {
    partie p(nullptr, 1, Regles::schieber());
    distribuerMains(p, {{}, {}, {}, {}});
    pli(p, static_cast<uint8_t>(c.mode), 1, {});
    for (const char* k : c.table) {
      poser(p, p.joueur, k);
      p.joueur = siegeSuivant(p.joueur);
    }
    EXPECT_EQ(p.getHandOn(), c.tient) << "mode " << c.mode << " led by " << c.table[0];
  }
}

TEST(Regles, MultipliersByModeAndChoice) {
  struct Cas {
    Multiplicateurs m;
    std::array<int, kNbModes> parMode;  // spades, diamonds, clubs, hearts, Obenabe, Undenufe
  };
  const Cas cas[] = {
      {Multiplicateurs::aucun, {1, 1, 1, 1, 1, 1}},
      {Multiplicateurs::standard, {2, 1, 2, 1, 3, 3}},
      {Multiplicateurs::undenufeQuadruple, {2, 1, 2, 1, 3, 4}},
      {Multiplicateurs::piqueDouble, {2, 1, 1, 1, 1, 1}},
  };
  for (const Cas& c : cas) {
    const Regles r = Regles::personnalise(true, true, false, false, c.m, Regles::cibleDe(c.m));
    for (int mode = 1; mode <= kNbModes; ++mode)
      EXPECT_EQ(r.multiplicateur(mode), c.parMode[mode - 1u]) << static_cast<int>(c.m) << " mode " << mode;
  }
  EXPECT_EQ(Regles::cibleDe(Multiplicateurs::undenufeQuadruple), 3000);
  EXPECT_EQ(Regles::cibleDe(Multiplicateurs::piqueDouble), 1500);
  // The presets.
  const Regles chibre = Regles::chibre(), schieber = Regles::schieber();
  EXPECT_EQ(chibre.cible, 1000);
  EXPECT_EQ(schieber.cible, 2500);
  for (int mode = 1; mode <= kNbModes; ++mode) {
    EXPECT_EQ(chibre.multiplicateur(mode), 1);
    EXPECT_EQ(chibre.modePermis(mode), mode <= 4);
    EXPECT_TRUE(schieber.modePermis(mode));
  }
  EXPECT_FALSE(chibre.modePermis(0));
  EXPECT_EQ(partie(nullptr, 1, schieber).maxPoints(), 2500);
}

// A deal scored under each mode: the cards, the last trick and the match, all multiplied.
TEST(Regles, ScoringMultipliesEveryBonus) {
  struct Cas {
    int mode;
    bool toutAuTeam1;  // otherwise team 1 takes the spades and team 2 the rest and the last trick
    int16_t r, s;
  };
  const Cas cas[] = {
      {2, true, 257, 0},
      {1, true, 514, 0},
      {kObenabe, true, 771, 0},
      {kUndenufe, true, 771, 0},
      {4, false, 30, 127},          // a plain suit is worth 30
      {1, false, 124, 190},         // spades trump: 62, x2
      {kObenabe, false, 114, 357},  // 38 a suit, x3
      {kUndenufe, false, 114, 357},
  };
  for (const Cas& c : cas) {
    TableRegles t(Regles::schieber());
    partie& p = t.p;
    distribuerMains(p, {{}, {}, {}, {}});
    p.atout = static_cast<uint8_t>(c.mode);
    for (const std::string& k : toutesLesCles()) {
      const bool pique = k[0] == 'P';
      ramasse(p, (c.toutAuTeam1 || pique) ? 1 : 2, {k.c_str()});
    }
    p.joueur = c.toutAuTeam1 ? 1 : 2;
    p.scorerDonne();
    EXPECT_EQ(p.pointsTeam1(), c.r) << "mode " << c.mode;
    EXPECT_EQ(p.pointsTeam2(), c.s) << "mode " << c.mode;
    ASSERT_EQ(p.donnesJouees().size(), 1u);
    EXPECT_EQ(p.donnesJouees()[0].multiplicateur, Regles::schieber().multiplicateur(c.mode));
    EXPECT_EQ(p.donnesJouees()[0].match, c.toutAuTeam1 ? 1 : 0);
  }
}

// What makes a match: under Schieber all nine tricks, so a trick worth nothing saves the
// opponents; under Chibre the opponents' points, so it does not. The match bonus may be off.
TEST(Regles, AMatchByTricksOrByPoints) {
  const Regles sansPrime =
      Regles::personnalise(true, true, true, true, Multiplicateurs::standard, 2500, true, false, true);
  const Regles parPoints =
      Regles::personnalise(true, true, true, true, Multiplicateurs::standard, 2500, true, true, false);
  struct Cas {
    const char* nom;
    Regles regles;
    int mode;
    const char* pliNul;  // the suit of four cards worth nothing the opponents take; none: all nine
    int16_t r;
    uint8_t match;
  };
  const Cas cas[] = {
      {"Schieber, a trick worth nothing", Regles::schieber(), 4, "P", 157, 0},
      {"Schieber doubled, a trick worth nothing", Regles::schieber(), 1, "O", 314, 0},
      {"Chibre, a trick worth nothing", Regles::chibre(), 4, "P", 257, 1},
      {"custom by points, a trick worth nothing", parPoints, 4, "P", 257, 1},
      {"Schieber, nine tricks", Regles::schieber(), 4, nullptr, 257, 1},
      {"Schieber doubled, nine tricks", Regles::schieber(), 1, nullptr, 514, 1},
      {"Chibre, nine tricks", Regles::chibre(), 4, nullptr, 257, 1},
      {"no match bonus, nine tricks", sansPrime, 4, nullptr, 157, 1},
      {"no match bonus doubled, nine tricks", sansPrime, 1, nullptr, 314, 1},
  };
  for (const Cas& c : cas) {
    TableRegles t(c.regles);
    auto& [f, p] = t;
    distribuerMains(p, {{}, {}, {}, {}});
    p.atout = static_cast<uint8_t>(c.mode);
    // Team 1 takes every trick but, when there is one, the 6 to 9 of a plain suit, and the last.
    for (const std::string& k : toutesLesCles()) {
      const bool nul = c.pliNul != nullptr && k[0] == c.pliNul[0] && k.size() == 2 && k[1] >= '6' && k[1] <= '9';
      ramasse(p, nul ? 2 : 1, {k.c_str()});
    }
    p.joueur = 1;
    p.scorerDonne();
    EXPECT_EQ(p.pointsTeam1(), c.r) << c.nom;
    EXPECT_EQ(p.pointsTeam2(), 0) << c.nom;
    ASSERT_EQ(p.donnesJouees().size(), 1u) << c.nom;
    EXPECT_EQ(p.donnesJouees()[0].match, c.match) << c.nom;
    const bool annonce = std::find(f.messages.begin(), f.messages.end(), "MATCH !") != f.messages.end();
    EXPECT_EQ(annonce, c.match != 0) << c.nom;
    ASSERT_TRUE(p.derniereDonne().has_value());
    EXPECT_EQ(p.derniereDonne()->match[0], c.match != 0 && c.regles.primeMatch ? 100 : 0) << c.nom;
    EXPECT_EQ(p.derniereDonne()->cartes[0], 157) << c.nom;
  }
}

// The rule books' reading is Schieber's, not Chibre's; a custom set chooses.
TEST(Regles, TheMatchSwitchesOfEachSet) {
  EXPECT_TRUE(Regles::schieber().matchAuxPlis);
  EXPECT_FALSE(Regles::chibre().matchAuxPlis);
  for (const Regles& r : {Regles::schieber(), Regles::chibre()}) {
    EXPECT_TRUE(r.avecAnnonces);
    EXPECT_TRUE(r.primeMatch);
  }
}

// Announcements off: a hand's run is neither announced nor credited, not even in the messages;
// the Stöck is its own switch and still counts.
TEST(Regles, AnnouncementsOff) {
  for (const bool avec : {true, false}) {
    const Regles r = Regles::personnalise(false, false, true, false, Multiplicateurs::aucun, 1000, avec, true, true);
    TableRegles t(r);
    auto& [f, p] = t;
    distribuerMains(p,
                    {{"P6", "P7", "P8", "O13", "O12"}, {"A14", "T6", "T7"}, {"A7", "A9", "T9"}, {"A8", "T8", "T10"}});
    p.atout = 4;
    pli(p, 4, 1, {});
    p.plie = 1;
    f.messages.clear();
    for (const char* k : {"P6", "A14", "A7", "A8"}) ASSERT_TRUE(p.jouerCarte(carteDe(p, k))) << k;
    const bool annonce =
        std::find(f.messages.begin(), f.messages.end(), "Vous annonceVerbe2nd trois cartes") != f.messages.end();
    const bool credit =
        std::find(f.messages.begin(), f.messages.end(), "Votre annonce de trois cartes compte") != f.messages.end();
    EXPECT_EQ(annonce, avec);
    EXPECT_EQ(credit, avec);
    const auto& e = f.evenements;
    EXPECT_EQ(std::find(e.begin(), e.end(), "annoncesMontrees 1") != e.end(), avec);
    EXPECT_EQ(p.pointsTeam1(), avec ? 20 : 0);
    if (!avec) {
      EXPECT_FALSE(p.cartesAnnoncees >> carteDe(p, "P7").index() & 1);
    }
    // The Stöck from the same hand, when the second card is played.
    ASSERT_EQ(p.joueur, 1);
    for (const char* k : {"O13", "T6", "T9", "T8", "O12", "T7", "A9", "T10"}) {
      ASSERT_TRUE(p.jouerCarte(carteDe(p, k))) << k;
    }
    EXPECT_EQ(p.pointsTeam1(), (avec ? 20 : 0) + Regles::kPointsStoeck);
  }
}

// Stöck: trump king and queen from one hand, when the second of them is played, multiplied; none
// without trump, none from two hands, and taken back with the card.
TEST(Regles, StoeckWhenTheSecondCardIsPlayed) {
  struct Cas {
    const char* nom;
    Regles regles;
    int mode;
    bool memeMain;
    int16_t points;
  };
  const Cas cas[] = {
      {"hearts", Regles::schieber(), 4, true, 20},    {"spades, doubled", Regles::schieber(), 1, true, 40},
      {"two hands", Regles::schieber(), 1, false, 0}, {"Obenabe", Regles::schieber(), kObenabe, true, 0},
      {"Chibre", Regles::chibre(), 1, true, 0},
  };
  for (const Cas& c : cas) {
    TableRegles t(c.regles);
    auto& [f, p] = t;
    // Seat 1 leads the king of the mode's suit (spades without trump), then the queen (its own or
    // seat 3's); the others play clubs.
    const std::string couleur = LettreCouleur(estCouleur(c.mode) ? c.mode : 1);
    const std::string roi = couleur + "13", dame = couleur + "12";
    if (c.memeMain)
      distribuerMains(p, {{roi.c_str(), dame.c_str()}, {"T6", "T7"}, {"T8", "T9"}, {"T10", "T11"}});
    else
      distribuerMains(p, {{roi.c_str(), "A6"}, {"T6", "T7"}, {dame.c_str(), "T9"}, {"T10", "T11"}});
    p.atout = static_cast<uint8_t>(c.mode);
    p.tour = 1;
    p.plie = 2;  // past the first trick's announcements
    p.joueur = p.joueurDebut = 1;
    p.petitTour = 1;
    auto jouer = [&p](const char* k) { ASSERT_TRUE(p.jouerCarte(carteDe(p, k))) << k; };
    jouer(roi.c_str());
    jouer("T6");
    jouer(c.memeMain ? "T8" : dame.c_str());
    jouer("T10");
    ASSERT_EQ(p.joueur, 1) << c.nom;
    f.messages.clear();
    jouer(c.memeMain ? dame.c_str() : "A6");
    EXPECT_EQ(p.pointsTeam1(), c.points) << c.nom;
    EXPECT_EQ(p.pointsTeam2(), 0) << c.nom;
    EXPECT_EQ(f.messages.size(), c.points ? 1u : 0u) << c.nom;
    if (c.points) {
      EXPECT_NE(f.messages[0].find("Stöck"), std::string::npos) << f.messages[0];
    }
    p.PreviousPlay();
    EXPECT_EQ(p.pointsTeam1(), 0) << c.nom;
  }
}

// Messages built from pieces take each language's spacing from the catalogue: French puts a
// space before "!" and ":", the other languages do not.
TEST(Regles, StoeckAndEndOfGameMessagesInEachLanguage) {
  struct Cas {
    int langue;
    const char* stoeck;
    const char* fin;
  };
  const Cas cas[] = {
      {0, "You: St\u00f6ck! 20", "Game over, you lost!"},
      {1, "Vous : St\u00f6ck ! 20", "Fin de la partie, vous avez perdu !"},
      {2, "Sie: St\u00f6ck! 20", "Partie zu Ende, Sie haben verloren!"},
      {3, "Tu: St\u00f6ck! 20", "Fine della partita, hai perso!"},
      {4, "T\u00fa: \u00a1St\u00f6ck! 20", "Fin de la partida, \u00a1has perdido!"},
  };
  const int langueAvant = reglages().lang;
  viderTextes();
  chargerTextes(std::filesystem::path(MORVANNE_TEXTS_DAT).parent_path());
  for (const Cas& c : cas) {
    reglages().lang = c.langue;
    TableRegles t(Regles::schieber());
    auto& [f, p] = t;
    // Seat 1 holds the king and queen of hearts, the trump, and plays them one after the other.
    distribuerMains(p, {{"O13", "O12"}, {"T6", "T7"}, {"T8", "T9"}, {"T10", "T11"}});
    p.atout = 4;
    p.tour = 1;
    p.plie = 2;
    p.joueur = p.joueurDebut = 1;
    p.petitTour = 1;
    for (const char* k : {"O13", "T6", "T8", "T10"}) ASSERT_TRUE(p.jouerCarte(carteDe(p, k))) << k;
    f.messages.clear();
    ASSERT_TRUE(p.jouerCarte(carteDe(p, "O12")));
    ASSERT_EQ(f.messages.size(), 1u) << c.langue;
    EXPECT_EQ(f.messages[0], c.stoeck);
    p.setPoints(300, 3000);
    p.CheckIfEnd();
    ASSERT_TRUE(p.EndGame);
    EXPECT_EQ(f.messages.back(), c.fin);
  }
  viderTextes();
  reglages().lang = langueAvant;
}

TEST(Regles, StoeckCountsEvenWhenTheOpponentsMakeTheMatch) {
  TableRegles t(Regles::schieber());
  partie& p = t.p;
  distribuerMains(p, {{"O13", "O12"}, {"O14", "O11"}, {"T8", "T9"}, {"T10", "O9"}});
  p.atout = 4;
  p.tour = 1;
  p.plie = 8;
  p.joueur = p.joueurDebut = 1;
  p.petitTour = 1;
  for (const char* k : {"O13", "O14", "T8", "O9", "T10", "O12", "O11", "T9"}) ASSERT_TRUE(p.jouerCarte(carteDe(p, k)));
  // Team 2 took both tricks: the deal's cards are theirs, the 20 of the Stöck stays with team 1.
  EXPECT_EQ(p.pointsTeam1(), 20);
  ASSERT_EQ(p.donnesJouees().size(), 1u);
  EXPECT_EQ(p.donnesJouees()[0].match, 2);
  EXPECT_EQ(p.donnesJouees()[0].annonces[0], 20);
}

// The deal's parts for the table's summary, before the multiplier: the Stöck apart from the
// announcements, the match bonus apart from the cards; the record keeps them multiplied.
TEST(Regles, TheDealsPartsBeforeTheMultiplier) {
  struct Cas {
    const char* couleur;
    int mode;
    int16_t m;
  };
  for (const Cas& c : {Cas{"O", 4, 1}, Cas{"P", 1, 2}}) {
    TableRegles t(Regles::schieber());
    partie& p = t.p;
    const auto k = [&c](const char* rang) { return std::string(c.couleur) + rang; };
    distribuerMains(p, {{k("13").c_str(), k("12").c_str()},
                        {k("14").c_str(), k("11").c_str()},
                        {"T8", "T9"},
                        {"T10", k("9").c_str()}});
    p.atout = static_cast<uint8_t>(c.mode);
    p.tour = 1;
    p.plie = 8;
    p.joueur = p.joueurDebut = 1;
    p.petitTour = 1;
    for (const std::string& x :
         {k("13"), k("14"), std::string("T8"), k("9"), std::string("T10"), k("12"), k("11"), std::string("T9")})
      ASSERT_TRUE(p.jouerCarte(carteDe(p, x))) << x;
    ASSERT_TRUE(p.derniereDonne().has_value());
    const DetailDonne& d = *p.derniereDonne();
    // 62 in the two tricks and the last trick's 5, all to team 2, and the match.
    EXPECT_EQ(d.cartes, (std::array<int16_t, 2>{0, 67})) << c.couleur;
    EXPECT_EQ(d.match, (std::array<int16_t, 2>{0, 100})) << c.couleur;
    EXPECT_EQ(d.stoeck, (std::array<int16_t, 2>{20, 0})) << c.couleur;
    EXPECT_EQ(d.annonces, (std::array<int16_t, 2>{0, 0})) << c.couleur;
    EXPECT_EQ(d.resultat, p.donnesJouees().back());
    EXPECT_EQ(d.resultat.multiplicateur, c.m);
    EXPECT_EQ(d.resultat.total(1), 20 * c.m);
    EXPECT_EQ(d.resultat.total(2), 167 * c.m);
    EXPECT_EQ(d.totaux, (std::array<int16_t, 2>{p.pointsTeam1(), p.pointsTeam2()}));
  }
}

// Whole games: each deal's parts, multiplied, make its record, and its cards are always 157.
TEST(Regles, EveryDealsPartsMakeItsRecord) {
  int stoecks = 0;
  int annonces = 0;
  for (uint32_t graine = 1; graine <= 6; ++graine) {
    PartieSansFenetre t(graine, {}, Regles::schieber());
    partie& p = t.jeu();
    while (!p.EndGame) {
      const size_t avant = p.donnesJouees().size();
      t.jouerDonne();
      // A deal stopped at the target has no summary.
      if (p.donnesJouees().size() == avant || p.donnesJouees().back().interrompue) break;
      ASSERT_TRUE(p.derniereDonne().has_value());
      const DetailDonne& d = *p.derniereDonne();
      const ResultatDonne& r = p.donnesJouees().back();
      EXPECT_EQ(d.resultat, r);
      EXPECT_EQ(d.cartes[0] + d.cartes[1], 157);
      for (uint8_t e = 1; e <= 2; ++e) {
        const size_t i = e - 1u;
        EXPECT_EQ((d.cartes[i] + d.match[i]) * r.multiplicateur, r.points[i]);
        EXPECT_EQ((d.annonces[i] + d.stoeck[i]) * r.multiplicateur, r.annonces[i]);
        EXPECT_EQ(d.match[i], r.match == e ? 100 : 0);
      }
      EXPECT_EQ(d.totaux, (std::array<int16_t, 2>{p.pointsTeam1(), p.pointsTeam2()}));
      stoecks += d.stoeck[0] + d.stoeck[1];
      annonces += d.annonces[0] + d.annonces[1];
    }
  }
  // The games met both.
  EXPECT_GT(stoecks, 0);
  EXPECT_GT(annonces, 0);
}

// Runs of six to nine under long runs, and nothing longer than five without.
TEST(Regles, LongRuns) {
  struct Cas {
    std::vector<const char*> main;
    bool longues;
    std::vector<int> points;
  };
  const Cas cas[] = {
      {{"P6", "P7", "P8", "P9", "P10", "P11", "P12", "P13", "P14"}, true, {300}},
      {{"P6", "P7", "P8", "P9", "P10", "P11", "P12", "P13", "P14"}, false, {100, 50}},
      {{"A7", "A8", "A9", "A10", "A11", "A12", "A13", "A14", "P6"}, true, {250}},
      {{"A8", "A9", "A10", "A11", "A12", "A13", "T6", "P6", "O6"}, true, {150}},
      {{"A8", "A9", "A10", "A11", "A12", "A13", "T6", "P6", "O6"}, false, {100}},
      {{"T7", "T8", "T9", "T10", "T11", "T12", "T13", "P6", "O6"}, true, {200}},
  };
  for (const Cas& c : cas) {
    const Regles r = Regles::personnalise(false, false, false, c.longues, Multiplicateurs::aucun, 1000);
    partie p(nullptr, 1, r);
    distribuerMains(p, {{}, {}, {}, {}});
    for (const char* k : c.main) p.j1.AddCarte(carteDe(p, k));
    p.j1.ordrer();
    p.atout = 4;
    p.joueur = 1;
    p.annoncer(1);
    std::vector<int> points;
    for (const Annonce& a : p.annonces) points.push_back(a.points);
    EXPECT_EQ(points, c.points) << c.main[0] << " " << c.longues;
  }
}

// The Swiss comparison: more points, the longer run, the higher top card (the lower in Undenufe),
// then the run in trump; equal keys go to the earlier announcement.
TEST(Regles, ComparingAnnouncements) {
  struct Cas {
    const char* nom;
    Annonce meilleure, autre;
    int mode;
  };
  auto suite = [](int longueur, int bas, bool enAtout) {
    Annonce a;
    a.points = Regles::pointsSuite(longueur);
    a.longueur = static_cast<uint8_t>(longueur);
    a.carteLaPlusHaute = bas;
    a.enAtout = enAtout;
    return a;
  };
  auto carre = [](int points, int rang) {
    Annonce a;
    a.points = static_cast<int16_t>(points);
    a.carteLaPlusHaute = rang;
    return a;
  };
  const Cas cas[] = {
      {"more points", suite(4, 6, false), suite(3, 12, true), 4},
      {"four nines over six cards", carre(150, 9), suite(6, 6, false), 4},
      {"four kings over a hundred", carre(100, 13), suite(5, 10, true), 4},
      {"higher top card", suite(4, 11, false), suite(4, 10, true), 4},
      {"in trump", suite(3, 7, true), suite(3, 7, false), 4},
      {"lower top card in Undenufe", suite(4, 6, false), suite(4, 11, false), kUndenufe},
      {"four tens over four kings in Undenufe", carre(100, 10), carre(100, 13), kUndenufe},
      {"four jacks over nine cards", carre(200, 11), suite(7, 6, false), kObenabe},
  };
  const Regles r = Regles::schieber();
  for (const Cas& c : cas) EXPECT_GT(r.cleAnnonce(c.meilleure, c.mode), r.cleAnnonce(c.autre, c.mode)) << c.nom;
  // Chibre compares as it always did.
  EXPECT_EQ(Regles::chibre().cleAnnonce(carre(100, 10), 4), 110);
  EXPECT_EQ(Regles::chibre().cleAnnonce(suite(5, 10, true), 4), 111);

  // Equal announcements: the first in playing order from the leader; the credit is multiplied.
  TableRegles t(Regles::schieber());
  partie& p = t.p;
  p.atout = 1;
  Annonce a2 = suite(3, 7, false), a3 = suite(3, 7, false), a4 = suite(3, 6, false);
  a2.joueur = 2;
  a3.joueur = 3;
  a4.joueur = 4;
  p.annonces = {a2, a3, a4};
  EXPECT_EQ(p.CrediteAnnonces(), 2);
  EXPECT_EQ(p.pointsTeam2(), 80);  // both runs of team 2, x2 in spades
  EXPECT_EQ(p.pointsTeam1(), 0);
}

// A game by the rules of the next game once it starts, not before.
TEST(Regles, ChangesTakeEffectAtTheNextGame) {
  partie p(nullptr, 1);
  p.setReglesProchainePartie(Regles::schieber());
  EXPECT_EQ(p.regles(), Regles::chibre());
  p.newGame();
  EXPECT_EQ(p.regles(), Regles::schieber());
  EXPECT_EQ(p.maxPoints(), 2500);
}

// The settings choose the next game's rules; a custom target that cannot be played gives Chibre.
TEST(Regles, ChosenBySettings) {
  Reglages r;
  EXPECT_EQ(reglesChoisies(r), Regles::chibre());
  r.regles = 1;
  EXPECT_EQ(reglesChoisies(r), Regles::schieber());
  r.regles = 2;
  EXPECT_EQ(reglesChoisies(r), Regles::chibre());  // custom without its numbers chosen
  r.obenabe = false;
  r.longues = false;
  r.multiplicateurs = 3;
  r.cible = 1500;
  EXPECT_EQ(reglesChoisies(r), Regles::personnalise(false, true, true, false, Multiplicateurs::piqueDouble, 1500));
  r.cible = 1234;
  EXPECT_EQ(reglesChoisies(r), Regles::chibre());
  r.regles = 9;
  r.cible = 1500;
  EXPECT_EQ(reglesChoisies(r), Regles::chibre());
}

// Under rules that end the game at the target, it ends the moment a team gets there, counting the
// Stöck as its second card is played, the announcements after the first trick and each trick as
// it is collected; announcements before the trick's cards or after them, as the rules say.
// Otherwise nothing ends before the deal does.
TEST(Regles, TheGameEndsTheMomentATeamReachesTheTarget) {
  using Raison = partie::RaisonFin;
  struct Cas {
    const char* nom;
    bool finAuPoint;
    bool wysAvantStich;
    uint8_t gagnante;  // 0: the game goes on
    Raison raison;
  };
  // Team 1 at 2490 announces a run of three (20); team 2 at 2480 takes the first trick (21).
  const Cas cas[] = {
      {"announcements before the cards", true, true, 1, Raison::annonces},
      {"the cards before the announcements", true, false, 2, Raison::pli},
      {"after the deal only", false, true, 0, Raison::donne},
  };
  for (const Cas& c : cas) {
    Regles r = Regles::schieber();
    r.finAuPoint = c.finAuPoint;
    r.wysAvantStich = c.wysAvantStich;
    Enregistreur f;
    partie p(&f, 1, r);
    distribuerMains(p, {{"P6", "P7", "P8", "A6"}, {"P14", "A7"}, {"P10", "A8"}, {"P9", "T6"}});
    pli(p, 4, 1, {});
    p.plie = 1;
    p.setPoints(2490, 2480);
    for (const char* k : {"P6", "P14", "P10", "P9"}) ASSERT_TRUE(p.jouerCarte(carteDe(p, k))) << c.nom << " " << k;
    EXPECT_EQ(p.EndGame, c.gagnante != 0) << c.nom;
    if (c.gagnante == 0) continue;
    EXPECT_EQ(p.equipeGagnante(), c.gagnante) << c.nom;
    EXPECT_EQ(p.raisonFin(), c.raison) << c.nom;
    EXPECT_EQ(p.etape(), partie::Etape::finPartie) << c.nom;
    EXPECT_GE(p.TotalPointsEnCours(c.gagnante), 2500) << c.nom;
    ASSERT_GE(f.messages.size(), 2u) << c.nom;
    EXPECT_EQ(f.messages.back(),
              std::string(c.gagnante == 1 ? "Votre équipe" : "Equipe adverse") +
                  (c.raison == Raison::pli ? " atteint la cible par un pli" : " atteint la cible par les annonces"))
        << c.nom;
  }
}

// At 2490 to 2350, team 1's Stöck on the trump queen ends the game there, though the opponents
// would pass 2500 with the tricks still to come.
TEST(Regles, TheStoeckEndsTheGameWithItsCard) {
  for (const bool finAuPoint : {true, false}) {
    Regles r = Regles::schieber();
    r.finAuPoint = finAuPoint;
    Enregistreur f;
    partie p(&f, 1, r);
    distribuerMains(p, {{"O12", "A6"}, {"P14", "A7"}, {"P10", "A8"}, {"P9", "T6"}});
    ramasse(p, 2, {"O13", "P6", "P7", "P8"});
    p.marquerJouee(carteDe(p, "O13"), 1);
    pli(p, 4, 1, {});
    p.plie = 2;
    p.setPoints(2490, 2350);
    ASSERT_TRUE(p.jouerCarte(carteDe(p, "O12")));
    EXPECT_EQ(p.EndGame, finAuPoint);
    if (!finAuPoint) continue;
    EXPECT_EQ(p.equipeGagnante(), 1);
    EXPECT_EQ(p.raisonFin(), partie::RaisonFin::stoeck);
    EXPECT_EQ(p.TotalPointsEnCours(1), 2510);
    EXPECT_EQ(p.tasMilieu.Count(), 1);  // the trick stays open: nothing more is played
    EXPECT_EQ(p.etape(), partie::Etape::finPartie);
  }
}

// The readings the rule books disagree on, each a switch of the custom set.
TEST(Regles, DisputedReadingsOfTheAnnouncements) {
  auto masque = [](std::initializer_list<const char*> cles) {
    Masque m = 0;
    for (const char* k : cles) {
      const std::string c(k);
      m |= bitDe(indexCarte(static_cast<int>(std::string("PATO").find(c[0])) + 1, std::stoi(c.substr(1))));
    }
    return m;
  };
  struct Cas {
    const char* nom;
    bool quatreBasses, kreuzweis;
    Masque main;
    int16_t total;
  };
  const Masque sixes = masque({"P6", "A6", "T6", "O6", "P14", "A13", "T11", "O9", "O12"});
  const Masque valets = masque({"P11", "A11", "T11", "O11", "O12", "O13", "P6", "A8", "T7"});
  const Cas cas[] = {
      {"four sixes count nothing", false, false, sixes, 0},
      {"four sixes count 100", true, false, sixes, 100},
      {"a jack in one announcement only", false, false, valets, 200},
      {"Kreuzweis: the jack in the run too", false, true, valets, 220},
  };
  for (const Cas& c : cas) {
    Regles r = Regles::schieber();
    r.quatreBasses = c.quatreBasses;
    r.kreuzweis = c.kreuzweis;
    EXPECT_EQ(annoncesDe(c.main, 4, r).total, c.total) << c.nom;
  }
  // Four kings against a run of five to the ace, both 100: four of a kind, or the more cards.
  const Annonce rois{100, 1, false, 13, 0};
  const Annonce suite{100, 2, false, 10, 5};
  Regles r = Regles::schieber();
  EXPECT_GT(r.cleAnnonce(rois, 4), r.cleAnnonce(suite, 4));
  r.plusDeCartes = true;
  EXPECT_LT(r.cleAnnonce(rois, 4), r.cleAnnonce(suite, 4));
  // A run of four (50) stays below four of a kind whatever the switch.
  EXPECT_GT(r.cleAnnonce(rois, 4), r.cleAnnonce(Annonce{50, 2, false, 11, 4}, 4));
}

TEST(Regles, SeatsAroundTheTableWorkedOutInOneStep) {
  // Any seat number, on the table or off it: the next seat, the team and k steps round, against
  // the table's order written out.
  for (int s = 0; s <= 255; ++s) {
    const auto siege = static_cast<uint8_t>(s);
    EXPECT_EQ(siegeSuivant(siege), s >= 1 && s <= 3 ? s + 1 : 1) << s;
    EXPECT_EQ(GetTeamJoueur(siege), s == 1 || s == 3 ? 1 : 2) << s;
    uint8_t pas = siege;
    for (int k = -2; k <= 9; ++k) {
      if (k > 0) pas = static_cast<uint8_t>(pas >= 1 && pas <= 3 ? pas + 1 : 1);
      EXPECT_EQ(siegeApres(siege, k), k <= 0 ? siege : pas) << s << " " << k;
    }
  }
}
