#include "texts/qt_settings_store.h"

#include <gtest/gtest.h>

#include "texts/fichiers_test.h"
#include "texts/magasin_memoire.h"

namespace {

TEST(QtSettingsStore, SectionIsTheProgramFolderWithDashes) {
  EXPECT_EQ(QtSettingsStore::section("/opt/jeux/morvanne"), QStringLiteral("-opt-jeux-morvanne"));
  EXPECT_EQ(QtSettingsStore::section("C:\\Jeux\\Cartes"), QStringLiteral("C:-Jeux-Cartes"));
}

TEST(QtSettingsStore, FileIsNamedAfterTheApplicationUnderTheBaseFolder) {
  const DossierTemporaire base;
  const QtSettingsStore store("morvanne", "/opt/a", base.chemin());
  EXPECT_EQ(store.fileName().toStdString(), (base.chemin() / "morvanne" / "morvanne.ini").string());
  EXPECT_EQ(programName(), "texts_tests");
}

TEST(QtSettingsStore, TwoProgramFoldersKeepSeparateSettings) {
  const DossierTemporaire base;
  {
    QtSettingsStore a("morvanne", "/opt/a", base.chemin());
    QtSettingsStore b("morvanne", "/opt/b", base.chemin());
    a.ecrire("lang", "2");
    EXPECT_EQ(b.lire("lang"), std::nullopt);
    b.ecrire("lang", "4");
    b.ecrire("sm", "N");
    EXPECT_EQ(a.lire("lang"), "2");
  }
  // Read back by fresh stores, as by the next run of each copy.
  QtSettingsStore a("morvanne", "/opt/a", base.chemin());
  QtSettingsStore b("morvanne", "/opt/b", base.chemin());
  EXPECT_EQ(a.lire("lang"), "2");
  EXPECT_EQ(a.lire("sm"), std::nullopt);
  EXPECT_EQ(b.lire("lang"), "4");
  EXPECT_EQ(b.lire("sm"), "N");
  const std::string ini = lireOctets(base.chemin() / "morvanne" / "morvanne.ini");
  EXPECT_NE(ini.find("[-opt-a]"), std::string::npos) << ini;
  EXPECT_NE(ini.find("[-opt-b]"), std::string::npos) << ini;
}

TEST(QtSettingsStore, SettingsSurviveARestart) {
  const DossierTemporaire base;
  setSettingsStore(std::make_unique<QtSettingsStore>("morvanne", "/opt/a", base.chemin()));
  reglages() = Reglages{false, false, 3, true, true, 1};
  sauverOptions();

  setSettingsStore(std::make_unique<QtSettingsStore>("morvanne", "/opt/a", base.chemin()));
  reglages() = Reglages{};
  chargerOptions();
  EXPECT_TRUE((reglages() == Reglages{false, false, 3, true, true, 1}));
  EXPECT_EQ(lireReglage("sm", "F"), "Y");
  EXPECT_EQ(lireReglage("ap", "Y"), "N");

  setSettingsStore(nullptr);
  reglages() = Reglages{};
}

}  // namespace
