/*
 * Checks the byte conversions the catalogue relies on. versUtf8 reads text in a numbered character
 * set, with unknown numbers falling back to Western European. depuisUtf8 writes UTF-8 as Western
 * European bytes and reports whether anything was replaced. replierCasse folds letter case on
 * Western European bytes.
 */
#include "texts/conversion.h"

#include <gtest/gtest.h>

namespace {

struct CasVersUtf8 {
  std::string_view octets;
  int jeu;
  std::string_view utf8;
};

// Sets 128 to 136 are double-byte: a lead byte and a trail byte form one character, while ASCII
// bytes stay single, as the last case shows.
TEST(Conversion, EachCharacterSetToUtf8) {
  const CasVersUtf8 cas[] = {
      {"Tr\xE8"
       "fle \x80 \x9C",
       0, "Trèfle € œ"},
      {"\xD2\xF0\xE5\xF4\xFB", 204, "Трефы"},
      {"\xE8"
       "esky",
       238, "česky"},
      {"\xC1\xF3", 161, "Ασ"},
      {"\xF0", 162, "ğ"},
      {"\xF9", 177, "ש"},
      {"\xC7", 178, "ا"},
      {"\xE0", 186, "ą"},
      {"\xE0", 163, "à"},
      {"\xA1", 222, "ก"},
      {"\x82\xA0", 128, "あ"},
      {"\xB0\xA1", 129, "가"},
      {"\xC4\xE3", 134, "你"},
      {"\xA4\xA4", 136, "中"},
      {"Tr\xE8"
       "fle",
       99, "Trèfle"},  // unknown numbers read as Western European
      {"plain ASCII", 128, "plain ASCII"},
  };
  for (const auto& c : cas) EXPECT_EQ(versUtf8(c.octets, c.jeu), c.utf8) << c.jeu;
}

TEST(Conversion, UndefinedBytesBecomeReplacementCharacters) {
  const CasVersUtf8 cas[] = {
      {"\x81\x8D\x8F\x90\x9D", 0, "\uFFFD\uFFFD\uFFFD\uFFFD\uFFFD"},
      {"a\x98"
       "b",
       204,
       "a\uFFFD"
       "b"},
      {"\x82\xA0\x82", 128, "あ\uFFFD"},  // a double-byte character cut at the end
      {"\xE0\x81\xE0", 163, "à\uFFFDà"},
  };
  for (const auto& c : cas) EXPECT_EQ(versUtf8(c.octets, c.jeu), c.utf8) << c.jeu;
}

TEST(Conversion, Utf8ToWesternEuropean) {
  const std::pair<std::string_view, std::string_view> cas[] = {
      {"Trèfle",
       "Tr\xE8"
       "fle"},
      {"€ œ Ÿ", "\x80 \x9C \x9F"},
      {"Д!", "?!"},  // not in the set
      {"a\xFF"
       "b",
       "a?b"},              // not UTF-8
      {"a\xE2\x82", "a?"},  // cut short
      {"", ""},
  };
  for (const auto& [utf8, octets] : cas) {
    bool exact = false;
    EXPECT_EQ(depuisUtf8(utf8, 0, &exact), octets) << utf8;
    // The flag is expected false exactly when a '?' appears, which works because no input holds a
    // real '?'.
    EXPECT_EQ(exact, octets.find('?') == std::string_view::npos) << utf8;
  }
}

TEST(Conversion, CaseFoldingCoversAccentedLetters) {
  // Folding works on CP1252 bytes, not on UTF-8.
  EXPECT_EQ(replierCasse("TR\xC8"
                         "FLE"),
            "tr\xE8"
            "fle");
  EXPECT_EQ(replierCasse("\x8A\x8C\x8E\x9F\xC0\xDE"), "\x9A\x9C\x9E\xFF\xE0\xFE");
  EXPECT_EQ(replierCasse("\xD7\xDF\xF7 1,!"), "\xD7\xDF\xF7 1,!");  // signs and sharp s stay
}

}  // namespace
