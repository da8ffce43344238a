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
#include "ui/messages.h"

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

  auto* boutons = new QHBoxLayout;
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
