#include "texts/settings.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/regles.h"
#include "reglages_temporaires.h"
#include "texts/magasin_memoire.h"
#include "texts/regles_choisies.h"

namespace {

class Reglage : public ::testing::Test {
 protected:
  void SetUp() override {
    auto m = std::make_unique<MagasinMemoire>();
    magasin = m.get();
    garde_.emplace(std::move(m));
  }
  void TearDown() override { garde_.reset(); }

  // Loads the settings with one stored value and returns what loading said on stderr.
  std::string chargerAvec(const std::string& cle, const std::string& valeur) {
    magasin->valeurs[cle] = valeur;
    ::testing::internal::CaptureStderr();
    chargerOptions();
    return ::testing::internal::GetCapturedStderr();
  }

  MagasinMemoire* magasin = nullptr;

 private:
  std::optional<ReglagesTemporaires> garde_;
};

const std::vector<std::string> kOrdre = {
    "acpfm",        "ap",         "lang",          "op",           "sm",        "wcp",
    "niveau",       "jouables",   "fenX",          "fenY",         "fenL",      "fenH",
    "regles",       "obenabe",    "undenufe",      "stoeck",       "longues",   "multiplicateurs",
    "cible",        "bilan",      "confirmer",     "paquet",       "annonces",  "primeMatch",
    "matchAuxPlis", "finAuPoint", "wysAvantStich", "quatreBasses", "kreuzweis", "plusDeCartes"};

TEST_F(Reglage, AbsentKeysGiveTheDefaultsAndAreReadInTableOrder) {
  reglages() = Reglages{true, true, 4, true, false, 2, 1, false};
  chargerOptions();
  EXPECT_TRUE(reglages() == Reglages{});
  EXPECT_EQ(magasin->lus, kOrdre);
}

TEST_F(Reglage, YesNoReading) {
  const std::pair<std::string, bool> cas[] = {{"oui", true},  {"True", true}, {"y", true},   {"Y", true},
                                              {"vrai", true}, {"O", true},    {"N", false},  {"0", false},
                                              {"F", false},   {"", false},    {"no", false}, {" Y", false}};
  for (const auto& [texte, oui] : cas) {
    EXPECT_EQ(estOui(texte), oui) << texte;
    chargerAvec("op", texte);
    EXPECT_EQ(reglages().op, oui) << texte;
    chargerAvec("sm", texte);
    EXPECT_EQ(reglages().sm, oui) << texte;
  }
}

struct CasNombre {
  std::string texte;
  int valeur;
  bool avertit;
};

TEST_F(Reglage, LanguageIsTheRoundedNumberAtTheStartWithinTheSlots) {
  const CasNombre cas[] = {{"3", 3, false},   {"2.6", 3, false}, {" 4", 4, false}, {"2abc", 2, false},
                           {"5.4", 5, false}, {"0", 0, false},   {"5.6", 0, true}, {"9", 0, true},
                           {"-1", 0, true},   {"abc", 0, true},  {"", 0, false}};
  for (const auto& c : cas) {
    const std::string avertissement = chargerAvec("lang", c.texte);
    EXPECT_EQ(reglages().lang, c.valeur) << c.texte;
    EXPECT_EQ(!avertissement.empty(), c.avertit) << c.texte << ": " << avertissement;
  }
}

TEST_F(Reglage, PacingIsAWholeNumberUpTo255) {
  const CasNombre cas[] = {{"0", 0, false},  {"2", 2, false},         {"255", 255, false}, {" 1 ", 1, false},
                           {"256", 0, true}, {"-1", 0, true},         {"1.5", 0, true},    {"x", 0, true},
                           {"", 0, true},    {"99999999999", 0, true}};
  for (const auto& c : cas) {
    const std::string avertissement = chargerAvec("wcp", c.texte);
    EXPECT_EQ(reglages().wcp, c.valeur) << c.texte;
    EXPECT_EQ(!avertissement.empty(), c.avertit) << c.texte << ": " << avertissement;
  }
}

TEST_F(Reglage, WindowPlaceIsAWholeNumberAndItsSizeNotNegative) {
  const struct {
    const char* cle;
    int Reglages::*champ;
    const char* texte;
    int valeur;
    bool avertit;
  } cas[] = {{"fenX", &Reglages::fenX, "-1200", -1200, false}, {"fenY", &Reglages::fenY, "64", 64, false},
             {"fenL", &Reglages::fenL, "1404", 1404, false},   {"fenL", &Reglages::fenL, "-5", 0, true},
             {"fenH", &Reglages::fenH, "big", 0, true},        {"fenX", &Reglages::fenX, "1e9", 0, true}};
  for (const auto& c : cas) {
    const std::string avertissement = chargerAvec(c.cle, c.texte);
    EXPECT_EQ(reglages().*c.champ, c.valeur) << c.cle << " " << c.texte;
    EXPECT_EQ(!avertissement.empty(), c.avertit) << c.cle << " " << c.texte << ": " << avertissement;
    magasin->valeurs.erase(c.cle);
  }
}

TEST_F(Reglage, SavingWritesYesNoAndNumbersInTableOrder) {
  reglages() = Reglages{true,  false, 3, true, false, 2,    1, false, -8,   20,    900,  700,   2,    false, true,
                        false, true,  3, 1500, false, true, 1, false, true, false, true, false, true, false, true};
  sauverOptions();
  const std::vector<std::pair<std::string, std::string>> attendu = {
      {"acpfm", "Y"},        {"ap", "N"},         {"lang", "3"},
      {"op", "Y"},           {"sm", "N"},         {"wcp", "2"},
      {"niveau", "1"},       {"jouables", "N"},   {"fenX", "-8"},
      {"fenY", "20"},        {"fenL", "900"},     {"fenH", "700"},
      {"regles", "2"},       {"obenabe", "N"},    {"undenufe", "Y"},
      {"stoeck", "N"},       {"longues", "Y"},    {"multiplicateurs", "3"},
      {"cible", "1500"},     {"bilan", "N"},      {"confirmer", "Y"},
      {"paquet", "1"},       {"annonces", "N"},   {"primeMatch", "Y"},
      {"matchAuxPlis", "N"}, {"finAuPoint", "Y"}, {"wysAvantStich", "N"},
      {"quatreBasses", "Y"}, {"kreuzweis", "N"},  {"plusDeCartes", "Y"}};
  EXPECT_EQ(magasin->ecrits, attendu);
  EXPECT_EQ(magasin->ecritures, 1);  // one step: a crash leaves all of them or none

  reglages() = Reglages{};
  chargerOptions();
  EXPECT_TRUE((reglages() == Reglages{true, false, 3,     true,  false, 2,     1,     false, -8,    20,
                                      900,  700,   2,     false, true,  false, true,  3,     1500,  false,
                                      true, 1,     false, true,  false, true,  false, true,  false, true}));
}

TEST_F(Reglage, WithoutAStoreDefaultsAnswerAndWritesAreDropped) {
  setSettingsStore(nullptr);
  EXPECT_EQ(settingsStore(), nullptr);
  EXPECT_EQ(lireReglage("sm", "T"), "T");
  ecrireReglage("sm", "N");
  EXPECT_EQ(lireReglage("sm", "T"), "T");
  reglages() = Reglages{true, true, 4, true, false, 2};
  sauverOptions();
  chargerOptions();
  EXPECT_TRUE(reglages() == Reglages{});
}

TEST_F(Reglage, StoredTextIsReturnedAsIs) {
  magasin->valeurs["lang"] = "2";
  EXPECT_EQ(lireReglage("lang", "0"), "2");
  EXPECT_EQ(lireReglage("absent", "defaut"), "defaut");
  ecrireReglage("absent", "");
  EXPECT_EQ(lireReglage("absent", "defaut"), "");  // an empty text is a stored value
}

TEST_F(Reglage, EachSettingIsDeclaredOnceInTheTable) {
  // The defaults of the values, of absent keys and of unreadable ones are the table's.
  const Reglages defauts{};
  const std::vector<std::pair<std::string_view, int>> attendu = {
      {"acpfm", 0},        {"ap", 0},         {"lang", 0},
      {"op", 0},           {"sm", 1},         {"wcp", 0},
      {"niveau", 0},       {"jouables", 1},   {"fenX", 0},
      {"fenY", 0},         {"fenL", 0},       {"fenH", 0},
      {"regles", 0},       {"obenabe", 1},    {"undenufe", 1},
      {"stoeck", 1},       {"longues", 1},    {"multiplicateurs", -1},
      {"cible", 0},        {"bilan", 1},      {"confirmer", 1},
      {"paquet", 0},       {"annonces", 1},   {"primeMatch", 1},
      {"matchAuxPlis", 1}, {"finAuPoint", 1}, {"wysAvantStich", 1},
      {"quatreBasses", 0}, {"kreuzweis", 0},  {"plusDeCartes", 0}};
  ASSERT_EQ(kReglages.size(), attendu.size());
  for (std::size_t i = 0; i < kReglages.size(); ++i) {
    const auto& d = kReglages[i];
    SCOPED_TRACE(d.cle);
    EXPECT_EQ(d.cle, attendu[i].first);
    EXPECT_EQ(d.defaut, attendu[i].second);
    const int parDefaut = std::visit([&](auto champ) { return static_cast<int>(defauts.*champ); }, d.champ);
    EXPECT_EQ(parDefaut, d.defaut);
    if (d.lecture != LectureReglage::OuiNon) {
      magasin->valeurs.clear();
      chargerAvec(std::string(d.cle), std::to_string(d.maximum + 1));
      EXPECT_EQ(std::visit([](auto champ) { return static_cast<int>(reglages().*champ); }, d.champ), d.defaut);
    }
  }
  EXPECT_EQ(kReglages[2].maximum, kNombreLangues - 1);
}

TEST_F(Reglage, OnlyTheSettingsThisRunChangedAreWritten) {
  magasin->valeurs = {{"acpfm", "N"}, {"ap", "Y"}, {"lang", "2"}, {"op", "N"}, {"sm", "Y"}, {"wcp", "1"}};
  chargerOptions();
  sauverOptions();
  EXPECT_EQ(magasin->ecritures, 0);  // nothing changed, nothing written

  reglages().lang = 4;
  reglages().ap = false;  // as the main window does at every close
  sauverOptions();
  const std::vector<std::pair<std::string, std::string>> attendu = {{"ap", "N"}, {"lang", "4"}};
  EXPECT_EQ(magasin->ecrits, attendu);
  EXPECT_EQ(magasin->ecritures, 1);
  sauverOptions();  // saved once: a second save in the same run has nothing more to write
  EXPECT_EQ(magasin->ecritures, 1);
}

TEST_F(Reglage, ASettingAnotherCopyChangedIsNotReverted) {
  magasin->valeurs = {{"op", "N"}, {"sm", "Y"}, {"lang", "1"}};
  chargerOptions();
  // Another copy of the game, started at the same time, turns the motion off and closes.
  magasin->valeurs["sm"] = "N";
  reglages().op = true;
  sauverOptions();
  EXPECT_EQ(magasin->valeurs["sm"], "N");
  EXPECT_EQ(magasin->valeurs["op"], "Y");
}

TEST_F(Reglage, TextsThatReadAsSomethingElseAreWrittenInTheirProperForm) {
  magasin->valeurs = {{"lang", "9"}, {"wcp", "abc"}, {"op", "oui"}, {"sm", "T"}, {"acpfm", "N"}};
  chargerAvec("ap", "");
  magasin->valeurs["sm"] = "N";  // changed by another copy since: left to it
  sauverOptions();
  const std::map<std::string, std::string, std::less<>> attendu = {{"acpfm", "N"}, {"ap", "N"}, {"lang", "0"},
                                                                   {"op", "Y"},    {"sm", "N"}, {"wcp", "0"}};
  EXPECT_EQ(magasin->valeurs, attendu);
  EXPECT_EQ(magasin->ecritures, 1);
}

TEST(ReglagesTemporaires, PutsTheValuesTheStoreAndWhatWasLoadedBack) {
  auto premier = std::make_unique<MagasinMemoire>();
  MagasinMemoire* magasin = premier.get();
  magasin->valeurs = {{"lang", "3"}};
  {
    const ReglagesTemporaires dehors(std::move(premier));
    chargerOptions();
    reglages().wcp = 2;
    {
      const ReglagesTemporaires dedans;
      EXPECT_TRUE(reglages() == Reglages{});
      EXPECT_NE(settingsStore(), magasin);
      reglages().lang = 5;
      sauverOptions();
    }
    EXPECT_EQ(settingsStore(), magasin);
    EXPECT_TRUE((reglages() == Reglages{false, false, 3, false, true, 2}));
    // What was loaded came back too: only the change is written.
    sauverOptions();
    const std::vector<std::pair<std::string, std::string>> attendu = {{"wcp", "2"}};
    EXPECT_EQ(magasin->ecrits, attendu);
  }
}

}  // namespace

// Damaged rules settings: the game is Chibre, and one warning says why.
TEST_F(Reglage, DamagedRulesReadAsChibreWithOneWarning) {
  struct Cas {
    const char* cle;
    const char* texte;
  };
  const Cas cas[] = {{"regles", "7"},       {"regles", "Schieber"},   {"cible", "1234"},
                     {"cible", "beaucoup"}, {"multiplicateurs", "9"}, {"multiplicateurs", "x"}};
  for (const Cas& c : cas) {
    magasin->valeurs = {{"regles", "2"}, {"multiplicateurs", "1"}, {"cible", "2500"}};
    std::string avertissement = chargerAvec(c.cle, c.texte);
    ::testing::internal::CaptureStderr();
    const Regles r = reglesChoisies(reglages());
    avertissement += ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(r, Regles::chibre()) << c.cle << "=" << c.texte;
    EXPECT_EQ(std::count(avertissement.begin(), avertissement.end(), '\n'), 1) << avertissement;
  }
  // Sound custom settings are played as they are.
  magasin->valeurs = {{"regles", "2"}, {"obenabe", "N"}, {"multiplicateurs", "2"}, {"cible", "3000"}};
  chargerOptions();
  EXPECT_EQ(reglesChoisies(reglages()),
            Regles::personnalise(false, true, true, true, Multiplicateurs::undenufeQuadruple, 3000));
  EXPECT_TRUE(reglesChoisies(reglages()).matchAuxPlis);
  // Each of the later switches reaches the rules.
  magasin->valeurs = {{"regles", "2"},     {"multiplicateurs", "0"}, {"cible", "1000"},   {"annonces", "N"},
                      {"primeMatch", "N"}, {"matchAuxPlis", "N"},    {"finAuPoint", "N"}, {"wysAvantStich", "N"}};
  chargerOptions();
  EXPECT_EQ(reglesChoisies(reglages()), Regles::personnalise(true, true, true, true, Multiplicateurs::aucun, 1000,
                                                             false, false, false, false, false));
  // Schieber and Chibre ignore them.
  magasin->valeurs["regles"] = "1";
  chargerOptions();
  EXPECT_EQ(reglesChoisies(reglages()), Regles::schieber());
}
