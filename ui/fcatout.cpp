#include "ui/fcatout.h"

#include <array>

#include <QCloseEvent>
#include <QEvent>
#include <QHideEvent>
#include <QKeyEvent>
#include <QPushButton>

#include "engine/carte.h"
#include "ui/plateforme.h"
#include "ui/traduction.h"

fCAtout::fCAtout(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("fCAtout"));
  setWindowTitle(QStringLiteral("Choisissez l'atout"));
  // A small tool window: a title and a close box, no minimise or maximise.
  setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                 Qt::MSWindowsFixedSizeDialogHint);
  setModal(false);
  fixerTailleTwips(*this, 2310, 3360);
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
  bChibre_ = bouton("bChibre", 120, 2100, 2100, 975);
  bChibre_->setText(QStringLiteral("Chibre"));
  // The suit buttons reach a little into "Chibre": they stay whole on top of it.
  bChibre_->lower();

  for (int couleur = 1; couleur <= 4; ++couleur) {
    QPushButton* b = boutonCouleur(couleur);
    QPalette pal = b->palette();
    pal.setColor(QPalette::ButtonText, couleurSigne(couleur));
    b->setPalette(pal);
    connect(b, &QPushButton::clicked, this, [this, couleur] { choisir(couleur); });
  }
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
    default: return nullptr;
  }
}

void fCAtout::InitTxt() {
  traduireFenetre(this);
  // The translation may have changed the font; the glyphs need the suit font.
  for (const int couleur : {4, 3, 2, 1}) {
    QPushButton* b = boutonCouleur(couleur);
    b->setFont(policeSysteme(QStringLiteral("Symbol"), 36, true));
    b->setText(QString::fromStdString(SigneCouleur(couleur)));
  }
  bTrefle_->setToolTip(QStringLiteral("1"));
  bPique_->setToolTip(QStringLiteral("2"));
  bCoeur_->setToolTip(QStringLiteral("3"));
  bCarreau_->setToolTip(QStringLiteral("4"));
  bChibre_->setToolTip(QStringLiteral("C"));
  for (const auto& [b, texte] : conseils_) b->setToolTip(b->toolTip() + QLatin1Char('\n') + texte);
  // Back to the scale the table gave it, if any.
  remettreAEchelle(*this);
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
  effacerConseil();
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
  static constexpr std::array<int, 4> kCouleurDeTouche = {3, 1, 4, 2};
  if (e->key() >= Qt::Key_1 && e->key() <= Qt::Key_4) {
    choisir(kCouleurDeTouche[static_cast<size_t>(e->key() - Qt::Key_1)]);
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
  // Keys that reach the dialog itself, not one of its buttons.
  switch (e->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
    case Qt::Key_Escape: fermerSansChoix(); return;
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
  // The title bar's close box: the same as Enter, no choice.
  fermerSansChoix();
  e->accept();
}
