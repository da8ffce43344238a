// The texts.dat delivered with the game: it reads and writes back byte for byte, and
// every text of the five languages is there, in the Western European set.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "texts/catalogue.h"
#include "texts/conversion.h"
#include "texts/fichiers_test.h"
#include "texts/settings.h"

namespace {

// The records of the file as raw fields (slots 0 to 5, then the key), split on CR LF.
std::vector<std::vector<std::string>> champs(const std::string& octets) {
  std::vector<std::vector<std::string>> lignes;
  size_t debut = 0;
  while (debut < octets.size()) {
    const size_t fin = octets.find("\r\n", debut);
    if (fin == std::string::npos) break;
    const std::string ligne = octets.substr(debut, fin - debut);
    std::vector<std::string> f;
    size_t i = 0;
    while (i < ligne.size()) {
      if (ligne[i] != '"') break;
      const size_t q = ligne.find('"', i + 1);
      if (q == std::string::npos) break;
      f.push_back(ligne.substr(i + 1, q - i - 1));
      i = q + 2;  // past the quote and the comma
    }
    lignes.push_back(std::move(f));
    debut = fin + 2;
  }
  return lignes;
}

class CatalogueLivre : public ::testing::Test {
 protected:
  void SetUp() override {
    octets_ = lireOctets(MORVANNE_TEXTS_DAT);
    ASSERT_FALSE(octets_.empty());
    viderTextes();
    reglages() = Reglages{};
  }
  void TearDown() override {
    viderTextes();
    reglages() = Reglages{};
  }
  std::string octets_;
};

TEST_F(CatalogueLivre, RelueEtReecriteALIdentique) {
  DossierTemporaire dossier;
  ecrireOctets(dossier.chemin() / "texts.dat", octets_);
  chargerTextes(dossier.chemin());
  EXPECT_EQ(nombreTextes(), champs(octets_).size());
  ASSERT_TRUE(sauverTextes(dossier.chemin()));
  EXPECT_EQ(lireOctets(dossier.chemin() / "texts.dat"), octets_);
}

TEST_F(CatalogueLivre, CinqLanguesCompletesEnEuropeOccidental) {
  // Only CR LF ends lines, and the set defines every byte used.
  EXPECT_EQ(std::count(octets_.begin(), octets_.end(), '\n'), std::count(octets_.begin(), octets_.end(), '\r'));
  EXPECT_EQ(versUtf8(octets_, 0).find("\xEF\xBF\xBD"), std::string::npos);

  std::set<std::string> cles;
  for (const auto& f : champs(octets_)) {
    ASSERT_EQ(f.size(), 7u);
    const std::string& cle = f[6];
    EXPECT_TRUE(cles.insert(replierCasse(cle)).second) << "twice: " << cle;
    EXPECT_TRUE(f[5].empty()) << cle;  // slot 5 stays free
    for (int slot = 0; slot < 5; ++slot) {
      // A control left as it is (empty in French) is left so everywhere.
      EXPECT_EQ(f[static_cast<size_t>(slot)].empty(), f[1].empty()) << cle << " slot " << slot;
      // One accelerator where French has one, and no doubled "&".
      const std::string& t = f[static_cast<size_t>(slot)];
      EXPECT_EQ(std::count(t.begin(), t.end(), '&'), std::count(f[1].begin(), f[1].end(), '&')) << cle;
      EXPECT_EQ(t.find("&&"), std::string::npos) << cle;
    }
  }
  for (const char* cle : {"_languages_", "_codelang_", "les", "annonceVerbe2nd", "Vous devez servir !"})
    EXPECT_TRUE(cles.count(replierCasse(cle))) << cle;
}

TEST_F(CatalogueLivre, PhrasesFaitesDeMorceaux) {
  DossierTemporaire dossier;
  ecrireOctets(dossier.chemin() / "texts.dat", octets_);
  chargerTextes(dossier.chemin());
  const size_t avant = nombreTextes();
  for (int langue = 0; langue < 5; ++langue) {
    reglages().lang = langue;
    EXPECT_EQ(getTexte("_codelang_"), "0");
    // Four of a kind: points, a blank, then "les" glued to the rank name.
    const std::string les = getTexte("les");
    EXPECT_EQ(les.back(), ' ') << langue;
    // "Votre annonce de " is glued to what was announced.
    EXPECT_EQ(getTexte("Votre annonce de ").back(), ' ') << langue;
    for (int rang = 6; rang <= 14; ++rang) EXPECT_FALSE(getNomValeur(rang).empty()) << langue << " " << rang;
  }
  reglages().lang = 1;
  EXPECT_EQ(getTexte("les") + getNomValeur(11), "avec 4 \xC3\x97 valet");
  EXPECT_EQ(nombreTextes(), avant);
}

}  // namespace
