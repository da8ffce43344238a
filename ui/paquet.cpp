/*
 * Gives each deck its names, colours and picture names for the engine's suits 1 to 4 and ranks 6
 * to 14. Two constant Definitions hold the deck data, and Paquet's methods index into them as suit
 * − 1 or rank − 6/10/11. Each method checks the range first and returns an empty value when it
 * fails. Translated texts are looked up in the catalogue on every call, so nothing is cached.
 * paquets() builds the two decks once, and paquetChoisi() picks one by the settings' number.
 */
#include "ui/paquet.h"

#include "engine/carte.h"
#include "texts/catalogue.h"
#include "texts/settings.h"
#include "ui/plateforme.h"

namespace {

QString texte(const char* cle) { return QString::fromStdString(getTexte(cle)); }

// Engine suits are 1 to 4; every array below is indexed by suit − 1.
bool estCouleurMoteur(int couleur) { return couleur >= 1 && couleur <= 4; }

// Shared by glypheCouleur, teinteGlyphe and the French deck's teintes, so text and French cards
// use the same colours.
constexpr std::array<const char16_t*, 4> kGlyphes = {u"\u2660", u"\u2666", u"\u2663", u"\u2665"};
constexpr std::array<QRgb, 4> kTeintesGlyphes = {qRgb(0, 0, 0), qRgb(0, 0, 0xFF), qRgb(0, 0xC4, 0), qRgb(0xFF, 0, 0)};

// The French deck: suit glyphs in their four colours, court pictures
// p_v ... o_a, the letters V, D, R, A.
constexpr Paquet::Definition kFrancais = {
    Paquet::francais,
    "Cartes françaises",
    {"Pique", "Carreau", "Trèfle", "Coeur"},
    {"V", "D", "R", "A"},
    kTeintesGlyphes,
    {"p", "a", "t", "o"},
    "b",
    false,
};

// The Swiss-German deck, suits matched by their multiplier class: spades are Schilten,
// diamonds Eicheln, clubs Schellen, hearts Rosen.
constexpr Paquet::Definition kSuisse = {
    Paquet::suisse,
    "Cartes suisses-allemandes",
    {"Écus", "Glands", "Grelots", "Roses"},
    {"Under (lettre)", "Ober (lettre)", "König (lettre)", "As (lettre)"},
    {qRgb(0x1e, 0x1e, 0x1e), qRgb(0x2e, 0x7d, 0x32), qRgb(0xb0, 0x7a, 0x00), qRgb(0xc6, 0x28, 0x28)},
    {"schilten", "eicheln", "schellen", "rosen"},
    "ch_dos",
    true,
};

}  // namespace

QString glypheCouleur(int couleur) {
  return estCouleurMoteur(couleur) ? QString::fromUtf16(kGlyphes[static_cast<size_t>(couleur - 1)]) : QString();
}

QColor teinteGlyphe(int couleur) {
  return QColor(estCouleurMoteur(couleur) ? kTeintesGlyphes[static_cast<size_t>(couleur - 1)] : qRgb(0, 0, 0));
}

QString Paquet::nom() const { return texte(d_.nom); }

QString Paquet::nomCouleur(int couleur) const {
  if (!estCouleurMoteur(couleur)) return {};
  return texte(d_.couleurs[static_cast<size_t>(couleur - 1)]);
}

// Only the Swiss deck renames ranks 10 to 13. Its ace (14) and every French rank come from the
// common rank names.
QString Paquet::nomValeur(int rang) const {
  if (d_.signesDessines && rang >= 10 && rang <= 13) {
    static constexpr std::array<const char*, 4> kNoms = {"Banner (nom)", "Under (nom)", "Ober (nom)", "König (nom)"};
    return texte(kNoms[static_cast<size_t>(rang - 10)]);
  }
  return QString::fromStdString(getNomValeur(rang));
}

QString Paquet::nomCarte(int carte) const {
  if (carte < 0 || carte >= kNbCartes) return {};
  return nomValeur(rangDe(carte)) + QLatin1Char(' ') + texte("de") + QLatin1Char(' ') + nomCouleur(couleurDe(carte));
}

QString Paquet::indice(int rang) const {
  if (rang >= 6 && rang <= 10) return QString::number(rang);
  // Looked up at every drawing, so a change of language shows at the next paint.
  if (rang >= 11 && rang <= 14) return texte(d_.lettres[static_cast<size_t>(rang - 11)]);
  return {};
}

// A suit outside 1 to 4 falls back to teinteGlyphe, which gives black.
QColor Paquet::teinte(int couleur) const {
  if (!estCouleurMoteur(couleur)) return teinteGlyphe(couleur);
  return QColor(d_.teintes[static_cast<size_t>(couleur - 1)]);
}

// French faces exist only for ranks 11 to 14, e.g. suit 1, rank 12 gives "p_d". Swiss faces exist
// for every rank, e.g. suit 2, rank 10 gives "ch_eicheln_banner".
QString Paquet::imageFace(int couleur, int rang) const {
  if (!estCouleurMoteur(couleur) || rang < 6 || rang > 14) return {};
  const QString suite = QString::fromLatin1(d_.images[static_cast<size_t>(couleur - 1)]);
  if (!d_.signesDessines) {
    static constexpr std::array<const char*, 4> kFigures = {"_v", "_d", "_r", "_a"};
    if (rang < 11) return {};
    return suite + QLatin1String(kFigures[static_cast<size_t>(rang - 11)]);
  }
  static constexpr std::array<const char*, 9> kRangs = {"6", "7", "8", "9", "banner", "under", "ober", "koenig", "as"};
  return QStringLiteral("ch_") + suite + QLatin1Char('_') + QLatin1String(kRangs[static_cast<size_t>(rang - 6)]);
}

QString Paquet::imageSigne(int couleur) const {
  if (!d_.signesDessines || !estCouleurMoteur(couleur)) return {};
  return QStringLiteral("ch_") + QLatin1String(d_.images[static_cast<size_t>(couleur - 1)]);
}

// Lists the back first, then for each suit its faces in rank order, then its sign. The French deck
// yields 1 + 4×4 = 17 names and the Swiss deck 1 + 4×(9 + 1) = 41.
QStringList Paquet::images() const {
  QStringList noms = {imageDos()};
  for (int couleur = 1; couleur <= 4; ++couleur) {
    for (int rang = 6; rang <= 14; ++rang)
      if (const QString nom = imageFace(couleur, rang); !nom.isEmpty()) noms << nom;
    if (const QString nom = imageSigne(couleur); !nom.isEmpty()) noms << nom;
  }
  return noms;
}

const std::array<Paquet, 2>& paquets() {
  // Built on the first call; the order must match Paquet::Numero, since the settings' number
  // indexes it.
  static const std::array<Paquet, 2> tous = {Paquet(kFrancais), Paquet(kSuisse)};
  return tous;
}

const Paquet& paquetChoisi() {
  const int n = reglages().paquet;
  if (n < 0 || n >= static_cast<int>(paquets().size())) return paquets()[0];
  return paquets()[static_cast<size_t>(n)];
}
