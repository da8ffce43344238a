#include "texts/qt_settings_store.h"

#include <gtest/gtest.h>

#include <signal.h>

#include <QLockFile>

#include <algorithm>
#include <vector>

#include "reglages_temporaires.h"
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
    a.ecrire({{"lang", "2"}});
    EXPECT_EQ(b.lire("lang"), std::nullopt);
    b.ecrire({{"lang", "4"}});
    b.ecrire({{"sm", "N"}});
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

// Odd contents of a real INI file, read through the store as at start-up: each bad value
// gets its default and one warning line naming it, a file QSettings cannot parse is set
// aside with one warning, and saving writes sane values back without losing what else
// the file holds.
struct CasIni {
  const char* nom;
  std::string contenu;
  Reglages attendu;
  std::vector<std::string> avertissements;  // the settings named on stderr
  bool abime = false;                       // the whole file is reported damaged
};

TEST(QtSettingsStore, OddValuesInTheIniFileGiveDefaultsWithAWarning) {
  std::string dechets(4096, '\0');
  for (size_t i = 0; i < dechets.size(); ++i) dechets[i] = static_cast<char>((i * 7919 + 13) & 0xFF);
  const Reglages defauts{};
  const CasIni cas[] = {
      {"language 9, pacing abc",
       "[-opt-a]\nlang=9\nwcp=abc\nop=oui\n",
       {false, false, 0, true, true, 0},
       {"lang", "wcp"}},
      {"pacing 300", "[-opt-a]\nwcp=300\nsm=N\n", {false, false, 0, false, false, 0}, {"wcp"}},
      {"pacing a list", "[-opt-a]\nwcp=1, 2\nlang=3\n", {false, false, 3, false, true, 0}, {"wcp"}},
      {"yes/no garbage", "[-opt-a]\nop=\x01\x02\nsm=zzz\nacpfm=\nap=Y\n", {false, true, 0, false, false, 0}, {}},
      {"another section only", "[-opt-b]\nlang=2\nwcp=1\n", defauts, {}},
      {"binary garbage", dechets, defauts, {}, true},
      {"empty file", "", defauts, {}},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.nom);
    const DossierTemporaire base;
    const auto ini = base.chemin() / "morvanne" / "morvanne.ini";
    std::filesystem::create_directories(ini.parent_path());
    ecrireOctets(ini, c.contenu + "\n[-opt-z]\nlang=4\n");
    reglages() = Reglages{true, true, 5, true, false, 9};
    ::testing::internal::CaptureStderr();
    setSettingsStore(std::make_unique<QtSettingsStore>("morvanne", "/opt/a", base.chemin()));
    chargerOptions();
    const std::string dit = ::testing::internal::GetCapturedStderr();
    EXPECT_TRUE(reglages() == c.attendu);
    EXPECT_EQ(std::count(dit.begin(), dit.end(), '\n'), static_cast<long>(c.avertissements.size() + c.abime)) << dit;
    for (const auto& cle : c.avertissements) EXPECT_NE(dit.find("\"" + cle + "\""), std::string::npos) << dit;
    EXPECT_EQ(dit.find("damaged") != std::string::npos, c.abime) << dit;
    EXPECT_EQ(std::filesystem::exists(ini.string() + ".damaged"), c.abime);

    // A language chosen, saved at close and read by the next run: sane values, no
    // warning, the other installation's section still there.
    Reglages choisis = c.attendu;
    choisis.lang = 2;
    reglages() = choisis;
    ::testing::internal::CaptureStderr();
    sauverOptions();
    setSettingsStore(std::make_unique<QtSettingsStore>("morvanne", "/opt/a", base.chemin()));
    reglages() = Reglages{};
    chargerOptions();
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
    EXPECT_TRUE(reglages() == choisis);
    EXPECT_EQ(QtSettingsStore("morvanne", "/opt/z", base.chemin()).lire("lang"), "4");
  }
  setSettingsStore(nullptr);
  reglages() = Reglages{};
}

// The game's store, which kills the program (SIGKILL) as soon as one write has reached
// the file: whatever sauverOptions writes in its first step is all that is left.
class MagasinTueApresUneEcriture final : public SettingsStore {
 public:
  explicit MagasinTueApresUneEcriture(std::unique_ptr<SettingsStore> vrai) : vrai_(std::move(vrai)) {}
  std::optional<std::string> lire(std::string_view key) override { return vrai_->lire(key); }
  void ecrire(const ValeursReglages& valeurs) override {
    vrai_->ecrire(valeurs);
    ::raise(SIGKILL);
  }
  void relire() override { vrai_->relire(); }

 private:
  std::unique_ptr<SettingsStore> vrai_;
};

const Reglages kChoisis{true, true, 4, true, false, 2};

TEST(QtSettingsStore, AKillDuringTheSaveLeavesAllTheSettingsOrNone) {
  const DossierTemporaire base;
  const FinProcessus fin = dansUnProcessus([&] {
    const ReglagesTemporaires garde(std::make_unique<MagasinTueApresUneEcriture>(
        std::make_unique<QtSettingsStore>("morvanne", "/opt/a", base.chemin())));
    chargerOptions();  // a first run: the file is empty
    reglages() = kChoisis;
    sauverOptions();
    return 0;
  });
  ASSERT_TRUE(fin.tueSansPreavis()) << fin.statut << fin.erreurs;
  const ReglagesTemporaires garde(std::make_unique<QtSettingsStore>("morvanne", "/opt/a", base.chemin()));
  chargerOptions();
  EXPECT_TRUE(reglages() == kChoisis);
  EXPECT_EQ(nomsDans(base.chemin() / "morvanne"), std::vector<std::string>{"morvanne.ini"});
}

TEST(QtSettingsStore, TheLockFileOfACopyKilledWhileSavingIsRemovedAtTheNextStart) {
  const DossierTemporaire base;
  const auto ini = base.chemin() / "morvanne" / "morvanne.ini";
  const QString verrou = QString::fromStdString(ini.string() + ".lock");
  std::filesystem::create_directories(ini.parent_path());
  // A copy that is saving right now: its lock stays.
  {
    QLockFile enCours(verrou);
    ASSERT_TRUE(enCours.tryLock(0));
    const QtSettingsStore store("morvanne", "/opt/a", base.chemin());
    EXPECT_TRUE(QFile::exists(verrou));
  }
  // A copy killed in the middle of its save.
  const FinProcessus fin = dansUnProcessus([&] {
    QLockFile tue(verrou);
    if (tue.tryLock(0)) ::raise(SIGKILL);
    return 1;
  });
  ASSERT_TRUE(fin.tueSansPreavis()) << fin.statut << fin.erreurs;
  ASSERT_TRUE(QFile::exists(verrou));
  const QtSettingsStore store("morvanne", "/opt/a", base.chemin());
  EXPECT_FALSE(QFile::exists(verrou));
}

TEST(QtSettingsStore, AStoreThatCannotBeWrittenIsReportedOnce) {
  const DossierTemporaire base;
  ecrireOctets(base.chemin() / "morvanne", "a file where the settings folder should be");
  const ReglagesTemporaires garde(std::make_unique<QtSettingsStore>("morvanne", "/opt/a", base.chemin()));
  chargerOptions();
  reglages() = kChoisis;
  ::testing::internal::CaptureStderr();
  sauverOptions();
  const std::string dit = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(std::count(dit.begin(), dit.end(), '\n'), 1) << dit;
  EXPECT_NE(dit.find("cannot write the settings"), std::string::npos) << dit;
}

TEST(QtSettingsStore, TwoCopiesOfTheGameKeepEachOthersSettings) {
  const DossierTemporaire base;
  auto installer = [&] {
    return std::make_unique<ReglagesTemporaires>(
        std::make_unique<QtSettingsStore>("morvanne", "/opt/a", base.chemin()));
  };
  {
    auto garde = installer();
    reglages() = Reglages{false, false, 1, false, true, 0};
    sauverOptions();
  }
  // Both copies start; the second changes the open hands and closes first.
  auto premier = installer();
  chargerOptions();
  const FinProcessus second = dansUnProcessus([&] {
    auto garde = installer();
    chargerOptions();
    reglages().op = true;
    sauverOptions();
    return 0;
  });
  ASSERT_EQ(second.code(), 0) << second.erreurs;
  // The first changes the language and closes later.
  reglages().lang = 3;
  sauverOptions();
  premier.reset();

  const auto garde = installer();
  chargerOptions();
  EXPECT_TRUE((reglages() == Reglages{false, false, 3, true, true, 0}));
}

}  // namespace
