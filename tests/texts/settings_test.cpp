#include "texts/settings.h"

#include <gtest/gtest.h>

#include "texts/magasin_memoire.h"

namespace {

class Reglage : public ::testing::Test {
 protected:
  void SetUp() override {
    auto m = std::make_unique<MagasinMemoire>();
    magasin = m.get();
    setSettingsStore(std::move(m));
    reglages() = Reglages{};
  }
  void TearDown() override {
    setSettingsStore(nullptr);
    reglages() = Reglages{};
  }

  // Loads the settings with one stored value and returns what loading said on stderr.
  std::string chargerAvec(const std::string& cle, const std::string& valeur) {
    magasin->valeurs[cle] = valeur;
    ::testing::internal::CaptureStderr();
    chargerOptions();
    return ::testing::internal::GetCapturedStderr();
  }

  MagasinMemoire* magasin = nullptr;
};

const std::vector<std::string> kOrdre = {"acpfm", "ap", "lang", "op", "sm", "wcp"};

TEST_F(Reglage, AbsentKeysGiveTheDefaultsAndAreReadInTableOrder) {
  reglages() = Reglages{true, true, 4, true, false, 2};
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

TEST_F(Reglage, SavingWritesYesNoAndNumbersInTableOrder) {
  reglages() = Reglages{true, false, 3, true, false, 2};
  sauverOptions();
  const std::vector<std::pair<std::string, std::string>> attendu = {{"acpfm", "Y"}, {"ap", "N"}, {"lang", "3"},
                                                                    {"op", "Y"},    {"sm", "N"}, {"wcp", "2"}};
  EXPECT_EQ(magasin->ecrits, attendu);

  reglages() = Reglages{};
  chargerOptions();
  EXPECT_TRUE((reglages() == Reglages{true, false, 3, true, false, 2}));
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

}  // namespace
