#pragma once
// The decks the cards can be drawn with: what each one names, writes and shows for the
// engine's four suits. The engine knows nothing of them; the choice is presentation.
#include <QColor>
#include <QString>
#include <QStringList>
#include <array>

class Paquet {
 public:
  // The numbers stored in the settings ("paquet").
  enum Numero { francais = 0, suisse = 1 };

  struct Definition {
    Numero numero;
    const char* nom;                      // catalogue key of the deck's name in the options
    std::array<const char*, 4> couleurs;  // catalogue keys of the suit names, engine suits 1 to 4
    std::array<const char*, 4> lettres;   // catalogue keys of the corner letters, ranks 11 to 14
    std::array<QRgb, 4> teintes;          // colour of the corner index and signs, suits 1 to 4
    // Picture names: the suit's own part ("p" or "schilten"), then how a face is named.
    std::array<const char*, 4> images;
    const char* dos;
    bool signesDessines;  // pips and the corner's suit sign come from pictures, not font glyphs
  };

  explicit constexpr Paquet(const Definition& d) : d_(d) {}

  Numero numero() const { return d_.numero; }
  QString nom() const;
  // The translated name of an engine suit (1 to 4) in this deck.
  QString nomCouleur(int couleur) const;
  // The translated name of a rank (6 to 14) in this deck: the Swiss-German deck has its Banner,
  // Under, Ober and König.
  QString nomValeur(int rang) const;
  // A card's name in this deck ("dame de Coeur"), by its small index.
  QString nomCarte(int carte) const;
  // The corner index of a rank (6 to 14), translated for the letters.
  QString indice(int rang) const;
  QColor teinte(int couleur) const;
  // The picture of a whole face; empty where the face is drawn from glyphs (French 6 to 10).
  QString imageFace(int couleur, int rang) const;
  // The suit sign alone as a picture; empty when the deck uses the font's glyphs.
  QString imageSigne(int couleur) const;
  QString imageDos() const { return QString::fromLatin1(d_.dos); }
  bool signesDessines() const { return d_.signesDessines; }
  // Every picture the deck uses: faces, back and signs.
  QStringList images() const;

 private:
  Definition d_;
};

// The suits' signs as font glyphs (spades, diamonds, clubs, hearts for engine suits 1 to 4), as
// texts write them and the French deck draws them; empty for any other number.
QString glypheCouleur(int couleur);
// The colour each of those glyphs is drawn in: a four-colour deck (black, blue, green, red).
QColor teinteGlyphe(int couleur);

// Every deck, in the order of the settings' numbers.
const std::array<Paquet, 2>& paquets();
// The deck of the settings; an unknown number gives the French deck.
const Paquet& paquetChoisi();
