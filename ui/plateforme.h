#pragma once
// Window units and font names as the windows are designed, mapped onto Qt and fontconfig.
#include <QColor>
#include <QFont>
#include <QRect>
#include <QString>
#include <QWidget>
#include <cstdint>

// Designs are measured in twips: 15 twips to a device-independent pixel.
constexpr int kTwipsParPixel = 15;
constexpr int enPixels(int twips) { return (twips + (twips >= 0 ? 7 : -7)) / kTwipsParPixel; }

// Places a control from its design position and size in twips, and remembers them so the
// control can be placed again at another scale.
void placerTwips(QWidget& w, int gauche, int haut, int largeur, int hauteur);
// Places a control that placerTwips placed at `echelle` times its design size, shifted by
// `decalage` pixels. False when the control has no design place.
bool placerAEchelle(QWidget& w, double echelle, QPoint decalage = {});
// Fixes a window's size from its design size in twips, remembered for mettreFenetreAEchelle.
void fixerTailleTwips(QWidget& fenetre, int largeur, int hauteur);
// Sizes a window that fixerTailleTwips sized at `echelle`, at least `largeurMin` pixels wide,
// with its controls placed and their fonts sized, centred across its width.
void mettreFenetreAEchelle(QWidget& fenetre, double echelle, int largeurMin = 0);
// Again at the scale mettreFenetreAEchelle last gave it (after its fonts were set anew).
void remettreAEchelle(QWidget& fenetre);
// Sizes a control's font at `echelle` times the font it had at the design size; a font set
// anew since (a change of language) becomes its design font.
void mettrePoliceAEchelle(QWidget& w, double echelle);

// A first window on a screen's free area `libre`: the largest table, at least its design size
// `dessin`, that fits about three quarters of it, centred. The rectangle is the client area;
// `barreDeTitre` is the title bar the window manager adds above it.
QRect placePremiereOuverture(const QRect& libre, QSize dessin, int barreDeTitre);
// A window's frame (title bar included) made no larger than `libre` (but not below `minimum`)
// and moved so that it lies wholly within it.
QRect ramenerSurLEcran(QRect cadre, const QRect& libre, QSize minimum = {});

// The family that stands in for a design font: "Symbol" needs the four Unicode suit
// characters, "Arial" and "Courier New" have metric twins, "Arial Unicode MS" needs coverage.
QString familleSysteme(const QString& nomDessin);
QFont policeSysteme(const QString& nomDessin, double points, bool gras = false);

// Marks a control as a member of an indexed group, so its translation key carries the index.
void setIndexGroupe(QWidget& w, int index);
