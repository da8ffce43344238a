/*
 * Converts text between the 8-bit Windows character sets and UTF-8 through iconv, and folds the
 * letter case of CP1252 bytes. A character-set number is turned into an iconv name by nomCodage,
 * and convertisseur hands back a Convertisseur cached for that name and direction for the whole
 * run. Pure ASCII input is copied without calling iconv. When iconv cannot open a set, a byte-wise
 * fallback keeps ASCII and replaces every other piece. Convertisseur::convertir carries on after
 * each undecodable piece, and the caller's function decides how many bytes that piece spans.
 */
#include "texts/conversion.h"

#include <iconv.h>
#include <array>
#include <cerrno>
#include <iostream>
#include <map>
#include <utility>

namespace {

bool toutAscii(std::string_view s) {
  for (unsigned char c : s) {
    if (c >= 0x80) return false;
  }
  return true;
}

// One iconv descriptor per direction and character set, opened on first use and
// kept for the run: opening one costs far more than a conversion.
class Convertisseur {
 public:
  Convertisseur(const char* vers, const char* depuis) : cd_(iconv_open(vers, depuis)) {
    if (!valide()) {
      std::cerr << "morvanne: no conversion from " << depuis << " to " << vers
                << " on this system; texts may show replacement characters\n";
    }
  }
  ~Convertisseur() {
    if (valide()) iconv_close(cd_);
  }
  Convertisseur(const Convertisseur&) = delete;
  Convertisseur& operator=(const Convertisseur&) = delete;

  bool valide() const { return cd_ != reinterpret_cast<iconv_t>(-1); }

  // Converts the whole input; each undecodable piece is replaced by `remplacement`
  // and skipped by `longueurFautive(reste)` bytes.
  template <typename Longueur>
  std::string convertir(std::string_view entree, std::string_view remplacement, Longueur longueurFautive) {
    std::string sortie;
    // The starting size is only a guess: appel doubles the buffer on E2BIG, so output of any
    // length fits.
    sortie.resize(entree.size() * 2 + 16);
    std::size_t ecrits = 0;
    // Resets the shift state, so that a stateful set does not carry state over from the previous
    // conversion on this shared descriptor.
    iconv(cd_, nullptr, nullptr, nullptr, nullptr);

    auto appel = [&](char** in, std::size_t* inReste) {
      for (;;) {
        char* out = sortie.data() + ecrits;
        std::size_t outReste = sortie.size() - ecrits;
        const std::size_t r = iconv(cd_, in, inReste, &out, &outReste);
        // iconv has already advanced `in` and `out` past what it converted, so after an E2BIG the
        // retry resumes exactly where it stopped.
        ecrits = sortie.size() - outReste;
        if (r != static_cast<std::size_t>(-1) || errno != E2BIG) return r;
        sortie.resize(sortie.size() * 2);
      }
    };
    auto ajouter = [&](std::string_view s) {
      appel(nullptr, nullptr);  // emit what a stateful set still holds back first
      if (sortie.size() - ecrits < s.size()) sortie.resize(sortie.size() * 2 + s.size());
      sortie.replace(ecrits, s.size(), s);
      ecrits += s.size();
    };

    char* in = const_cast<char*>(entree.data());
    std::size_t inReste = entree.size();
    while (inReste > 0) {
      // Any result other than -1 means the whole remaining input was converted.
      if (appel(&in, &inReste) != static_cast<std::size_t>(-1)) break;
      if (errno == EILSEQ) {
        ajouter(remplacement);
        // versUtf8 skips one byte here. depuisUtf8 skips a whole UTF-8 character, so the three
        // bytes E2 82 AC of a character the target set lacks give a single "?".
        const std::size_t saut = longueurFautive(std::string_view(in, inReste));
        in += saut;
        inReste -= saut;
      } else {
        // EINVAL: an incomplete sequence at the end of the text.
        ajouter(remplacement);
        // The result is ignored: the call lets depuisUtf8's function mark the text inexact, and
        // the incomplete tail is dropped.
        longueurFautive(std::string_view(in, inReste));
        break;
      }
    }
    // Flushes whatever a stateful set still holds back, before the output is cut to the bytes
    // written.
    appel(nullptr, nullptr);
    sortie.resize(ecrits);
    return sortie;
  }

 private:
  iconv_t cd_;
};

Convertisseur& convertisseur(int jeuCaracteres, bool versUnicode) {
  // The key views the name literal returned by nomCodage, which stays valid for the run. All
  // unknown numbers share the CP1252 entry. Entries are never erased, and std::map does not move
  // its nodes, so returned references stay valid.
  static std::map<std::pair<std::string_view, bool>, Convertisseur> ouverts;
  const char* nom = nomCodage(jeuCaracteres);
  auto it = ouverts.find({std::string_view(nom), versUnicode});
  if (it == ouverts.end()) {
    // iconv_open takes the target first: toward Unicode this opens (UTF-8, set), and the other
    // direction opens (set, UTF-8).
    it = ouverts
             .emplace(std::piecewise_construct, std::forward_as_tuple(std::string_view(nom), versUnicode),
                      std::forward_as_tuple(versUnicode ? "UTF-8" : nom, versUnicode ? nom : "UTF-8"))
             .first;
  }
  return it->second;
}

// Length of the UTF-8 sequence that starts `reste`, or 1 when it is not valid UTF-8:
// a character the target set lacks is skipped whole, a stray byte alone.
std::size_t longueurUtf8(std::string_view reste) {
  const auto c = static_cast<unsigned char>(reste[0]);
  std::size_t n = 1;
  // Lead bytes C2–DF give 2, E0–EF give 3 and F0–F4 give 4. C0, C1, F5–FF and continuation bytes
  // count as 1.
  if (c >= 0xC2 && c <= 0xDF)
    n = 2;
  else if (c >= 0xE0 && c <= 0xEF)
    n = 3;
  else if (c >= 0xF0 && c <= 0xF4)
    n = 4;
  // A sequence cut off by the end of the text, such as a lone C3, counts as one stray byte.
  if (n > reste.size()) return 1;
  for (std::size_t i = 1; i < n; ++i) {
    if ((static_cast<unsigned char>(reste[i]) & 0xC0) != 0x80) return 1;
  }
  return n;
}

constexpr std::string_view kRemplacement = "\xEF\xBF\xBD";  // U+FFFD

}  // namespace

const char* nomCodage(int jeuCaracteres) {
  switch (jeuCaracteres) {
    case 238: return "CP1250";
    case 204: return "CP1251";
    case 161: return "CP1253";
    case 162: return "CP1254";
    case 177: return "CP1255";
    case 178: return "CP1256";
    case 186: return "CP1257";
    case 163: return "CP1258";
    case 222: return "CP874";
    case 128: return "CP932";
    case 129: return "CP949";
    case 134: return "CP936";
    case 136: return "CP950";
    default: return "CP1252";
  }
}

std::string versUtf8(std::string_view octets, int jeuCaracteres) {
  // Every set listed above agrees with ASCII on its first 128 codes.
  if (toutAscii(octets)) return std::string(octets);
  auto& conv = convertisseur(jeuCaracteres, true);
  if (!conv.valide()) {
    std::string sortie;
    for (char c : octets) {
      if (static_cast<unsigned char>(c) < 0x80)
        sortie += c;
      else
        sortie += kRemplacement;
    }
    return sortie;
  }
  return conv.convertir(octets, kRemplacement, [](std::string_view) { return std::size_t{1}; });
}

std::string depuisUtf8(std::string_view utf8, int jeuCaracteres, bool* exact) {
  bool tout = true;
  std::string sortie;
  if (toutAscii(utf8)) {
    sortie = utf8;
  } else if (auto& conv = convertisseur(jeuCaracteres, false); conv.valide()) {
    sortie = conv.convertir(utf8, "?", [&tout](std::string_view reste) {
      tout = false;
      return longueurUtf8(reste);
    });
  } else {
    // The input holds non-ASCII bytes here, since toutAscii failed, so at least one "?" is
    // written.
    tout = false;
    for (std::size_t i = 0; i < utf8.size();) {
      if (static_cast<unsigned char>(utf8[i]) < 0x80) {
        sortie += utf8[i++];
      } else {
        sortie += '?';
        i += longueurUtf8(utf8.substr(i));
      }
    }
  }
  if (exact != nullptr) *exact = tout;
  return sortie;
}

std::string replierCasse(std::string_view octets) {
  // The table is built once: every byte maps to itself, then A–Z and C0–DE except D7 move 0x20 up,
  // plus four single pairs.
  static const std::array<unsigned char, 256> table = [] {
    std::array<unsigned char, 256> t{};
    for (int i = 0; i < 256; ++i) t[i] = static_cast<unsigned char>(i);
    for (int c = 'A'; c <= 'Z'; ++c) t[c] = static_cast<unsigned char>(c + 0x20);
    for (int c = 0xC0; c <= 0xDE; ++c) {
      if (c != 0xD7) t[c] = static_cast<unsigned char>(c + 0x20);  // not the multiplication sign
    }
    t[0x8A] = 0x9A;  // S caron
    t[0x8C] = 0x9C;  // OE
    t[0x8E] = 0x9E;  // Z caron
    t[0x9F] = 0xFF;  // Y diaeresis
    return t;
  }();
  std::string plie(octets);
  // The folding works byte by byte, so the result has the same length as the input.
  for (char& c : plie) c = static_cast<char>(table[static_cast<unsigned char>(c)]);
  return plie;
}
