/*
 * Non-modal end-of-game window that shows a won or lost headline and offers a new game or
 * quitting. gagne and perdu record the outcome before showing it, so that InitTxt can later write
 * the same outcome in a new language. "New game" hides the window and then signals. "Quit" only
 * forwards the click as the quitter signal.
 */
#include "ui/fendgame.h"

#include <QEvent>
#include <QLabel>
#include <QPushButton>

#include "texts/catalogue.h"
#include "ui/plateforme.h"
#include "ui/traduction.h"

fEndGame::fEndGame(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("fEndGame"));
  setWindowTitle(QStringLiteral("Fin de la partie !"));
  setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                 Qt::MSWindowsFixedSizeDialogHint);
  setModal(false);
  fixerTailleTwips(*this, 5295, 1215);
  setFont(policeSysteme(QStringLiteral("Arial Unicode MS"), 8.25));

  // The French text here only fills the label until gagne or perdu sets the real one.
  label1_ = new QLabel(QStringLiteral("Vous avez gagné !"), this);
  label1_->setObjectName(QStringLiteral("Label1"));
  // Won or lost: InitTxt and montrer set it.
  marquerTexteCompose(*label1_);
  label1_->setAlignment(Qt::AlignCenter);
  label1_->setFont(policeSysteme(QStringLiteral("Arial Unicode MS"), 22.5, true));
  placerTwips(*label1_, 0, 120, 5295, 615);

  auto* bNewGame = new QPushButton(QStringLiteral("Nouvelle partie"), this);
  bNewGame->setObjectName(QStringLiteral("bNewGame"));
  bNewGame->setDefault(true);
  placerTwips(*bNewGame, 0, 840, 2655, 375);

  auto* bQuit = new QPushButton(QStringLiteral("Quitter"), this);
  bQuit->setObjectName(QStringLiteral("bQuit"));
  bQuit->setAutoDefault(false);
  placerTwips(*bQuit, 2640, 840, 2655, 375);

  // The window is hidden before the signal. A receiver that ends a game at once and calls gagne or
  // perdu again therefore shows it anew, rather than having it hidden afterwards.
  connect(bNewGame, &QPushButton::clicked, this, [this] {
    hide();
    emit nouvellePartie();
  });
  connect(bQuit, &QPushButton::clicked, this, &fEndGame::quitter);
  traduireFenetre(this);
}

void fEndGame::gagne() {
  // Recorded first so that a later InitTxt knows which text to retranslate.
  issue_ = Issue::gagnee;
  montrer(QString::fromStdString(getTexte("Vous avez gagné !")));
}

void fEndGame::perdu() {
  issue_ = Issue::perdue;
  montrer(QString::fromStdString(getTexte("Vous avez perdu !")));
}

void fEndGame::InitTxt() {
  traduireFenetre(this);
  // While no game has ended (Issue::aucune), the label is left as it is.
  if (issue_ == Issue::gagnee)
    label1_->setText(QString::fromStdString(getTexte("Vous avez gagné !")));
  else if (issue_ == Issue::perdue)
    label1_->setText(QString::fromStdString(getTexte("Vous avez perdu !")));
}

QString fEndGame::texte() const { return label1_->text(); }

void fEndGame::montrer(const QString& texte) {
  label1_->setText(texte);
  show();
  // raise brings the non-modal window in front of the table.
  raise();
}
