#include "ui/fcatout.h"

#include <array>

#include <QCloseEvent>
#include <QEvent>
#include <QGuiApplication>
#include <QHideEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QSvgRenderer>

#include "engine/carte.h"
#include "texts/catalogue.h"
#include "texts/recit.h"
#include "ui/images.h"
#include "ui/paquet.h"
#include "ui/plateforme.h"
#include "ui/traduction.h"

QString signeMode(int mode) {
  if (mode == kObenabe) return QStringLiteral("\u2193");
  if (mode == kUndenufe) return QStringLiteral("\u2191");
  return glypheCouleur(mode);
}

QString texteMode(int mode, int multiplicateur) {
  QString t = signeMode(mode);
  if (!t.isEmpty() && multiplicateur > 1) t += QStringLiteral("\u00D7") + QString::number(multiplicateur);
  return t;
}

QString nomMode(int mode) {
  // A suit in the words of the deck shown.
  return estCouleur(mode) ? paquetChoisi().nomCouleur(mode) : QString::fromStdString(nomDuMode(mode));
}

namespace {

// A suit's sign from the deck's picture, sized for a button; none for a deck of glyphs.
QIcon iconeSigne(const Paquet& paquet, int couleur, QSize bouton) {
  const QString nom = paquet.imageSigne(couleur);
  if (nom.isEmpty()) return {};
  QSvgRenderer dessin(cheminImage(nom));
  if (!dessin.isValid()) return {};
  // Drawn for the screen's density, so the sign stays sharp on a scaled table.
  const qreal dpr = qApp->devicePixelRatio();
  const QSize taille = bouton * 2 / 3;
  QPixmap image(taille * dpr);
  image.setDevicePixelRatio(dpr);
  image.fill(Qt::transparent);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  dessin.render(&p, QRectF(QPointF(0, 0), QSizeF(taille)));
  p.end();
  return QIcon(image);
}

// The dialog's height without and with the row of the modes without trump, in twips.
constexpr int kHauteur = 3360;
constexpr int kRangeeSansAtout = 900;
constexpr int kHautChibre = 2280;
constexpr int kHauteurChibre = 960;

}  // namespace

fCAtout::fCAtout(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("fCAtout"));
  setWindowTitle(QStringLiteral("Choisissez l'atout"));
  // A small tool window: a title and a close box, no minimise or maximise.
  setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                 Qt::MSWindowsFixedSizeDialogHint);
  setModal(false);
  fixerTailleTwips(*this, 2310, kHauteur);
  setFont(policeSysteme(QStringLiteral("Arial Unicode MS"), 8.25));
  setMouseTracking(true);
  setFocusPolicy(Qt::StrongFocus);

  auto bouton = [this](const char* nom, int gauche, int haut, int largeur, int hauteur) {
    auto* b = new QPushButton(this);
    b->setObjectName(QLatin1String(nom));
    b->setAutoDefault(false);
    placerTwips(*b, gauche, haut, largeur, hauteur);
    return b;
  };
  // Created in tab order.
  bTrefle_ = bouton("bTrefle", 120, 120, 1000, 1000);
  bPique_ = bouton("bPique", 1200, 120, 1000, 1000);
  bCoeur_ = bouton("bCoeur", 120, 1200, 1000, 1000);
  bCarreau_ = bouton("bCarreau", 1200, 1200, 1000, 1000);
  bObenabe_ = bouton("bObenabe", 120, kHautChibre, 1000, 700);
  bUndenufe_ = bouton("bUndenufe", 1200, kHautChibre, 1000, 700);
  // Below the suits with the same gap as between them: no button covers another.
  bChibre_ = bouton("bChibre", 120, kHautChibre, 2100, kHauteurChibre);
  bChibre_->setText(QStringLiteral("Chibre"));

  for (int couleur = 1; couleur <= kNbModes; ++couleur) {
    QPushButton* b = boutonCouleur(couleur);
    // A suit's sign, or a mode's arrow and name: InitTxt sets them.
    marquerTexteCompose(*b);
    if (estCouleur(couleur)) {
      QPalette pal = b->palette();
      pal.setColor(QPalette::ButtonText, teinteGlyphe(couleur));
      b->setPalette(pal);
    }
    connect(b, &QPushButton::clicked, this, [this, couleur] { choisir(couleur); });
    if (estCouleur(couleur)) b->installEventFilter(this);
  }
  setModes(Regles::chibre());
  connect(bChibre_, &QPushButton::clicked, this, [this] {
    emit chibre();
    hide();
  });
  InitTxt();
}

QPushButton* fCAtout::boutonCouleur(int couleur) const {
  switch (couleur) {
    case 1: return bPique_;
    case 2: return bCarreau_;
    case 3: return bTrefle_;
    case 4: return bCoeur_;
    case kObenabe: return bObenabe_;
    case kUndenufe: return bUndenufe_;
    default: return nullptr;
  }
}

void fCAtout::setModes(const Regles& regles) {
  bObenabe_->setVisible(regles.obenabe);
  bUndenufe_->setVisible(regles.undenufe);
  const bool sansAtout = regles.obenabe || regles.undenufe;
  if (sansAtout == sansAtout_) return;
  sansAtout_ = sansAtout;
  // The row of the modes without trump goes between the suits and "Chibre".
  const int decalage = sansAtout ? kRangeeSansAtout : 0;
  placerTwips(*bChibre_, 120, kHautChibre + decalage, 2100, kHauteurChibre);
  fixerTailleTwips(*this, 2310, kHauteur + decalage);
  remettreAEchelle(*this);
}

void fCAtout::InitTxt() {
  traduireFenetre(this);
  // The translation may have changed the font; the glyphs need the suit font. A deck with
  // pictures for its signs shows them instead, named for screen readers.
  for (const int couleur : {4, 3, 2, 1}) {
    QPushButton* b = boutonCouleur(couleur);
    if (montrerSigne(couleur)) continue;
    b->setFont(policeSysteme(QStringLiteral("Symbol"), 36, true));
    b->setText(glypheCouleur(couleur));
    // A screen reader says the suit's name, not its glyph.
    b->setAccessibleName(nomMode(couleur));
  }
  bTrefle_->setToolTip(QStringLiteral("1"));
  bPique_->setToolTip(QStringLiteral("2"));
  bCoeur_->setToolTip(QStringLiteral("3"));
  bCarreau_->setToolTip(QStringLiteral("4"));
  // An arrow and the name: the modes without trump have no suit sign.
  for (const int mode : {kObenabe, kUndenufe}) {
    QPushButton* b = boutonCouleur(mode);
    b->setFont(policeSysteme(QStringLiteral("Arial Unicode MS"), 8.25, true));
    b->setText(signeMode(mode) + QStringLiteral("\n") + nomMode(mode));
    b->setAccessibleName(nomMode(mode));
  }
  bObenabe_->setToolTip(QStringLiteral("5"));
  bUndenufe_->setToolTip(QStringLiteral("6"));
  bChibre_->setToolTip(QStringLiteral("C"));
  for (const auto& [b, texte] : conseils_) b->setToolTip(b->toolTip() + QLatin1Char('\n') + texte);
  // Back to the scale the table gave it, if any.
  remettreAEchelle(*this);
}

bool fCAtout::montrerSigne(int couleur) {
  QPushButton* b = boutonCouleur(couleur);
  const Paquet& paquet = paquetChoisi();
  const QIcon signe = iconeSigne(paquet, couleur, b->size());
  b->setIcon(signe);
  b->setAccessibleName(signe.isNull() ? QString() : paquet.nomCouleur(couleur));
  if (signe.isNull()) return false;
  b->setIconSize(b->size() * 2 / 3);
  b->setText(QString());
  return true;
}

bool fCAtout::eventFilter(QObject* objet, QEvent* e) {
  if (e->type() == QEvent::Resize)
    for (int couleur = 1; couleur <= 4; ++couleur)
      if (objet == boutonCouleur(couleur) && !boutonCouleur(couleur)->icon().isNull()) montrerSigne(couleur);
  return QDialog::eventFilter(objet, e);
}

void fCAtout::FaireAtoutApresChibre() {
  setChibreActif(false);
  show();
}

void fCAtout::setChibreActif(bool actif) { bChibre_->setEnabled(actif); }
bool fCAtout::chibreActif() const { return bChibre_->isEnabled(); }

void fCAtout::choisir(int couleur) {
  emit atoutChoisi(couleur);
  hide();
}

void fCAtout::montrerConseil(std::vector<std::pair<QPushButton*, QString>> textes, QPushButton* suggere) {
  if (conseille_ != nullptr) conseille_->setStyleSheet(QString());
  conseils_ = std::move(textes);
  conseille_ = suggere;
  if (conseille_ != nullptr) conseille_->setStyleSheet(QStringLiteral("border: 3px dashed #00beff;"));
  InitTxt();
}

void fCAtout::effacerConseil() {
  if (conseille_ != nullptr) conseille_->setStyleSheet(QString());
  conseille_ = nullptr;
  conseils_.clear();
  InitTxt();
}

void fCAtout::fermerSansChoix() {
  // Closed without a choice, it comes back as new the next time.
  setChibreActif(true);
  hide();
}

bool fCAtout::event(QEvent* e) {
  if (e->type() == QEvent::WindowActivate) {
    InitTxt();
    setFocus();
  }
  return QDialog::event(e);
}

void fCAtout::keyPressEvent(QKeyEvent* e) {
  // A key for each button, in the order they are laid out; C for "Chibre".
  static constexpr std::array<int, 6> kCouleurDeTouche = {3, 1, 4, 2, kObenabe, kUndenufe};
  if (e->key() >= Qt::Key_1 && e->key() <= Qt::Key_6) {
    const int mode = kCouleurDeTouche[static_cast<size_t>(e->key() - Qt::Key_1)];
    // A mode the rules of the game do not offer has no button to press.
    if (boutonCouleur(mode)->isVisibleTo(this)) choisir(mode);
    return;
  }
  if (e->key() == Qt::Key_C) {
    if (bChibre_->isEnabled()) bChibre_->click();
    return;
  }
  if (e->key() == Qt::Key_H) {
    if (!e->isAutoRepeat()) emit conseilDemande();
    return;
  }
  // The dialog stays until a choice is made: a stray Enter or Escape must not leave the
  // user with a hand that refuses every card.
  switch (e->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
    case Qt::Key_Escape: return;
    default: QDialog::keyPressEvent(e);
  }
}

void fCAtout::mouseMoveEvent(QMouseEvent* e) {
  activateWindow();
  setFocus();
  QDialog::mouseMoveEvent(e);
}

void fCAtout::hideEvent(QHideEvent* e) {
  QDialog::hideEvent(e);
  // The hint was for this choice only.
  if (!e->spontaneous()) effacerConseil();
  if (!e->spontaneous()) emit cache();
}

void fCAtout::closeEvent(QCloseEvent* e) {
  // The title bar's close box is no choice of trump, except after the partner's "Chibre !",
  // where it keeps the partner's own suit.
  if (chibreActif()) {
    e->ignore();
    return;
  }
  fermerSansChoix();
  e->accept();
}

void fCAtout::reject() {
  // Escape reaches QDialog::reject: the choice stays open.
}
