#include "ui/floading.h"

#include <QEvent>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QTimer>

#include "texts/catalogue.h"
#include "texts/qt_settings_store.h"
#include "texts/settings.h"
#include "ui/apropos.h"
#include "ui/fcatout.h"
#include "ui/fmain.h"
#include "ui/images.h"
#include "ui/messages.h"
#include "ui/plateforme.h"
#include "ui/sauvegarde.h"
#include "ui/signaux.h"
#include "ui/sortie.h"
#include "ui/traduction.h"

fLoading::fLoading(std::filesystem::path dossierTextes)
    : QWidget(nullptr, Qt::FramelessWindowHint | Qt::SplashScreen), dossierTextes_(std::move(dossierTextes)) {
  setObjectName(QStringLiteral("fLoading"));
  setWindowTitle(QStringLiteral("Morvanne"));
  setFont(policeSysteme(QStringLiteral("Arial Unicode MS"), 8.25));
  setFixedSize(enPixels(5550), enPixels(1665));

  auto* cadre = new QFrame(this);
  cadre->setObjectName(QStringLiteral("Frame1"));
  cadre->setFrameShape(QFrame::Box);
  cadre->setFrameShadow(QFrame::Sunken);
  placerTwips(*cadre, 60, 0, 5415, 1575);

  auto* embleme = new ImageSvg(QStringLiteral("embleme"), cadre);
  embleme->setObjectName(QStringLiteral("Image1"));
  placerTwips(*embleme, 120, 240, 1200, 1200);

  auto* titre = new QLabel(QStringLiteral("Morvanne"), cadre);
  titre->setObjectName(QStringLiteral("Label1"));
  titre->setAlignment(Qt::AlignCenter);
  titre->setFont(policeSysteme(QStringLiteral("Arial Unicode MS"), 22.5, true));
  placerTwips(*titre, 1440, 240, 3735, 615);

  auto* attente = new QLabel(QStringLiteral("Chargement... Veuillez patienter..."), cadre);
  attente->setObjectName(QStringLiteral("Label2"));
  attente->setAlignment(Qt::AlignCenter);
  placerTwips(*attente, 1440, 1200, 3735, 255);

  // Centred on the screen.
  if (const QScreen* ecran = QGuiApplication::primaryScreen()) {
    QRect r = rect();
    r.moveCenter(ecran->availableGeometry().center());
    move(r.topLeft());
  }
}

fLoading::~fLoading() = default;

void fLoading::showEvent(QShowEvent* e) {
  QWidget::showEvent(e);
  // Once the splash is on the screen; a window manager may never make it active.
  if (!demarre_) QTimer::singleShot(0, this, &fLoading::demarrer);
}

bool fLoading::event(QEvent* e) {
  if (e->type() == QEvent::WindowActivate && !demarre_) QTimer::singleShot(0, this, &fLoading::demarrer);
  return QWidget::event(e);
}

void fLoading::demarrer() {
  if (demarre_) return;
  demarre_ = true;
  if (settingsStore() == nullptr) setSettingsStore(std::make_unique<QtSettingsStore>());
  chargerOptions();
  repaint();
  // The built-in catalogue stands in for a texts.dat that is missing or damaged.
  integrerTextesLivres();
  ecarterTextesComposes();
  chargerTextes(dossierTextes_);
  traduireFenetre(this);
  repaint();
  fmain_ = std::make_unique<fmain>(dossierTextes_);
  // The game left at the last run comes back behind the About box, and waits for it.
  sauvegarde_ = new Sauvegarde(*fmain_);
  const bool reprise = sauvegarde_->reprendre();
  fermerSurSignal(*fmain_);
  hide();
  fCAtout& atout = fmain_->dialogueAtout();
  atout.hide();
  {
    frmAbout apropos(this, fmain_->p().maxPoints());
    executerModal(apropos);
  }
  // Ended while the About box was up (a signal, a logout): the table never shows.
  if (fmain_->termine()) {
    // Now from the main loop, which a signal handled inside the box's own loop may not end.
    terminerProgramme();
    return;
  }
  // The table first, so the dialog that opens over it stays above it.
  fmain_->show();
  if (reprise) {
    sauvegarde_->montrerPartie();
  } else {
    atout.show();
    atout.raise();
  }
  sauvegarde_->avertir();
  if (!reprise && !qEnvironmentVariableIsEmpty("MORVANNE_JEU_AUTO")) sauvegarde_->montrerPartie();
}
