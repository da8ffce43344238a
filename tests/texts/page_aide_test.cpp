// The rules page beside the program holds the rules in five languages, each reached
// from the menu at its top, each with the same tables.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "texts/conversion.h"

namespace {

std::string lirePage() {
  std::ifstream f(MORVANNE_HELP_PAGE, std::ios::binary);
  std::ostringstream tout;
  tout << f.rdbuf();
  return tout.str();
}

const std::string& page() {
  static const std::string texte = lirePage();
  return texte;
}

std::string entre(const std::string& texte, const std::string& debut, const std::string& fin) {
  const auto a = texte.find(debut);
  if (a == std::string::npos) return {};
  const auto b = texte.find(fin, a + debut.size());
  return b == std::string::npos ? std::string{} : texte.substr(a, b - a);
}

// The text of each <td> of each row of the table of that class, tags inside cells kept.
std::vector<std::vector<std::string>> lignes(const std::string& section, const std::string& classe) {
  const std::string table = entre(section, "<table class=\"" + classe + "\">", "</table>");
  static const std::regex ligne("<tr>(.*)</tr>");
  static const std::regex cellule("<td[^>]*>(.*?)</td>");
  std::vector<std::vector<std::string>> resultat;
  for (std::sregex_iterator l(table.begin(), table.end(), ligne), fin; l != fin; ++l) {
    const std::string contenu = (*l)[1];
    std::vector<std::string> cellules;
    for (std::sregex_iterator c(contenu.begin(), contenu.end(), cellule); c != fin; ++c) cellules.push_back((*c)[1]);
    if (!cellules.empty()) resultat.push_back(cellules);
  }
  return resultat;
}

TEST(PageAide, IsPlainSelfContainedUtf8) {
  ASSERT_FALSE(page().empty()) << "cannot read " << MORVANNE_HELP_PAGE;
  EXPECT_EQ(page().rfind("<!DOCTYPE html>", 0), 0u);
  EXPECT_NE(page().find("<meta charset=\"utf-8\">"), std::string::npos);
  for (const char* interdit : {"<script", "<link", "<img", "<iframe", "http:", "https:", "url("})
    EXPECT_EQ(page().find(interdit), std::string::npos) << interdit;
}

class SectionLangue : public testing::TestWithParam<const char*> {
 protected:
  std::string code() const { return GetParam(); }
  std::string section() const { return entre(page(), "<section id=\"" + code() + "\"", "</section>"); }
};

TEST_P(SectionLangue, MenuLeadsToIt) {
  const std::string menu = entre(page(), "<nav id=\"langues\"", "</nav>");
  ASSERT_FALSE(menu.empty());
  EXPECT_NE(menu.find("href=\"#" + code() + "\""), std::string::npos);
  ASSERT_FALSE(section().empty()) << "no section " << code();
  EXPECT_NE(section().find("lang=\"" + code() + "\""), std::string::npos);
  EXPECT_NE(section().find("href=\"#langues\""), std::string::npos) << "no way back to the menu";
}

TEST_P(SectionLangue, GivesTheTargetAndTheAnnouncements) {
  const std::string s = section();
  EXPECT_NE(s.find("1000"), std::string::npos);
  std::vector<int> points;
  for (const auto& l : lignes(s, "annonces")) {
    ASSERT_EQ(l.size(), 2u);
    points.push_back(std::stoi(l[1]));
  }
  EXPECT_EQ(points, (std::vector<int>{20, 50, 100, 100, 150, 200}));
}

TEST_P(SectionLangue, CardValuesAddUpToTheDeal) {
  const auto cartes = lignes(section(), "cartes");
  ASSERT_EQ(cartes.size(), 9u);
  int atout = 0;
  int autres = 0;
  for (const auto& l : cartes) {
    ASSERT_EQ(l.size(), 5u);
    atout += std::stoi(l[2]);
    autres += std::stoi(l[4]);
  }
  // One trump suit and three others: the 36 cards make 152.
  EXPECT_EQ(atout + 3 * autres, 152);
  EXPECT_NE(section().find("152"), std::string::npos);
  EXPECT_NE(section().find("157"), std::string::npos);
}

// Each language describes the three sets of rules: Chibre above, then Schieber and the custom set.
TEST_P(SectionLangue, DescribesEveryPreset) {
  const std::string s = section();
  for (const char* mot : {"Schieber", "Obenabe", "Undenufe", "Stöck", "2500", "3000", "150, 200, 250", "×3"})
    EXPECT_NE(s.find(mot), std::string::npos) << mot;
}

INSTANTIATE_TEST_SUITE_P(Langues, SectionLangue, testing::Values("en", "fr", "de", "it", "es"),
                         [](const testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

// A translation changes the words, never the numbers of the tables.
TEST(PageAide, TranslationsKeepTheFrenchNumbers) {
  const std::string fr = entre(page(), "<section id=\"fr\"", "</section>");
  for (const char* c : {"en", "de", "it", "es"}) {
    const std::string code = c;
    const std::string section = entre(page(), "<section id=\"" + code + "\"", "</section>");
    for (const char* classe : {"cartes", "annonces"}) {
      const auto ici = lignes(section, classe);
      const auto la = lignes(fr, classe);
      ASSERT_EQ(ici.size(), la.size()) << code << " " << classe;
      for (size_t i = 0; i < ici.size(); ++i) {
        ASSERT_EQ(ici[i].size(), la[i].size()) << code << " " << classe << " row " << i;
        for (size_t j = 1; j < ici[i].size(); ++j) {
          if (la[i][j].find_first_not_of("0123456789") != std::string::npos) continue;  // words, not numbers
          EXPECT_EQ(ici[i][j], la[i][j]) << code << " " << classe << " row " << i << " column " << j;
        }
      }
    }
  }
}

// The texts.dat delivered with the page, as UTF-8: slots 0 to 5, then the key; "&" removed.
std::vector<std::vector<std::string>> catalogue() {
  std::ifstream f(MORVANNE_TEXTS_DAT, std::ios::binary);
  std::ostringstream tout;
  tout << f.rdbuf();
  const std::string octets = tout.str();
  std::vector<std::vector<std::string>> lignes;
  static const std::regex champ("\"([^\"]*)\"");
  std::istringstream flux(octets);
  for (std::string ligne; std::getline(flux, ligne);) {
    std::vector<std::string> champs;
    for (std::sregex_iterator c(ligne.begin(), ligne.end(), champ), fin; c != fin; ++c) {
      std::string t = versUtf8((*c)[1].str(), 0);
      t.erase(std::remove(t.begin(), t.end(), '&'), t.end());
      champs.push_back(t);
    }
    if (champs.size() == 7) lignes.push_back(champs);
  }
  return lignes;
}

// What the section quotes: messages, and captions between « » or “ ”, spaces made plain.
std::vector<std::string> citations(const std::string& section) {
  // Scanned by hand: a regular expression over a whole section recurses deep enough to overflow
  // the stack of a sanitizer build.
  static const std::pair<std::string, std::string> marques[] = {
      {"<span class=\"msg\">", "</span>"}, {"\xC2\xAB", "\xC2\xBB"}, {"\xE2\x80\x9C", "\xE2\x80\x9D"}};
  std::vector<std::string> v;
  for (size_t i = 0;;) {
    size_t debut = std::string::npos;
    const std::pair<std::string, std::string>* marque = nullptr;
    for (const auto& m : marques) {
      const size_t p = section.find(m.first, i);
      if (p < debut) {
        debut = p;
        marque = &m;
      }
    }
    if (marque == nullptr) break;
    const size_t dedans = debut + marque->first.size();
    const size_t fin = section.find(marque->second, dedans);
    // An opening mark that is never closed quotes nothing.
    if (fin == std::string::npos) {
      i = dedans;
      continue;
    }
    std::string t = section.substr(dedans, fin - dedans);
    // A message is plain text: markup inside means this was no message.
    if (marque == &marques[0] && t.find('<') != std::string::npos) {
      i = dedans;
      continue;
    }
    i = fin + marque->second.size();
    t = std::regex_replace(t, std::regex("&nbsp;"), " ");
    t = std::regex_replace(t, std::regex("\\s+"), " ");
    t = std::regex_replace(t, std::regex("^ | $"), "");
    v.push_back(t);
  }
  return v;
}

// Whether `texte` holds `mot` as whole words ("Total" is not in "Totale").
bool contientLeMot(const std::string& texte, const std::string& mot) {
  auto lettre = [](char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || static_cast<unsigned char>(c) >= 0x80;
  };
  for (auto i = texte.find(mot); i != std::string::npos; i = texte.find(mot, i + 1)) {
    const auto fin = i + mot.size();
    if ((i == 0 || !lettre(texte[i - 1])) && (fin == texte.size() || !lettre(texte[fin]))) return true;
  }
  return false;
}

// Each language's section quotes the program's texts in that language: none of the French
// captions and messages, and the refusals and buttons as that language shows them.
TEST(PageAide, EachSectionQuotesItsOwnLanguage) {
  const auto textes = catalogue();
  ASSERT_GT(textes.size(), 100u);
  const std::pair<const char*, size_t> langues[] = {{"en", 0}, {"de", 2}, {"it", 3}, {"es", 4}};
  for (const auto& [code, slot] : langues) {
    const std::string section = entre(page(), "<section id=\"" + std::string(code) + "\"", "</section>");
    const auto cites = citations(section);
    ASSERT_FALSE(cites.empty()) << code;
    std::set<std::string> siens;
    for (const auto& t : textes) siens.insert(t[slot]);
    for (const auto& t : textes) {
      const std::string& francais = t[1];
      // Words the language shares with French (Chibre, Total, Expert) are its own too.
      if (francais.size() < 4 || siens.count(francais)) continue;
      for (const std::string& c : cites) EXPECT_FALSE(contientLeMot(c, francais)) << code << ": " << c;
    }
    for (const char* cle : {"Vous devez servir !", "Interdit de sous-couper !", "Boptionsfmain", "b_NewGamefmain"}) {
      const auto t = std::find_if(textes.begin(), textes.end(), [cle](const auto& l) { return l[6] == cle; });
      ASSERT_NE(t, textes.end()) << cle;
      EXPECT_NE(std::find(cites.begin(), cites.end(), (*t)[slot]), cites.end()) << code << ": " << (*t)[slot];
    }
  }
}

}  // namespace
