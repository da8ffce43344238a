/*
 * Debug-mode tool window that shows one card's information in a single label; the table calls
 * montrer on each hover, and a translation pass keeps the card text.
 */
#include "ui/finfocarte.h"

#include <QEvent>
#include <QLabel>

#include "ui/plateforme.h"
#include "ui/traduction.h"

fInfoCarte::fInfoCarte(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("fInfoCarte"));
  setWindowTitle(QStringLiteral("InfoCarte"));
  setWindowFlags(Qt::Tool);
  setModal(false);
  resize(enPixels(3345), enPixels(2295));
  setFont(policeSysteme(QStringLiteral("Arial Unicode MS"), 8.25));
  label1_ = new QLabel(this);
  label1_->setObjectName(QStringLiteral("Label1"));
  // A card's information, not a caption of the design.
  marquerTexteCompose(*label1_);
  label1_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  placerTwips(*label1_, 0, 0, 6375, 4335);
}

bool fInfoCarte::montrer(const QString& texte) {
  // The same text again changes nothing and returns false, so the caller does not reactivate the
  // table on every mouse move over one card.
  if (texte == label1_->text()) return false;
  label1_->setText(texte);
  if (!isVisible()) show();
  return true;
}

void fInfoCarte::setTexte(const QString& texte) { label1_->setText(texte); }

QString fInfoCarte::texte() const { return label1_->text(); }

void fInfoCarte::InitTxt() {
  // The label shows a card's information, not a caption of the design.
  const QString info = label1_->text();
  traduireFenetre(this);
  label1_->setText(info);
}

bool fInfoCarte::event(QEvent* e) {
  // Re-translated on each activation, so a language change made meanwhile shows when the window is
  // next brought up.
  if (e->type() == QEvent::WindowActivate) InitTxt();
  return QDialog::event(e);
}
