#include "ui/fmain.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QFutureWatcher>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QLocale>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QSvgRenderer>
#include <QTableWidget>
#include <QTimer>
#include <QtConcurrent/QtConcurrentRun>
#include <chrono>
#include <cmath>
#include <thread>
#include <utility>

#include "ai/classique.h"
#include "ai/double_donne.h"
#include "ai/joueurs.h"
#include "engine/equipes.h"
#include "texts/catalogue.h"
#include "texts/recit.h"
#include "texts/regles_choisies.h"
#include "texts/settings.h"
#include "ui/accessibilite.h"
#include "ui/card.h"
#include "ui/faide.h"
#include "ui/fcatout.h"
#include "ui/fendgame.h"
#include "ui/ffeuille.h"
#include "ui/finfocarte.h"
#include "ui/frevue.h"
#include "ui/images.h"
#include "ui/messages.h"
#include "ui/numeros.h"
#include "ui/options.h"
#include "ui/paquet.h"
#include "ui/plateforme.h"
#include "ui/sauvegarde.h"
#include "ui/sortie.h"
#include "ui/traduction.h"

namespace {

constexpr int kLargeur = 10530;  // client area, in twips
constexpr int kHauteur = 8310;
constexpr double kEchelleMinimale = 0.8;
// The big card's size, in twips.
constexpr int kLargeurApercu = 2535;
constexpr int kHauteurApercu = 4155;
// The latest lines of the message list, which the big card never covers.
constexpr int kLignesEnVue = 3;
constexpr int kBarreDeTitre = 32;
// The window manager's border around a dialog, besides its title bar, and around the table.
constexpr int kBordFenetre = 8;
constexpr int kBordCadre = 2;
// The score sheet leaves a rim of the table in sight; its text never shrinks below this.
constexpr double kPartDeLaTable = 0.95;
constexpr double kPoliceMinimale = 0.8;
// Room the window manager takes beside a title for its icon, buttons and margins (openbox
// puts an icon and three buttons even on a tool window).
constexpr int kBoutonsDeTitre = 128;

// Where each seat's card lies on the table, in twips; the last-trick view lays them out alike.
constexpr std::array<int, 4> kCarteTableGauche = {2640, 3720, 3000, 1800};
constexpr std::array<int, 4> kCarteTableHaut = {3600, 2880, 2280, 3120};

const QColor kVertTapis(0, 128, 0);
const QColor kVertFonce(0, 80, 0);
const QColor kGrisFonce(64, 64, 64);
const QColor kJaune(255, 255, 0);
const QColor kBlanc(255, 255, 255);

// The seventeen pictures the card control paints.
constexpr std::array<const char*, 17> kImagesCartes = {"b",   "p_v", "p_d", "p_r", "p_a", "a_v", "a_d", "a_r", "a_a",
                                                       "t_v", "t_d", "t_r", "t_a", "o_v", "o_d", "o_r", "o_a"};

QString enQString(const std::string& s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }

void setCouleurTexte(QLabel& l, const QColor& c) {
  QPalette pal = l.palette();
  pal.setColor(QPalette::WindowText, c);
  l.setPalette(pal);
}

// Whether a control is shown, whether or not its window is on the screen yet.
bool estMontre(const QWidget* w) { return w != nullptr && !w->isHidden(); }

}  // namespace

fmain::fmain(std::filesystem::path dossierTextes, std::optional<uint32_t> graine)
    : QWidget(nullptr),
      dossierTextes_(std::move(dossierTextes)),
      images_(std::make_unique<ImagesCartes>()),
      vols_({[] { return reglages().sm; }, [this](QWidget& w) { replacer(w); }}) {
  // The table is redrawn once the flights have landed.
  connect(&vols_, &FileDeVols::posees, this, [this] {
    if (majAffEnAttente_) majAff();
  });
  setObjectName(QStringLiteral("fmain"));
  setWindowTitle(QStringLiteral("Morvanne"));
  setMouseTracking(true);
  creerControles();
  accessibilite_ = new AccessibiliteTable(*this);

  // The beat runs from the moment the window exists.
  controleur_ = std::make_unique<ControleurTable>(
      ControleurTable::Table{
          .battement = [this] { battement(); },
          .demanderCoup = [this] { AskPlay(true); },
          .dire = [this](const Evenement& e) { ajouterMessage(ligneDuJournal(e)); },
          .envolerCarte = [this](uint8_t siege, int carte) { envolerVersLaTable(siege, carte); },
          .envolerPli = [this](uint8_t equipe) { ClearTapis(equipe); },
          // The table's value shows them (the hands' cards face up), once the trick has landed.
          .redessiner = [this] { majAff(); },
          .modeNomme =
              [this] {
                // The dialog's "Chibre" comes back for the next deal once trump is named, whoever named it.
                if (fCAtout_ == nullptr) return;
                fCAtout_->setChibreActif(true);
                fCAtout_->hide();
              },
          .donneTerminee = [this] { donneTerminee(); },
          .finPartie = [this](uint8_t equipe) { EndGame(equipe); },
      },
      graine, this);
  p_ = &controleur_->jeu();
  Timer1 = &controleur_->boucle();
  Timer1->start();

  Image1_->setMasque(false);
  coinsEquipes_[0]->setMasque(false);
  coinsEquipes_[1]->setMasque(false);
  controleur_->appliquerNiveau();
  setFocusPolicy(Qt::StrongFocus);
  controleur_->coupJoue();
  for (card* c : cartesPli_) c->setMasque(false);
  newGame();
  reglages().ap = false;
  // Out of sight, but still enabled and the default button: Enter asks for a move.
  bJoue_->move(4 * width(), bJoue_->y());
}

fmain::~fmain() {
  // The saving hangs on the window and uses the game: it goes while the game is whole, not
  // with the window's other children after the game is gone.
  for (Sauvegarde* s : findChildren<Sauvegarde*>(Qt::FindDirectChildrenOnly)) delete s;
  // The game must not call back into a half-destroyed window.
  if (p_) p_->setEcouteur(nullptr);
}

// ---------------------------------------------------------------------------------------
// Controls

void fmain::creerControles() {
  QPalette pal = palette();
  pal.setColor(QPalette::Window, kVertTapis);
  setPalette(pal);
  setAutoFillBackground(true);
  setFont(policeSysteme(QStringLiteral("Arial Unicode MS"), 8.25));
  resize(tailleDessin());
  // Smaller than this the captions would no longer be readable.
  setMinimumSize(tailleDessin() * kEchelleMinimale);
  // Where the user left it, on a screen that is still there.
  const bool connue = reglages().fenL > 0 && reglages().fenH > 0;
  if (connue) {
    const QRect avant(reglages().fenX, reglages().fenY, reglages().fenL, reglages().fenH);
    resize(avant.size().expandedTo(minimumSize()));
    if (QScreen* ecran = QGuiApplication::screenAt(avant.topLeft() + QPoint(40, 20))) {
      setScreen(ecran);
      move(avant.topLeft());
    }
  }
  if (const QScreen* ecran = screen()) {
    const QRect libre = ecran->availableGeometry();
    // A first start opens large on a large screen, centred.
    if (!connue) {
      const QRect premiere = placePremiereOuverture(libre, tailleDessin(), kBarreDeTitre);
      resize(premiere.size());
      // move() places the frame, its title bar above the table.
      move(premiere.topLeft() - QPoint(0, kBarreDeTitre));
    }
    // Never larger than the screen's free area, and wholly on it: a place remembered on a
    // larger screen would cut the hand.
    // The frame: the title bar above, a thin border around.
    const QSize bords(2 * kBordCadre, kBarreDeTitre + kBordCadre);
    const QRect cadre = ramenerSurLEcran(QRect(pos(), size() + bords), libre, minimumSize() + bords);
    resize(cadre.size() - bords);
    move(cadre.topLeft());
  }

  creerImages();
  creerBarre();
  creerScores();
  creerTable();
  relierCartes();
}

void fmain::creerBarre() {
  barre_ = new QWidget(this);
  barre_->setObjectName(QStringLiteral("Picture1"));
  QPalette pal = barre_->palette();
  pal.setColor(QPalette::Window, QPalette().color(QPalette::Button));
  barre_->setPalette(pal);
  barre_->setAutoFillBackground(true);
  placerTwips(*barre_, 0, 0, kLargeur, 375);

  auto bouton = [this](const char* nom, const char* legende, int gauche, int largeur) {
    auto* b = new QPushButton(QString::fromUtf8(legende), barre_);
    b->setObjectName(QLatin1String(nom));
    // The bar's buttons never take the keyboard: Enter and Space belong to the table, and a
    // key meant for the table must never start a new game.
    b->setAutoDefault(false);
    b->setFocusPolicy(Qt::NoFocus);
    placerTwips(*b, gauche, 0, largeur, 330);
    return b;
  };
  b_NewGame_ = bouton("b_NewGame", "&New Game", 0, 1620);
  bBack_ = bouton("bBack", "<", 1680, 255);
  bBack_->hide();

  Label1_ = new QLabel(QStringLiteral("Atout :"), barre_);
  Label1_->setObjectName(QStringLiteral("Label1"));
  Label1_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  placerTwips(*Label1_, 1755, 30, 1095, 255);

  atoutInfo_ = new QLabel(barre_);
  atoutInfo_->setObjectName(QStringLiteral("atoutInfo"));
  atoutInfo_->setAlignment(Qt::AlignCenter);
  atoutInfo_->setAutoFillBackground(true);
  {
    QPalette p = atoutInfo_->palette();
    p.setColor(QPalette::Window, kBlanc);
    atoutInfo_->setPalette(p);
  }
  atoutInfo_->setFont(policeSysteme(QStringLiteral("Symbol"), 12));
  placerTwips(*atoutInfo_, 2925, 0, 285, 315);
  atoutInfo_->setProperty("largeurTwips", 285);
  marquerTexteCompose(*atoutInfo_);

  bJoue_ = bouton("bJoue", "JOUE !", 3405, 1620);
  bRamasser_ = bouton("bRamasser", "&Ramasser", 5055, 1620);
  bRamasser_->hide();

  timeGame_ = new QLabel(QStringLiteral("00:00"), barre_);
  timeGame_->setObjectName(QStringLiteral("timeGame"));
  marquerTexteCompose(*timeGame_);
  placerTwips(*timeGame_, 6825, 45, 855, 255);

  Boptions_ = bouton("Boptions", "&Aide/Options", 8640, 1620);
  // The bar's small buttons show a picture drawn here, not a caption.
  auto icone = [](const std::function<void(QPainter&)>& dessiner) {
    QPixmap image(32, 32);
    image.fill(Qt::transparent);
    QPainter peintre(&image);
    peintre.setRenderHint(QPainter::Antialiasing);
    peintre.setPen(QPen(QColor(64, 64, 64), 1.5));
    dessiner(peintre);
    return QIcon(image);
  };
  // Four small cards as they lie in a trick.
  bDernierPli_ = bouton("bDernierPli", "", 7725, 420);
  bDernierPli_->setIcon(icone([](QPainter& peintre) {
    peintre.setBrush(Qt::white);
    for (const QRectF& r : {QRectF(11, 1, 10, 14), QRectF(1, 9, 10, 14), QRectF(21, 9, 10, 14), QRectF(11, 17, 10, 14)})
      peintre.drawRoundedRect(r, 2, 2);
  }));
  connect(bDernierPli_, &QPushButton::clicked, this, &fmain::basculerDernierPli);
  // The hint: a light bulb.
  bConseil_ = bouton("bConseil", "", 8145, 420);
  bConseil_->setIcon(icone([](QPainter& peintre) {
    peintre.setBrush(QColor(255, 220, 60));
    peintre.drawEllipse(QRectF(7, 2, 18, 18));
    peintre.setBrush(QColor(150, 150, 150));
    peintre.drawRect(QRectF(11.5, 21, 9, 8));
    peintre.drawLine(QPointF(11.5, 25), QPointF(20.5, 25));
  }));
  connect(bConseil_, &QPushButton::clicked, this, &fmain::demanderConseil);

  connect(b_NewGame_, &QPushButton::clicked, this, &fmain::demanderNouvellePartie);
  connect(bBack_, &QPushButton::clicked, this, [this] {
    // Nothing is taken back while a move is under way or its card flies.
    if (!pretPourJouer || cartesEnVol()) return;
    arreterReflexion();
    // The beat goes on from the position taken back to.
    if (controleur_->envoyer({Commande::Genre::reprendre, 1}).acceptee()) Timer1->start();
    majAff();
  });
  connect(bJoue_, &QPushButton::clicked, this, [this] { AskPlay(true); });
  connect(bRamasser_, &QPushButton::clicked, this, &fmain::ramasser);
  connect(Boptions_, &QPushButton::clicked, this, &fmain::ouvrirOptions);
  setBoutonParDefaut(bJoue_);
}

void fmain::creerScores() {
  auto panneau = [this](const char* nom, const QString& legende, int gauche, int haut, int largeur, int hauteur,
                        const QFont& police) {
    auto* l = new QLabel(legende, this);
    l->setObjectName(QLatin1String(nom));
    l->setAlignment(Qt::AlignCenter);
    l->setAutoFillBackground(true);
    QPalette pal = l->palette();
    pal.setColor(QPalette::Window, kGrisFonce);
    pal.setColor(QPalette::WindowText, kJaune);
    l->setPalette(pal);
    l->setFont(police);
    placerTwips(*l, gauche, haut, largeur, hauteur);
    return l;
  };
  const QFont titre = policeSysteme(QStringLiteral("Arial Unicode MS"), 12, true);
  const QFont chiffres = policeSysteme(QStringLiteral("Courier New"), 26.25, true);
  titreVous_ = panneau("Label2", QStringLiteral("You"), 7080, 360, 1695, 375, titre);
  titreAdversaires_ = panneau("Label3", QStringLiteral("Opponents"), 8760, 360, 1695, 375, titre);
  points_[0] = panneau("points_", QString(), 7080, 720, 1695, 615, chiffres);
  points_[1] = panneau("points_", QString(), 8760, 720, 1695, 615, chiffres);
  setIndexGroupe(*points_[0], 0);
  setIndexGroupe(*points_[1], 1);
  for (QLabel* l : points_) marquerTexteCompose(*l);
  // A click on the score panel opens the score sheet.
  for (QLabel* l : {titreVous_, titreAdversaires_, points_[0], points_[1]}) {
    l->setCursor(Qt::PointingHandCursor);
    l->installEventFilter(this);
  }

  listeMessages_ = new QListWidget(this);
  listeMessages_->setObjectName(QStringLiteral("msgs2"));
  {
    QPalette pal = listeMessages_->palette();
    pal.setColor(QPalette::Base, kGrisFonce);
    pal.setColor(QPalette::Text, kBlanc);
    listeMessages_->setPalette(pal);
  }
  listeMessages_->setFont(policeSysteme(QStringLiteral("Arial Unicode MS"), 9.75, true));
  listeMessages_->setFrameShape(QFrame::NoFrame);
  listeMessages_->setFocusPolicy(Qt::NoFocus);
  listeMessages_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  listeMessages_->setWordWrap(true);
  placerTwips(*listeMessages_, 7080, 1320, 3375, 4080);

  Image1_ = new card(this);
  Image1_->setObjectName(QStringLiteral("Image1"));
  // The big card is a preview beside the card under the mouse, placed when it shows.
  Image1_->resize(enPixels(kLargeurApercu), enPixels(kHauteurApercu));
  // The big card shows only once the mouse passes over a card.
  Image1_->hide();

  for (int t = 0; t < 2; ++t) {
    coinsEquipes_[static_cast<size_t>(t)] = new card(this);
    coinsEquipes_[static_cast<size_t>(t)]->setObjectName(t == 0 ? QStringLiteral("cardt1") : QStringLiteral("cardt2"));
    placerTwips(*coinsEquipes_[static_cast<size_t>(t)], t == 0 ? 7200 : 10200, 720, 135, 225);
    coinsEquipes_[static_cast<size_t>(t)]->hide();
  }
}

void fmain::creerTable() {
  const QFont nomPolice = policeSysteme(QStringLiteral("Arial Unicode MS"), 9.75, true);
  constexpr std::array<int, 4> nomGauche = {1320, 5880, 480, 120};
  constexpr std::array<int, 4> nomHaut = {5640, 840, 570, 915};
  constexpr std::array<int, 4> nomLargeur = {780, 1005, 1005, 870};
  constexpr std::array<const char*, 4> noms = {"Vous", "Marcus", "Gus", "Solena"};
  for (size_t s = 0; s < 4; ++s) {
    auto* l = new QLabel(QString::fromUtf8(noms[s]), this);
    l->setObjectName(QStringLiteral("nomJoueur"));
    setIndexGroupe(*l, static_cast<int>(s + 1));
    l->setFont(nomPolice);
    l->setAlignment((s == 2 ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
    setCouleurTexte(*l, kBlanc);
    placerTwips(*l, nomGauche[s], nomHaut[s], nomLargeur[s], 240);
    nomJoueur_[s] = l;
  }

  constexpr std::array<int, 4> hpGauche = {4080, 5400, 2280, 1200};
  constexpr std::array<int, 4> hpHaut = {5400, 2280, 2280, 2280};
  for (size_t s = 0; s < 4; ++s) {
    auto* m = new ImageSvg(QStringLiteral("hp%1").arg(s + 1), this);
    m->setObjectName(QStringLiteral("hp"));
    setIndexGroupe(*m, static_cast<int>(s + 1));
    m->setImages([this](const QString& nom) { return images_->image(nom); });
    placerTwips(*m, hpGauche[s], hpHaut[s], 480, 480);
    m->hide();
    marqueursTour_[s] = m;
  }

  for (size_t s = 0; s < 4; ++s) {
    auto* c = new card(this);
    c->setObjectName(QStringLiteral("cj%1").arg(s + 1));
    placerTwips(*c, kCarteTableGauche[s], kCarteTableHaut[s], 1395, 2280);
    c->hide();
    cartesPli_[s] = c;
  }

  for (size_t s = 0; s < 4; ++s) {
    for (size_t i = 0; i < 9; ++i) {
      auto* c = new card(this);
      c->setObjectName(QStringLiteral("j%1").arg(s + 1));
      setIndexGroupe(*c, static_cast<int>(i));
      const int k = static_cast<int>(i);
      switch (s) {
        case 0: placerTwips(*c, 120 + 960 * k, 6000, 1395, 2280); break;
        case 1: placerTwips(*c, 5880, 1200 + 360 * k, 1035, 1695); break;
        case 2: placerTwips(*c, 1560 + 360 * k, 510, 1035, 1695); break;
        default: placerTwips(*c, 120, 1200 + 360 * k, 1035, 1695); break;
      }
      c->hide();
      j_[s][i] = c;
    }
    // Slot 0 lies on top of slot 1, which lies on top of slot 2...
    for (size_t i = 9; i-- > 0;) j_[s][i]->raise();
  }
  // The big card and the corners pass over everything else.
  Image1_->raise();
  coinsEquipes_[0]->raise();
  coinsEquipes_[1]->raise();
}

void fmain::creerImages() {
  reserveImages_ = new QWidget(this);
  reserveImages_->setObjectName(QStringLiteral("Picture2"));
  placerTwips(*reserveImages_, 9240, 5520, 1335, 2535);
  // Every deck's pictures, so the choice in the options finds its own.
  QStringList noms;
  for (const char* nom : kImagesCartes) noms << QLatin1String(nom);
  for (const Paquet& paquet : paquets())
    for (const QString& nom : paquet.images())
      if (!noms.contains(nom)) noms << nom;
  for (const QString& nom : noms) {
    auto* i = new ImageSvg(nom, reserveImages_);
    i->setObjectName(nom);
    i->setImages([this](const QString& n) { return images_->image(n); });
    i->setGeometry(0, 0, 300, 490);
  }
  reserveImages_->hide();
}

QSvgRenderer* fmain::image(const QString& nom) const {
  if (reserveImages_->findChild<ImageSvg*>(nom, Qt::FindDirectChildrenOnly) == nullptr) return nullptr;
  return images_->image(nom);
}

void fmain::relierCartes() {
  const SourceImages source = [this](const QString& nom) { return image(nom); };
  auto cartes = std::vector<card*>{Image1_, coinsEquipes_[0], coinsEquipes_[1]};
  for (card* c : cartesPli_) cartes.push_back(c);
  for (const auto& main : j_)
    for (card* c : main) cartes.push_back(c);
  for (card* c : cartes) c->setImages(source);

  for (uint8_t s = 1; s <= 4; ++s) {
    for (int i = 0; i < 9; ++i) {
      card* c = &slot(s, i);
      connect(c, &card::MouseMove, this, [this, s, i] { survolMain(s, i); });
      connect(c, &card::MouseLeave, this, &fmain::ShowMsg);
      if (s == 1)
        connect(c, &card::Click, this, [this, c] {
          // The card leaves the hand: its picture goes with it.
          ShowMsg();
          ProposeJouer(*c);
        });
    }
    card* t = &carteTable(s);
    connect(t, &card::MouseMove, this, [this, s] { survolTable(s); });
    connect(t, &card::MouseLeave, this, &fmain::ShowMsg);
    connect(t, &card::Click, this, &fmain::clicTable);
  }
  connect(Image1_, &card::MouseMove, this, &fmain::ShowMsg);
}

card& fmain::slot(uint8_t seat, int index) const { return *j_.at(seat - 1u).at(static_cast<size_t>(index)); }
card& fmain::carteTable(uint8_t seat) const { return *cartesPli_.at(seat - 1u); }
card& fmain::coinEquipe(uint8_t team) const { return *coinsEquipes_.at(team - 1u); }
QLabel& fmain::points(uint8_t team) const { return *points_.at(team - 1u); }
QLabel& fmain::nomJoueur(uint8_t seat) const { return *nomJoueur_.at(seat - 1u); }
ImageSvg& fmain::hp(uint8_t seat) const { return *marqueursTour_.at(seat - 1u); }

uint8_t fmain::siegeDe(const card& c) const {
  for (size_t s = 0; s < 4; ++s)
    for (const card* x : j_[s])
      if (x == &c) return static_cast<uint8_t>(s + 1);
  return 0;
}

void fmain::setBoutonParDefaut(QPushButton* b) {
  if (boutonParDefaut_ != nullptr) boutonParDefaut_->setDefault(false);
  boutonParDefaut_ = b;
  if (b != nullptr) b->setDefault(true);
}

// ---------------------------------------------------------------------------------------
// Dialogs

fCAtout& fmain::dialogueAtout() {
  if (fCAtout_ == nullptr) {
    fCAtout_ = new fCAtout(this);
    fCAtout_->installEventFilter(this);
    connect(fCAtout_, &fCAtout::atoutChoisi, this, &fmain::SetAtout);
    connect(fCAtout_, &fCAtout::chibre, this, &fmain::AskPlayer3ToSetAtout);
    fCAtout_->setModes(p_->regles());
    connect(fCAtout_, &fCAtout::conseilDemande, this, &fmain::demanderConseil);
    // Closed without a choice after the partner's "Chibre !": the partner's own suit stands.
    connect(fCAtout_, &fCAtout::cache, this, [this] {
      if (p_->etape() == partie::Etape::atoutApresChibre && siegeDeLUtilisateur(p_->siegeAttendu())) {
        controleur_->envoyer({Commande::Genre::nommer, p_->siegeAttendu(), p_->atout});
        majAff();
      }
    });
  }
  return *fCAtout_;
}

fFeuille& fmain::feuille() {
  if (fFeuille_ == nullptr) {
    fFeuille_ = new fFeuille(this);
    connect(fFeuille_, &fFeuille::revoir, this, &fmain::revoirDonne);
    connect(fFeuille_, &fFeuille::rejouer, this, [this](int numero) {
      const std::vector<ResultatDonne>& donnes = p_->donnesJouees();
      if (numero < 1 || numero > static_cast<int>(donnes.size())) return;
      const DeroulementDonne d = donnes[static_cast<size_t>(numero - 1)].deroulement;
      if (!d.connu()) return;
      const Regles regles = p_->regles();
      fFeuille_->hide();
      rejouerDonne(d.mains, d.premier, regles);
    });
    connect(fFeuille_, &fFeuille::jouerNumero, this, &fmain::demanderNumeroDonne);
  }
  return *fFeuille_;
}

fRevue& fmain::revue() {
  if (fRevue_ == nullptr) fRevue_ = new fRevue(images_->source(), this);
  return *fRevue_;
}

void fmain::revoirDonne(int numero) {
  const std::vector<ResultatDonne>& donnes = p_->donnesJouees();
  if (numero < 1 || numero > static_cast<int>(donnes.size())) return;
  const ResultatDonne& r = donnes[static_cast<size_t>(numero - 1)];
  if (!r.deroulement.connu()) return;
  // The totals the deal started from: what the deals before it made.
  const auto totaux = totauxDe(std::span(donnes).first(static_cast<size_t>(numero - 1)));
  montrerRevue(r, p_->regles(), totaux,
               enQString(getTexte("Donne")) +
                   QStringLiteral(" %1 \u2014 %2").arg(numero).arg(numeroAffiche(r.deroulement, p_->regles())));
}

void fmain::montrerRevue(const ResultatDonne& r, const Regles& regles, std::array<int16_t, 2> totaux,
                         const QString& titre) {
  fRevue& f = revue();
  f.revoir(r, regles, totaux, titre);
  f.show();
  f.raise();
  f.activateWindow();
}

void fmain::rejouerDonne(const std::array<Masque, 4>& mains, uint8_t premier, const Regles& regles) {
  if (!accepterNouvellePartie()) return;
  commencer(&mains, premier, &regles);
}

void fmain::demanderNumeroDonne() {
  if (fermeture_) return;
  QInputDialog boite(this);
  boite.setObjectName(QStringLiteral("numeroDonne"));
  boite.setWindowTitle(windowTitle());
  boite.setLabelText(enQString(getTexte("Numéro de la donne à jouer :")));
  boite.setInputMode(QInputDialog::TextInput);
  if (executerModal(boite) != QDialog::Accepted || fermeture_) return;
  const LectureNumero lu = lireNumeroDonne(boite.textValue().toStdString());
  if (!lu.donne) {
    // Never a different deal: the number is refused with its reason.
    afficherMessage(this, QMessageBox::Warning, windowTitle(), messageNumero(lu.erreur));
    return;
  }
  if (fFeuille_ != nullptr) fFeuille_->hide();
  rejouerDonne(lu.donne->mains, lu.donne->premier, lu.donne->regles);
}

void fmain::montrerFeuille() {
  fFeuille& f = feuille();
  f.actualiser(*p_);
  // At the table's scale, over the table, but never larger than the table nor the screen: the
  // chart's foot and Close stay in reach.
  const QRect table(decalage_, tailleDessin() * echelle_);
  QSize libre = table.size() * kPartDeLaTable;
  QRect ecran(mapToGlobal(QPoint()), size());
  if (const QScreen* s = screen())
    ecran = s->availableGeometry().adjusted(kBordFenetre, kBarreDeTitre, -kBordFenetre, -kBordFenetre);
  libre = libre.boundedTo(ecran.size());
  const QSize voulue = fFeuille::taille() * echelle_;
  const double reduction = std::min({1.0, libre.width() / static_cast<double>(voulue.width()),
                                     libre.height() / static_cast<double>(voulue.height())});
  QFont police = QApplication::font();
  police.setPointSizeF(police.pointSizeF() * std::max(echelle_ * reduction, kPoliceMinimale));
  f.setFont(police);
  f.resize(voulue.width() * reduction, voulue.height() * reduction);
  QRect place(QPoint(), f.size());
  place.moveCenter(mapToGlobal(table.center()));
  place.moveRight(std::min(place.right(), ecran.right()));
  place.moveBottom(std::min(place.bottom(), ecran.bottom()));
  place.moveLeft(std::max(place.left(), ecran.left()));
  place.moveTop(std::max(place.top(), ecran.top()));
  f.move(place.topLeft());
  f.show();
  f.raise();
  f.activateWindow();
}

bool fmain::dialogueAtoutVisible() const { return fCAtout_ != nullptr && fCAtout_->isVisible(); }

fEndGame& fmain::dialogueFin() {
  if (fEndGame_ == nullptr) {
    fEndGame_ = new fEndGame(this);
    fEndGame_->installEventFilter(this);
    connect(fEndGame_, &fEndGame::nouvellePartie, this, &fmain::newGame);
    // "Quitter" ends the program at once: nothing is saved.
    connect(fEndGame_, &fEndGame::quitter, this, &fmain::terminer);
  }
  return *fEndGame_;
}

fInfoCarte& fmain::fenetreInfoCarte() {
  if (fInfoCarte_ == nullptr) {
    fInfoCarte_ = new fInfoCarte(this);
    fInfoCarte_->installEventFilter(this);
  }
  return *fInfoCarte_;
}

// ---------------------------------------------------------------------------------------
// Play

void fmain::newGame() { commencer(nullptr, 0, nullptr); }

void fmain::commencer(const std::array<Masque, 4>* mains, uint8_t premier, const Regles* regles) {
  arreterVols();
  ShowMsg();
  if (dernierPli_ != nullptr) dernierPli_->hide();
  oublierBilan();
  controleur_->duplicata().arreter();
  totalDouble_.reset();
  ecartsDoublePartie_.clear();
  arreterReflexion();
  focusMain_ = -1;
  finRamasser();
  if (mains != nullptr && regles != nullptr) {
    // A deal played again keeps the rules it was dealt under.
    p_->setReglesProchainePartie(*regles);
    if (!p_->newGameAvecDonne(*mains, premier)) p_->newGame();
  } else {
    // The rules the settings choose start with the new game.
    p_->setReglesProchainePartie(reglesChoisies(reglages()));
    p_->newGame();
  }
  afficherRegles();
  // A new game may begin while the dialog waits after a partner's "Chibre !".
  if (fCAtout_ != nullptr) fCAtout_->setChibreActif(true);
  atoutInfo_->setText(QString());
  majAff();
  lignesMessages_.clear();
  listeMessages_->clear();
  pretPourJouer = true;
}

void fmain::battement() {
  timeGame_->setText(enQString(p_->getTimePlay()));

  const uint8_t h = p_->getHandOn();
  if (h != dernierHp && dernierHp != 0) hp(dernierHp).hide();
  if (h != 0) {
    hp(h).setVisible(hp(h).isHidden());
    dernierHp = h;
  }
}

void fmain::AskPlay(bool realplay) {
  // Nothing is played while a trick waits for its collection or a deal's summary shows.
  if (p_->etape() == partie::Etape::ramassage || bilanAttendu_) return;
  const uint8_t siege = p_->siegeAttendu();
  if (siege == 0) return;
  if (realplay && siege == 1 && !reglages().acpfm && !reglages().ap) return;
  // A move in progress comes first, and so do the cards in flight.
  if (!pretPourJouer || cartesEnVol() || fermeture_) return;
  // The user names trump after the partner's "Chibre !" in the dialog; a tick meanwhile must not
  // take the dialog away.
  if (p_->etape() == partie::Etape::atoutApresChibre && siegeDeLUtilisateur(siege)) return;
  if (!realplay) return;
  const auto avant = [this] {
    if (fCAtout_ != nullptr) fCAtout_->hide();
    pretPourJouer = false;
  };
  controleur_->faireReflechir(avant, [this](const Coup& coup) {
    if (fermeture_ || pretPourJouer) return;
    appliquerCoup(coup);
  });
}

void fmain::arreterReflexion() { controleur_->arreterReflexion(); }

void fmain::appliquerCoup(const Coup& coup) {
  controleur_->coupJoue();
  if (coup.commande.genre == Commande::Genre::jouer) {
    JouerCarteChoisie(coup.commande.siege, carteDuCoup(*p_, coup));
    return;
  }
  controleur_->envoyer(coup.commande);
  pretPourJouer = true;
  majAff();
  // After a "Chibre !" the partner names trump: the user in the dialog. Otherwise the computer
  // seat that is due goes on at once: the partner's trump, or the leader's first card.
  if (p_->etape() == partie::Etape::atoutApresChibre && siegeDeLUtilisateur(p_->siegeAttendu()))
    FaireAtoutApresChibre();
  else
    AskPlay(true);
}

void fmain::JouerCarteChoisie(uint8_t seat, carte* c) {
  // A move that plays nothing leaves the window ready for the next one.
  if (c == nullptr || c->GetKey().empty() || p_->tasOut.dansJeux(c) || seat < 1 || seat > 4) {
    pretPourJouer = true;
    return;
  }
  const std::string cle = c->GetKey();
  for (int i = 0; i < 9; ++i) {
    card& s = slot(seat, i);
    if (estMontre(&s) && s.Carte_v().GetKey() == cle) {
      jouer(s);
      return;
    }
  }
  pretPourJouer = true;
}

void fmain::jouer(card& source) {
  pretPourJouer = false;
  const uint8_t seat = siegeDe(source);
  if (seat == 0 || seat != p_->joueur) {
    pretPourJouer = true;
    return;
  }
  source.setMasque(false);
  // The last trick may be looked at only until the next card is played.
  if (dernierPli_ != nullptr) dernierPli_->hide();
  // A copy: the control may show another card once the hand is drawn again after the move.
  const carte c = source.Carte_v();
  // Automatic play collects each trick at once; otherwise a complete trick waits for Collect.
  p_->setRamassageAutomatique(reglages().ap && !fermeture_);
  // The card flies when the game says it is played (evenement()), before the trick it
  // completes is collected.
  const Reponse r = controleur_->envoyer({Commande::Genre::jouer, seat, 0, static_cast<int8_t>(c.index())});
  if (!r.acceptee()) {
    // Refused by the rules: the reason is logged, the card stays, the turn too.
    pretPourJouer = true;
    return;
  }
  if (p_->etape() == partie::Etape::ramassage && !fermeture_) debutRamasser();
  source.setMasque(true);
  accessibilite_->cartePosee(seat, c);
  majAff();
  pretPourJouer = true;
  controleur_->coupJoue();
}

void fmain::ProposeJouer(card& s) {
  // A click puts the deal's summary away; it plays nothing.
  if (bilanAttendu_) {
    fermerBilan();
    return;
  }
  if (dialogueAtoutVisible()) return;
  if (p_->etape() == partie::Etape::ramassage) return;
  // While a move is under way the turn may already show seat 1 before the trick is done.
  if (!pretPourJouer || cartesEnVol()) return;
  if (p_->joueur != 1 || (p_->etape() != partie::Etape::carte && p_->etape() != partie::Etape::atout)) return;
  if (p_->atout == 0) {
    afficherMessage(this, QMessageBox::Information, windowTitle(), enQString(getTexte("Choisissez d'abord l'atout !")));
    // Brings the trump dialog back if it was closed without a choice.
    majAff();
    return;
  }
  jouer(s);
}

void fmain::SetAtout(int couleur) {
  // The user's own lead, or the user's partner handing the choice over.
  controleur_->envoyer({Commande::Genre::nommer, p_->siegeAttendu(), static_cast<uint8_t>(couleur)});
  majAff();
}

void fmain::AskPlayer3ToSetAtout() {
  controleur_->envoyer({Commande::Genre::chibre, p_->siegeAttendu()});
  majAff();
  // The partner at the computer names trump for the team now.
  AskPlay(true);
}

void fmain::debutRamasser() {
  bRamasser_->show();
  setBoutonParDefaut(bRamasser_);
  bJoue_->setEnabled(false);
  Timer1->stop();
}

void fmain::ramasser() {
  if (!estMontre(bRamasser_) || fermeture_) return;
  finRamasser();
  controleur_->envoyer({Commande::Genre::ramasser, 1});
  majAff();
}

void fmain::finRamasser() {
  bRamasser_->hide();
  bJoue_->setEnabled(true);
  setBoutonParDefaut(bJoue_);
  if (!fermeture_) Timer1->start();
}

void fmain::clicTable() {
  if (bilanAttendu_)
    fermerBilan();
  else
    ramasser();
}

void fmain::ouvrirOptions() {
  Timer1->stop();
  fOptions options(this, p_->maxPoints());
  executerModal(options);
  controleur_->appliquerNiveau();
  majAff();
  Timer1->start();
}

// ---------------------------------------------------------------------------------------
// Display

void fmain::afficher(const VueTable& v) {
  for (uint8_t s = 1; s <= 4; ++s) dessinerPlace(v.places[s - 1u], j_[s - 1u], carteTable(s));

  for (QLabel* l : nomJoueur_) setCouleurTexte(*l, kBlanc);
  if (v.aJouer >= 1 && v.aJouer <= 4) setCouleurTexte(nomJoueur(v.aJouer), kJaune);

  points_[0]->setText(QString::number(v.points[0]));
  points_[1]->setText(QString::number(v.points[1]));

  for (ImageSvg* m : marqueursTour_) m->hide();
  if (v.tient >= 1 && v.tient <= 4) hp(v.tient).show();

  // Room for the multiplier beside the sign when the mode has one.
  const int largeurAtout = v.multiplicateur > 1 ? 855 : 285;
  if (atoutInfo_->property("largeurTwips").toInt() != largeurAtout) {
    atoutInfo_->setProperty("largeurTwips", largeurAtout);
    placerTwips(*atoutInfo_, 2925, 0, largeurAtout, 315);
    // At the table's scale, beside "Trump:" and not over it.
    replacer(*atoutInfo_);
  }
  setCouleurTexte(*atoutInfo_, teinteGlyphe(couleurAtout(v.mode)));
  atoutInfo_->setText(texteMode(v.mode, v.multiplicateur));
  atoutInfo_->setToolTip(v.mode ? texteMode(v.mode, v.multiplicateur) + QStringLiteral(" ") + nomMode(v.mode)
                                : QString());
}

void fmain::majAff() {
  if (!p_ || fermeture_) return;
  // The table keeps what the flights show until they have landed.
  if (cartesEnVol()) {
    majAffEnAttente_ = true;
    return;
  }
  majAffEnAttente_ = false;
  const partie& p = *p_;
  afficher(controleur_->vue());
  afficherRegles();

  // The big card shows a card on the table, never one that has gone from under the mouse.
  if (!Image1_->isHidden() && apercuDe_ != nullptr && apercuDe_->isHidden()) ShowMsg();

  marquerJouables();
  // A card hint holds only for the moment it was asked in; one still being worked out is stopped.
  if (carteConseillee_ >= 0 && momentDuJeu() != momentConseil_) effacerConseil();
  if (controleur_->conseil().actif() && momentDuJeu() != momentDemandeConseil_) controleur_->conseil().arreter();
  if (fFeuille_ != nullptr && fFeuille_->isVisible() &&
      fFeuille_->lignes().rowCount() != static_cast<int>(p.donnesJouees().size()))
    fFeuille_->actualiser(p);
  const int montrees = cartesMontrees();
  if (focusMain_ >= montrees) focusMain_ = montrees - 1;
  montrerFocus();

  // Only over the table on the screen (a dialog shown before would flash up alone at start),
  // and once the deal's summary is put away.
  if (p.etape() == partie::Etape::atout && p.joueurDebutTour == 1 && p.tour == 1 && p.atout == 0 && !reglages().ap &&
      isVisible() && !bilanAttendu_) {
    fCAtout& d = dialogueAtout();
    if (!d.isVisible()) d.show();
  }
  accessibilite_->actualiser();
}

void fmain::ClearTapis(uint8_t team) {
  if (team != 1 && team != 2) return;
  card& coin = coinEquipe(team);
  QLabel& pts = points(team);
  // The trick just collected is the last four cards the game gathered, each worth what the
  // game counts for it.
  std::array<int, 5> valeurs{};
  const int32_t n = p_->tasOut.Count();
  for (int32_t i = std::max(1, n - 3); i <= n; ++i) {
    const carte& c = p_->tasOut.Item(i);
    if (const uint8_t par = p_->joueePar(c); par >= 1 && par <= 4) valeurs[par] = p_->valeurCarte(c);
  }
  for (uint8_t i = 1; i <= 4; ++i) {
    card& t = carteTable(i);
    apresLesVols([&t, &coin] {
      t.show();
      coin.setCarte_v(t.Carte_v());
    });
    MotionMove(t, coin, 2, [&t, &coin, &pts, v = valeurs[i]] {
      pts.setText(QString::number(pts.text().toInt() + v));
      t.hide();
      coin.hide();
    });
  }
}

void fmain::ShowBigCard(const carte& c, const QWidget* pres) {
  Image1_->setCarte_v(c);
  Image1_->setGeometry(placeApercu());
  Image1_->raise();
  Image1_->show();
  apercuDe_ = pres;
}

QRect fmain::placeApercu() const {
  const auto px = [this](int twips) { return static_cast<int>(std::lround(enPixels(twips) * echelle_)); };
  // Large on the right, over the scores and the older messages: the trick and the hands stay in
  // sight, and so do the latest lines of the list, above or below which it goes, smaller if the
  // room left needs it.
  const QRect messages = listeMessages_->geometry();
  const int marge = px(60);
  int haut = titreVous_->geometry().top();
  int bas = slot(1, 0).geometry().top() - marge;
  listeMessages_->doItemsLayout();
  QRect recentes;
  const QRect vue = listeMessages_->viewport()->rect();
  for (int i = std::max(0, listeMessages_->count() - kLignesEnVue); i < listeMessages_->count(); ++i) {
    const QRect r = listeMessages_->visualItemRect(listeMessages_->item(i)).intersected(vue);
    if (!r.isEmpty()) recentes |= r.translated(listeMessages_->viewport()->mapTo(this, QPoint()));
  }
  if (!recentes.isEmpty()) {
    if (recentes.top() - haut >= bas - recentes.bottom())
      bas = recentes.top() - marge;
    else
      haut = recentes.bottom() + marge;
  }
  const int hauteur = std::clamp(bas - haut, 1, px(kHauteurApercu));
  const int largeur = static_cast<int>(std::lround(hauteur * static_cast<double>(kLargeurApercu) / kHauteurApercu));
  QRect r(0, 0, largeur, hauteur);
  r.moveCenter(QPoint(messages.center().x(), 0));
  r.moveTop(haut);
  return r;
}

void fmain::ShowMsg() {
  Image1_->hide();
  apercuDe_ = nullptr;
  listeMessages_->show();
}

void fmain::survolMain(uint8_t seat, int index) {
  card& s = slot(seat, index);
  if (seat != 1 && s.masque()) {
    // A hidden card is never shown in the big view.
    ShowMsg();
  } else {
    ShowBigCard(s.Carte_v(), &s);
  }
  montrerInfoCarte(s.Carte_v().index(), seat == 1 ? 1 : GetTeamJoueur(seat));
}

void fmain::survolTable(uint8_t seat) {
  card& t = carteTable(seat);
  ShowBigCard(t.Carte_v(), &t);
  montrerInfoCarte(t.Carte_v().index(), GetTeamJoueur(seat));
}

void fmain::montrerInfoCarte(int carte, uint8_t equipe) {
  if (!p_->debugFlag) return;
  if (fenetreInfoCarte().montrer(enQString(infoCarte(*p_, carte, equipe)))) activateWindow();
}

void fmain::InitTxt() {
  // Points, clock and trump are set by the play, not by the design: they keep their text.
  const QString p0 = points_[0]->text();
  const QString p1 = points_[1]->text();
  const QString horloge = timeGame_->text();
  const QString atout = atoutInfo_->text();
  const QString info = fInfoCarte_ != nullptr ? fInfoCarte_->texte() : QString();
  traduireFenetre(this);
  // The dialogs this window owns follow a change of language too, keeping what the play
  // wrote in them.
  if (fCAtout_ != nullptr) fCAtout_->InitTxt();
  if (fEndGame_ != nullptr) fEndGame_->InitTxt();
  if (fFeuille_ != nullptr) fFeuille_->InitTxt();
  if (fRevue_ != nullptr) fRevue_->InitTxt();
  if (fInfoCarte_ != nullptr) fInfoCarte_->setTexte(info);
  points_[0]->setText(p0);
  points_[1]->setText(p1);
  timeGame_->setText(horloge);
  atoutInfo_->setText(atout);
  atoutInfo_->setFont(policeSysteme(QStringLiteral("Symbol"), 12));
  for (QLabel* l : points_) l->setFont(policeSysteme(QStringLiteral("Courier New"), 26.25, true));
  mettrePolicesAEchelle();
  // The keys, where the mouse finds the controls.
  bDernierPli_->setToolTip(enQString(getTexte("Dernier pli")) + QStringLiteral(" (L)"));
  bConseil_->setToolTip(enQString(getTexte("Conseil")) + QStringLiteral(" (H)"));
  for (QLabel* l : {titreVous_, titreAdversaires_, points_[0], points_[1]})
    l->setToolTip(enQString(getTexte("Feuille de marque")) + QStringLiteral(" (S)"));
  bRamasser_->setToolTip(QStringLiteral("C, Enter"));
  bJoue_->setToolTip(QStringLiteral("Enter"));
  // Its caption is a sign: a screen reader says what it does.
  bBack_->setAccessibleName(enQString(getTexte("Reprendre le dernier coup")));
  bBack_->setToolTip(bBack_->accessibleName());
  Boptions_->setToolTip(QStringLiteral("F1: ") + enQString(getTexte("Règles du jeu")));
  // The summary on show is written anew in the new language.
  if (bilan_ != nullptr && !bilan_->isHidden()) remplirBilan();
  // The log is told anew in the new words, the hints with it.
  {
    std::vector<QString> textes;
    for (const auto& ligne : lignesMessages_) textes.push_back(ligne());
    for (int i = 0; i < listeMessages_->count() && i < static_cast<int>(textes.size()); ++i)
      listeMessages_->item(i)->setText(textes[static_cast<size_t>(i)]);
  }
  afficherRegles();
  if (p_) accessibilite_->actualiser();
}

void fmain::afficherRegles() {
  QString titre = QStringLiteral("Morvanne");
  titre += QStringLiteral(" - Lite");
  // The table says which rules are playing when they are not the usual Chibre.
  switch (p_ ? p_->regles().prereglage : Prereglage::chibre) {
    case Prereglage::chibre: break;
    case Prereglage::schieber: titre += QStringLiteral(" - ") + enQString(getTexte("Schieber")); break;
    case Prereglage::personnalise: titre += QStringLiteral(" - ") + enQString(getTexte("Règles personnalisées")); break;
  }
  if (windowTitle() != titre) setWindowTitle(titre);
  if (fCAtout_ != nullptr && p_) fCAtout_->setModes(p_->regles());
}

// ---------------------------------------------------------------------------------------
// Events of the game

namespace {

// The words the log is told with: the seats' names and the deck shown.
MotsDuRecit motsDeLaTable() {
  MotsDuRecit m;
  m.nomSiege = nomSiegeCatalogue;
  m.nomMode = [](int mode) { return nomMode(mode).toStdString(); };
  m.nomCarte = [](int carte) { return paquetChoisi().nomCarte(carte).toStdString(); };
  return m;
}

}  // namespace

std::function<QString()> fmain::ligneDuJournal(const Evenement& e) const {
  return [this, e] { return enQString(raconter(e, motsDeLaTable(), p_->lignesAnciennes())); };
}

void fmain::envolerVersLaTable(uint8_t siege, int carte) {
  for (int i = 0; i < 9; ++i) {
    card& s = slot(siege, i);
    if (estMontre(&s) && s.Carte_v().index() == carte) {
      MotionMove(s, carteTable(siege), 1);
      return;
    }
  }
}

void fmain::ajouterMessage(std::function<QString()> texte) {
  const QString t = texte();
  lignesMessages_.push_back(std::move(texte));
  listeMessages_->addItem(t);
  listeMessages_->setCurrentRow(listeMessages_->count() - 1);
  // The new line stays in sight beside the big card.
  if (!Image1_->isHidden()) Image1_->setGeometry(placeApercu());
  accessibilite_->message(t);
}

void fmain::rebatirMessages() {
  lignesMessages_.clear();
  for (const Evenement& e : p_->journal) lignesMessages_.push_back(ligneDuJournal(e));
  listeMessages_->clear();
  for (const auto& ligne : lignesMessages_) listeMessages_->addItem(ligne());
  listeMessages_->setCurrentRow(listeMessages_->count() - 1);
}

void fmain::EndGame(uint8_t equipeGagnante) {
  // The result comes once the last trick has reached its corner.
  apresLesVols([this, equipeGagnante] {
    majAff();
    // The last deal's summary first: the result comes when it is put away.
    if (bilanAttendu_) {
      finPartieAttendue_ = equipeGagnante;
      return;
    }
    if (equipeGagnante == 1)
      dialogueFin().gagne();
    else
      dialogueFin().perdu();
  });
}

void fmain::partieRestauree() {
  Timer1->stop();
  rebatirMessages();
  // The clock shows the time played at once, even while a trick waits with the loop stopped.
  timeGame_->setText(QString::fromStdString(p_->getTimePlay()));
  majAff();
}

void fmain::montrerPartieRestauree() {
  switch (p_->etape()) {
    case partie::Etape::ramassage: debutRamasser(); break;
    case partie::Etape::atoutApresChibre:
      Timer1->start();
      // The user's trump is asked in the dialog; a computer partner's comes with the next tick.
      if (siegeDeLUtilisateur(p_->siegeAttendu())) FaireAtoutApresChibre();
      break;
    default:
      Timer1->start();
      majAff();
      break;
  }
}

bool fmain::siegeDeLUtilisateur(uint8_t siege) const { return siege == 1 && !reglages().ap; }

void fmain::FaireAtoutApresChibre() { dialogueAtout().FaireAtoutApresChibre(); }

// ---------------------------------------------------------------------------------------
// Window events

void fmain::changeEvent(QEvent* e) {
  QWidget::changeEvent(e);
  if (e->type() == QEvent::ActivationChange && isActiveWindow()) InitTxt();
  // Maximised or back: the rim below the hand comes or goes.
  if (e->type() == QEvent::WindowStateChange) appliquerEchelle();
}

void fmain::showEvent(QShowEvent* e) {
  QWidget::showEvent(e);
  // Without a window manager the window may never become active: its texts are set anyway.
  if (!e->spontaneous()) {
    InitTxt();
    // The trump dialog waits for the table to be on the screen, and opens over it once it is.
    QTimer::singleShot(0, this, [this] { majAff(); });
  }
}

void fmain::closeEvent(QCloseEvent* e) {
  if (fermeture_) {
    e->accept();
    return;
  }
  // A maximised window keeps the place it had before.
  if (!isMaximized() && !isFullScreen() && !isMinimized()) {
    reglages().fenX = pos().x();
    reglages().fenY = pos().y();
    reglages().fenL = width();
    reglages().fenH = height();
  }
  sauverOptions();
  if (fCAtout_ != nullptr) {
    fCAtout_->hide();
    fCAtout_->close();
  }
  reglages().ap = false;
  p_->EndGame = true;
  sauverTextes(dossierTextes_);
  e->accept();
  terminer();
}

void fmain::terminer() {
  fermeture_ = true;
  // No new move is ever asked for, nothing is worked out any more, and nothing flies.
  controleur_->arreterTout();
  p_->EndGame = true;
  Timer1->stop();
  arreterVols();
  for (QWidget* w : std::initializer_list<QWidget*>{fCAtout_, fEndGame_, fInfoCarte_})
    if (w != nullptr) w->hide();
  hide();
  terminerProgramme();
}

void fmain::resizeEvent(QResizeEvent* e) {
  QWidget::resizeEvent(e);
  appliquerEchelle();
}

QSize fmain::tailleDessin() const { return {enPixels(kLargeur), enPixels(kHauteur)}; }

void fmain::appliquerEchelle() {
  const QSize d = tailleDessin();
  // Maximised, the hand keeps a rim of felt above the screen's edge.
  const int pied = isMaximized() || isFullScreen() ? std::max(4, height() / 100) : 0;
  const int hauteur = height() - pied;
  // The largest scale that fits, the aspect kept; the felt fills the rest.
  const double echelle = std::min(width() / static_cast<double>(d.width()), hauteur / static_cast<double>(d.height()));
  echelle_ = echelle > 0 ? echelle : 1.0;
  if (std::abs(echelle_ - 1.0) < 1e-9) echelle_ = 1.0;
  decalage_ = QPoint(static_cast<int>((width() - std::lround(d.width() * echelle_)) / 2),
                     static_cast<int>((hauteur - std::lround(d.height() * echelle_)) / 2));
  for (QWidget* w : findChildren<QWidget*>()) {
    if (!w->isWindow() && w->window() == this) replacer(*w);
  }
  // The big card was placed for the old size; the mouse brings it back.
  ShowMsg();
  // "JOUE !" stays out of sight, enabled, to the right of the table.
  bJoue_->move(4 * std::max(width(), d.width()), bJoue_->y());
  mettrePolicesAEchelle();
  suivreLaTable();
}

void fmain::suivreLaTable() {
  for (QWidget* w : std::initializer_list<QWidget*>{fCAtout_, fEndGame_, fInfoCarte_})
    if (w != nullptr && w->isVisible()) placerSurLaTable(*w);
}

void fmain::moveEvent(QMoveEvent* e) {
  QWidget::moveEvent(e);
  suivreLaTable();
}

void fmain::replacer(QWidget& w) { placerAEchelle(w, echelle_, w.parentWidget() == this ? decalage_ : QPoint()); }

void fmain::mettrePolicesAEchelle() {
  mettrePoliceAEchelle(*this, echelle_);
  // The bar's pictures grow with its captions.
  const int icone = style()->pixelMetric(QStyle::PM_ButtonIconSize);
  for (QPushButton* b : {bDernierPli_, bConseil_})
    if (b != nullptr) b->setIconSize(QSize(icone, icone) * echelle_);
  for (QWidget* w : findChildren<QWidget*>()) {
    if (!w->isWindow() && w->window() == this && w->testAttribute(Qt::WA_SetFont)) mettrePoliceAEchelle(*w, echelle_);
  }
}

void fmain::placerSurLaTable(QWidget& fenetre) {
  // Wide enough for its whole title, beside the title bar's buttons.
  // Window managers mostly draw titles in bold.
  QFont gras = QApplication::font();
  gras.setBold(true);
  const int titre = QFontMetrics(gras).horizontalAdvance(fenetre.windowTitle()) + kBoutonsDeTitre;
  mettreFenetreAEchelle(fenetre, echelle_, titre);
  // Centred on the middle of the table, where the played cards lie.
  QRect milieu;
  for (const card* c : cartesPli_) milieu = milieu.united(c->geometry());
  const QPoint centre = mapToGlobal(milieu.center());
  QPoint coin = centre - QPoint(fenetre.width() / 2, fenetre.height() / 2);
  // A taller dialog (the trump dialog with its modes) moves up rather than hide the user's
  // hand, but never above the table.
  const int main = mapToGlobal(QPoint(0, slot(1, 0).y())).y();
  const int haut = mapToGlobal(QPoint(0, 0)).y();
  const int hauteur = fenetre.height() + kBarreDeTitre;
  if (coin.y() + hauteur > main) coin.setY(std::max(haut, main - hauteur));
  fenetre.move(coin);
}

bool fmain::eventFilter(QObject* objet, QEvent* e) {
  if (objet == dernierPli_ && e->type() == QEvent::MouseButtonRelease) {
    dernierPli_->hide();
    return true;
  }
  if (objet == bilan_ && e->type() == QEvent::MouseButtonRelease) {
    fermerBilan();
    return true;
  }
  if (e->type() == QEvent::MouseButtonRelease &&
      (objet == titreVous_ || objet == titreAdversaires_ || objet == points_[0] || objet == points_[1])) {
    montrerFeuille();
    return true;
  }
  // The table's dialogs open over it, at its scale.
  if (e->type() == QEvent::Show && objet->isWidgetType() &&
      (objet == fCAtout_ || objet == fEndGame_ || objet == fInfoCarte_))
    placerSurLaTable(*static_cast<QWidget*>(objet));
  return QWidget::eventFilter(objet, e);
}

bool fmain::toucheRepetee(const QKeyEvent& e) {
  // Qt marks a repeat only when the system reports it as one; some X servers send a held key
  // as fresh presses, or as a release and a press of the same moment. A key counts as held
  // until it is really released.
  const int k = e.key();
  const auto relache = relachees_.find(k);
  const bool repetee = e.isAutoRepeat() || enfoncees_.contains(k) ||
                       (relache != relachees_.end() && e.timestamp() != 0 && relache->second == e.timestamp());
  if (!e.isAutoRepeat()) enfoncees_.insert(k);
  return repetee;
}

void fmain::keyReleaseEvent(QKeyEvent* e) {
  if (!e->isAutoRepeat()) {
    enfoncees_.erase(e->key());
    relachees_[e->key()] = e->timestamp();
  }
  QWidget::keyReleaseEvent(e);
}

void fmain::focusOutEvent(QFocusEvent* e) {
  // A key released elsewhere never reaches the table.
  enfoncees_.clear();
  QWidget::focusOutEvent(e);
}

void fmain::keyPressEvent(QKeyEvent* e) {
  // A held or stuck key repeats: only the arrows move on with it. A held Enter never plays
  // a card nor collects twice.
  const int k = e->key();
  if (toucheRepetee(*e) && k != Qt::Key_Left && k != Qt::Key_Right) return;
  // The deal's summary: the score sheet and the rules may be looked at beside it; any other key
  // puts it away, and does nothing else.
  if (bilanAttendu_ && k != Qt::Key_S && k != Qt::Key_F1 && k != Qt::Key_R) {
    if (k != Qt::Key_Shift && k != Qt::Key_Control && k != Qt::Key_Alt && k != Qt::Key_Meta && k != Qt::Key_AltGr)
      fermerBilan();
    return;
  }
  // The trump dialog does not take the focus from the table when it shows: its keys reach it
  // from here too.
  if (dialogueAtoutVisible() && ((k >= Qt::Key_1 && k <= Qt::Key_6) || k == Qt::Key_C)) {
    QCoreApplication::sendEvent(fCAtout_, e);
    return;
  }
  const bool aMoi = p_->joueur == 1 && p_->etape() == partie::Etape::carte && !dialogueAtoutVisible();
  switch (k) {
    case Qt::Key_Left: deplacerFocus(-1); return;
    case Qt::Key_Right: deplacerFocus(1); return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
      // The focused card when it is the user's turn; otherwise Enter presses the default
      // button (JOUE ! or Collect) and Space does nothing.
      if (aMoi && focusMain_ >= 0 && estMontre(&slot(1, focusMain_))) {
        ProposeJouer(slot(1, focusMain_));
      } else if (k != Qt::Key_Space && boutonParDefaut_ != nullptr && boutonParDefaut_->isEnabled()) {
        boutonParDefaut_->click();
      }
      return;
    case Qt::Key_C: ramasser(); return;
    case Qt::Key_L: basculerDernierPli(); return;
    case Qt::Key_H: demanderConseil(); return;
    case Qt::Key_S: montrerFeuille(); return;
    case Qt::Key_R: revoirDonne(static_cast<int>(p_->donnesJouees().size())); return;
    case Qt::Key_F1: montrerRegles(this); return;
    default: break;
  }
  if (k >= Qt::Key_1 && k <= Qt::Key_9) {
    const int index = k - Qt::Key_1;
    if (aMoi && estMontre(&slot(1, index))) {
      focusMain_ = index;
      ProposeJouer(slot(1, index));
    }
    return;
  }
  QWidget::keyPressEvent(e);
}

int fmain::cartesMontrees() const {
  int n = 0;
  while (n < 9 && estMontre(&slot(1, n))) ++n;
  return n;
}

void fmain::deplacerFocus(int sens) {
  const int montrees = cartesMontrees();
  if (montrees == 0) {
    focusMain_ = -1;
  } else if (focusMain_ < 0 || focusMain_ >= montrees) {
    // The frame starts on a card the rules accept now, from the side the key points from.
    focusMain_ = sens > 0 ? 0 : montrees - 1;
    const bool aMoi = p_->joueur == 1 && p_->etape() == partie::Etape::carte && p_->atout != 0;
    for (int i = 0; aMoi && i < montrees; ++i) {
      const int k = sens > 0 ? i : montrees - 1 - i;
      if (p_->verifierCarte(slot(1, k).Carte_v()) == partie::Refus::aucun) {
        focusMain_ = k;
        break;
      }
    }
  } else {
    focusMain_ = std::clamp(focusMain_ + sens, 0, montrees - 1);
  }
  montrerFocus();
  accessibilite_->suivreLeCadre();
}

void fmain::montrerFocus() {
  for (int i = 0; i < 9; ++i) slot(1, i).setFocusClavier(i == focusMain_ && estMontre(&slot(1, i)));
}

void fmain::marquerJouables() {
  // Only while the user is to play: the rules check of the game decides.
  const bool aMoi =
      reglages().jouables && !reglages().ap && p_->joueur == 1 && p_->etape() == partie::Etape::carte && p_->atout != 0;
  for (int i = 0; i < 9; ++i) {
    card& s = slot(1, i);
    s.setTerne(aMoi && estMontre(&s) && p_->verifierCarte(s.Carte_v()) != partie::Refus::aucun);
  }
}

void fmain::basculerDernierPli() {
  if (dernierPli_ != nullptr && !dernierPli_->isHidden()) {
    dernierPli_->hide();
    return;
  }
  montrerDernierPli();
}

void fmain::montrerDernierPli() {
  // The last trick collected: the last four cards the game gathered in this deal.
  const int32_t n = p_->tasOut.Count();
  if (n < 4) return;
  if (dernierPli_ == nullptr) creerDernierPli();
  uint8_t gagnant = 0;
  for (int32_t i = n - 3; i <= n; ++i) {
    carte& c = p_->tasOut.Item(i);
    const uint8_t par = p_->joueePar(c);
    if (par < 1 || par > 4) continue;
    card& vue = *cartesDernierPli_[par - 1u];
    vue.setCarte_v(c);
    vue.setMasque(false);
    // Each card over the ones played before it, as on the table.
    vue.raise();
    gagnant = p_->gagneePar(c);
  }
  titreDernierPli_->setText(
      enQString(getTexte("Dernier pli") + " - " + getTexte("ramassé par") + " " + nomSiegeCatalogue(gagnant)));
  replacer(*dernierPli_);
  for (QWidget* w : dernierPli_->findChildren<QWidget*>()) placerAEchelle(*w, echelle_);
  mettrePoliceAEchelle(*titreDernierPli_, echelle_);
  dernierPli_->raise();
  dernierPli_->show();
}

QString texteEcartConseil(const ValeurCoup& valeur, const ValeurCoup& meilleure, bool parChance) {
  if (parChance) {
    if (valeur.chance >= meilleure.chance) return enQString(getTexte("le meilleur"));
    return QStringLiteral("%1 %").arg(std::lround((valeur.chance - meilleure.chance) * 100));
  }
  if (valeur.points >= meilleure.points) return enQString(getTexte("le meilleur"));
  // Less than a point from the best shows as 0: as good, to a point.
  return QString::number(std::lround(valeur.points - meilleure.points));
}

QString explicationConseil(bool parChance) {
  return enQString(getTexte(parChance ? "chances de gagner la partie perdues par rapport au meilleur choix"
                                      : "points perdus par rapport au meilleur choix, sur le reste de la donne"));
}

std::array<int64_t, 4> fmain::momentDuJeu() const {
  return {p_->numeroPartie(), static_cast<int64_t>(p_->donnesJouees().size()),
          static_cast<int64_t>(p_->tasOut.Count()) + p_->tasMilieu.Count(),
          static_cast<int64_t>(p_->atout) * 8 + static_cast<int64_t>(p_->etape())};
}

void fmain::demanderConseil() {
  if (fermeture_ || controleur_->conseil().actif() || !pretPourJouer || cartesEnVol() || bilanAttendu_) return;
  const partie::Etape etape = p_->etape();
  const bool atout =
      (etape == partie::Etape::atout || etape == partie::Etape::atoutApresChibre) && p_->siegeAttendu() == 1;
  const bool carte = etape == partie::Etape::carte && p_->joueur == 1 && p_->atout != 0;
  if (!atout && !carte) return;
  // The hint always comes from the expert, whatever level the table plays.
  JoueurExpert& conseiller = controleur_->conseiller();
  momentDemandeConseil_ = momentDuJeu();
  // The work runs on a worker; the game moving on stops it (majAff), and its answer is shown only
  // if the game is still where it was asked.
  const auto enCeMoment = [this] { return !fermeture_ && momentDemandeConseil_ == momentDuJeu(); };
  if (atout) {
    controleur_->conseil().lancer(conseiller.conseilAtouts(*p_, 1, etape == partie::Etape::atout),
                                  [this, enCeMoment](const Conseil<ValeurAtout>& c) {
                                    if (enCeMoment()) montrerConseilAtouts(c);
                                  });
  } else {
    controleur_->conseil().lancer(conseiller.conseilCartes(*p_, 1), [this, enCeMoment](const Conseil<ValeurCarte>& c) {
      if (enCeMoment()) montrerConseilCartes(c);
    });
  }
}

void fmain::montrerConseilCartes(const Conseil<ValeurCarte>& conseil) {
  effacerConseil();
  momentConseil_ = momentDuJeu();
  if (conseil.options.empty()) return;
  const ValeurCoup& meilleure = conseil.options[conseil.choisi].valeur;
  const QString explication = explicationConseil(conseil.viseLaPartie);
  for (size_t k = 0; k < conseil.options.size(); ++k) {
    const ValeurCarte& o = conseil.options[k];
    for (int i = 0; i < cartesMontrees(); ++i) {
      card& s = slot(1, i);
      if (s.Carte_v().index() != o.carte) continue;
      s.setToolTip(enQString(getTexte("Conseil : ")) + texteEcartConseil(o.valeur, meilleure, conseil.viseLaPartie) +
                   QStringLiteral("\n(") + explication + QStringLiteral(")"));
      if (k == conseil.choisi) {
        s.setConseil(true);
        carteConseillee_ = i;
        const int index = o.carte;
        ajouterMessage([index] { return enQString(getTexte("Conseil : ")) + paquetChoisi().nomCarte(index); });
      }
    }
  }
}

void fmain::montrerConseilAtouts(const Conseil<ValeurAtout>& conseil) {
  if (fCAtout_ == nullptr || !fCAtout_->isVisible() || conseil.options.empty()) return;
  const ValeurAtout& choisi = conseil.options[conseil.choisi];
  const QString explication = explicationConseil(conseil.viseLaPartie);
  std::vector<std::pair<QPushButton*, QString>> textes;
  for (const ValeurAtout& o : conseil.options) {
    if (QPushButton* b = fCAtout_->boutonPour(o.choix))
      textes.emplace_back(b, enQString(getTexte("Conseil : ")) +
                                 texteEcartConseil(o.valeur, choisi.valeur, conseil.viseLaPartie) +
                                 QStringLiteral("\n(") + explication + QStringLiteral(")"));
  }
  fCAtout_->montrerConseil(std::move(textes), fCAtout_->boutonPour(choisi.choix));
  // The mode's name: a suit, Obenabe or Undenufe.
  const ChoixAtout choix = choisi.choix;
  ajouterMessage([choix] {
    return enQString(getTexte("Conseil : ")) + (choix.chibre ? enQString(getTexte("Chibre !")) : nomMode(choix.atout));
  });
}

void fmain::effacerConseil() {
  carteConseillee_ = -1;
  momentConseil_ = {-1, -1, -1, -1};
  for (int i = 0; i < 9; ++i) {
    card& s = slot(1, i);
    s.setConseil(false);
    s.setToolTip(QString());
  }
}

void fmain::creerDernierPli() {
  // A panel over the middle of the table, the four cards where their players sit.
  dernierPli_ = new QFrame(this);
  dernierPli_->setObjectName(QStringLiteral("dernierPli"));
  dernierPli_->setAutoFillBackground(true);
  QPalette pal = dernierPli_->palette();
  pal.setColor(QPalette::Window, kVertFonce);
  pal.setColor(QPalette::WindowText, kBlanc);
  dernierPli_->setPalette(pal);
  dernierPli_->setFrameShape(QFrame::Box);
  constexpr int gauche = 1560;
  constexpr int haut = 1800;
  placerTwips(*dernierPli_, gauche, haut, 3795, 4320);
  titreDernierPli_ = new QLabel(dernierPli_);
  titreDernierPli_->setObjectName(QStringLiteral("titreDernierPli"));
  // The player's name is in it.
  marquerTexteCompose(*titreDernierPli_);
  titreDernierPli_->setAlignment(Qt::AlignCenter);
  titreDernierPli_->setWordWrap(true);
  titreDernierPli_->setFont(policeSysteme(QStringLiteral("Arial Unicode MS"), 9.75, true));
  // Two lines where the language needs them.
  placerTwips(*titreDernierPli_, 60, 30, 3675, 600);
  for (size_t s = 0; s < 4; ++s) {
    auto* c = new card(dernierPli_);
    c->setObjectName(QStringLiteral("carteDernierPli"));
    placerTwips(*c, kCarteTableGauche[s] - gauche, kCarteTableHaut[s] - haut + 240, 1395, 2280);
    cartesDernierPli_[s] = c;
  }
  // A click anywhere on it puts it away.
  dernierPli_->installEventFilter(this);
  dernierPli_->hide();
}

void fmain::leaveEvent(QEvent* e) {
  QWidget::leaveEvent(e);
  ShowMsg();
}

void fmain::mouseMoveEvent(QMouseEvent* e) {
  QWidget::mouseMoveEvent(e);
  if (childAt(e->position().toPoint()) != nullptr) return;
  ShowMsg();
  setFocus();
}

void fmain::mouseReleaseEvent(QMouseEvent* e) {
  QWidget::mouseReleaseEvent(e);
  if (e->button() != Qt::LeftButton || childAt(e->position().toPoint()) != nullptr) return;
  clicTable();
}

// ---------------------------------------------------------------------------------------
// The deal's summary and the new game asked for from the bar

void fmain::donneTerminee() {
  if (fermeture_ || reglages().ap || !p_->derniereDonne()) return;
  lancerDouble(*p_->derniereDonne());
  if (!reglages().bilan) return;
  // From now on the next deal waits; the summary shows once the last trick has reached its corner.
  bilanAttendu_ = true;
  const uint32_t partie = p_->numeroPartie();
  apresLesVols([this, partie] {
    if (bilanAttendu_ && partie == p_->numeroPartie()) montrerBilan();
  });
}

void fmain::lancerDouble(const DetailDonne& detail) {
  controleur_->duplicata().arreter();
  totalDouble_.reset();
  const ResultatDonne& r = detail.resultat;
  if (!r.deroulement.connu() || r.interrompue) return;
  ParametresDouble p;
  p.donne = r.deroulement;
  p.regles = p_->regles();
  p.totaux = {static_cast<int16_t>(detail.totaux[0] - r.total(1)), static_cast<int16_t>(detail.totaux[1] - r.total(2))};
  p.siege = 1;
  p.niveau = controleur_->niveau();
  p.graines = controleur_->graines();
  // Its decisions do not depend on the threads; the cores make it quicker.
  p.expert.fils = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
  const int total = r.total(1);
  // A deal or game moving on meanwhile stops it: the answer would belong to nothing on show.
  controleur_->duplicata().lancer([p](std::stop_token arret) { return jouerEnDouble(p, arret); },
                                  [this, total](const std::optional<ResultatDonne>& expert) {
                                    if (fermeture_ || !expert) return;
                                    totalDouble_ = expert->total(1);
                                    ecartsDouble_.push_back(total - *totalDouble_);
                                    ecartsDoublePartie_.push_back(total - *totalDouble_);
                                    if (bilan_ != nullptr && !bilan_->isHidden()) remplirBilan();
                                  });
}

void fmain::creerBilan() {
  // A panel over the middle of the table, like the last trick's.
  bilan_ = new QFrame(this);
  bilan_->setObjectName(QStringLiteral("bilan"));
  bilan_->setAutoFillBackground(true);
  QPalette pal = bilan_->palette();
  pal.setColor(QPalette::Window, kVertFonce);
  pal.setColor(QPalette::WindowText, kBlanc);
  bilan_->setPalette(pal);
  bilan_->setFrameShape(QFrame::Box);
  // A click anywhere on it puts it away.
  bilan_->installEventFilter(this);
  bilan_->hide();
}

void fmain::montrerBilan() {
  if (bilan_ == nullptr) creerBilan();
  remplirBilan();
  bilan_->raise();
  bilan_->show();
  setFocus();
}

void fmain::remplirBilan() {
  const std::optional<DetailDonne>& detail = p_->derniereDonne();
  if (!detail) return;
  const DetailDonne& d = *detail;
  const ResultatDonne& r = d.resultat;
  const Regles& regles = p_->regles();
  qDeleteAll(bilan_->findChildren<QLabel*>(Qt::FindDirectChildrenOnly));

  // Columns and rows, in twips.
  constexpr int kLargeurBilan = 5400;
  constexpr int kMarge = 120;
  constexpr std::array<int, 3> gauche = {kMarge, 2460, 3900};
  constexpr std::array<int, 3> largeur = {2280, 1380, 1380};
  constexpr int kLigne = 285;
  const QFont police = policeSysteme(QStringLiteral("Arial Unicode MS"), 9.75, true);
  int haut = 90;
  // Its texts are put together here from catalogue texts and figures: the labels have no name,
  // so the window's translation pass leaves them alone and learns nothing from them.
  auto etiquette = [&](const QString& texte, int x, int y, int l, int h, Qt::Alignment a) {
    auto* e = new QLabel(texte, bilan_);
    e->setObjectName(QString());
    e->setFont(police);
    e->setAlignment(a | Qt::AlignVCenter);
    e->setAttribute(Qt::WA_TransparentForMouseEvents);
    placerTwips(*e, x, y, l, h);
    return e;
  };
  auto pleineLargeur = [&](const QString& texte, int h, Qt::Alignment a) {
    QLabel* e = etiquette(texte, kMarge, haut, kLargeurBilan - 2 * kMarge, h, a);
    haut += h;
    return e;
  };
  auto ligne = [&](const char* cle, const QString& v1, const QString& v2) {
    etiquette(enQString(getTexte(cle)), gauche[0], haut, largeur[0], kLigne, Qt::AlignLeft);
    etiquette(v1, gauche[1], haut, largeur[1], kLigne, Qt::AlignRight);
    etiquette(v2, gauche[2], haut, largeur[2], kLigne, Qt::AlignRight);
    haut += kLigne;
  };
  auto deux = [](const std::array<int16_t, 2>& v) { return std::pair{QString::number(v[0]), QString::number(v[1])}; };

  QLabel* titre = pleineLargeur(enQString(getTexte("Fin de la donne")), 375, Qt::AlignHCenter);
  titre->setFont(policeSysteme(QStringLiteral("Arial Unicode MS"), 12, true));
  haut += 60;
  // What was played and who named it.
  QString mode = signeMode(r.atout) + QStringLiteral(" ") + nomMode(r.atout);
  if (r.multiplicateur > 1) mode += QStringLiteral(" \u00D7") + QString::number(r.multiplicateur);
  QString parQui = enQString(nomSiegeCatalogue(r.choisiPar));
  if (r.chibre) parQui += QStringLiteral(" (") + enQString(getTexte("Chibre")) + QStringLiteral(")");
  for (const auto& [cle, valeur] : {std::pair{"Atout", mode}, std::pair{"Choisi par", parQui}}) {
    etiquette(enQString(getTexte(cle)), gauche[0], haut, largeur[0], kLigne, Qt::AlignLeft);
    etiquette(valeur, gauche[1], haut, kLargeurBilan - kMarge - gauche[1], kLigne, Qt::AlignRight);
    haut += kLigne;
  }
  haut += 60;
  // The teams as the score panel names them.
  etiquette(titreVous_->text(), gauche[1], haut, largeur[1], kLigne, Qt::AlignRight);
  etiquette(titreAdversaires_->text(), gauche[2], haut, largeur[2], kLigne, Qt::AlignRight);
  haut += kLigne;
  const auto [c1, c2] = deux(d.cartes);
  ligne("Cartes", c1, c2);
  const auto [a1, a2] = deux(d.annonces);
  ligne("Annonces", a1, a2);
  if (regles.stoeck) {
    const auto [s1, s2] = deux(d.stoeck);
    ligne("Stöck", s1, s2);
  }
  const auto [m1, m2] = deux(d.match);
  ligne("Match", m1, m2);
  if (regles.multiplicateurs != Multiplicateurs::aucun) {
    const QString m = QStringLiteral("\u00D7") + QString::number(r.multiplicateur);
    ligne("Multiplicateur", m, m);
  }
  // A rule between the parts and the totals.
  auto* trait = new QFrame(bilan_);
  trait->setFrameShape(QFrame::HLine);
  trait->setAttribute(Qt::WA_TransparentForMouseEvents);
  QPalette blanc = trait->palette();
  blanc.setColor(QPalette::WindowText, kBlanc);
  trait->setPalette(blanc);
  placerTwips(*trait, gauche[1], haut + 15, kLargeurBilan - kMarge - gauche[1], 30);
  haut += 60;
  ligne("Total de la donne", QString::number(r.total(1)), QString::number(r.total(2)));
  ligne("Total de la partie", QString::number(d.totaux[0]), QString::number(d.totaux[1]));
  haut += 60;
  // The same cards in the Expert's hands, and the running tally of the user's play against it.
  if (r.deroulement.connu() && !r.interrompue) {
    etiquette(enQString(getTexte("L'Expert à votre place")), gauche[0], haut, largeur[0] + largeur[1], kLigne,
              Qt::AlignLeft);
    etiquette(totalDouble_ ? QString::number(*totalDouble_) : enQString(getTexte("en cours...")), gauche[2], haut,
              largeur[2], kLigne, Qt::AlignRight);
    haut += kLigne;
    const auto tally = [&](const char* cle, const std::vector<double>& ecarts) {
      const BilanDouble b = bilanDouble(ecarts);
      if (b.donnes == 0) return;
      const QLocale locale;
      QString v = (b.moyenne > 0 ? QStringLiteral("+") : QString()) + locale.toString(b.moyenne, 'f', 1);
      if (b.donnes >= 2) v += QStringLiteral(" \u00B1 ") + locale.toString(b.demiIntervalle, 'f', 1);
      const QString nom = enQString(getTexte(cle)) + QStringLiteral(" (%1)").arg(b.donnes);
      const QFontMetrics mesure(police);
      const int pleine = kLargeurBilan - 2 * kMarge;
      // The figure beside its words when both fit on the row, under them otherwise: a long
      // wording (German, say) is never cut off.
      const int place = pleine - (mesure.horizontalAdvance(v) + mesure.averageCharWidth() * 2) * kTwipsParPixel;
      const bool aCote = mesure.horizontalAdvance(nom) * kTwipsParPixel <= place;
      etiquette(nom, gauche[0], haut, aCote ? place : pleine, kLigne, Qt::AlignLeft);
      if (!aCote) haut += kLigne;
      etiquette(v, gauche[0], haut, pleine, kLigne, Qt::AlignRight);
      haut += kLigne;
    };
    tally("Vous contre l'Expert, cette partie", ecartsDoublePartie_);
    tally("Vous contre l'Expert, depuis le lancement", ecartsDouble_);
    etiquette(enQString(getTexte("Donne n°")) + QStringLiteral(" ") + numeroAffiche(r.deroulement, regles), gauche[0],
              haut, kLargeurBilan - 2 * kMarge, kLigne, Qt::AlignLeft);
    haut += kLigne;
  }
  haut += 90;
  QLabel* suite = pleineLargeur(enQString(getTexte("Une touche ou un clic pour continuer ; R pour revoir la donne")),
                                2 * kLigne, Qt::AlignHCenter);
  suite->setWordWrap(true);
  haut += 60;

  // Over the middle of the table, above the user's hand.
  constexpr int kMilieuTable = 3450;
  placerTwips(*bilan_, kMilieuTable - kLargeurBilan / 2, std::max(450, 5880 - haut), kLargeurBilan, haut);
  replacer(*bilan_);
  for (QWidget* w : bilan_->findChildren<QWidget*>()) {
    placerAEchelle(*w, echelle_);
    if (w->testAttribute(Qt::WA_SetFont)) mettrePoliceAEchelle(*w, echelle_);
  }
}

void fmain::fermerBilan() {
  // Put away only once it shows: the table's state until then is the flight's.
  if (!bilanAttendu_ || bilan_ == nullptr || bilan_->isHidden()) return;
  bilan_->hide();
  bilanAttendu_ = false;
  controleur_->coupJoue();
  if (const uint8_t gagnants = std::exchange(finPartieAttendue_, 0); gagnants != 0) {
    EndGame(gagnants);
    return;
  }
  // The next deal goes on: the user's trump dialog when the user leads.
  majAff();
}

void fmain::oublierBilan() {
  bilanAttendu_ = false;
  finPartieAttendue_ = 0;
  if (bilan_ != nullptr) bilan_->hide();
}

bool fmain::accepterNouvellePartie() {
  if (fermeture_) return false;
  if (reglages().confirmer && p_->entamee()) {
    // Nothing moves on the table while the question is asked.
    Pause pause = suspendre();
    QMessageBox boite(QMessageBox::Question, windowTitle(),
                      enQString(getTexte("Abandonner la partie en cours et en commencer une nouvelle ?")),
                      QMessageBox::NoButton, this);
    boite.setObjectName(QStringLiteral("nouvellePartie"));
    QPushButton* oui = boite.addButton(enQString(getTexte("Oui")), QMessageBox::YesRole);
    QPushButton* non = boite.addButton(enQString(getTexte("Non")), QMessageBox::NoRole);
    boite.setDefaultButton(oui);
    boite.setEscapeButton(non);
    auto* plusDemander = new QCheckBox(enQString(getTexte("Ne plus demander")), &boite);
    boite.setCheckBox(plusDemander);
    const int reponse = executerModal(boite);
    // A dialog run without a click (a scripted run) answers by its result.
    const QAbstractButton* clic = boite.clickedButton();
    const bool nouvelle = clic != nullptr ? clic == oui : reponse == QDialog::Accepted;
    if (fermeture_) return false;
    if (!nouvelle) return false;
    // The new game starts the loop itself.
    pause.laisserArrete();
    // "Don't ask again" holds with a yes: a no keeps the game and the question.
    if (plusDemander->isChecked()) reglages().confirmer = false;
  }
  return true;
}

void fmain::demanderNouvellePartie() {
  if (accepterNouvellePartie()) newGame();
}
