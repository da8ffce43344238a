// Replays the fuzzers' seed corpus and every input they ever found a fault with.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "fuzz/cas.h"
#include "texts/catalogue.h"
#include "texts/settings.h"

namespace fs = std::filesystem;

namespace {

// Collects the regular files under both the corpus and regressions folders for one target. A
// missing folder is skipped, so the list is empty only when neither holds a file.
std::vector<fs::path> fichiers(const char* cible) {
  std::vector<fs::path> v;
  for (const char* dossier : {"corpus", "regressions"}) {
    const fs::path d = fs::path(MORVANNE_FUZZ_DIR) / dossier / cible;
    if (!fs::is_directory(d)) continue;
    for (const auto& e : fs::directory_iterator(d))
      if (e.is_regular_file()) v.push_back(e.path());
  }
  return v;
}

std::string contenu(const fs::path& f) {
  std::ifstream in(f, std::ios::binary);
  // Reads in binary mode so every byte, CR LF included, reaches the checker unchanged.
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace

TEST(CasFuzz, TextsFilesReadWriteAndReadAgainTheSame) {
  const auto cas = fichiers("textes");
  // An empty list fails the test instead of letting it pass with nothing replayed.
  ASSERT_FALSE(cas.empty());
  for (const auto& f : cas) {
    const auto probleme = verifierTextes(contenu(f));
    // An optional holding a message marks a broken property, and the message is printed with the
    // input's path.
    EXPECT_FALSE(probleme.has_value()) << f << ": " << probleme.value_or("");
  }
  // Empties the catalogue the replays filled, so later tests start without those texts.
  viderTextes();
}

TEST(CasFuzz, SettingsValuesStayInRange) {
  const auto cas = fichiers("reglages");
  ASSERT_FALSE(cas.empty());
  const Reglages avant = reglages();
  for (const auto& f : cas) {
    const auto probleme = verifierReglages(contenu(f));
    EXPECT_FALSE(probleme.has_value()) << f << ": " << probleme.value_or("");
  }
  // Puts the shared settings back as they were before the replays.
  reglages() = avant;
}

TEST(CasFuzz, SavedGamesAreReadWholeOrRefused) {
  const auto cas = fichiers("partie");
  ASSERT_FALSE(cas.empty());
  for (const auto& f : cas) {
    const auto probleme = verifierPartie(contenu(f));
    EXPECT_FALSE(probleme.has_value()) << f << ": " << probleme.value_or("");
  }
}
