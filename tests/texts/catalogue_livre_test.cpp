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

// French puts a space before ! ? : and ;, the other languages never do; where a sentence
// is joined from pieces, the mark is a text of its own so each language spaces it its way.
TEST_F(CatalogueLivre, PonctuationDeChaqueLangue) {
  auto blancAvantPonctuation = [](const std::string& t) {
    for (size_t i = 1; i < t.size(); ++i)
      if (std::string_view("!?:;").find(t[i]) != std::string_view::npos && (t[i - 1] == ' ' || t[i - 1] == '\xA0'))
        return true;
    return false;
  };
  auto ponctuationCollee = [](const std::string& t) {
    for (size_t i = 1; i < t.size(); ++i)
      if (std::string_view("!?:;").find(t[i]) != std::string_view::npos && t[i - 1] != ' ' && t[i - 1] != '\xA0')
        return true;
    return false;
  };
  for (const auto& f : champs(octets_)) {
    ASSERT_EQ(f.size(), 7u);
    for (const size_t slot : {0u, 2u, 3u, 4u}) EXPECT_FALSE(blancAvantPonctuation(f[slot])) << f[6] << " slot " << slot;
    EXPECT_FALSE(ponctuationCollee(f[1])) << f[6];
  }
  DossierTemporaire dossier;
  ecrireOctets(dossier.chemin() / "texts.dat", octets_);
  chargerTextes(dossier.chemin());
  const size_t avant = nombreTextes();
  const std::pair<const char*, const char*> marques[] = {{" !", "!"}, {" : ", ": "}};
  for (const auto& [cle, ailleurs] : marques) {
    for (int langue = 0; langue < 5; ++langue) {
      reglages().lang = langue;
      EXPECT_EQ(getTexte(cle), langue == 1 ? cle : ailleurs) << langue;
    }
  }
  EXPECT_EQ(nombreTextes(), avant);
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

// The delivered catalogue built into the program: it stands in for a texts.dat that is
// missing, cannot be read, or was written as a stub by a run that had no catalogue.
class CatalogueIntegre : public CatalogueLivre {
 protected:
  void SetUp() override {
    CatalogueLivre::SetUp();
    integrerTextes(octets_);
  }
  std::filesystem::path fichier() const { return dossier_.chemin() / "texts.dat"; }
  // Loads from the folder, returning what the load said on stderr.
  std::string chargerEtAvertissements() {
    ::testing::internal::CaptureStderr();
    chargerTextes(dossier_.chemin());
    return ::testing::internal::GetCapturedStderr();
  }
  static size_t lignes(const std::string& t) { return static_cast<size_t>(std::count(t.begin(), t.end(), '\n')); }

  DossierTemporaire dossier_;
};

TEST_F(CatalogueIntegre, FichierAbsentUnAvertissementEtToutLeCatalogueReecrit) {
  const std::string avertissements = chargerEtAvertissements();
  EXPECT_EQ(lignes(avertissements), 1u) << avertissements;
  EXPECT_NE(avertissements.find("built into the program"), std::string::npos) << avertissements;
  const size_t livre = champs(octets_).size();
  EXPECT_EQ(nombreTextes(), livre);
  EXPECT_EQ(languesDisponibles().size(), 5u);
  // Every language has its own texts, the keys that are not French words included.
  reglages().lang = 0;
  EXPECT_EQ(getTexte("annonceVerbe3rd"), "announces");
  EXPECT_EQ(getTexte("Vous devez servir !"), "You must follow suit!");
  EXPECT_EQ(getTexteDefaut("b_NewGamefmain", "New Game"), "&New Game");
  reglages().lang = 1;
  EXPECT_EQ(getTexte("annonceVerbe3rd"), "annonce");
  EXPECT_EQ(getTexteDefaut("Label1fmain", "Trump:"), "Atout :");
  EXPECT_EQ(nombreTextes(), livre);
  // Written back, it is the whole delivered file, never a stub.
  ASSERT_TRUE(sauverTextes(dossier_.chemin()));
  EXPECT_EQ(lireOctets(fichier()), octets_);
}

TEST_F(CatalogueIntegre, FichierIllisibleLaisseTelQuel) {
  // A folder where the file should be: it cannot be read, and is never replaced.
  std::filesystem::create_directory(fichier());
  const std::string avertissements = chargerEtAvertissements();
  EXPECT_EQ(lignes(avertissements), 1u) << avertissements;
  EXPECT_NE(avertissements.find("built into the program"), std::string::npos) << avertissements;
  reglages().lang = 2;
  EXPECT_EQ(getTexte("Vous devez servir !"), "Sie m\xC3\xBCssen bedienen!");
  EXPECT_EQ(languesDisponibles().size(), 5u);
  ::testing::internal::CaptureStderr();
  EXPECT_FALSE(sauverTextes(dossier_.chemin()));
  ::testing::internal::GetCapturedStderr();
  EXPECT_TRUE(std::filesystem::is_directory(fichier()));
}

TEST_F(CatalogueIntegre, LeBoutDeFichierDUneCourseSansCatalogueEstComplete) {
  // What a run without the catalogue wrote: every key it asked for, its own text in French.
  const std::string bout = enregistrement({"", "annonceVerbe3rd", "", "", "", ""}, "annonceVerbe3rd") +
                           enregistrement({"", "&New Game", "", "", "", ""}, "b_NewGamefmain") +
                           // A translator's own record and a key of the user's stay as they are.
                           enregistrement({"Trump!", "Atout :", "", "", "", ""}, "Label1fmain") +
                           enregistrement({"", "Ma cl\xE9", "", "", "", ""}, "Ma cl\xE9");
  ecrireOctets(fichier(), bout);
  EXPECT_EQ(chargerEtAvertissements(), "");
  reglages().lang = 0;
  EXPECT_EQ(getTexte("annonceVerbe3rd"), "announces");
  EXPECT_EQ(getTexteDefaut("b_NewGamefmain", "x"), "&New Game");
  EXPECT_EQ(getTexte("Vous devez servir !"), "You must follow suit!");
  EXPECT_EQ(getTexteDefaut("Label1fmain", "x"), "Trump!");
  reglages().lang = 1;
  EXPECT_EQ(getTexteDefaut("b_NewGamefmain", "x"), "&Nouvelle partie");
  EXPECT_EQ(languesDisponibles().size(), 5u);

  ASSERT_TRUE(sauverTextes(dossier_.chemin()));
  const auto ecrits = champs(lireOctets(fichier()));
  std::set<std::string> cles;
  for (const auto& f : ecrits) {
    ASSERT_EQ(f.size(), 7u);
    cles.insert(f[6]);
    if (f[6] == "Label1fmain") {
      EXPECT_EQ(f[0], "Trump!");
    }
    if (f[6] == "annonceVerbe3rd") {
      EXPECT_EQ(f[0], "announces");
    }
  }
  for (const auto& f : champs(octets_)) EXPECT_TRUE(cles.count(f[6])) << f[6];
  EXPECT_TRUE(cles.count("Ma cl\xE9"));
  EXPECT_EQ(ecrits.size(), champs(octets_).size() + 1);
}

// A text the program composes (a title with a player's name) is never kept: not from an
// older texts.dat, not learnt, not written back.
class TexteCompose : public CatalogueLivre, public ::testing::WithParamInterface<bool> {
 protected:
  DossierTemporaire dossier_;
};

TEST_P(TexteCompose, NiLuNiAppisNiEcrit) {
  const bool avantLeChargement = GetParam();
  const std::string perime =
      enregistrement({"Last trick - taken by Solena", "", "", "", "", ""}, "titreDernierPlifmain");
  const std::string fichier = enregistrement({"Clubs",
                                              "Tr\xE8"
                                              "fle",
                                              "", "", "", ""},
                                             "Tr\xE8"
                                             "fle") +
                              perime;
  ecrireOctets(dossier_.chemin() / "texts.dat", fichier);
  if (avantLeChargement) ecarterTexte("titreDernierPlifmain");
  chargerTextes(dossier_.chemin());
  if (!avantLeChargement) ecarterTexte("titreDernierPlifmain");
  EXPECT_EQ(nombreTextes(), 1u);
  EXPECT_EQ(getTexteDefaut("titreDernierPlifmain", "Last trick - taken by Gus"), "Last trick - taken by Gus");
  EXPECT_EQ(getTexteDefaut("TITREDERNIERPLIFMAIN", "x"), "x");
  EXPECT_EQ(nombreTextes(), 1u);
  reglages().lang = 0;
  EXPECT_EQ(getTexte("Tr\xC3\xA8"
                     "fle"),
            "Clubs");
  ASSERT_TRUE(sauverTextes(dossier_.chemin()));
  EXPECT_EQ(lireOctets(dossier_.chemin() / "texts.dat"), fichier.substr(0, fichier.size() - perime.size()));
}

INSTANTIATE_TEST_SUITE_P(AvantOuApresLeChargement, TexteCompose, ::testing::Bool());

}  // namespace
