/*
 * Exercises the process-wide text catalogue through its free functions: loading texts.dat from a
 * folder, looking texts up by a case-folded key in the current language, learning unknown keys,
 * and saving back. Each record is a line of quoted, comma-separated fields: six language slots,
 * then the key, ended by CRLF. Slots are stored in each language's own single-byte character set,
 * while keys and answers pass through the API as UTF-8. The fixture empties the catalogue and
 * resets the settings around every test, because both outlive a single test.
 */
#include "texts/catalogue.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <algorithm>

#include <random>

#include "texts/fichiers_test.h"
#include "texts/settings.h"

namespace {

// Texts as they lie in texts.dat: Western European (CP1252) and Cyrillic (CP1251) bytes.
constexpr std::string_view kTrefle1252 =
    "Tr\xE8"
    "fle";
// The literal is split after the escape because a hex escape would otherwise swallow the following
// hex digits, such as the 'a' here or the 'f' in "fle".
constexpr std::string_view kFrancais1252 =
    "Fran\xE7"
    "ais";
constexpr std::string_view kOeuvre1252 =
    "\x9C"
    "uvre";
constexpr std::string_view kTrefle1251 = "\xD2\xF0\xE5\xF4\xFB";
constexpr std::string_view kRusse1251 = "\xD0\xF3\xF1\xF1\xEA\xE8\xE9";
// This is slot 0 of the record whose key is the French sentence "Vous devez servir !".
constexpr std::string_view kServir1251 =
    "\xC2\xFB \xE4\xEE\xEB\xE6\xED\xFB \xF5\xEE\xE4\xE8\xF2\xFC \xE2 \xEC\xE0\xF1\xF2\xFC !";

// Slot 0 is Russian (character set 204), slot 1 French, slot 3 English.
std::string fichierDeBase() {
  // There are five records: language names, then per-slot character sets (204 for slot 0, 0 for
  // slot 1, slots 2, 4 and 5 empty), then two translated texts and one record with only a French
  // text.
  return enregistrement({kRusse1251, kFrancais1252, "", "English", "", ""}, "_languages_") +
         enregistrement({"204", "0", "", "0", "", ""}, "_codelang_") +
         enregistrement({kServir1251, "Vous devez servir !", "", "You must follow suit!", "", ""},
                        "Vous devez servir !") +
         enregistrement({kTrefle1251, kTrefle1252, "", "Clubs", "", ""}, kTrefle1252) +
         enregistrement({"", kOeuvre1252, "", "", "", ""}, kOeuvre1252);
}

// The catalogue and the settings are globals, so without the resets in SetUp and TearDown a key
// learnt or a language chosen in one test would leak into the next.
class Catalogue : public ::testing::Test {
 protected:
  void SetUp() override {
    viderTextes();
    reglages() = Reglages{};
  }
  void TearDown() override {
    viderTextes();
    reglages() = Reglages{};
  }

  // The catalogue functions take the folder, and the file inside it is always named texts.dat.
  std::filesystem::path fichier() const { return dossier_.chemin() / "texts.dat"; }
  const std::filesystem::path& dossier() const { return dossier_.chemin(); }

  void charger(std::string_view contenu) {
    ecrireOctets(fichier(), contenu);
    chargerTextes(dossier());
  }
  // Loads, capturing what the loading says on stderr.
  std::string chargerEtAvertissements(std::string_view contenu) {
    ::testing::internal::CaptureStderr();
    // Capture must already be running here, since warnings are printed while the file is parsed.
    charger(contenu);
    return ::testing::internal::GetCapturedStderr();
  }
  // The raw bytes are returned so tests can compare encodings, quoting and line ends exactly; a
  // failed save is recorded, but whatever is on disk is still returned.
  std::string sauverEtRelire() {
    EXPECT_TRUE(sauverTextes(dossier()));
    return lireOctets(fichier());
  }

 private:
  // gtest builds the fixture anew for each test, so every test gets a fresh, empty folder.
  DossierTemporaire dossier_;
};

// The output is byte-identical, so loading keeps empty fields, CP1251 and CP1252 bytes and record
// order untouched.
TEST_F(Catalogue, FileReadAndWrittenBackIsByteIdentical) {
  const std::string contenu = fichierDeBase();
  charger(contenu);
  EXPECT_EQ(nombreTextes(), 5u);
  EXPECT_EQ(sauverEtRelire(), contenu);
}

TEST_F(Catalogue, AccentedRecordRoundTrips) {
  const std::string contenu =
      "\"\",\"Tr\xE8"
      "fle\",\"\",\"\",\"\",\"\",\"Tr\xE8"
      "fle\"\r\n";
  charger(contenu);
  reglages().lang = 1;
  // The UTF-8 key matches the CP1252 key in the file, and the CP1252 slot comes back converted to
  // UTF-8.
  EXPECT_EQ(getTexte("Trèfle"), "Trèfle");
  EXPECT_EQ(sauverEtRelire(), contenu);
}

TEST_F(Catalogue, KeysIgnoreLetterCaseAccentsIncluded) {
  charger(fichierDeBase());
  reglages().lang = 3;
  // The uppercase È in "TRÈFLE" must fold to match the key, so folding covers accented letters and
  // not only ASCII.
  const std::pair<std::string_view, std::string_view> cas[] = {
      {"Vous devez servir !", "You must follow suit!"},
      {"vous devez servir !", "You must follow suit!"},
      {"VOUS DEVEZ SERVIR !", "You must follow suit!"},
      {"TRÈFLE", "Clubs"},
      {"trèfle", "Clubs"},
  };
  for (const auto& [cle, attendu] : cas) EXPECT_EQ(getTexte(cle), attendu) << cle;
  reglages().lang = 1;
  EXPECT_EQ(getTexte("ŒUVRE"), "œuvre");
  // Lookups of known keys, in any letter case, never add a record.
  EXPECT_EQ(nombreTextes(), 5u);  // nothing learnt
}

TEST_F(Catalogue, TextsFollowTheCurrentLanguageAndItsCharacterSet) {
  charger(fichierDeBase());
  reglages().lang = 0;
  EXPECT_EQ(getTexte("Trèfle"), "Трефы");
  EXPECT_EQ(getTexte("vous devez servir !"), "Вы должны ходить в масть !");
  reglages().lang = 1;
  EXPECT_EQ(getTexte("Trèfle"), "Trèfle");
  reglages().lang = 2;
  // Slot 2's field in this record is empty.
  EXPECT_EQ(getTexte("Trèfle"), "Trèfle");  // an untranslated slot answers in French
  reglages().lang = 0;
  EXPECT_EQ(getTexte("Trèfle"), "Трефы");
}

// A partly translated language: where its slot is empty the French text shows, read in
// French's character set, so no control is left blank.
TEST_F(Catalogue, AnUntranslatedTextShowsInFrench) {
  // This adds a record that is empty everywhere and one that has only German (slot 2), to probe
  // what happens when French is empty too.
  charger(fichierDeBase() + enregistrement({"", "", "", "", "", ""}, "bVidefTest") +
          enregistrement({"", "", "Deutsch nur", "", "", ""}, "bAllemandfTest"));
  struct Cas {
    int langue;
    std::string_view cle, attendu;
  };
  // Each fallback is converted with French's character set, not the current one. The fallback goes
  // only to French: when French is empty the answer is an empty string, never the key. Slot 1 does
  // not borrow German either.
  const Cas cas[] = {
      {0, "Vous devez servir !", "Вы должны ходить в масть !"},  // translated
      {2, "Vous devez servir !", "Vous devez servir !"},         // slot 2 empty
      {3, "Vous devez servir !", "You must follow suit!"},
      {0, "Œuvre", "œuvre"},  // Cyrillic language, French fallback still read as Western European
      {3, "Œuvre", "œuvre"},
      {2, "bVidefTest", ""},  // nothing in French either: nothing to show
      {1, "bAllemandfTest", ""},
      {2, "bAllemandfTest", "Deutsch nur"},
  };
  for (const auto& c : cas) {
    reglages().lang = c.langue;
    EXPECT_EQ(getTexte(c.cle), c.attendu) << c.langue << " " << c.cle;
  }
  // The character set of a language without its own "_codelang_" is French's.
  reglages().lang = 2;
  EXPECT_EQ(jeuCaracteresCourant(), 0);
  // Only slots with a non-empty name in "_languages_" are listed, here 0, 1 and 3.
  EXPECT_EQ(languesDisponibles().size(), 3u);  // empty names are still not offered
  // The file is as it was: the fallback is only in what is shown.
  EXPECT_EQ(nombreTextes(), 7u);
  EXPECT_EQ(sauverEtRelire(), fichierDeBase() + enregistrement({"", "", "", "", "", ""}, "bVidefTest") +
                                  enregistrement({"", "", "Deutsch nur", "", "", ""}, "bAllemandfTest"));
}

TEST_F(Catalogue, LanguageOutsideTheSlotsReadsAsSlotZero) {
  charger(fichierDeBase());
  // Valid slots are 0 to 5. Any value outside that range, negative or too large, is treated as
  // slot 0 both by langueCourante and by lookups.
  for (int lang : {-1, 6, 99}) {
    reglages().lang = lang;
    EXPECT_EQ(langueCourante(), 0);
    EXPECT_EQ(getTexte("Trèfle"), "Трефы") << lang;
  }
}

TEST_F(Catalogue, UndefinedByteBecomesReplacementCharacter) {
  charger(enregistrement({"",
                          "a\x81"
                          "b\x9D",
                          "", "", "", ""},
                         "Mot"));
  reglages().lang = 1;
  // Each byte the Western European set leaves undefined becomes U+FFFD instead of being dropped or
  // passed through raw.
  EXPECT_EQ(getTexte("Mot"),
            "a\uFFFD"
            "b\uFFFD");
}

TEST_F(Catalogue, NewKeysAreLearntInSlotOneAndWrittenAfterTheFileInOrderOfFirstUse) {
  const std::string contenu = enregistrement({"", kTrefle1252, "", "", "", ""}, kTrefle1252);
  charger(contenu);
  // getTexte uses the key itself as the built-in text, while getTexteDefaut supplies a separate
  // default. Either way the new record holds that text in slot 1 only.
  EXPECT_EQ(getTexte("Vous avez gagné !"), "Vous avez gagné !");
  EXPECT_EQ(getTexteDefaut("captionfOptions", "Options/Help"), "Options/Help");
  EXPECT_EQ(getTexte("Atout"), "Atout");
  // Known now: later lookups answer the current slot (0, untranslated, so French), and
  // the key is not added twice whatever its case.
  EXPECT_EQ(getTexte("VOUS AVEZ GAGNÉ !"), "Vous avez gagné !");
  // One record loaded plus three learnt; the uppercase repeat matched the existing key.
  EXPECT_EQ(nombreTextes(), 4u);

  // Learnt records are appended after the loaded ones in order of first use, with UTF-8 converted
  // to CP1252 (é becomes byte E9).
  EXPECT_EQ(sauverEtRelire(), contenu +
                                  enregistrement({"", "Vous avez gagn\xE9 !", "", "", "", ""}, "Vous avez gagn\xE9 !") +
                                  enregistrement({"", "Options/Help", "", "", "", ""}, "captionfOptions") +
                                  enregistrement({"", "Atout", "", "", "", ""}, "Atout"));
}

// An empty default, or an empty key, is answered but never learnt.
TEST_F(Catalogue, EmptyDefaultAddsNothing) {
  EXPECT_EQ(getTexteDefaut("Inconnu", ""), "");
  EXPECT_EQ(getTexte(""), "");
  EXPECT_EQ(nombreTextes(), 0u);
}

TEST_F(Catalogue, TextsTheFileCannotHoldAreAnsweredButNotLearnt) {
  // Outside the Western European set a key would be written as "?" and collide.
  EXPECT_EQ(getTexte("♠"), "♠");
  EXPECT_EQ(getTexte("♥"), "♥");
  EXPECT_EQ(getTexte("♠"), "♠");
  // A double quote would break the record it is written in.
  ::testing::internal::CaptureStderr();
  // Both a key containing a double quote and a default containing one are refused, with a warning.
  EXPECT_EQ(getTexte("Il dit \"Chibre\""), "Il dit \"Chibre\"");
  EXPECT_EQ(getTexteDefaut("captionfmain", "\"Morvanne\""), "\"Morvanne\"");
  const std::string avertissements = ::testing::internal::GetCapturedStderr();
  EXPECT_NE(avertissements.find("double quote"), std::string::npos) << avertissements;
  EXPECT_EQ(nombreTextes(), 0u);
}

TEST_F(Catalogue, RankNames) {
  reglages().lang = 1;
  // Ranks 6 to 14 have built-in French names, and each name asked for is learnt as a key, giving
  // nine records.
  const std::pair<int, std::string_view> noms[] = {{6, "six"},     {7, "sept"},  {8, "huit"}, {9, "neuf"}, {10, "dix"},
                                                   {11, "valais"}, {12, "dame"}, {13, "roi"}, {14, "as"}};
  for (const auto& [rang, nom] : noms) EXPECT_EQ(getNomValeur(rang), nom) << rang;
  EXPECT_EQ(nombreTextes(), 9u);
  // A rank outside 6 to 14 gives an empty name and learns nothing.
  for (int rang : {5, 15, 0, -1}) EXPECT_EQ(getNomValeur(rang), "") << rang;
  EXPECT_EQ(nombreTextes(), 9u);
}

TEST_F(Catalogue, RankNameIsLookedUpUnderItsKey) {
  // Rank 11 is looked up under the key "valais", so the file's slot-0 text wins over the built-in
  // name.
  charger(enregistrement({"Unter", "valais", "", "", "", ""}, "valais"));
  EXPECT_EQ(getNomValeur(11), "Unter");
  EXPECT_EQ(nombreTextes(), 1u);
}

TEST_F(Catalogue, RepeatedKeyIsAnsweredByItsFirstRecordAndBothAreKept) {
  const std::string contenu = enregistrement({"premier", "", "", "", "", ""}, "Coeur") +
                              enregistrement({"second", "", "", "", "", ""}, "COEUR");
  // The keys differ only in letter case, so they fold to the same key and a "repeat" warning is
  // printed.
  const std::string avertissements = chargerEtAvertissements(contenu);
  EXPECT_NE(avertissements.find("repeat"), std::string::npos) << avertissements;
  // The first record answers, yet both are written back unchanged.
  EXPECT_EQ(getTexte("coeur"), "premier");
  EXPECT_EQ(sauverEtRelire(), contenu);
}

TEST_F(Catalogue, RecordCutShortAtTheEndIsSkippedForWantOfAKey) {
  const std::string complet = enregistrement({"a", "", "", "", "", ""}, "Pique");
  // The tail has three fields and no key. It warns twice, and the save drops it.
  const std::string avertissements = chargerEtAvertissements(complet + "\"x\",\"y\",\"z\"");
  EXPECT_NE(avertissements.find("cut short"), std::string::npos) << avertissements;
  EXPECT_NE(avertissements.find("without a key"), std::string::npos) << avertissements;
  EXPECT_EQ(nombreTextes(), 1u);
  EXPECT_EQ(sauverEtRelire(), complet);
}

TEST_F(Catalogue, LastRecordWithoutLineEndIsComplete) {
  // End of file ends the last record just as a line end would, with no warning.
  const std::string avertissements = chargerEtAvertissements("\"a\",\"b\",\"\",\"\",\"\",\"\",\"Pique\"");
  EXPECT_EQ(avertissements, "");
  EXPECT_EQ(getTexte("Pique"), "a");
  EXPECT_EQ(nombreTextes(), 1u);
}

TEST_F(Catalogue, RecordWithoutKeyIsSkippedWithAWarning) {
  const std::string avant = enregistrement({"a", "", "", "", "", ""}, "Pique");
  const std::string apres = enregistrement({"c", "", "", "", "", ""}, "Carreau");
  const std::string avertissements =
      chargerEtAvertissements(avant + enregistrement({"b", "b", "", "", "", ""}, "") + apres);
  EXPECT_NE(avertissements.find("without a key"), std::string::npos) << avertissements;
  // The warning gives the 1-based line of the skipped record in the file.
  EXPECT_NE(avertissements.find("line 2"), std::string::npos) << avertissements;
  EXPECT_EQ(nombreTextes(), 2u);
  EXPECT_EQ(getTexte("Carreau"), "c");
  EXPECT_EQ(sauverEtRelire(), avant + apres);
}

TEST_F(Catalogue, FieldsAreReadByTheFileRules) {
  // Unquoted fields, blanks before a quote, text after a closing quote, a record
  // running over a line end, and LF-only line ends.
  const std::string avertissements = chargerEtAvertissements(
      "un,  \"deux\" ,trois,\"quatre\"reste,\n"
      "\"six\",\"Cl\xE9\"\n"
      "\n"
      "\"a, b\",\"\",\"\",\"\",\"\",\"\",\"Virgule\"\n");
  EXPECT_NE(avertissements.find("after the closing quote"), std::string::npos) << avertissements;
  ASSERT_EQ(nombreTextes(), 2u);
  // On saving, every field is quoted and each record is ended by CRLF.
  EXPECT_EQ(sauverEtRelire(), enregistrement({"un", "deux", "trois", "quatre", "", "six"}, "Cl\xE9") +
                                  enregistrement({"a, b", "", "", "", "", ""}, "Virgule"));
}

TEST_F(Catalogue, MissingFileGivesAnEmptyCatalogue) {
  ::testing::internal::CaptureStderr();
  chargerTextes(dossier());
  // A missing file is not worth a warning.
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
  EXPECT_EQ(nombreTextes(), 0u);
  EXPECT_EQ(getTexte("Atout"), "Atout");  // first lookup: the built-in text
  EXPECT_EQ(getTexte("Atout"), "Atout");  // then slot 0, untranslated, so French
  // The key learnt on the first lookup is what gets saved.
  EXPECT_EQ(sauverEtRelire(), enregistrement({"", "Atout", "", "", "", ""}, "Atout"));
}

TEST_F(Catalogue, EmptyFileGivesAnEmptyCatalogueAndIsFilledAtTheEnd) {
  EXPECT_EQ(chargerEtAvertissements(""), "");
  EXPECT_EQ(nombreTextes(), 0u);
  EXPECT_EQ(getTexte("Atout"), "Atout");
  EXPECT_EQ(sauverEtRelire(), enregistrement({"", "Atout", "", "", "", ""}, "Atout"));
}

TEST_F(Catalogue, RecordCutInTheMiddleOfAFieldKeepsTheRecordsBefore) {
  // As a copy interrupted part way: the last record stops inside a quoted text.
  const std::string complet =
      enregistrement({"a", "", "", "", "", ""}, "Pique") + enregistrement({"b", "", "", "", "", ""}, "Carreau");
  // The cut falls inside a quoted field of a record with only three fields.
  const std::string coupe = complet + "\"c\",\"\",\"Tr";
  const std::string avertissements = chargerEtAvertissements(coupe);
  EXPECT_NE(avertissements.find("never closed"), std::string::npos) << avertissements;
  EXPECT_EQ(getTexte("Pique"), "a");
  EXPECT_EQ(getTexte("Carreau"), "b");
  EXPECT_EQ(nombreTextes(), 2u);
  // Written back whole: nothing read is lost, the broken tail is dropped.
  EXPECT_EQ(sauverEtRelire(), complet);
}

TEST_F(Catalogue, KeysLearntBeforeLoadingFollowTheFile) {
  // These keys are learnt before any file is loaded. Loading puts the file's records first, and
  // "Trèfle" is found there, so only "Atout" is appended.
  getTexte("Atout");
  getTexte("Trèfle");
  const std::string contenu = enregistrement({"", kTrefle1252, "", "", "", ""}, kTrefle1252);
  charger(contenu);
  EXPECT_EQ(sauverEtRelire(), contenu + enregistrement({"", "Atout", "", "", "", ""}, "Atout"));
}

TEST_F(Catalogue, LanguageListAndCharacterSet) {
  charger(fichierDeBase());
  // Each name is converted with its own slot's character set, so the Russian name is read as
  // CP1251.
  const std::vector<std::pair<int, std::string>> attendu = {{0, "Русский"}, {1, "Français"}, {3, "English"}};
  EXPECT_EQ(languesDisponibles(), attendu);
  reglages().lang = 0;
  EXPECT_EQ(jeuCaracteresCourant(), 204);
  reglages().lang = 1;
  EXPECT_EQ(jeuCaracteresCourant(), 0);
  // Asking for the character set learnt nothing, because "_codelang_" already exists.
  EXPECT_EQ(nombreTextes(), 5u);
}

TEST_F(Catalogue, WithoutLanguageEntriesTheListIsEmptyAndTheCharacterSetZero) {
  EXPECT_TRUE(languesDisponibles().empty());
  EXPECT_EQ(nombreTextes(), 0u);
  reglages().lang = 1;
  // With no "_codelang_" record the character set is 0, and the key is learnt with itself as its
  // text.
  EXPECT_EQ(jeuCaracteresCourant(), 0);
  // The character set is asked for like any text, so its entry is learnt.
  EXPECT_EQ(nombreTextes(), 1u);
  EXPECT_EQ(getTexte("_codelang_"), "_codelang_");
}

TEST_F(Catalogue, SavingReplacesTheFileWithoutLeavingTemporaryFiles) {
  charger(fichierDeBase());
  getTexte("Atout");
  ASSERT_TRUE(sauverTextes(dossier()));
  std::vector<std::string> noms;
  for (const auto& f : std::filesystem::directory_iterator(dossier())) noms.push_back(f.path().filename());
  // Only texts.dat remains, so any file used while saving is removed or renamed into place.
  EXPECT_EQ(noms, std::vector<std::string>{"texts.dat"});
  EXPECT_EQ(lireOctets(fichier()), fichierDeBase() + enregistrement({"", "Atout", "", "", "", ""}, "Atout"));
}

TEST_F(Catalogue, FolderThatCannotBeWrittenIsReportedAndTheRunGoesOn) {
  // A regular file is used where a folder is expected, so nothing can be created inside it.
  ecrireOctets(dossier() / "fichier", "pas un dossier");
  getTexte("Atout");
  ::testing::internal::CaptureStderr();
  EXPECT_FALSE(sauverTextes(dossier() / "fichier"));
  const std::string avertissements = ::testing::internal::GetCapturedStderr();
  EXPECT_NE(avertissements.find("texts.dat"), std::string::npos) << avertissements;
  // After the failure, lookups still work.
  EXPECT_EQ(getTexte("Pique"), "Pique");
}

TEST_F(Catalogue, FullDiskLeavesTheOldFileIntact) {
  const std::string ancien = fichierDeBase();
  charger(ancien);
  // 500 learnt keys make the new file well over the 4096-byte limit set below.
  for (int i = 0; i < 500; ++i) getTexte("Un texte appris pendant la partie, numero " + std::to_string(i));

  // A file size limit makes writes fail as on a full disk, for root too.
  rlimit avant{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &avant), 0);
  rlimit limite = avant;
  limite.rlim_cur = 4096;
  // SIGXFSZ would otherwise kill the process on the first write past the limit. Ignored, the write
  // simply fails with an error.
  auto* signalAvant = signal(SIGXFSZ, SIG_IGN);
  ::testing::internal::CaptureStderr();
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limite), 0);
  const bool ecrit = sauverTextes(dossier());
  // The limit is restored at once, so nothing written after the save, including the captured
  // stderr, is cut off.
  setrlimit(RLIMIT_FSIZE, &avant);
  const std::string avertissements = ::testing::internal::GetCapturedStderr();
  signal(SIGXFSZ, signalAvant);

  EXPECT_FALSE(ecrit);
  EXPECT_NE(avertissements.find("left as it was"), std::string::npos) << avertissements;
  // One warning, one line.
  EXPECT_EQ(std::count(avertissements.begin(), avertissements.end(), '\n'), 1) << avertissements;
  EXPECT_EQ(lireOctets(fichier()), ancien);
  // One entry left: the old texts.dat, with no partial temporary file beside it.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dossier()), std::filesystem::directory_iterator{}), 1);
}

// Damaged files: whatever the bytes, loading ends, warns and keeps what it could read.
TEST_F(Catalogue, BinaryGarbageIsSurvived) {
  // The fixed seed makes the 1 MiB of garbage the same on every run.
  std::mt19937 alea(12345);
  std::string dechets(1 << 20, '\0');
  for (char& c : dechets) c = static_cast<char>(alea() & 0xFF);
  const std::string bon = enregistrement({"a", "", "", "", "", ""}, "Pique");
  const std::string avertissements = chargerEtAvertissements(bon + dechets);
  EXPECT_NE(avertissements.find("binary data"), std::string::npos);
  EXPECT_EQ(getTexte("Pique"), "a");
  // After reading garbage the catalogue can still be saved.
  EXPECT_TRUE(sauverTextes(dossier()));
}

TEST_F(Catalogue, QuoteNeverClosedRunsToTheEndOfTheFile) {
  const std::string bon = enregistrement({"a", "", "", "", "", ""}, "Pique");
  // Unlike a cut inside the third field, this record already has its key field open. The quote
  // runs to the end of the file, taking the CRLF into the key, and the record still counts.
  const std::string avertissements = chargerEtAvertissements(bon + "\"b\",\"\",\"\",\"\",\"\",\"\",\"Car\r\nreau");
  EXPECT_NE(avertissements.find("never closed"), std::string::npos) << avertissements;
  EXPECT_EQ(getTexte("Pique"), "a");
  EXPECT_EQ(getTexte("Car\r\nreau"), "b");
  EXPECT_EQ(nombreTextes(), 2u);
}

TEST_F(Catalogue, VeryLongLinesAreRead) {
  // A 10 MiB field must be read whole. A line of 10 MiB commas must give one keyless record and a
  // warning, without exhausting anything.
  const std::string long1(10 << 20, 'x');
  const std::string virgules(10 << 20, ',');
  const std::string bon = enregistrement({"a", "", "", "", "", ""}, "Pique");
  chargerEtAvertissements(enregistrement({long1, "", "", "", "", ""}, "Long") + bon);
  EXPECT_EQ(getTexte("Long").size(), long1.size());
  EXPECT_EQ(getTexte("Pique"), "a");

  // The catalogue is emptied so that "Pique" can come only from the second load.
  viderTextes();
  const std::string avertissements = chargerEtAvertissements(bon + virgules + "\r\n");
  EXPECT_NE(avertissements.find("without a key"), std::string::npos);
  EXPECT_EQ(getTexte("Pique"), "a");
}

}  // namespace
