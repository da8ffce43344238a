#pragma once
// Conversions between the 8-bit character sets of texts.dat and the UTF-8 the
// program works in. A language's character set is named by its Windows font
// character-set number (0 Western European, 204 Cyrillic, ...).
#include <string>
#include <string_view>

// The iconv name of a character-set number; unknown numbers give the Western
// European set (CP1252), which is also the set of the built-in French texts.
const char* nomCodage(int jeuCaracteres);

// Bytes in the given character set to UTF-8. A byte (or byte sequence) the set
// does not define becomes U+FFFD; the rest of the text is still converted.
std::string versUtf8(std::string_view octets, int jeuCaracteres);

// UTF-8 to the given character set. A character the set cannot hold, or a byte
// that is not valid UTF-8, becomes "?"; `exact`, when given, tells whether none did.
std::string depuisUtf8(std::string_view utf8, int jeuCaracteres = 0, bool* exact = nullptr);

// Case folding of a Western European (CP1252) text, accented letters included,
// for comparing catalogue keys without regard to letter case.
std::string replierCasse(std::string_view octets);
