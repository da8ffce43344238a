#pragma once
// The score sheet: one row per deal of the game in progress (trump, who named it, "Chibre !",
// each team's card points and announcements, the match, the running totals) and the totals
// deal by deal as a chart. It reads the game's own record of the deals.
#include <QDialog>

class partie;
class QChartView;
class QTableWidget;

class fFeuille : public QDialog {
  Q_OBJECT

 public:
  explicit fFeuille(QWidget* parent = nullptr);

  // Fills the rows and the chart from the game's record.
  void actualiser(const partie& p);
  Q_INVOKABLE void InitTxt();

  // Its size at the table's design size.
  static QSize taille() { return {820, 640}; }

  QTableWidget& lignes() const { return *lignes_; }
  QChartView& graphique() const { return *graphique_; }

  // The columns, in order.
  enum Colonne { donne, atout, choisiPar, chibre, cartes1, annonces1, cartes2, annonces2, match, total1, total2 };

 private:
  QTableWidget* lignes_ = nullptr;
  QChartView* graphique_ = nullptr;
};
