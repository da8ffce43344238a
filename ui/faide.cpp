/*
 * Loads the rules page and shows it in a modal dialog with a text browser. The page is read from a
 * file when that file holds sections, and otherwise from the copy built into the program. Once
 * shown, the dialog scrolls to the current language's anchor. The browser button opens the file
 * path in the desktop's browser, and montrerRegles builds the dialog and runs it modally for one
 * call.
 */
#include "ui/faide.h"

#include <QFile>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTextBrowser>
#include <QVBoxLayout>
#include <array>

#include "texts/catalogue.h"
#include "ui/messages.h"
#include "ui/options.h"
#include "ui/plateforme.h"
#include "ui/traduction.h"

namespace {

// An unreadable file gives an empty string and no error; the caller treats that the same as a page
// without sections.
QString lire(const QString& chemin) {
  QFile f(chemin);
  if (!f.open(QIODevice::ReadOnly)) return {};
  return QString::fromUtf8(f.readAll());
}

}  // namespace

QString texteAide(const QString& chemin) {
  QString page = lire(chemin);
  // The "<section" test turns away an empty read and also a readable page that has no sections to
  // scroll to. Q_INIT_RESOURCE registers the built-in resources named textes so that the ":/" path
  // can be read.
  if (!page.contains(QLatin1String("<section"))) {
    Q_INIT_RESOURCE(textes);
    page = lire(QStringLiteral(":/textes/help.htm"));
  }
  return page;
}

// The index maps straight to the code: for example, 1 gives "fr", while 7 or -1 falls back to
// "en".
QString fAide::sectionDeLaLangue(int langue) {
  // The slots of texts.dat, in order; a language the page lacks reads the English.
  static constexpr std::array<const char*, 5> kCodes = {"en", "fr", "de", "it", "es"};
  return QLatin1String(langue >= 0 && langue < static_cast<int>(kCodes.size()) ? kCodes[static_cast<size_t>(langue)]
                                                                               : kCodes[0]);
}

fAide::fAide(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("fAide"));
  setWindowTitle(QStringLiteral("Règles du jeu"));
  setModal(true);
  setFont(policeSysteme(QStringLiteral("Arial Unicode MS"), 8.25));
  resize(enPixels(10500), enPixels(9000));

  navigateur_ = new QTextBrowser(this);
  navigateur_->setObjectName(QStringLiteral("navigateur"));
  // Links inside the page, such as the section anchors, are followed in the browser; links to
  // outside pages are not handed to the desktop.
  navigateur_->setOpenLinks(true);
  navigateur_->setOpenExternalLinks(false);
  // The page, never a caption to learn.
  marquerTexteCompose(*navigateur_);

  auto* bNavigateur = new QPushButton(QStringLiteral("Ouvrir dans le &navigateur"), this);
  bNavigateur->setObjectName(QStringLiteral("bNavigateur"));
  bNavigateur->setAutoDefault(false);
  auto* bFermer = new QPushButton(QStringLiteral("&Fermer"), this);
  bFermer->setObjectName(QStringLiteral("bFermer"));
  bFermer->setDefault(true);

  auto* boutons = new QHBoxLayout;
  boutons->addWidget(bNavigateur);
  boutons->addStretch();
  boutons->addWidget(bFermer);
  auto* colonne = new QVBoxLayout(this);
  colonne->addWidget(navigateur_);
  colonne->addLayout(boutons);

  // The button always opens the file path, even when the built-in copy is what the dialog shows.
  connect(bNavigateur, &QPushButton::clicked, this, [this] { ouvrirPage(cheminAide(), this); });
  connect(bFermer, &QPushButton::clicked, this, &QDialog::accept);
  traduireFenetre(this);

  navigateur_->setHtml(texteAide(cheminAide()));
}

void fAide::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  // Once laid out at its size: where the section lies depends on the width.
  navigateur_->scrollToAnchor(sectionDeLaLangue(langueCourante()));
}

void montrerRegles(QWidget* demandeur) {
  fAide aide(demandeur);
  executerModal(aide);
}
