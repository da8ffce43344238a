#include "ui/card.h"

#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPixmapCache>
#include <QSvgRenderer>
#include <algorithm>
#include <array>
#include <utility>
#include <vector>

#include <QApplication>

#include "texts/catalogue.h"
#include "ui/paquet.h"
#include "ui/plateforme.h"

namespace {

// The text position of the design is 50 twips above the computed cell.
constexpr double kDecalageTexte = 50.0 / kTwipsParPixel;
// Size of a pip against the full glyph of the suit font.
constexpr double kEchellePip = 0.8;

struct Cellule {
  int rangee;
  int colonne;
};

// Pip cells of the number cards 6 to 10, in drawing order.
const std::array<std::vector<Cellule>, 5> kPips = {{
    {{1, 1}, {1, 3}, {3, 1}, {3, 3}, {5, 1}, {5, 3}},
    {{1, 1}, {2, 2}, {1, 3}, {3, 1}, {3, 3}, {5, 1}, {5, 3}},
    {{1, 1}, {2, 2}, {4, 2}, {1, 3}, {3, 1}, {3, 3}, {5, 1}, {5, 3}},
    {{1, 1}, {1, 3}, {5, 1}, {5, 3}, {2, 1}, {2, 3}, {4, 1}, {4, 3}, {3, 2}},
    {{1, 1}, {1, 3}, {5, 1}, {5, 3}, {2, 1}, {2, 3}, {4, 1}, {4, 3}, {2, 2}, {4, 2}},
}};

}  // namespace

int hauteurCarte(int largeur) { return qRound(largeur / 1035.0 * 1695.0); }

card::card(QWidget* parent) : QWidget(parent) {
  setMouseTracking(true);
  setAttribute(Qt::WA_OpaquePaintEvent);
}

card::~card() = default;

void card::setCarte_v(const carte& c) {
  if (carte_.carte_c == c.carte_c && carte_.carte_n == c.carte_n) return;
  carte_ = carte(c.carte_c, c.carte_n);
  update();
}

void card::oublierCarte() {
  carte_ = carte();
  update();
}

void card::setMasque(bool m) {
  masque_ = m;
  update();
}

void card::setFocusClavier(bool f) {
  if (f == focusClavier_) return;
  focusClavier_ = f;
  update();
}

void card::setConseil(bool c) {
  if (c == conseil_) return;
  conseil_ = c;
  update();
}

void card::setTerne(bool t) {
  if (t == terne_) return;
  terne_ = t;
  update();
}

void card::setHighLight(bool h) {
  highLight_ = h;
  update();
}

void card::setImages(SourceImages source) {
  images_ = std::move(source);
  update();
}

QSvgRenderer* card::image(const QString& nom) {
  if (!images_) {
    imagesPropres_ = std::make_unique<ImagesCartes>();
    images_ = imagesPropres_->source();
  }
  return images_(nom);
}

void card::Refresh() { repaint(); }

QSize card::sizeHint() const { return {enPixels(1035), enPixels(1695)}; }

void card::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.drawPixmap(0, 0, picture());
  Redraw(p);
}

QPixmap card::picture() {
  // Rendering the SVG pictures and the suit glyphs is slow at large sizes: each face is drawn
  // once per size and language, then painted from the cache (a resize of a 4K table repaints
  // every card many times). The deck is part of the key: a switch shows at the next paint.
  static const bool limite = [] {
    QPixmapCache::setCacheLimit(std::max(QPixmapCache::cacheLimit(), 96 * 1024));
    return true;
  }();
  static_cast<void>(limite);
  const qreal dpr = devicePixelRatioF();
  const Paquet& paquet = paquetChoisi();
  QSvgRenderer* const dessin = masque_ ? image(paquet.imageDos()) : nullptr;
  const QString cle = QStringLiteral("card|%1|%2|%3x%4|%5|%6|%7|%8|%9")
                          .arg(masque_ ? QStringLiteral("b") : QString::fromStdString(Carte_v().GetKey()))
                          .arg(langueCourante())
                          .arg(width())
                          .arg(height())
                          .arg(dpr)
                          .arg(palette().color(QPalette::Base).rgba())
                          .arg(reinterpret_cast<quintptr>(dessin))
                          .arg(reinterpret_cast<quintptr>(masque_ ? nullptr : image(QStringLiteral("p_v"))))
                          .arg(paquet.numero());
  QPixmap image;
  if (QPixmapCache::find(cle, &image)) return image;
  image = QPixmap(size() * dpr);
  image.setDevicePixelRatio(dpr);
  image.fill(palette().color(QPalette::Base));
  {
    QPainter p(&image);
    p.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
    DessinerFace(p);
  }
  QPixmapCache::insert(cle, image);
  return image;
}

void card::DessinerFace(QPainter& p) {
  const QRectF tout(0, 0, width(), height());
  if (masque_) {
    // A missing back leaves the control blank.
    if (QSvgRenderer* dos = image(paquetChoisi().imageDos())) dos->render(&p, tout);
    return;
  }
  CalcSizeSign();
  if (Paint_(p)) {
    // A thin edge keeps overlapping faces apart.
    p.setPen(QPen(QColor(96, 96, 96), 1));
    p.setBrush(Qt::NoBrush);
    p.drawRect(tout.adjusted(0.5, 0.5, -0.5, -0.5));
  }
}

void card::Redraw(QPainter& p) {
  p.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
  const QRectF tout(0, 0, width(), height());
  if (masque_) return;
  if (terne_) p.fillRect(tout, QColor(64, 64, 64, 110));
  if (conseil_) {
    // Inside the keyboard's frame, so both show on one card.
    const double epaisseur = std::max(2.0, width() / 30.0);
    const double retrait = epaisseur * 1.5;
    p.setPen(QPen(QColor(0, 190, 255), epaisseur, Qt::DashLine));
    p.setBrush(Qt::NoBrush);
    p.drawRect(tout.adjusted(retrait, retrait, -retrait, -retrait));
  }
  if (focusClavier_) {
    const double epaisseur = std::max(2.0, width() / 30.0);
    p.setPen(QPen(QColor(255, 200, 0), epaisseur));
    p.setBrush(Qt::NoBrush);
    p.drawRect(tout.adjusted(epaisseur / 2, epaisseur / 2, -epaisseur / 2, -epaisseur / 2));
  }
}

void card::CalcSizeSign() {
  if (signSize_ != 0) return;
  signSize_ = 6;
  const double hauteur = height();
  while (signSize_ < INT16_MAX) {
    const QFontMetricsF fm(policeSysteme(QStringLiteral("Symbol"), signSize_), this);
    // A text height is the height of a line of the font, whatever the text.
    if (4 * fm.height() >= hauteur) break;
    ++signSize_;
  }
}

bool card::Paint_(QPainter& p) {
  const carte& c = Carte_v();
  const int rang = c.carte_n;
  const Paquet& paquet = paquetChoisi();
  if (paquet.signesDessines()) {
    // Every face is a picture; the program adds the corner index.
    if (rang < 6 || rang > 14) return false;
    if (QSvgRenderer* r = image(paquet.imageFace(c.carte_c, rang))) r->render(&p, QRectF(0, 0, width(), height()));
    const QString indice = paquet.indice(rang);
    Sign(p, 1, 1, indice);
    Sign(p, 3, 5, indice);
    return true;
  }
  if (rang >= 6 && rang <= 10) {
    for (const Cellule& cell : kPips[static_cast<size_t>(rang - 6)]) Sign(p, cell.colonne, cell.rangee, QString());
    const QString indice = QString::number(rang);
    Sign(p, 1, 1, indice);
    Sign(p, 3, 5, indice);
    return true;
  }
  if (rang >= 11 && rang <= 14) {
    if (QSvgRenderer* r = image(paquet.imageFace(c.carte_c, rang))) r->render(&p, QRectF(0, 0, width(), height()));
    const QString lettre = paquet.indice(rang);
    Sign(p, 1, 1, lettre);
    Sign(p, 3, 5, lettre);
    return true;
  }
  return false;
}

void card::Sign(QPainter& p, int colonne, int rangee, const QString& lettre) {
  if (signSize_ == 0) CalcSizeSign();
  const carte& c = Carte_v();
  if (c.carte_n < 1 || c.carte_n > 14) return;

  QFont police = policeSysteme(QStringLiteral("Symbol"), signSize_);
  QString s;
  if (!lettre.isEmpty()) {
    police = policeSysteme(QStringLiteral("Arial"), 0.7 * signSize_, true);
    s = lettre;
  } else {
    s = glypheCouleur(c.carte_c);
  }
  if (s.isEmpty()) return;
  const QFontMetricsF fm(police, this);
  const double w = fm.horizontalAdvance(s.left(1));
  const double h = fm.height();
  const double W = width();
  const double H = height();

  double x = 0;
  switch (colonne) {
    case 1: x = 0.2 * W - w / 2; break;
    case 2: x = W / 2 - w / 2; break;
    default: x = W - (0.2 * W - w / 2) - w; break;
  }
  const double haut = h / 3;
  const double bas = H - haut - 1.9 * h;
  double y = 0;
  switch (rangee) {
    case 1: y = haut; break;
    case 2: y = haut + (bas - haut) / 3; break;
    case 3: y = haut + (bas - haut) / 2; break;
    case 4: y = haut + 2 * (bas - haut) / 3; break;
    default: y = bas; break;
  }
  if (!lettre.isEmpty()) {
    if (lettre == QLatin1String("10")) x = x + w / 2 - fm.horizontalAdvance(QStringLiteral("10")) / 2;
    if (y > H / 2)
      y = y + 0.4 * h;
    else
      y = y - 0.2 * h;
  }
  const QPointF ligneDeBase(x, y - kDecalageTexte + fm.ascent());
  const Paquet& paquet = paquetChoisi();
  const QColor couleur = paquet.teinte(c.carte_c);
  if (lettre.isEmpty()) {
    // DejaVu's suit glyphs fill more of their line than the old symbol font's did: drawn
    // at full size the pips of the 9 and 10 touch each other and the corner index. They
    // are drawn a little smaller about the same centre, so the cells stay where they are.
    const QPointF centre = fm.tightBoundingRect(s).translated(ligneDeBase).center();
    p.save();
    p.translate(centre);
    p.scale(kEchellePip, kEchellePip);
    p.translate(-centre);
    p.setFont(police);
    p.setPen(couleur);
    p.drawText(ligneDeBase, s);
    p.restore();
    return;
  }
  // The corner index is printed over the corner pip: a thin halo of the background keeps
  // it readable without hiding the pip.
  QPainterPath chemin;
  chemin.addText(ligneDeBase, police, s);
  p.strokePath(chemin, QPen(palette().color(QPalette::Base), std::max(1.5, 0.08 * h), Qt::SolidLine, Qt::RoundCap,
                            Qt::RoundJoin));
  p.fillPath(chemin, couleur);
  if (!paquet.signesDessines()) return;
  // A small suit sign goes with the index, under it at the top and over it at the bottom:
  // the suits stay apart by their shapes, without colour.
  QSvgRenderer* signe = image(paquet.imageSigne(c.carte_c));
  if (signe == nullptr) return;
  const QRectF boite = fm.tightBoundingRect(s).translated(ligneDeBase);
  const double taille = 0.42 * h;
  const double dessus = y > H / 2 ? boite.top() - 0.08 * h - taille : boite.bottom() + 0.08 * h;
  signe->render(&p, QRectF(boite.center().x() - taille / 2, dessus, taille, taille));
}

void repeindreCartes() {
  for (QWidget* w : QApplication::allWidgets())
    if (auto* c = qobject_cast<card*>(w)) c->update();
}

void card::resizeEvent(QResizeEvent* e) {
  QWidget::resizeEvent(e);
  signSize_ = 0;
  const int h = hauteurCarte(width());
  if (height() != h) resize(width(), h);
}

void card::mouseMoveEvent(QMouseEvent* e) {
  emit MouseMove();
  QWidget::mouseMoveEvent(e);
}

void card::mousePressEvent(QMouseEvent* e) { e->accept(); }

void card::leaveEvent(QEvent* e) {
  emit MouseLeave();
  QWidget::leaveEvent(e);
}

void card::mouseReleaseEvent(QMouseEvent* e) {
  const bool apresDouble = std::exchange(apresDoubleClic_, false);
  if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()) && !apresDouble) emit Click();
  e->accept();
}

void card::mouseDoubleClickEvent(QMouseEvent* e) {
  apresDoubleClic_ = true;
  emit DblClick();
  e->accept();
}
