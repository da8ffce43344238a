// Deal numbers: every deal and its rules come back from its number, and a number typed wrong is
// refused rather than read as another deal.
#include "engine/numero_donne.h"

#include <gtest/gtest.h>

#include <cctype>
#include <random>
#include <set>
#include <vector>

#include "engine/partie.h"

// Failures name the error.
void PrintTo(ErreurNumero e, std::ostream* os) {
  static constexpr const char* kNoms[] = {"aucune", "malforme", "controle", "versionFuture", "reglesInconnues"};
  *os << kNoms[static_cast<size_t>(e)];
}

namespace {

using Grand = unsigned __int128;

constexpr std::string_view kSymboles = "0123456789ABCDEFGHJKMNPQRSTVWXYZ";

std::array<Masque, 4> mainsDe(const partie& p) { return {p.j1.masque(), p.j2.masque(), p.j3.masque(), p.j4.masque()}; }

// Custom rules with the switches of `bits` in the order the number keeps them.
Regles personnalisees(unsigned bits, Multiplicateurs m, int16_t cible) {
  Regles r =
      Regles::personnalise((bits & 1) != 0, (bits & 2) != 0, (bits & 4) != 0, (bits & 8) != 0, m, cible,
                           (bits & 16) != 0, (bits & 32) != 0, (bits & 64) != 0, (bits & 128) != 0, (bits & 256) != 0);
  r.quatreBasses = (bits & 512) != 0;
  r.kreuzweis = (bits & 1024) != 0;
  r.plusDeCartes = (bits & 2048) != 0;
  return r;
}

// The symbol a typed character stands for: the letter's capital, and Crockford's look-alikes.
char symboleLu(char c) {
  c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return c == 'I' || c == 'L' ? '1' : c == 'O' ? '0' : c;
}

std::string sansTirets(std::string s) {
  std::erase(s, '-');
  return s;
}

// The layout written out on its own, to read numbers the game did not write: the payload
// P = h * 4R + rank * 4 + (leader - 1) in base 32, then the check, the sum over GF(32)
// (x^5 + x^2 + 1) of each payload symbol times alpha^(distance to the end).
uint64_t choose(int n, int k) {
  uint64_t r = 1;
  for (int i = 1; i <= k; ++i) r = r * static_cast<uint64_t>(n - k + i) / static_cast<uint64_t>(i);
  return r;
}
const Grand kDonnes = Grand{choose(36, 9)} * choose(27, 9) * choose(18, 9);

uint8_t produitGF32(uint8_t a, uint8_t b) {
  unsigned r = 0;
  for (int i = 0; i < 5; ++i)
    if ((b >> i & 1) != 0) r ^= static_cast<unsigned>(a) << i;
  for (int i = 8; i >= 5; --i)
    if ((r >> i & 1) != 0) r ^= 0x25u << (i - 5);
  return static_cast<uint8_t>(r);
}

std::string texteDeCharge(Grand p, size_t longueur) {
  std::vector<uint8_t> s(longueur);
  for (size_t i = longueur; i-- > 0; p >>= 5) s[i] = static_cast<uint8_t>(p & 31u);
  uint8_t somme = 0;
  uint8_t poids = 2;  // alpha^1 for the last payload symbol
  for (size_t i = longueur; i-- > 0;) {
    somme ^= produitGF32(s[i], poids);
    poids = produitGF32(poids, 2);
  }
  std::string t;
  for (const uint8_t c : s) t += kSymboles[c];
  return t + kSymboles[somme];
}

// The hands by suit (spades to seat 1, diamonds to seat 2...) are the first deal in rank order,
// their reverse the last.
constexpr std::array<Masque, 4> kParCouleur = {0x1FFull, 0x1FFull << 9, 0x1FFull << 18, 0x1FFull << 27};
constexpr std::array<Masque, 4> kParCouleurInverse = {0x1FFull << 27, 0x1FFull << 18, 0x1FFull << 9, 0x1FFull};

TEST(NumeroDonne, EveryDealAndRulesComeBack) {
  std::vector<Regles> regles = {Regles::chibre(),
                                Regles::schieber(),
                                personnalisees(0, Multiplicateurs::aucun, 1000),
                                personnalisees(0xFFF, Multiplicateurs::piqueDouble, 3000),
                                personnalisees(0x555, Multiplicateurs::standard, 2500),
                                personnalisees(0xAAA, Multiplicateurs::undenufeQuadruple, 1500)};
  std::mt19937 alea(20261213);
  for (int k = 0; k < 6; ++k)
    regles.push_back(personnalisees(alea() & 0xFFF, static_cast<Multiplicateurs>(alea() % 4), kCibles[alea() % 5]));
  std::set<std::string> vus;
  int n = 0;
  for (uint32_t graine = 1; graine <= 200; ++graine) {
    const partie p(nullptr, graine);
    for (const Regles& r : regles) {
      const DonneNumerotee d{mainsDe(p), static_cast<uint8_t>(n++ % 4 + 1), r};
      const std::string numero = numeroDonne(d);
      const LectureNumero lu = lireNumeroDonne(numero);
      ASSERT_EQ(lu.erreur, ErreurNumero::aucune) << numero;
      ASSERT_TRUE(lu.donne.has_value());
      EXPECT_EQ(*lu.donne, d) << numero;
      EXPECT_TRUE(vus.insert(numero).second) << numero;
      // 14 characters and the check under a preset, 18 and the check under custom rules.
      EXPECT_EQ(sansTirets(numero).size(), r.prereglage == Prereglage::personnalise ? 19u : 15u) << numero;
    }
  }
  for (const auto& mains : {kParCouleur, kParCouleurInverse})
    for (const Regles& r : regles) {
      const DonneNumerotee d{mains, 4, r};
      EXPECT_EQ(lireNumeroDonne(numeroDonne(d)).donne, d);
    }
}

TEST(NumeroDonne, TypingIsForgiven) {
  const partie p(nullptr, 77);
  const DonneNumerotee d{mainsDe(p), 2, Regles::schieber()};
  const std::string numero = numeroDonne(d);
  std::string minuscules;
  std::string espaces;
  for (const char c : sansTirets(numero)) {
    minuscules += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    espaces += std::string{' ', c, '-'};
  }
  for (const std::string& t : {minuscules, espaces, sansTirets(numero)}) EXPECT_EQ(lireNumeroDonne(t).donne, d) << t;
  // Crockford's look-alikes: I and L for 1, O for 0.
  const DonneNumerotee zero{kParCouleur, 1, Regles::chibre()};
  EXPECT_EQ(lireNumeroDonne("oooo-OOOO-0000-000").donne, zero);
  EXPECT_EQ(numeroDonne(zero), "0000-0000-0000-000");
}

TEST(NumeroDonne, TheLayoutIsTheOneWritten) {
  // The first deal led by seat 1 under Chibre is 0; Schieber is header 6 (code 1, version 1);
  // the custom code 1 is every switch off, no multiplier and the second target.
  const Regles c1 = personnalisees(0, Multiplicateurs::aucun, kCibles[1]);
  const Regles tout = personnalisees(0xFFF, Multiplicateurs::piqueDouble, kCibles[4]);
  const Grand dernier = (kDonnes - 1) * 4;
  const struct {
    Grand charge;
    size_t longueur;
    std::optional<DonneNumerotee> donne;
    ErreurNumero erreur;
  } cas[] = {
      {0, 14, DonneNumerotee{kParCouleur, 1, Regles::chibre()}, ErreurNumero::aucune},
      {dernier + 3, 14, DonneNumerotee{kParCouleurInverse, 4, Regles::chibre()}, ErreurNumero::aucune},
      {6 * 4 * kDonnes + 2, 14, DonneNumerotee{kParCouleur, 3, Regles::schieber()}, ErreurNumero::aucune},
      {3 * 6 * 4 * kDonnes, 18, DonneNumerotee{kParCouleur, 1, c1}, ErreurNumero::aucune},
      // The last custom code: 12 switches on, the fourth multipliers, the fifth target.
      {(2 + 81919) * 6 * 4 * kDonnes + dernier, 18, DonneNumerotee{kParCouleurInverse, 1, tout}, ErreurNumero::aucune},
      // Versions 2 and 6.
      {1 * 4 * kDonnes, 14, std::nullopt, ErreurNumero::versionFuture},
      {(6 + 5) * 4 * kDonnes, 14, std::nullopt, ErreurNumero::versionFuture},
      {(2 + 81920) * 6 * 4 * kDonnes, 18, std::nullopt, ErreurNumero::reglesInconnues},
      {(2 + 81920 + 100) * 6 * 4 * kDonnes, 21, std::nullopt, ErreurNumero::reglesInconnues},
      // Not the length of the rules: a deal has one number.
      {0, 15, std::nullopt, ErreurNumero::malforme},
      {6 * 4 * kDonnes, 18, std::nullopt, ErreurNumero::malforme},
      {2 * 6 * 4 * kDonnes, 14, std::nullopt, ErreurNumero::malforme},
      {3 * 6 * 4 * kDonnes, 19, std::nullopt, ErreurNumero::malforme},
  };
  for (const auto& c : cas) {
    const std::string texte = texteDeCharge(c.charge, c.longueur);
    const LectureNumero lu = lireNumeroDonne(texte);
    EXPECT_EQ(lu.erreur, c.erreur) << texte;
    EXPECT_EQ(lu.donne, c.donne) << texte;
    if (c.donne) {
      EXPECT_EQ(sansTirets(numeroDonne(*c.donne)), texte);
    }
  }
}

TEST(NumeroDonne, MalformedTextsAreRefused) {
  const std::string bon = numeroDonne({kParCouleurInverse, 2, Regles::schieber()});
  std::string checkFaux = bon;
  checkFaux.back() = checkFaux.back() == '7' ? '8' : '7';
  const struct {
    std::string texte;
    ErreurNumero erreur;
  } cas[] = {
      {"", ErreurNumero::malforme},
      {"----", ErreurNumero::malforme},
      {"0000-0000-0000-00", ErreurNumero::malforme},  // the check missing
      {"0000-0000-0000-0U0", ErreurNumero::malforme},
      {"0000-0000-0000-0*0", ErreurNumero::malforme},
      {"0000_0000_0000_000", ErreurNumero::malforme},
      {"0000-0000-0000-000\n", ErreurNumero::malforme},
      {"\xC3\x89" + bon, ErreurNumero::malforme},
      {std::string(27, '0'), ErreurNumero::malforme},
      {bon + bon, ErreurNumero::malforme},
      {checkFaux, ErreurNumero::controle},
      {"1000-0000-0000-000", ErreurNumero::controle},
  };
  for (const auto& c : cas) {
    const LectureNumero lu = lireNumeroDonne(c.texte);
    EXPECT_EQ(lu.erreur, c.erreur) << c.texte;
    EXPECT_FALSE(lu.donne.has_value()) << c.texte;
  }
}

TEST(NumeroDonne, OneCharacterWrongOrTwoSwappedIsRefused) {
  std::vector<std::string> numeros;
  for (const uint32_t graine : {5u, 6u, 7u}) {
    const partie p(nullptr, graine);
    numeros.push_back(sansTirets(numeroDonne({mainsDe(p), 1, Regles::chibre()})));
    numeros.push_back(sansTirets(numeroDonne({mainsDe(p), 4, personnalisees(0x9C3, Multiplicateurs::standard, 2000)})));
  }
  numeros.push_back(sansTirets(numeroDonne({kParCouleur, 1, Regles::chibre()})));
  for (const std::string& numero : numeros) {
    ASSERT_FALSE(numero.empty());
    const auto original = lireNumeroDonne(numero).donne;
    ASSERT_TRUE(original.has_value());
    for (size_t i = 0; i < numero.size(); ++i) {
      // Every other printable character in its place.
      for (char c = ' '; c <= '~'; ++c) {
        if (c == numero[i] || c == ' ' || c == '-') continue;
        std::string faux = numero;
        faux[i] = c;
        const LectureNumero lu = lireNumeroDonne(faux);
        if (symboleLu(c) == numero[i]) {
          EXPECT_EQ(lu.donne, original) << faux;
        } else {
          EXPECT_FALSE(lu.donne.has_value()) << faux;
          EXPECT_NE(lu.erreur, ErreurNumero::aucune) << faux;
        }
      }
      if (i + 1 < numero.size() && numero[i] != numero[i + 1]) {
        std::string echange = numero;
        std::swap(echange[i], echange[i + 1]);
        EXPECT_EQ(lireNumeroDonne(echange).erreur, ErreurNumero::controle) << echange;
      }
      // One character left out, or one put in twice.
      std::string court = numero;
      court.erase(i, 1);
      EXPECT_FALSE(lireNumeroDonne(court).donne.has_value()) << court;
      std::string long_ = numero;
      long_.insert(i, 1, numero[i]);
      EXPECT_FALSE(lireNumeroDonne(long_).donne.has_value()) << long_;
    }
  }
}

TEST(NumeroDonne, WhatANumberCannotHoldHasNone) {
  const partie p(nullptr, 9);
  const std::array<Masque, 4> mains = mainsDe(p);
  std::array<Masque, 4> double_ = mains;
  double_[1] = double_[0];
  std::array<Masque, 4> huit = mains;
  huit[2] &= huit[2] - 1;
  Regles chibreChange = Regles::chibre();
  chibreChange.stoeck = true;
  Regles cibleHorsListe = personnalisees(0, Multiplicateurs::aucun, 1234);
  const DonneNumerotee cas[] = {
      {double_, 1, Regles::chibre()}, {huit, 1, Regles::chibre()}, {mains, 0, Regles::chibre()},
      {mains, 5, Regles::chibre()},   {mains, 1, chibreChange},    {mains, 1, cibleHorsListe},
  };
  for (const DonneNumerotee& d : cas) EXPECT_EQ(numeroDonne(d), "");
}

}  // namespace
