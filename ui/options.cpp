#include "ui/options.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QStandardPaths>
#include <QUrl>

#include "texts/catalogue.h"
#include "texts/settings.h"
#include "ui/apropos.h"
#include "ui/card.h"
#include "ui/faide.h"
#include "ui/fregles.h"
#include "ui/messages.h"
#include "ui/paquet.h"
#include "ui/plateforme.h"
#include "ui/traduction.h"

fOptions::fOptions(QWidget* parent, int cible) : QDialog(parent), cible_(cible) {
  setObjectName(QStringLiteral("fOptions"));
  setWindowTitle(QStringLiteral("Options/Help"));
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);
  setModal(true);
  setFixedSize(enPixels(4935), enPixels(4950));
  const QFont police = policeSysteme(QStringLiteral("Arial Unicode MS"), 8.25);
  setFont(police);

  auto* label1 = new QLabel(QStringLiteral("&Langage"), this);
  label1->setObjectName(QStringLiteral("Label1"));
  placerTwips(*label1, 240, 270, 1200, 255);

  cbLang_ = new QComboBox(this);
  cbLang_->setObjectName(QStringLiteral("cbLang"));
  placerTwips(*cbLang_, 1560, 210, 3135, 345);
  label1->setBuddy(cbLang_);

  cOpenGames_ = new QCheckBox(QStringLiteral("&&Jouer avec les jeux ouverts"), this);
  cOpenGames_->setObjectName(QStringLiteral("cOpenGames"));
  placerTwips(*cOpenGames_, 240, 900, 4455, 300);

  bShowMove_ = new QCheckBox(QStringLiteral("&Afficher le déplacement des cartes"), this);
  bShowMove_->setObjectName(QStringLiteral("bShowMove"));
  placerTwips(*bShowMove_, 240, 1260, 4455, 300);

  cJouables_ = new QCheckBox(QStringLiteral("Montrer les cartes jo&uables"), this);
  cJouables_->setObjectName(QStringLiteral("cJouables"));
  placerTwips(*cJouables_, 240, 1620, 4455, 300);

  cBilan_ = new QCheckBox(QStringLiteral("Montrer le bilan de chaque donne"), this);
  cBilan_->setObjectName(QStringLiteral("cBilan"));
  placerTwips(*cBilan_, 240, 1980, 4455, 300);

  cConfirmer_ = new QCheckBox(QStringLiteral("Demander avant une nouvelle partie"), this);
  cConfirmer_->setObjectName(QStringLiteral("cConfirmer"));
  placerTwips(*cConfirmer_, 240, 2340, 4455, 300);

  auto* label2 = new QLabel(QStringLiteral("Ordi&nateur"), this);
  label2->setObjectName(QStringLiteral("Label2"));
  placerTwips(*label2, 240, 2760, 1200, 255);

  cbNiveau_ = new QComboBox(this);
  cbNiveau_->setObjectName(QStringLiteral("cbNiveau"));
  placerTwips(*cbNiveau_, 1560, 2700, 3135, 345);
  label2->setBuddy(cbNiveau_);

  auto* label3 = new QLabel(QStringLiteral("&Cartes"), this);
  label3->setObjectName(QStringLiteral("Label3"));
  placerTwips(*label3, 240, 3180, 1200, 255);

  cbPaquet_ = new QComboBox(this);
  cbPaquet_->setObjectName(QStringLiteral("cbPaquet"));
  placerTwips(*cbPaquet_, 1560, 3120, 3135, 345);
  label3->setBuddy(cbPaquet_);

  auto* command1 = new QPushButton(QStringLiteral("Règles du jeu"), this);
  command1->setObjectName(QStringLiteral("Command1"));
  command1->setAutoDefault(false);
  placerTwips(*command1, 240, 3720, 2160, 375);

  auto* bAbout = new QPushButton(QStringLiteral("About Morvanne"), this);
  bAbout->setObjectName(QStringLiteral("bAbout"));
  bAbout->setAutoDefault(false);
  placerTwips(*bAbout, 2535, 3720, 2160, 375);

  auto* bRegles = new QPushButton(QStringLiteral("Règles &jouées..."), this);
  bRegles->setObjectName(QStringLiteral("bRegles"));
  bRegles->setAutoDefault(false);
  placerTwips(*bRegles, 240, 4380, 2160, 375);

  auto* okButton = new QPushButton(QStringLiteral("OK"), this);
  okButton->setObjectName(QStringLiteral("OKButton"));
  okButton->setDefault(true);
  placerTwips(*okButton, 3375, 4380, 1320, 375);

  auto* line1 = new QFrame(this);
  line1->setObjectName(QStringLiteral("Line1"));
  line1->setFrameShape(QFrame::HLine);
  line1->setFrameShadow(QFrame::Sunken);
  placerTwips(*line1, 240, 690, 4455, 30);

  connect(command1, &QPushButton::clicked, this, &fOptions::ouvrirRegles);
  connect(bAbout, &QPushButton::clicked, this, &fOptions::ouvrirAPropos);
  connect(bRegles, &QPushButton::clicked, this, &fOptions::ouvrirReglesJouees);
  connect(okButton, &QPushButton::clicked, this, &QDialog::accept);

  // Loading: the language list (each selection switches at once), the two boxes,
  // then the dialog's own captions.
  remplirLangues();
  cOpenGames_->setChecked(reglages().op);
  bShowMove_->setChecked(reglages().sm);
  cJouables_->setChecked(reglages().jouables);
  cBilan_->setChecked(reglages().bilan);
  cConfirmer_->setChecked(reglages().confirmer);
  remplirNiveaux();
  remplirPaquets();
  // Every change takes effect at once, and is saved at once: a run that ends without
  // closing the window keeps it. There is nothing to cancel.
  const auto relier = [this](QCheckBox* boite, bool Reglages::*reglage) {
    connect(boite, &QCheckBox::toggled, this, [reglage](bool coche) {
      reglages().*reglage = coche;
      sauverOptions();
    });
  };
  relier(cOpenGames_, &Reglages::op);
  relier(bShowMove_, &Reglages::sm);
  relier(cJouables_, &Reglages::jouables);
  relier(cBilan_, &Reglages::bilan);
  relier(cConfirmer_, &Reglages::confirmer);
  connect(cbNiveau_, &QComboBox::currentIndexChanged, this, [this](int index) {
    if (index < 0) return;
    reglages().niveau = cbNiveau_->itemData(index).toInt();
    sauverOptions();
  });
  connect(cbPaquet_, &QComboBox::currentIndexChanged, this, &fOptions::choisirPaquet);
  traduireFenetre(this);
}

void fOptions::remplirLangues() {
  {
    const QSignalBlocker bloque(cbLang_);
    for (const auto& [slot, nom] : languesDisponibles()) cbLang_->addItem(QString::fromStdString(nom), slot);
  }
  if (cbLang_->count() > 0) {
    // First the first item, then the current language's, each applied as a choice.
    const int langue = langueCourante();
    langueChoisie(0);
    if (const int courant = cbLang_->findData(langue); courant > 0) {
      const QSignalBlocker bloque(cbLang_);
      cbLang_->setCurrentIndex(courant);
      langueChoisie(courant);
    }
  }
  // The user's choice is saved at once; opening the dialog saves nothing.
  connect(cbLang_, &QComboBox::currentIndexChanged, this, [this](int index) {
    langueChoisie(index);
    if (index >= 0) sauverOptions();
  });
}

void fOptions::remplirNiveaux() {
  // The levels' names are texts of the catalogue, so they follow the language.
  const QSignalBlocker bloque(cbNiveau_);
  const int courant = reglages().niveau;
  cbNiveau_->clear();
  cbNiveau_->addItem(QString::fromStdString(getTexte("Classique")), 0);
  cbNiveau_->addItem(QString::fromStdString(getTexte("Expert")), 1);
  cbNiveau_->setCurrentIndex(std::max(0, cbNiveau_->findData(courant)));
}

void fOptions::remplirPaquets() {
  const QSignalBlocker bloque(cbPaquet_);
  const int courant = paquetChoisi().numero();
  cbPaquet_->clear();
  for (const Paquet& paquet : paquets()) cbPaquet_->addItem(paquet.nom(), static_cast<int>(paquet.numero()));
  cbPaquet_->setCurrentIndex(std::max(0, cbPaquet_->findData(courant)));
}

void fOptions::choisirPaquet(int index) {
  if (index < 0) return;
  reglages().paquet = cbPaquet_->itemData(index).toInt();
  // The table and every other card repaint at once; the trump buttons take the signs, and
  // every window's words of suits and ranks (the log, the score sheet) follow the deck.
  repeindreCartes();
  retraduireFenetresOuvertes(this);
}

void fOptions::langueChoisie(int index) {
  if (index < 0) return;
  reglages().lang = cbLang_->itemData(index).toInt();
  traduireFenetre(this);
  remplirNiveaux();
  remplirPaquets();
  retraduireFenetresOuvertes(this);
}

void fOptions::ouvrirRegles() { montrerRegles(this); }

void fOptions::ouvrirReglesJouees() {
  fRegles regles(this);
  executerModal(regles);
}

void fOptions::ouvrirAPropos() {
  frmAbout apropos(this, cible_);
  executerModal(apropos);
}

QString cheminAide() { return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("help.htm")); }

void ouvrirPage(const QString& chemin, QWidget* demandeur) {
  // The desktop's opener must exist, and so must the document it is to open.
  const QString ouvreur = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
  if (ouvreur.isEmpty() || !QFileInfo(chemin).isFile()) {
    avertissement(demandeur, QStringLiteral("Browser Not Found"), QStringLiteral("Could not find associated Browser"));
    return;
  }
  if (!QDesktopServices::openUrl(QUrl::fromLocalFile(chemin)))
    avertissement(demandeur, QStringLiteral("URL Failed"), QStringLiteral("Web Page not Opened"));
}
