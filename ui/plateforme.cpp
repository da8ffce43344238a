/*
 * Maps window designs measured in twips onto pixels at any scale. placerTwips and fixerTailleTwips
 * store the design rectangle and size as widget properties. mettreFenetreAEchelle later reads them
 * to resize the window and re-place each child, and remettreAEchelle repeats the last scale. Fonts
 * keep their own design copy in a property, so rescaling never compounds. The file also sizes
 * first windows on a screen, pulls frames back onto it and maps design font names to installed
 * families.
 */
#include "ui/plateforme.h"

#include <QVariant>
#include <algorithm>
#include <cmath>

#include "engine/carte.h"

namespace {
constexpr const char* kPlaceDessin = "morvanne_twips";
constexpr const char* kTailleDessin = "morvanne_taille_twips";
constexpr const char* kPoliceDessin = "morvanne_police";
constexpr const char* kPoliceAppliquee = "morvanne_police_echelle";
constexpr const char* kEchelle = "morvanne_echelle";
constexpr const char* kLargeurMin = "morvanne_largeur_min";
}  // namespace

// Must be called before mettreFenetreAEchelle, which does nothing without the stored size.
void fixerTailleTwips(QWidget& fenetre, int largeur, int hauteur) {
  fenetre.setProperty(kTailleDessin, QSize(largeur, hauteur));
  fenetre.setFixedSize(enPixels(largeur), enPixels(hauteur));
}

void mettreFenetreAEchelle(QWidget& fenetre, double echelle, int largeurMin) {
  const QVariant v = fenetre.property(kTailleDessin);
  if (!v.isValid()) return;
  const QSize t = v.toSize();
  fenetre.setProperty(kEchelle, echelle);
  fenetre.setProperty(kLargeurMin, largeurMin);
  auto px = [echelle](int twips) {
    return echelle == 1.0 ? enPixels(twips) : static_cast<int>(std::lround(twips * echelle / kTwipsParPixel));
  };
  // Example: 9000 twips at 1.5 is 900 px. With largeurMin 1000 the window is 1000 wide, and direct
  // children shift right by (1000 − 900) / 2 = 50. Deeper children stay relative to their own
  // parents.
  const int largeur = std::max(px(t.width()), largeurMin);
  fenetre.setFixedSize(largeur, px(t.height()));
  const QPoint decalage((largeur - px(t.width())) / 2, 0);
  mettrePoliceAEchelle(fenetre, echelle);
  for (QWidget* w : fenetre.findChildren<QWidget*>()) {
    if (w->isWindow()) continue;
    placerAEchelle(*w, echelle, w->parentWidget() == &fenetre ? decalage : QPoint());
    // Only explicitly set fonts are scaled; the others are inherited from the already scaled
    // window font.
    if (w->testAttribute(Qt::WA_SetFont)) mettrePoliceAEchelle(*w, echelle);
  }
}

void remettreAEchelle(QWidget& fenetre) {
  const QVariant echelle = fenetre.property(kEchelle);
  if (echelle.isValid()) mettreFenetreAEchelle(fenetre, echelle.toDouble(), fenetre.property(kLargeurMin).toInt());
}

void mettrePoliceAEchelle(QWidget& w, double echelle) {
  const QVariant appliquee = w.property(kPoliceAppliquee);
  // A font that differs from the one applied last was set anew, so it becomes the design font. A
  // repeat call at 1.5 on a design 8 pt font gives 12 pt again, not 18.
  if (!appliquee.isValid() || appliquee.value<QFont>() != w.font()) w.setProperty(kPoliceDessin, w.font());
  QFont f = w.property(kPoliceDessin).value<QFont>();
  if (echelle != 1.0) f.setPointSizeF(f.pointSizeF() * echelle);
  w.setFont(f);
  w.setProperty(kPoliceAppliquee, w.font());
}

void placerTwips(QWidget& w, int gauche, int haut, int largeur, int hauteur) {
  w.setProperty(kPlaceDessin, QRect(gauche, haut, largeur, hauteur));
  w.setGeometry(enPixels(gauche), enPixels(haut), enPixels(largeur), enPixels(hauteur));
}

bool placerAEchelle(QWidget& w, double echelle, QPoint decalage) {
  const QVariant v = w.property(kPlaceDessin);
  if (!v.isValid()) return false;
  const QRect t = v.toRect();
  if (echelle == 1.0) {
    // At the design size the pixels are exactly the design's.
    w.setGeometry(
        QRect(enPixels(t.x()), enPixels(t.y()), enPixels(t.width()), enPixels(t.height())).translated(decalage));
    return true;
  }
  // Right and bottom edges are rounded and the width taken as the difference, so controls sharing
  // a design edge stay flush after rounding.
  auto px = [echelle](int twips) { return static_cast<int>(std::lround(twips * echelle / kTwipsParPixel)); };
  const int gauche = px(t.x());
  const int haut = px(t.y());
  w.setGeometry(gauche + decalage.x(), haut + decalage.y(), px(t.x() + t.width()) - gauche,
                px(t.y() + t.height()) - haut);
  return true;
}

QRect placePremiereOuverture(const QRect& libre, QSize dessin, int barreDeTitre) {
  constexpr double kPartDeLEcran = 0.75;
  // Never below the design size. Example: free area 1920×1040, title bar 30, design 800×600 gives
  // min(1.8, 1.2625), so the window is 1010×758.
  const double echelle = std::max(1.0, std::min(libre.width() * kPartDeLEcran / dessin.width(),
                                                (libre.height() - barreDeTitre) * kPartDeLEcran / dessin.height()));
  QRect r(0, 0, static_cast<int>(std::lround(dessin.width() * echelle)),
          static_cast<int>(std::lround(dessin.height() * echelle)));
  // Lowered by half the title bar, so the whole frame, not just the client area, is centred.
  r.moveCenter(libre.center() + QPoint(0, barreDeTitre / 2));
  return r;
}

QRect ramenerSurLEcran(QRect cadre, const QRect& libre, QSize minimum) {
  if (!libre.isValid()) return cadre;
  cadre.setSize(cadre.size().boundedTo(libre.size()).expandedTo(minimum));
  // Right and bottom are clamped before left and top, so when the minimum exceeds the free area
  // the top-left corner stays on screen.
  cadre.moveRight(std::min(cadre.right(), libre.right()));
  cadre.moveBottom(std::min(cadre.bottom(), libre.bottom()));
  cadre.moveLeft(std::max(cadre.left(), libre.left()));
  cadre.moveTop(std::max(cadre.top(), libre.top()));
  return cadre;
}

QString familleSysteme(const QString& nomDessin) {
  if (nomDessin.compare(QLatin1String("Symbol"), Qt::CaseInsensitive) == 0) return QStringLiteral("DejaVu Sans");
  if (nomDessin.compare(QLatin1String("Arial"), Qt::CaseInsensitive) == 0) return QStringLiteral("Liberation Sans");
  if (nomDessin.compare(QLatin1String("Courier New"), Qt::CaseInsensitive) == 0)
    return QStringLiteral("Liberation Mono");
  if (nomDessin.compare(QLatin1String("Arial Unicode MS"), Qt::CaseInsensitive) == 0)
    return QStringLiteral("DejaVu Sans");
  return nomDessin;
}

QFont policeSysteme(const QString& nomDessin, double points, bool gras) {
  QFont f(familleSysteme(nomDessin));
  // A non-positive size becomes 1 point.
  f.setPointSizeF(points > 0 ? points : 1.0);
  f.setBold(gras);
  return f;
}

void setIndexGroupe(QWidget& w, int index) { w.setProperty("index", index); }
