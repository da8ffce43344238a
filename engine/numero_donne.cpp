// Deal numbers: the rank of the four hands, the leader and the rules packed into one integer,
// written in Crockford's base 32 with a check character.
#include "engine/numero_donne.h"

#include <algorithm>
#include <bit>
#include <cstddef>
#include <vector>

namespace {

// P needs up to 86 bits: an integer of 128.
using Grand = unsigned __int128;

constexpr std::string_view kAlphabet = "0123456789ABCDEFGHJKMNPQRSTVWXYZ";
// Payload characters: as few as hold every deal under a preset, and under custom rules. The two
// lengths lie far enough apart that a character left out or put in twice is refused too.
constexpr size_t kChiffresPrereglage = 14;
constexpr size_t kChiffresPersonnalise = 18;
// The most a reader takes: the check's weights stay distinct up to 30, the integer up to 25.
constexpr size_t kChiffresMax = 25;
// Room for versions in the header: 1 to 6.
constexpr unsigned kVersions = 6;
// Header codes of the rules: the two presets, then the custom switches.
constexpr unsigned kCodeChibre = 0;
constexpr unsigned kCodeSchieber = 1;
constexpr unsigned kCodePersonnalise = 2;
constexpr unsigned kMultiplicateurs = 4;
constexpr unsigned kNbInterrupteurs = 12;
constexpr unsigned kCodesPersonnalises = (1u << kNbInterrupteurs) * kMultiplicateurs * kCibles.size();

// Binomial coefficients C(n, k) for n <= 36, k <= 9.
constexpr auto kBinomes = [] {
  std::array<std::array<uint64_t, 10>, kNbCartes + 1> c{};
  for (size_t n = 0; n <= kNbCartes; ++n) {
    c[n][0] = 1;
    for (size_t k = 1; k <= 9 && k <= n; ++k) c[n][k] = c[n - 1][k - 1] + (k <= n - 1 ? c[n - 1][k] : 0);
  }
  return c;
}();
constexpr uint64_t binome(int n, int k) { return kBinomes[static_cast<size_t>(n)][static_cast<size_t>(k)]; }
// How many ways each of the first three hands can be drawn from the cards left: the fourth has
// no choice.
constexpr std::array<uint64_t, 3> kChoixMain = {binome(36, 9), binome(27, 9), binome(18, 9)};
constexpr Grand kNbDonnes = Grand{kChoixMain[0]} * kChoixMain[1] * kChoixMain[2];
constexpr Grand kNbDonnesMeneur = kNbDonnes * 4;
static_assert((kCodeSchieber + 1) * kVersions * kNbDonnesMeneur <= Grand{1} << (5 * kChiffresPrereglage));
static_assert((kCodePersonnalise + kCodesPersonnalises) * kVersions * kNbDonnesMeneur <=
              Grand{1} << (5 * kChiffresPersonnalise));

// The switches of the custom rules, in their bit order in the number. Never reordered: numbers
// given out would name other rules.
constexpr std::array<bool Regles::*, kNbInterrupteurs> kInterrupteurs = {
    &Regles::obenabe,       &Regles::undenufe,     &Regles::stoeck,       &Regles::longuesSuites,
    &Regles::avecAnnonces,  &Regles::primeMatch,   &Regles::matchAuxPlis, &Regles::finAuPoint,
    &Regles::wysAvantStich, &Regles::quatreBasses, &Regles::kreuzweis,    &Regles::plusDeCartes};

bool estUneDonne(const std::array<Masque, 4>& mains) {
  Masque toutes = 0;
  for (const Masque m : mains) {
    if (std::popcount(m) != 9 || (toutes & m) != 0) return false;
    toutes |= m;
  }
  return toutes == kToutes;
}

// The colex rank of the hand's cards among the cards `restantes`.
uint64_t rangMain(Masque main, Masque restantes) {
  uint64_t rang = 0;
  int position = 0;
  int pris = 0;
  for (int i = 0; i < kNbCartes; ++i) {
    if ((restantes & bitDe(i)) == 0) continue;
    if ((main & bitDe(i)) != 0) rang += binome(position, ++pris);
    ++position;
  }
  return rang;
}

// The hand of nine cards among `restantes` whose colex rank is `rang` (below C(n, 9)).
Masque mainDeRang(uint64_t rang, Masque restantes) {
  std::array<int, kNbCartes> cartes{};
  int n = 0;
  for (int i = 0; i < kNbCartes; ++i)
    if ((restantes & bitDe(i)) != 0) cartes[static_cast<size_t>(n++)] = i;
  Masque main = 0;
  int position = n;
  for (int k = 9; k >= 1; --k) {
    do --position;
    while (binome(position, k) > rang);
    rang -= binome(position, k);
    main |= bitDe(cartes[static_cast<size_t>(position)]);
  }
  return main;
}

Grand rangDonne(const std::array<Masque, 4>& mains) {
  Grand rang = 0;
  Masque restantes = kToutes;
  for (size_t h = 0; h < kChoixMain.size(); ++h) {
    rang = rang * kChoixMain[h] + rangMain(mains[h], restantes);
    restantes &= ~mains[h];
  }
  return rang;
}

std::array<Masque, 4> donneDeRang(Grand rang) {
  std::array<uint64_t, 3> rangs{};
  for (size_t h = kChoixMain.size(); h-- > 0;) {
    rangs[h] = static_cast<uint64_t>(rang % kChoixMain[h]);
    rang /= kChoixMain[h];
  }
  std::array<Masque, 4> mains{};
  Masque restantes = kToutes;
  for (size_t h = 0; h < rangs.size(); ++h) {
    mains[h] = mainDeRang(rangs[h], restantes);
    restantes &= ~mains[h];
  }
  mains[3] = restantes;
  return mains;
}

// The rules' code in the header; none for rules a number cannot hold.
std::optional<unsigned> codeRegles(const Regles& r) {
  switch (r.prereglage) {
    case Prereglage::chibre:
      if (r != Regles::chibre()) return std::nullopt;
      return kCodeChibre;
    case Prereglage::schieber:
      if (r != Regles::schieber()) return std::nullopt;
      return kCodeSchieber;
    case Prereglage::personnalise: break;
  }
  // A preset value no version knows (read from a damaged file).
  if (r.prereglage != Prereglage::personnalise) return std::nullopt;
  const auto cible = std::find(kCibles.begin(), kCibles.end(), r.cible);
  const auto m = static_cast<unsigned>(r.multiplicateurs);
  if (cible == kCibles.end() || m >= kMultiplicateurs) return std::nullopt;
  unsigned bits = 0;
  for (size_t i = 0; i < kInterrupteurs.size(); ++i)
    if (r.*kInterrupteurs[i]) bits |= 1u << i;
  const auto indexCible = static_cast<unsigned>(cible - kCibles.begin());
  return kCodePersonnalise + (bits * kMultiplicateurs + m) * static_cast<unsigned>(kCibles.size()) + indexCible;
}

std::optional<Regles> reglesDeCode(Grand code) {
  if (code == kCodeChibre) return Regles::chibre();
  if (code == kCodeSchieber) return Regles::schieber();
  if (code - kCodePersonnalise >= kCodesPersonnalises) return std::nullopt;
  auto reste = static_cast<unsigned>(code - kCodePersonnalise);
  Regles r;
  r.prereglage = Prereglage::personnalise;
  r.cible = kCibles[reste % kCibles.size()];
  reste /= static_cast<unsigned>(kCibles.size());
  r.multiplicateurs = static_cast<Multiplicateurs>(reste % kMultiplicateurs);
  reste /= kMultiplicateurs;
  for (size_t i = 0; i < kInterrupteurs.size(); ++i) r.*kInterrupteurs[i] = (reste >> i & 1u) != 0;
  return r;
}

// Multiplication by the generator of GF(32), x^5 + x^2 + 1.
constexpr uint8_t foisAlpha(uint8_t x) {
  x = static_cast<uint8_t>(x << 1);
  return (x & 0x20) != 0 ? static_cast<uint8_t>(x ^ 0x25) : x;
}

// The check of the payload symbols s_0..s_{n-1}: the sum of s_i * alpha^(n - i) in GF(32). Each
// position has its own nonzero weight, so one symbol changed always changes the sum; two
// neighbours swapped change it by (a - b) * alpha^k * (alpha + 1), never zero either.
uint8_t controle(const std::vector<uint8_t>& chiffres) {
  uint8_t somme = 0;
  for (const uint8_t c : chiffres) somme = static_cast<uint8_t>(foisAlpha(somme) ^ c);
  return foisAlpha(somme);
}

int valeurSymbole(char c) {
  if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  // Crockford's reading of the letters left out, for the digits they look like.
  if (c == 'I' || c == 'L') c = '1';
  if (c == 'O') c = '0';
  const size_t i = kAlphabet.find(c);
  return i == std::string_view::npos ? -1 : static_cast<int>(i);
}

size_t nbChiffres(Grand codeRegles) {
  return codeRegles < kCodePersonnalise ? kChiffresPrereglage : kChiffresPersonnalise;
}

LectureNumero erreur(ErreurNumero e) { return {std::nullopt, e}; }

}  // namespace

std::string numeroDonne(const DonneNumerotee& d) {
  const std::optional<unsigned> regles = codeRegles(d.regles);
  if (!estUneDonne(d.mains) || d.premier < 1 || d.premier > 4 || !regles) return {};
  const Grand tete = Grand{*regles} * kVersions + (kVersionNumeros - 1);
  Grand p = tete * kNbDonnesMeneur + rangDonne(d.mains) * 4 + (d.premier - 1u);
  std::vector<uint8_t> chiffres(nbChiffres(*regles));
  for (size_t i = chiffres.size(); i-- > 0; p >>= 5) chiffres[i] = static_cast<uint8_t>(p & 31u);
  chiffres.push_back(controle(chiffres));
  std::string texte;
  for (size_t i = 0; i < chiffres.size(); ++i) {
    if (i > 0 && i % 4 == 0) texte += '-';
    texte += kAlphabet[chiffres[i]];
  }
  return texte;
}

LectureNumero lireNumeroDonne(std::string_view texte) {
  std::vector<uint8_t> chiffres;
  for (const char c : texte) {
    if (c == ' ' || c == '-' || c == '\t') continue;
    const int v = valeurSymbole(c);
    if (v < 0) return erreur(ErreurNumero::malforme);
    chiffres.push_back(static_cast<uint8_t>(v));
  }
  if (chiffres.size() < kChiffresPrereglage + 1 || chiffres.size() > kChiffresMax + 1)
    return erreur(ErreurNumero::malforme);
  const uint8_t attendu = chiffres.back();
  chiffres.pop_back();
  if (controle(chiffres) != attendu) return erreur(ErreurNumero::controle);
  Grand p = 0;
  for (const uint8_t c : chiffres) p = p << 5 | c;
  const Grand tete = p / kNbDonnesMeneur;
  if (tete % kVersions + 1 > kVersionNumeros) return erreur(ErreurNumero::versionFuture);
  const std::optional<Regles> regles = reglesDeCode(tete / kVersions);
  if (!regles) return erreur(ErreurNumero::reglesInconnues);
  // One number for each deal: its rules say its length.
  if (nbChiffres(tete / kVersions) != chiffres.size()) return erreur(ErreurNumero::malforme);
  DonneNumerotee d;
  d.regles = *regles;
  const Grand reste = p % kNbDonnesMeneur;
  d.premier = static_cast<uint8_t>(reste % 4 + 1);
  d.mains = donneDeRang(reste / 4);
  return {d, ErreurNumero::aucune};
}
