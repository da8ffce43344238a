#include "ui/fstats.h"

#include <QChart>
#include <QChartView>
#include <QDateTimeAxis>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineSeries>
#include <QLocale>
#include <QPushButton>
#include <QScatterSeries>
#include <QTableWidget>
#include <QVBoxLayout>
#include <QValueAxis>

#include "store/base_parties.h"
#include "texts/catalogue.h"
#include "ui/fcatout.h"
#include "ui/messages.h"
#include "ui/numeros.h"

namespace {

QString texte(const char* cle) { return QString::fromStdString(getTexte(cle)); }

}  // namespace

fStats::fStats(BaseParties& base, QWidget* parent) : QDialog(parent), base_(base) {
  setObjectName(QStringLiteral("fStats"));
  setWindowTitle(texte("Statistiques"));
  auto* colonnes = new QVBoxLayout(this);
  auto* grille = new QGridLayout;
  colonnes->addLayout(grille);
  int rang = 0;
  ligne(*grille, rang++, "jouees", "Parties jouées");
  ligne(*grille, rang++, "gagnees", "Gagnées");
  ligne(*grille, rang++, "perdues", "Perdues");
  ligne(*grille, rang++, "abandonnees", "Abandonnées");
  ligne(*grille, rang++, "taux", "Taux de victoires");
  ligne(*grille, rang++, "matchsFaits", "Matchs faits");
  ligne(*grille, rang++, "matchsConcedes", "Matchs concédés");
  ligne(*grille, rang++, "donnes", "Donnes jouées");
  ligne(*grille, rang++, "pointsDonne", "Points par donne, votre équipe");
  ligne(*grille, rang++, "pointsDonneAdverses", "Points par donne, équipe adverse");

  groupes_ = new QTableWidget(0, 6, this);
  groupes_->setObjectName(QStringLiteral("groupes"));
  groupes_->setHorizontalHeaderLabels({texte("Règles"), texte("Niveau"), texte("Parties jouées"), texte("Gagnées"),
                                       texte("Perdues"), texte("Abandonnées")});
  groupes_->verticalHeader()->hide();
  groupes_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  groupes_->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
  groupes_->setMaximumHeight(140);
  colonnes->addWidget(groupes_);

  graphique_ = new QChartView(this);
  graphique_->setObjectName(QStringLiteral("graphique"));
  graphique_->setRenderHint(QPainter::Antialiasing);
  graphique_->setMinimumSize(520, 260);
  colonnes->addWidget(graphique_, 1);

  // The latest deals of the history, to look back at or to play again.
  donnes_ = new QTableWidget(0, 6, this);
  donnes_->setObjectName(QStringLiteral("donnes"));
  donnes_->setHorizontalHeaderLabels({texte("Date"), texte("Donne"), texte("Atout"), texte("Label2fmain"),
                                      texte("Label3fmain"), texte("Numéro de la donne")});
  donnes_->verticalHeader()->hide();
  donnes_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  donnes_->setSelectionMode(QAbstractItemView::SingleSelection);
  donnes_->setSelectionBehavior(QAbstractItemView::SelectRows);
  donnes_->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
  donnes_->horizontalHeader()->setStretchLastSection(true);
  donnes_->setMinimumHeight(160);
  colonnes->addWidget(donnes_, 1);
  connect(donnes_, &QTableWidget::itemSelectionChanged, this, &fStats::majBoutons);
  connect(donnes_, &QTableWidget::cellDoubleClicked, this, [this] { choisir(Action::revoir); });

  auto* boutons = new QHBoxLayout;
  bRevoir_ = new QPushButton(texte("&Revoir la donne"), this);
  bRevoir_->setObjectName(QStringLiteral("bRevoir"));
  bRevoir_->setAutoDefault(false);
  bRejouer_ = new QPushButton(texte("Re&jouer cette donne"), this);
  bRejouer_->setObjectName(QStringLiteral("bRejouer"));
  bRejouer_->setAutoDefault(false);
  boutons->addWidget(bRevoir_);
  boutons->addWidget(bRejouer_);
  connect(bRevoir_, &QPushButton::clicked, this, [this] { choisir(Action::revoir); });
  connect(bRejouer_, &QPushButton::clicked, this, [this] { choisir(Action::rejouer); });
  bZero_ = new QPushButton(texte("Remettre à zéro"), this);
  bZero_->setObjectName(QStringLiteral("bZero"));
  bZero_->setAutoDefault(false);
  auto* fermer = new QPushButton(texte("Fermer"), this);
  fermer->setObjectName(QStringLiteral("bFermer"));
  fermer->setDefault(true);
  boutons->addWidget(bZero_);
  boutons->addStretch(1);
  boutons->addWidget(fermer);
  colonnes->addLayout(boutons);
  connect(bZero_, &QPushButton::clicked, this, &fStats::remettreAZero);
  connect(fermer, &QPushButton::clicked, this, &QDialog::accept);
  actualiser();
}

void fStats::majBoutons() {
  const QList<QTableWidgetItem*> choix = donnes_->selectedItems();
  const int rang = choix.isEmpty() ? -1 : choix.front()->row();
  // A deal kept before its plays were, or of a custom game whose switches were not kept, cannot be
  // shown or dealt again as it was.
  const bool possible = rang >= 0 && rang < static_cast<int>(dernieres_.size()) &&
                        dernieres_[static_cast<size_t>(rang)].resultat.deroulement.connu() &&
                        dernieres_[static_cast<size_t>(rang)].regles.has_value();
  bRevoir_->setEnabled(possible);
  bRejouer_->setEnabled(possible);
}

void fStats::choisir(Action a) {
  const QList<QTableWidgetItem*> choix = donnes_->selectedItems();
  if (choix.isEmpty() || !bRevoir_->isEnabled()) return;
  choisie_ = dernieres_.at(static_cast<size_t>(choix.front()->row()));
  action_ = a;
  accept();
}

QLabel* fStats::ligne(QGridLayout& grille, int rang, const char* nom, const char* cle) {
  auto* legende = new QLabel(texte(cle), this);
  auto* chiffre = new QLabel(this);
  chiffre->setObjectName(QLatin1String(nom));
  chiffre->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  grille.addWidget(legende, rang, 0);
  grille.addWidget(chiffre, rang, 1);
  return chiffre;
}

QString fStats::valeur(const QString& nomControle) const {
  const auto* l = findChild<QLabel*>(nomControle);
  return l != nullptr ? l->text() : QString();
}

void fStats::actualiser() {
  const Statistiques s = base_.statistiques();
  const QLocale locale;
  auto ecrire = [this](const char* nom, const QString& v) {
    if (auto* l = findChild<QLabel*>(QLatin1String(nom))) l->setText(v);
  };
  ecrire("jouees", QString::number(s.jouees));
  ecrire("gagnees", QString::number(s.gagnees));
  ecrire("perdues", QString::number(s.perdues));
  ecrire("abandonnees", QString::number(s.abandonnees));
  ecrire("taux", locale.toString(s.tauxVictoires(), 'f', 1) + QStringLiteral(" %"));
  ecrire("matchsFaits", QString::number(s.matchsFaits));
  ecrire("matchsConcedes", QString::number(s.matchsConcedes));
  ecrire("donnes", QString::number(s.donnes));
  ecrire("pointsDonne", locale.toString(s.pointsParDonne, 'f', 1));
  ecrire("pointsDonneAdverses", locale.toString(s.pointsParDonneAdverses, 'f', 1));

  groupes_->setRowCount(static_cast<int>(s.groupes.size()));
  for (int i = 0; i < static_cast<int>(s.groupes.size()); ++i) {
    const Statistiques::Groupe& g = s.groupes[static_cast<size_t>(i)];
    const QStringList cellules = {
        g.regles.isEmpty() ? texte("Règles habituelles") : QString::fromStdString(getTexte(g.regles.toStdString())),
        QString::fromStdString(getTexte(g.niveau.toStdString())),
        QString::number(g.jouees),
        QString::number(g.gagnees),
        QString::number(g.perdues),
        QString::number(g.abandonnees)};
    for (int c = 0; c < cellules.size(); ++c) groupes_->setItem(i, c, new QTableWidgetItem(cellules[c]));
  }

  dernieres_ = base_.dernieresDonnes(kDonnesMontrees);
  donnes_->setRowCount(static_cast<int>(dernieres_.size()));
  for (int i = 0; i < static_cast<int>(dernieres_.size()); ++i) {
    const DonneArchivee& a = dernieres_[static_cast<size_t>(i)];
    const ResultatDonne& r = a.resultat;
    const QString numero = r.deroulement.connu() && a.regles ? numeroAffiche(r.deroulement, *a.regles) : QString();
    const QStringList cellules = {locale.toString(a.moment.toLocalTime(), QLocale::ShortFormat),
                                  QString::number(a.numero),
                                  signeMode(r.atout) + QStringLiteral(" ") + nomMode(r.atout),
                                  QString::number(r.total(1)),
                                  QString::number(r.total(2)),
                                  numero};
    for (int c = 0; c < cellules.size(); ++c) donnes_->setItem(i, c, new QTableWidgetItem(cellules[c]));
  }
  majBoutons();

  // Each finished game: the user's lead in points (negative when lost), in time order.
  auto* chart = new QChart;
  const std::vector<ResultatPartie> resultats = base_.resultats();
  if (resultats.empty()) {
    // No time axis to show: it would start at the epoch.
    chart->setTitle(texte("Aucune partie terminée pour l'instant"));
    chart->legend()->hide();
    QChart* ancien = graphique_->chart();
    graphique_->setChart(chart);
    delete ancien;
    return;
  }
  chart->setTitle(texte("Résultats des parties"));
  auto* ecarts = new QLineSeries;
  ecarts->setName(texte("Écart de points"));
  auto* gagnees = new QScatterSeries;
  gagnees->setName(texte("Gagnées"));
  gagnees->setMarkerSize(8);
  auto* perdues = new QScatterSeries;
  perdues->setName(texte("Perdues"));
  perdues->setMarkerSize(8);
  qint64 premier = 0;
  qint64 dernier = 0;
  int bas = 0;
  int haut = 0;
  for (const ResultatPartie& r : resultats) {
    const qint64 x = r.fin.toMSecsSinceEpoch();
    const int ecart = r.total1 - r.total2;
    ecarts->append(static_cast<qreal>(x), ecart);
    (r.gagnee ? gagnees : perdues)->append(static_cast<qreal>(x), ecart);
    premier = premier == 0 ? x : std::min(premier, x);
    dernier = std::max(dernier, x);
    bas = std::min(bas, ecart);
    haut = std::max(haut, ecart);
  }
  chart->addSeries(ecarts);
  chart->addSeries(gagnees);
  chart->addSeries(perdues);
  auto* temps = new QDateTimeAxis;
  temps->setFormat(QStringLiteral("dd.MM.yy hh:mm"));
  temps->setTickCount(4);
  temps->setRange(QDateTime::fromMSecsSinceEpoch(premier - 3600000), QDateTime::fromMSecsSinceEpoch(dernier + 3600000));
  auto* points = new QValueAxis;
  points->setRange(bas - 50, haut + 50);
  points->setLabelFormat(QStringLiteral("%d"));
  points->applyNiceNumbers();
  chart->addAxis(temps, Qt::AlignBottom);
  chart->addAxis(points, Qt::AlignLeft);
  for (QAbstractSeries* serie : chart->series()) {
    serie->attachAxis(temps);
    serie->attachAxis(points);
  }
  QChart* ancien = graphique_->chart();
  graphique_->setChart(chart);
  delete ancien;
}

void fStats::remettreAZero() {
  QMessageBox question(QMessageBox::Question, windowTitle(),
                       texte("Oublier toutes les parties terminées et abandonnées ? La partie en cours reste."),
                       QMessageBox::Yes | QMessageBox::No, this);
  question.setObjectName(QStringLiteral("confirmationZero"));
  question.setDefaultButton(QMessageBox::No);
  if (executerModal(question) != QMessageBox::Yes) return;
  if (!base_.effacerStatistiques())
    avertissement(this, windowTitle(), texte("La partie n'a pas pu être sauvegardée : %1").arg(base_.erreur()));
  actualiser();
}
