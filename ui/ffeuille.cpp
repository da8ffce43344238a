/*
 * Score sheet window. It shows one row per deal played, with each team's cards, announcements and
 * running totals, and a chart of those totals against the target. actualiser rebuilds the rows and
 * the chart from the game's played deals each time it is called. The selected row drives the
 * "review" and "replay" buttons, which are enabled only for deals whose number column is filled.
 * revoir and rejouer carry the 1-based deal number.
 */
#include "ui/ffeuille.h"

#include <QChart>
#include <QChartView>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineSeries>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <QValueAxis>
#include <algorithm>

#include "engine/partie.h"
#include "texts/catalogue.h"
#include "texts/recit.h"
#include "ui/fcatout.h"
#include "ui/numeros.h"
#include "ui/paquet.h"
#include "ui/plateforme.h"

namespace {

QString texte(const char* cle) { return QString::fromStdString(getTexte(cle)); }

QTableWidgetItem* cellule(const QString& t, Qt::Alignment alignement = Qt::AlignRight | Qt::AlignVCenter) {
  auto* c = new QTableWidgetItem(t);
  c->setTextAlignment(alignement);
  return c;
}

// Zero shows as an empty cell: no announcements leaves the cell blank, while 20 shows "20". The
// cards columns use QString::number, so they do show 0.
QString nombre(int n) { return n == 0 ? QString() : QString::number(n); }

}  // namespace

fFeuille::fFeuille(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("fFeuille"));
  setModal(false);
  auto* colonnes = new QVBoxLayout(this);

  // numero is taken as the last column, giving numero + 1 columns; the header labels in InitTxt
  // follow the same order.
  lignes_ = new QTableWidget(0, numero + 1, this);
  lignes_->setObjectName(QStringLiteral("lignes"));
  lignes_->verticalHeader()->hide();
  lignes_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  // A deal is chosen by its row, with the mouse or the arrows, to look back at it or play it again.
  lignes_->setSelectionMode(QAbstractItemView::SingleSelection);
  lignes_->setSelectionBehavior(QAbstractItemView::SelectRows);
  connect(lignes_, &QTableWidget::itemSelectionChanged, this, &fFeuille::majBoutons);
  // rang is 0-based and the signal is 1-based. A row whose number cell is empty ignores the
  // double-click.
  connect(lignes_, &QTableWidget::cellDoubleClicked, this, [this](int rang, int) {
    if (connue(rang)) emit revoir(rang + 1);
  });
  lignes_->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
  lignes_->horizontalHeader()->setStretchLastSection(true);
  colonnes->addWidget(lignes_, 1);

  graphique_ = new QChartView(this);
  graphique_->setObjectName(QStringLiteral("graphique"));
  graphique_->setRenderHint(QPainter::Antialiasing);
  graphique_->setMinimumHeight(260);
  colonnes->addWidget(graphique_, 1);

  auto* boutons = new QHBoxLayout;
  // Buttons join the layout in call order, so "Close", added after the stretch, sits at the right.
  const auto bouton = [this, boutons](const char* nom) {
    auto* b = new QPushButton(this);
    b->setObjectName(QLatin1String(nom));
    b->setAutoDefault(false);
    boutons->addWidget(b);
    return b;
  };
  bRevoir_ = bouton("bRevoir");
  bRejouer_ = bouton("bRejouer");
  bNumero_ = bouton("bNumero");
  boutons->addStretch(1);
  auto* fermer = bouton("bFermer");
  fermer->setDefault(true);
  colonnes->addLayout(boutons);
  // Close only hides the window; the table and chart stay until the next actualiser rebuilds them.
  connect(fermer, &QPushButton::clicked, this, &QDialog::hide);
  connect(bRevoir_, &QPushButton::clicked, this, [this] {
    if (const int d = donneChoisie(); d > 0) emit revoir(d);
  });
  connect(bRejouer_, &QPushButton::clicked, this, [this] {
    if (const int d = donneChoisie(); d > 0) emit rejouer(d);
  });
  connect(bNumero_, &QPushButton::clicked, this, &fFeuille::jouerNumero);
  majBoutons();
  InitTxt();
  resize(taille());
}

void fFeuille::InitTxt() {
  setWindowTitle(texte("Feuille de marque"));
  // The teams as the score panel names them.
  const QString nous = QStringLiteral("\n") + texte("Label2fmain");
  const QString eux = QStringLiteral("\n") + texte("Label3fmain");
  lignes_->setHorizontalHeaderLabels({texte("Donne"), texte("Atout"), texte("Choisi par"), texte("Chibre"),
                                      texte("Cartes") + nous, texte("Annonces") + nous, texte("Cartes") + eux,
                                      texte("Annonces") + eux, texte("Match"), texte("Total") + nous,
                                      texte("Total") + eux, texte("Numéro de la donne")});
  // Close is not kept as a member, so it is found again by the object name set in the constructor.
  findChild<QPushButton*>(QStringLiteral("bFermer"))->setText(texte("Fermer"));
  bRevoir_->setText(texte("&Revoir la donne"));
  bRejouer_->setText(texte("Re&jouer cette donne"));
  bNumero_->setText(texte("Jouer la donne &numéro..."));
}

// With whole-row selection, the first selected item's row identifies the deal: the third row gives
// 3, and no selection gives 0.
int fFeuille::donneChoisie() const {
  const QList<QTableWidgetItem*> choix = lignes_->selectedItems();
  return choix.isEmpty() ? 0 : choix.front()->row() + 1;
}

void fFeuille::majBoutons() {
  const int d = donneChoisie();
  bRevoir_->setEnabled(d > 0 && connue(d - 1));
  bRejouer_->setEnabled(d > 0 && connue(d - 1));
}

// rang is 0-based. A row beyond the count has no item, so it counts as unknown.
bool fFeuille::connue(int rang) const {
  const QTableWidgetItem* numero = lignes_->item(rang, Colonne::numero);
  return numero != nullptr && !numero->text().isEmpty();
}

// The selection is remembered by its deal number before the rows are rewritten, and it is restored
// only if that row still exists.
void fFeuille::actualiser(const partie& p) {
  InitTxt();
  const std::vector<ResultatDonne>& donnes = p.donnesJouees();
  const int choisie = donneChoisie();
  lignes_->setRowCount(static_cast<int>(donnes.size()));
  auto* nous = new QLineSeries;
  nous->setName(texte("Label2fmain"));
  auto* eux = new QLineSeries;
  eux->setName(texte("Label3fmain"));
  // Both lines start at (0, 0). Point i holds the totals after deal i, so the first deal is drawn
  // as a segment from the origin.
  nous->append(0, 0);
  eux->append(0, 0);
  std::array<int, 2> totaux{};
  int rang = 0;
  for (const ResultatDonne& d : donnes) {
    // Running sums: if team 1 scores 100 and then 57, its total column reads 100, then 157.
    // total() takes team numbers 1 and 2, whereas points and annonces are indexed 0 and 1.
    totaux[0] += d.total(1);
    totaux[1] += d.total(2);
    // The mode's sign and name: a suit, or Obenabe and Undenufe, which have none.
    QString atout = signeMode(d.atout) + QStringLiteral(" ") + nomMode(d.atout);
    if (d.multiplicateur > 1) atout += QStringLiteral(" \u00d7%1").arg(d.multiplicateur);
    auto* signe = cellule(atout, Qt::AlignLeft | Qt::AlignVCenter);
    signe->setForeground(teinteGlyphe(couleurAtout(d.atout)));
    // A deal the game ended in, at the target, before its last trick.
    lignes_->setItem(rang, donne,
                     cellule(d.interrompue ? QStringLiteral("%1 (%2)").arg(rang + 1).arg(texte("Donne interrompue"))
                                           : QString::number(rang + 1)));
    lignes_->setItem(rang, Colonne::atout, signe);
    lignes_->setItem(rang, choisiPar,
                     cellule(QString::fromStdString(nomSiegeCatalogue(d.choisiPar)), Qt::AlignLeft | Qt::AlignVCenter));
    lignes_->setItem(rang, Colonne::chibre, cellule(d.chibre ? QStringLiteral("\u2713") : QString(), Qt::AlignCenter));
    lignes_->setItem(rang, cartes1, cellule(QString::number(d.points[0])));
    lignes_->setItem(rang, annonces1, cellule(nombre(d.annonces[0])));
    lignes_->setItem(rang, cartes2, cellule(QString::number(d.points[1])));
    lignes_->setItem(rang, annonces2, cellule(nombre(d.annonces[1])));
    // 0 leaves the cell blank, 1 names the first team, and any other value names the second.
    lignes_->setItem(rang, Colonne::match,
                     cellule(d.match == 0 ? QString() : (d.match == 1 ? texte("Label2fmain") : texte("Label3fmain")),
                             Qt::AlignCenter));
    lignes_->setItem(rang, total1, cellule(QString::number(totaux[0])));
    lignes_->setItem(rang, total2, cellule(QString::number(totaux[1])));
    // An empty number here disables review and replay for that row, through connue().
    lignes_->setItem(rang, Colonne::numero,
                     cellule(d.deroulement.connu() ? numeroAffiche(d.deroulement, p.regles()) : QString(),
                             Qt::AlignLeft | Qt::AlignVCenter));
    ++rang;
    nous->append(rang, totaux[0]);
    eux->append(rang, totaux[1]);
  }
  if (rang > 0) lignes_->scrollToItem(lignes_->item(rang - 1, 0));
  // majBoutons also runs when nothing is reselected, so the buttons never keep the state of a row
  // that is gone.
  if (choisie > 0 && choisie <= rang) lignes_->selectRow(choisie - 1);
  majBoutons();

  // The totals deal by deal, against the target.
  auto* chart = new QChart;
  auto* cible = new QLineSeries;
  cible->setName(texte("Total") + QStringLiteral(" ") + QString::number(p.maxPoints()));
  QPen trait(Qt::gray);
  trait.setStyle(Qt::DashLine);
  cible->setPen(trait);
  // fin is at least 1, so with no deals the axis range and the target line still have length.
  // Ticks: 4 deals give 5 ticks (0 to 4); 25 deals give 11.
  const int fin = std::max(rang, 1);
  cible->append(0, p.maxPoints());
  cible->append(fin, p.maxPoints());
  chart->addSeries(nous);
  chart->addSeries(eux);
  chart->addSeries(cible);
  auto* axeDonnes = new QValueAxis;
  axeDonnes->setTitleText(texte("Donne"));
  axeDonnes->setRange(0, fin);
  axeDonnes->setTickCount(std::min(fin, 10) + 1);
  axeDonnes->setLabelFormat(QStringLiteral("%d"));
  auto* axePoints = new QValueAxis;
  // The top is the larger of the target and both totals, plus 50; for example, target 1000 and a
  // total of 1030 give 1080. applyNiceNumbers then rounds the range.
  axePoints->setRange(0, std::max<int>(p.maxPoints(), std::max(totaux[0], totaux[1])) + 50);
  axePoints->setLabelFormat(QStringLiteral("%d"));
  axePoints->applyNiceNumbers();
  chart->addAxis(axeDonnes, Qt::AlignBottom);
  chart->addAxis(axePoints, Qt::AlignLeft);
  // Each series is tied to both axes, which were added to the chart just before.
  for (QAbstractSeries* serie : chart->series()) {
    serie->attachAxis(axeDonnes);
    serie->attachAxis(axePoints);
  }
  // The view releases its previous chart without deleting it, so the old chart is deleted here;
  // otherwise every refresh would leave one behind.
  QChart* ancien = graphique_->chart();
  graphique_->setChart(chart);
  delete ancien;
}
