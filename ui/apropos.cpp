/*
 * Builds the About dialog, a fixed-size modal box with two SVG pictures, a title, the version
 * line, a description naming the target score, a separator, a notice and an OK button. Every child
 * is placed with placerTwips, in the same units as the dialog's own size, so the layout keeps its
 * proportions. texteVersion builds the version line from the program's major and minor numbers.
 */
#include "ui/apropos.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>

#include "morvanne/version.h"
#include "texts/catalogue.h"
#include "ui/images.h"
#include "ui/plateforme.h"

// Plain integer arguments with no padding: major 2 and minor 5 give "Version 2.5".
QString texteVersion() { return QStringLiteral("Version %1.%2").arg(kVersionMajeure).arg(kVersionMineure); }

frmAbout::frmAbout(QWidget* parent, int cible) : QDialog(parent) {
  setObjectName(QStringLiteral("frmAbout"));
  setWindowTitle(QStringLiteral("About Morvanne"));
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);
  setModal(true);
  // The size is given in twips and turned into pixels, like the children's positions, so the boxes
  // set below fit inside it.
  setFixedSize(enPixels(5730), enPixels(3930));

  auto* picIcon = new ImageSvg(QStringLiteral("apropos_cartes"), this);
  picIcon->setObjectName(QStringLiteral("picIcon"));
  placerTwips(*picIcon, 240, 240, 1440, 1440);

  auto* lblTitle = new QLabel(QStringLiteral("Morvanne"), this);
  lblTitle->setObjectName(QStringLiteral("lblTitle"));
  lblTitle->setFont(policeSysteme(QStringLiteral("Arial"), 18, true));
  placerTwips(*lblTitle, 1920, 240, 3570, 480);

  auto* lblVersion = new QLabel(texteVersion(), this);
  lblVersion->setObjectName(QStringLiteral("lblVersion"));
  placerTwips(*lblVersion, 1920, 780, 3570, 255);

  // The looked-up text still holds %1, which arg fills with the target afterwards. A translation
  // with no %1 would show no target.
  auto* lblDescription = new QLabel(
      QString::fromStdString(getTexte("Le Chibre, le jass suisse à quatre : vous et votre partenaire contre deux "
                                      "adversaires, jusqu'à %1 points."))
          .arg(cible),
      this);
  lblDescription->setObjectName(QStringLiteral("lblDescription"));
  lblDescription->setWordWrap(true);
  lblDescription->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  placerTwips(*lblDescription, 1920, 1140, 3570, 1000);

  auto* picSceau = new ImageSvg(QStringLiteral("apropos_sceau"), this);
  picSceau->setObjectName(QStringLiteral("picSceau"));
  placerTwips(*picSceau, 240, 1920, 1440, 1440);

  auto* line1 = new QFrame(this);
  line1->setObjectName(QStringLiteral("Line1"));
  line1->setFrameShape(QFrame::HLine);
  line1->setFrameShadow(QFrame::Sunken);
  placerTwips(*line1, 1920, 2220, 3570, 30);

  auto* lblDisclaimer =
      new QLabel(QString::fromStdString(getTexte("Avertissement : ce jeu est fourni tel quel, sans aucune garantie. Il "
                                                 "garde vos parties sur cet ordinateur et n'utilise pas le réseau.")),
                 this);
  lblDisclaimer->setObjectName(QStringLiteral("lblDisclaimer"));
  lblDisclaimer->setWordWrap(true);
  lblDisclaimer->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  placerTwips(*lblDisclaimer, 1920, 2340, 3570, 900);

  auto* cmdOK = new QPushButton(QStringLiteral("OK"), this);
  cmdOK->setObjectName(QStringLiteral("cmdOK"));
  // As the default button, OK also takes Enter, so the keyboard alone closes the box through
  // accept.
  cmdOK->setDefault(true);
  placerTwips(*cmdOK, 4170, 3360, 1320, 375);
  connect(cmdOK, &QPushButton::clicked, this, &QDialog::accept);
}
