// texts.dat loses nothing: a file that cannot be read is never written over, a save
// killed part way leaves the old file or the new one and the next start removes its
// temporary file, and two copies of the game keep each other's keys.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "texts/catalogue.h"
#include "texts/fichiers_test.h"
#include "texts/settings.h"

namespace {

namespace fs = std::filesystem;

const std::string kAtout = enregistrement({"", "Atout", "", "Trumps", "", ""}, "Atout");
const std::string kPique = enregistrement({"", "Pique", "", "Spades", "", ""}, "Pique");
std::string appris(std::string_view cle) { return enregistrement({"", cle, "", "", "", ""}, cle); }

std::vector<std::string> temporaires(const fs::path& dossier) {
  std::vector<std::string> t;
  for (const auto& nom : nomsDans(dossier))
    if (nom.ends_with(".tmp")) t.push_back(nom);
  return t;
}

std::size_t lignes(const std::string& t) { return static_cast<std::size_t>(std::count(t.begin(), t.end(), '\n')); }

// A texts.dat that is there but cannot be read, each way it can happen. The run learns
// a text, and the file must be left exactly as it was, with one warning for the run.
struct CasIllisible {
  const char* nom;
  std::function<void(const fs::path& dossier)> preparer;    // in the test, before the run
  std::function<bool(const fs::path& dossier)> pendant;     // in the run, around the load; false: skip
  std::function<void(const fs::path& dossier)> apres = {};  // in the test, before looking
};

// As another user, whose texts.dat the user cannot read. Root reads everything, so a
// test run as root does it as "nobody" in its own process.
bool commeUnAutreUtilisateur(const fs::path&) {
  if (::geteuid() != 0) return true;
  return ::setgid(65534) == 0 && ::setuid(65534) == 0 && ::geteuid() == 65534;
}

// Every file descriptor taken: opening the file fails like any read error, for root too.
class SansDescripteur {
 public:
  SansDescripteur() {
    ::getrlimit(RLIMIT_NOFILE, &avant_);
    const int libre = ::dup(0);
    ::close(libre);
    rlimit limite = avant_;
    limite.rlim_cur = static_cast<rlim_t>(libre);
    ::setrlimit(RLIMIT_NOFILE, &limite);
  }
  ~SansDescripteur() { ::setrlimit(RLIMIT_NOFILE, &avant_); }

 private:
  rlimit avant_{};
};

TEST(FichierTextes, AFileThatCannotBeReadIsLeftAsItIsWithOneWarning) {
  const std::string contenu = kAtout + kPique;
  const CasIllisible cas[] = {
      {"a folder named texts.dat",
       [](const fs::path& d) {
         fs::create_directory(d / "texts.dat");
         ecrireOctets(d / "texts.dat" / "dedans", "x");
       },
       [](const fs::path&) { return true; }},
      {"a read error (no file descriptor left)", [&](const fs::path& d) { ecrireOctets(d / "texts.dat", contenu); },
       [](const fs::path&) { return true; }},
      {"another user's file, mode 600, in a folder the user can write",
       [&](const fs::path& d) {
         ecrireOctets(d / "texts.dat", contenu);
         fs::permissions(d, fs::perms::all);
         fs::permissions(d / "texts.dat",
                         ::geteuid() == 0 ? fs::perms::owner_read | fs::perms::owner_write : fs::perms::none);
       },
       commeUnAutreUtilisateur,
       [](const fs::path& d) { fs::permissions(d / "texts.dat", fs::perms::owner_read | fs::perms::owner_write); }},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.nom);
    const DossierTemporaire dossier;
    const fs::path& d = dossier.chemin();
    c.preparer(d);
    const bool sansDescripteur = std::string_view(c.nom).starts_with("a read error");
    const FinProcessus fin = dansUnProcessus([&] {
      if (!c.pendant(d)) return 77;
      CatalogueTextes catalogue;
      if (sansDescripteur) {
        const SansDescripteur limite;
        catalogue.charger(d);
      } else {
        catalogue.charger(d);
      }
      // Played in the built-in French, and a new text learnt.
      if (catalogue.texte("Atout", "Atout") != "Atout" || catalogue.texte("Nouveau", "Nouveau") != "Nouveau") return 2;
      return catalogue.sauver(d) ? 1 : 0;
    });
    if (c.apres) c.apres(d);
    if (fin.code() == 77) GTEST_SKIP() << "cannot run as another user here";
    EXPECT_EQ(fin.code(), 0) << "1: written, 2: wrong texts\n" << fin.erreurs;
    EXPECT_EQ(lignes(fin.erreurs), 1u) << fin.erreurs;
    EXPECT_NE(fin.erreurs.find("left as it is"), std::string::npos) << fin.erreurs;
    if (fs::is_directory(d / "texts.dat")) {
      EXPECT_EQ(nomsDans(d / "texts.dat"), std::vector<std::string>{"dedans"});
    } else {
      EXPECT_EQ(lireOctets(d / "texts.dat"), contenu);
    }
    EXPECT_EQ(nomsDans(d), std::vector<std::string>{"texts.dat"});
  }
}

TEST(FichierTextes, AFileReadableAgainLaterIsStillLeftForThisRun) {
  // The start said the file would be left as it is; the end keeps that word.
  const DossierTemporaire dossier;
  ecrireOctets(dossier.chemin() / "texts.dat", kAtout);
  CatalogueTextes catalogue;
  ::testing::internal::CaptureStderr();
  {
    const SansDescripteur limite;
    catalogue.charger(dossier.chemin());
  }
  catalogue.texte("Nouveau", "Nouveau");
  EXPECT_FALSE(catalogue.sauver(dossier.chemin()));
  const std::string dit = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(lignes(dit), 1u) << dit;
  EXPECT_EQ(lireOctets(dossier.chemin() / "texts.dat"), kAtout);
}

// A save killed (SIGKILL) at each step of writing the file.
struct CasArret {
  std::string_view etape;
  bool nouveau;  // texts.dat holds the new content
};

TEST(FichierTextes, ASaveKilledPartWayLeavesTheOldOrNewFileAndTheNextStartCleansUp) {
  const CasArret cas[] = {{"created", false}, {"written", false}, {"flushed", false}, {"renamed", true}};
  for (const auto& c : cas) {
    SCOPED_TRACE(c.etape);
    const DossierTemporaire dossier;
    const fs::path& d = dossier.chemin();
    ecrireOctets(d / "texts.dat", kAtout);
    const FinProcessus fin = dansUnProcessus([&] {
      CatalogueTextes catalogue;
      catalogue.charger(d);
      catalogue.texte("Pique", "Pique");
      catalogue.observerEcriture([&](std::string_view etape) {
        if (etape == c.etape) ::raise(SIGKILL);
      });
      catalogue.sauver(d);
      return 0;
    });
    ASSERT_TRUE(fin.tueSansPreavis()) << fin.statut << fin.erreurs;
    EXPECT_EQ(lireOctets(d / "texts.dat"), c.nouveau ? kAtout + appris("Pique") : kAtout);
    EXPECT_EQ(temporaires(d).size(), c.nouveau ? 0u : 1u);

    // The next start: the leftover goes, with one line saying so.
    CatalogueTextes suivant;
    ::testing::internal::CaptureStderr();
    suivant.charger(d);
    const std::string dit = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(nomsDans(d), std::vector<std::string>{"texts.dat"});
    EXPECT_EQ(lignes(dit), c.nouveau ? 0u : 1u) << dit;
    EXPECT_EQ(suivant.taille(), c.nouveau ? 2u : 1u);
  }
}

TEST(FichierTextes, TheTemporaryFileOfACopyStillRunningIsKept) {
  const DossierTemporaire dossier;
  const fs::path& d = dossier.chemin();
  const pid_t enCours = ::fork();
  if (enCours == 0) {
    ::pause();
    ::_exit(0);
  }
  ASSERT_GT(enCours, 0);
  const std::string sien = ".texts.dat." + std::to_string(enCours) + ".0.tmp";
  // Names that only look like one of ours are someone else's files.
  const std::vector<std::string> autres = {".texts.dat.12x.0.tmp", ".texts.dat..0.tmp", "notes.tmp",
                                           ".texts.dat.1.0.tmp.bak"};
  ecrireOctets(d / sien, "en cours");
  for (const auto& n : autres) ecrireOctets(d / n, "autre");

  CatalogueTextes catalogue;
  catalogue.charger(d);
  EXPECT_TRUE(fs::exists(d / sien));
  ::kill(enCours, SIGKILL);
  ::waitpid(enCours, nullptr, 0);

  ::testing::internal::CaptureStderr();
  catalogue.charger(d);
  ::testing::internal::GetCapturedStderr();
  EXPECT_FALSE(fs::exists(d / sien));
  for (const auto& n : autres) EXPECT_TRUE(fs::exists(d / n)) << n;
}

TEST(FichierTextes, TwoCopiesOfTheGameKeepEachOthersTexts) {
  const DossierTemporaire dossier;
  const fs::path& d = dossier.chemin();
  ecrireOctets(d / "texts.dat", kAtout + kPique);
  CatalogueTextes premier, second;
  premier.charger(d);
  second.charger(d);
  premier.texte("Appris par le premier", "Appris par le premier");
  second.texte("Appris par le second", "Appris par le second");
  premier.texte("Appris par les deux", "Appris par les deux");
  second.texte("Appris par les deux", "Appris par les deux");
  // The second closes first; the first, closing later, must not write back its old view.
  ASSERT_TRUE(second.sauver(d));
  ASSERT_TRUE(premier.sauver(d));
  EXPECT_EQ(lireOctets(d / "texts.dat"), kAtout + kPique + appris("Appris par le second") +
                                             appris("Appris par les deux") + appris("Appris par le premier"));
}

TEST(FichierTextes, ATranslationMadeWhileTheGameRunsIsKept) {
  const DossierTemporaire dossier;
  const fs::path& d = dossier.chemin();
  ecrireOctets(d / "texts.dat", kAtout + kPique);
  CatalogueTextes catalogue;
  catalogue.charger(d);
  catalogue.texte("Carreau", "Carreau");
  // Meanwhile a translator fills in German and removes a record.
  const std::string traduit = enregistrement({"", "Atout", "Trumpf", "Trumps", "", ""}, "Atout");
  ecrireOctets(d / "texts.dat", traduit);
  ASSERT_TRUE(catalogue.sauver(d));
  EXPECT_EQ(lireOctets(d / "texts.dat"), traduit + appris("Carreau"));
}

TEST(FichierTextes, ASaveWaitsForAnotherCopysSaveAndMergesWhatItWrote) {
  const DossierTemporaire dossier;
  const fs::path& d = dossier.chemin();
  ecrireOctets(d / "texts.dat", kAtout);
  CatalogueTextes catalogue;
  catalogue.charger(d);
  catalogue.texte("Pique", "Pique");

  // Another copy is in the middle of its save: it holds the folder, and the file it
  // writes appears only when it lets go.
  const int verrou = ::open(d.c_str(), O_RDONLY | O_DIRECTORY);
  ASSERT_EQ(::flock(verrou, LOCK_EX), 0);
  std::thread autre([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    ecrireOctets(d / ".ecrit-par-l-autre", kAtout + appris("Coeur"));
    fs::rename(d / ".ecrit-par-l-autre", d / "texts.dat");
    ::close(verrou);
  });
  const bool ecrit = catalogue.sauver(d);
  autre.join();
  ASSERT_TRUE(ecrit);
  EXPECT_EQ(lireOctets(d / "texts.dat"), kAtout + appris("Coeur") + appris("Pique"));
}

TEST(FichierTextes, SavedIntoAnotherFolderTheCatalogueIsWrittenAsItIs) {
  const DossierTemporaire source, copie;
  ecrireOctets(source.chemin() / "texts.dat", kAtout);
  ecrireOctets(copie.chemin() / "texts.dat", kPique);
  CatalogueTextes catalogue;
  catalogue.charger(source.chemin());
  ASSERT_TRUE(catalogue.sauver(copie.chemin()));
  EXPECT_EQ(lireOctets(copie.chemin() / "texts.dat"), kAtout);
}

}  // namespace
