#include "ui/frevue.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QProgressBar>
#include <QPushButton>
#include <QSplitter>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

#include "engine/donne_compacte.h"
#include "texts/catalogue.h"
#include "texts/recit.h"
#include "ui/card.h"
#include "ui/fcatout.h"
#include "ui/paquet.h"
#include "ui/vue_table.h"

namespace {

QString texte(const char* cle) { return QString::fromStdString(getTexte(cle)); }

const QColor kTapis(0, 110, 0);

QTableWidgetItem* cellule(const QString& t, Qt::Alignment a = Qt::AlignLeft | Qt::AlignVCenter) {
  auto* c = new QTableWidgetItem(t);
  c->setTextAlignment(a);
  return c;
}

QTableWidget* tableau(QWidget* parent, const char* nom, int colonnes) {
  auto* t = new QTableWidget(0, colonnes, parent);
  t->setObjectName(QLatin1String(nom));
  t->verticalHeader()->hide();
  t->setEditTriggers(QAbstractItemView::NoEditTriggers);
  t->setSelectionMode(QAbstractItemView::SingleSelection);
  t->setSelectionBehavior(QAbstractItemView::SelectRows);
  t->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
  t->horizontalHeader()->setStretchLastSection(true);
  return t;
}

// Points with one decimal, as the review's values are means over drawn deals.
QString points(double v) { return QLocale().toString(v, 'f', 1); }

}  // namespace

fRevue::fRevue(SourceImages images, QWidget* parent) : QDialog(parent), images_(std::move(images)) {
  setObjectName(QStringLiteral("fRevue"));
  setModal(false);

  auto* colonnes = new QVBoxLayout(this);
  entete_ = new QLabel(this);
  entete_->setObjectName(QStringLiteral("entete"));
  entete_->setTextFormat(Qt::PlainText);
  colonnes->addWidget(entete_);

  auto* partage = new QSplitter(Qt::Horizontal, this);
  colonnes->addWidget(partage, 1);

  // The table: the four hands open around the trick.
  auto* gauche = new QWidget(partage);
  auto* gaucheColonnes = new QVBoxLayout(gauche);
  gaucheColonnes->setContentsMargins(0, 0, 0, 0);
  tapis_ = new QWidget(gauche);
  tapis_->setObjectName(QStringLiteral("tapis"));
  tapis_->setAutoFillBackground(true);
  QPalette vert = tapis_->palette();
  vert.setColor(QPalette::Window, kTapis);
  vert.setColor(QPalette::WindowText, Qt::white);
  tapis_->setPalette(vert);
  tapis_->setMinimumSize(520, 420);
  tapis_->installEventFilter(this);
  for (uint8_t s = 1; s <= 4; ++s) {
    for (int i = 0; i < 9; ++i) {
      auto* c = new card(tapis_);
      c->setImages(images_);
      c->setFocusPolicy(Qt::NoFocus);
      mains_[s - 1u][static_cast<size_t>(i)] = c;
    }
    auto* t = new card(tapis_);
    t->setImages(images_);
    t->setFocusPolicy(Qt::NoFocus);
    table_[s - 1u] = t;
    auto* n = new QLabel(tapis_);
    n->setTextFormat(Qt::PlainText);
    noms_[s - 1u] = n;
  }
  gaucheColonnes->addWidget(tapis_, 1);

  auto* navigation = new QHBoxLayout;
  const auto bouton = [this, navigation](const char* nom, const QString& legende) {
    auto* b = new QPushButton(legende, this);
    b->setObjectName(QLatin1String(nom));
    b->setAutoDefault(false);
    navigation->addWidget(b);
    return b;
  };
  bDebut_ = bouton("bDebut", QStringLiteral("|\u25C0"));
  bPrecedent_ = bouton("bPrecedent", QStringLiteral("\u25C0"));
  pli_ = new QLabel(this);
  pli_->setObjectName(QStringLiteral("pli"));
  pli_->setAlignment(Qt::AlignCenter);
  pli_->setMinimumWidth(140);
  navigation->addWidget(pli_, 1);
  bSuivant_ = bouton("bSuivant", QStringLiteral("\u25B6"));
  bFin_ = bouton("bFin", QStringLiteral("\u25B6|"));
  gaucheColonnes->addLayout(navigation);
  connect(bDebut_, &QPushButton::clicked, this, [this] { allerA(0); });
  connect(bPrecedent_, &QPushButton::clicked, this, [this] { allerA(etape_ - 1); });
  connect(bSuivant_, &QPushButton::clicked, this, [this] { allerA(etape_ + 1); });
  connect(bFin_, &QPushButton::clicked, this, [this] { allerA(9); });

  // The user's decisions, and the options of the one chosen.
  auto* droite = new QWidget(partage);
  auto* droiteColonnes = new QVBoxLayout(droite);
  droiteColonnes->setContentsMargins(0, 0, 0, 0);
  decisions_ = tableau(droite, "decisions", 5);
  options_ = tableau(droite, "options", 3);
  droiteColonnes->addWidget(decisions_, 1);
  droiteColonnes->addWidget(options_, 1);
  connect(decisions_, &QTableWidget::itemSelectionChanged, this, [this] {
    const QList<QTableWidgetItem*> choix = decisions_->selectedItems();
    if (choix.isEmpty() || !revue_) return;
    const int d = choix.front()->row();
    montrerOptions(d);
    allerA(revue_->decisions.at(static_cast<size_t>(d)).pli);
  });
  partage->setStretchFactor(0, 3);
  partage->setStretchFactor(1, 2);
  partage->setSizes({640, 460});

  ouvert_ = new QLabel(this);
  ouvert_->setObjectName(QStringLiteral("ouvert"));
  ouvert_->setWordWrap(true);
  ouvert_->setTextFormat(Qt::PlainText);
  colonnes->addWidget(ouvert_);

  auto* pied = new QHBoxLayout;
  progres_ = new QProgressBar(this);
  progres_->setObjectName(QStringLiteral("progression"));
  pied->addWidget(progres_, 1);
  pied->addStretch(0);
  auto* fermer = new QPushButton(this);
  fermer->setObjectName(QStringLiteral("bFermer"));
  fermer->setDefault(true);
  fermer->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
  pied->addWidget(fermer);
  colonnes->addLayout(pied);
  connect(fermer, &QPushButton::clicked, this, &QDialog::close);

  suivi_ = new QTimer(this);
  suivi_->setInterval(100);
  connect(suivi_, &QTimer::timeout, this, &fRevue::suivreTravail);
  InitTxt();
  resize(1180, 720);
}

fRevue::~fRevue() { arreter(); }

void fRevue::InitTxt() {
  setWindowTitle(texte("Revue de la donne"));
  findChild<QPushButton*>(QStringLiteral("bFermer"))->setText(texte("Fermer"));
  bDebut_->setAccessibleName(texte("Début de la donne"));
  bPrecedent_->setAccessibleName(texte("Pli précédent"));
  bSuivant_->setAccessibleName(texte("Pli suivant"));
  bFin_->setAccessibleName(texte("Dernier pli"));
  decisions_->setHorizontalHeaderLabels(
      {texte("Pli"), texte("Votre choix"), texte("Meilleur choix"), texte("Points perdus"), texte("Verdict")});
  options_->setHorizontalHeaderLabels({texte("Choix"), texte("Valeur (Expert)"), texte("Cartes ouvertes")});
  progres_->setFormat(texte("Analyse de la donne : %p %"));
  for (uint8_t s = 1; s <= 4; ++s) noms_[s - 1u]->setText(QString::fromStdString(nomSiegeCatalogue(s)));
  montrerEtape();
  remplirDecisions();
}

void fRevue::revoir(const ResultatDonne& donne, const Regles& regles, std::array<int16_t, 2> totaux,
                    const QString& titre) {
  arreter();
  donne_ = donne;
  regles_ = regles;
  totaux_ = totaux;
  titre_ = titre;
  revue_.reset();
  etape_ = 0;
  InitTxt();

  ParametresRevue p;
  p.donne = donne;
  p.regles = regles;
  p.totaux = totaux;
  p.siege = 1;
  // Repeatable: the same deal gets the same review.
  p.graine = static_cast<uint32_t>(donne.deroulement.mains[0] ^ (donne.deroulement.mains[1] >> 7));
  p.fils = 2;
  auto avancement = std::make_shared<Avancement>();
  avancement_ = avancement;
  progres_->setRange(0, 0);
  progres_->show();
  suivi_->start();
  // Off the window's thread: the work holds its share of the state and nothing of the window.
  analyse_.lancer(
      [p, avancement](std::stop_token arret) {
        return revoirDonne(p, arret, [&avancement](int fait, int total) {
          avancement->total.store(total, std::memory_order_relaxed);
          avancement->fait.store(fait, std::memory_order_relaxed);
        });
      },
      [this](std::optional<RevueDonne> r) {
        revue_ = std::move(r);
        avancement_.reset();
        suivi_->stop();
        progres_->hide();
        remplirDecisions();
      });
}

void fRevue::arreter() {
  analyse_.arreter();
  avancement_.reset();
  if (suivi_ != nullptr) suivi_->stop();
}

void fRevue::suivreTravail() {
  if (!avancement_) return;
  const int total = avancement_->total.load(std::memory_order_relaxed);
  if (total > 0) {
    progres_->setRange(0, total);
    progres_->setValue(std::min(total, avancement_->fait.load(std::memory_order_relaxed)));
  }
}

void fRevue::allerA(int etape) {
  etape_ = std::clamp(etape, 0, 9);
  montrerEtape();
}

void fRevue::montrerEtape() {
  const Paquet& paquet = paquetChoisi();
  // The deal at this step as the table would show it, every hand open.
  const VueTable v = vueRevue(donne_, etape_, {totaux_[0], totaux_[1]});
  for (uint8_t s = 1; s <= 4; ++s) {
    const VueTable::Place& place = v.places[s - 1u];
    card& t = *table_[s - 1u];
    dessinerPlace(place, mains_[s - 1u], t);
    for (size_t i = 0; i < place.main.size() && i < 9; ++i)
      mains_[s - 1u][i]->setAccessibleName(paquet.nomCarte(place.main[i]));
    if (place.surLaTable >= 0) {
      // The trick's taker stands out.
      t.setHighLight(v.tient == s);
      t.setAccessibleName(paquet.nomCarte(place.surLaTable));
    }
  }
  const QString mode = signeMode(donne_.atout) + QStringLiteral(" ") + nomMode(donne_.atout);
  QString tete = titre_ + QStringLiteral("  \u2014  ") + texte("Atout") + texte(" : ") + mode;
  if (donne_.choisiPar != 0) tete += QStringLiteral(" (") + QString::fromStdString(nomSiegeCatalogue(donne_.choisiPar));
  if (donne_.chibre) tete += QStringLiteral(", ") + texte("Chibre");
  if (donne_.choisiPar != 0) tete += QStringLiteral(")");
  entete_->setText(tete);
  pli_->setText(etape_ == 0 ? texte("Les mains distribuées")
                            : texte("Pli %1 sur 9").arg(etape_) +
                                  (v.tient != 0
                                       ? QStringLiteral(" \u2014 ") + QString::fromStdString(nomSiegeCatalogue(v.tient))
                                       : QString()));
  pli_->setAccessibleName(pli_->text());
  bDebut_->setEnabled(etape_ > 0);
  bPrecedent_->setEnabled(etape_ > 0);
  bSuivant_->setEnabled(etape_ < 9);
  bFin_->setEnabled(etape_ < 9);
  placerCartes();
}

void fRevue::placerCartes() {
  if (tapis_ == nullptr) return;
  const int l = tapis_->width();
  const int h = tapis_->height();
  // Cards in the proportions of the table's, as large as four rows of them allow.
  const int ch = std::max(40, std::min(h / 5, l * 2 / 13));
  const int cl = ch * 1395 / 2280;
  const int pas = std::max(8, std::min(cl * 2 / 3, (l - 2 * cl - cl) / 10));
  const int marge = 6;
  const int nomH = fontMetrics().height();
  // The side hands run down their edge, each card's corner in sight.
  const int pasVertical = std::max(8, std::min(ch / 3, (h - ch - 2 * marge - 2 * nomH) / 8));
  const auto rangee = [&](uint8_t s, int x0, int y0, bool verticale) {
    int i = 0;
    for (card* c : mains_[s - 1u]) {
      if (c->isHidden()) continue;
      c->resize(cl, ch);
      c->move(verticale ? QPoint(x0, y0 + i * pasVertical) : QPoint(x0 + i * pas, y0));
      c->raise();
      ++i;
    }
  };
  const int largeurMain = 8 * pas + cl;
  const int hauteurMainVerticale = 8 * pasVertical + ch;
  // Seat 1 at the bottom, 2 on the right, 3 at the top, 4 on the left, as at the table.
  rangee(1, (l - largeurMain) / 2, h - ch - marge, false);
  rangee(3, (l - largeurMain) / 2, marge + nomH, false);
  rangee(2, l - cl - marge, (h - hauteurMainVerticale) / 2, true);
  rangee(4, marge, (h - hauteurMainVerticale) / 2, true);
  noms_[0]->move((l - largeurMain) / 2, h - ch - marge - nomH);
  noms_[2]->move((l - largeurMain) / 2, marge);
  noms_[1]->move(l - cl - marge, (h - hauteurMainVerticale) / 2 - nomH);
  noms_[3]->move(marge, (h - hauteurMainVerticale) / 2 - nomH);
  for (QLabel* n : noms_) n->adjustSize();
  // The trick in the middle, each card a little towards its seat.
  const QPoint centre(l / 2, h / 2);
  const std::array<QPoint, 4> places = {QPoint(-cl / 2, ch / 8), QPoint(cl / 2 + 4, -ch / 2),
                                        QPoint(-cl / 2, -ch - ch / 8), QPoint(-cl * 3 / 2 - 4, -ch / 2)};
  for (uint8_t s = 1; s <= 4; ++s) {
    card* t = table_[s - 1u];
    t->resize(cl, ch);
    t->move(centre + places[s - 1u]);
  }
}

QString fRevue::nomOption(const DecisionRevue& d, const OptionRevue& o) const {
  if (d.genre == DecisionRevue::Genre::carte) return paquetChoisi().nomCarte(o.carte);
  if (o.atout.chibre) return texte("Chibre");
  return signeMode(o.atout.atout) + QStringLiteral(" ") + nomMode(o.atout.atout);
}

void fRevue::remplirDecisions() {
  decisions_->setRowCount(0);
  options_->setRowCount(0);
  if (!revue_) {
    ouvert_->setText(analyse_.actif() ? texte("Analyse de la donne...") : QString());
    return;
  }
  const RevueDonne& r = *revue_;
  decisions_->setRowCount(static_cast<int>(r.decisions.size()));
  int fautes = 0;
  for (size_t i = 0; i < r.decisions.size(); ++i) {
    const DecisionRevue& d = r.decisions[i];
    const int rang = static_cast<int>(i);
    decisions_->setItem(rang, 0, cellule(d.pli == 0 ? texte("Atout") : QString::number(d.pli)));
    decisions_->setItem(rang, 1, cellule(nomOption(d, d.options.at(d.jouee))));
    decisions_->setItem(rang, 2, cellule(nomOption(d, d.options.at(d.meilleure))));
    decisions_->setItem(
        rang, 3,
        cellule(d.perte > 0.05 ? QStringLiteral("%1 \u00B1 %2").arg(points(d.perte), points(d.erreurPerte)) : QString(),
                Qt::AlignRight | Qt::AlignVCenter));
    // A verdict only where the loss stands clear of the sampling's error.
    QTableWidgetItem* verdict = cellule(d.faute ? texte("Erreur") : QString());
    if (d.faute) {
      verdict->setForeground(QColor(200, 0, 0));
      ++fautes;
    }
    decisions_->setItem(rang, 4, verdict);
  }
  ouvert_->setText(texte("Avec toutes les cartes visibles, votre équipe pouvait faire %1 ; elle a fait %2.")
                       .arg(r.possibleOuvert)
                       .arg(r.fait) +
                   QStringLiteral(" ") +
                   (fautes == 0 ? texte("Aucune erreur nette.") : texte("Erreurs nettes : %1.").arg(fautes)));
}

void fRevue::montrerOptions(int decision) {
  options_->setRowCount(0);
  if (!revue_ || decision < 0 || decision >= static_cast<int>(revue_->decisions.size())) return;
  const DecisionRevue& d = revue_->decisions[static_cast<size_t>(decision)];
  options_->setRowCount(static_cast<int>(d.options.size()));
  for (size_t i = 0; i < d.options.size(); ++i) {
    const OptionRevue& o = d.options[i];
    const int rang = static_cast<int>(i);
    QString nom = nomOption(d, o);
    if (i == d.jouee) nom += QStringLiteral(" \u2190 ") + texte("Votre choix");
    if (i == d.meilleure) nom += QStringLiteral(" \u2605");
    options_->setItem(rang, 0, cellule(nom));
    options_->setItem(rang, 1,
                      cellule(QStringLiteral("%1 \u00B1 %2").arg(points(o.valeur), points(o.erreur)),
                              Qt::AlignRight | Qt::AlignVCenter));
    options_->setItem(rang, 2,
                      cellule(o.exacte ? QString::number(*o.exacte) : QString(), Qt::AlignRight | Qt::AlignVCenter));
  }
}

bool fRevue::eventFilter(QObject* objet, QEvent* e) {
  if (objet == tapis_ && e->type() == QEvent::Resize) placerCartes();
  return QDialog::eventFilter(objet, e);
}

void fRevue::resizeEvent(QResizeEvent* e) {
  QDialog::resizeEvent(e);
  placerCartes();
}

void fRevue::closeEvent(QCloseEvent* e) {
  arreter();
  QDialog::closeEvent(e);
}

void fRevue::keyPressEvent(QKeyEvent* e) {
  // Left and Right step through the tricks, Home and End go to either end.
  switch (e->key()) {
    case Qt::Key_Left: allerA(etape_ - 1); return;
    case Qt::Key_Right: allerA(etape_ + 1); return;
    case Qt::Key_Home: allerA(0); return;
    case Qt::Key_End: allerA(9); return;
    default: QDialog::keyPressEvent(e);
  }
}
