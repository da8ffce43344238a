#pragma once
// The score sheet: one row per deal of the game in progress (trump, who named it, "Chibre !",
// each team's card points and announcements, the match, the running totals) and the totals
// deal by deal as a chart. It reads the game's own record of the deals.
#include <QDialog>
#include <vector>

class partie;
class QChartView;
class QPushButton;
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
  enum Colonne {
    donne,
    atout,
    choisiPar,
    chibre,
    cartes1,
    annonces1,
    cartes2,
    annonces2,
    match,
    total1,
    total2,
    numero
  };

  // The deal of the selected row, from 1; 0 when none is selected.
  int donneChoisie() const;
  QPushButton& bRevoir() const { return *bRevoir_; }
  QPushButton& bRejouer() const { return *bRejouer_; }
  QPushButton& bNumero() const { return *bNumero_; }

 signals:
  // The deal (from 1) to look back at, or to play again as a new game.
  void revoir(int donne);
  void rejouer(int donne);
  // A deal to play by its number.
  void jouerNumero();

 private:
  void majBoutons();
  // Whether a row's deal kept its hands and plays (older records did not): its number is shown.
  bool connue(int rang) const;

  QTableWidget* lignes_ = nullptr;
  QPushButton* bRevoir_ = nullptr;
  QPushButton* bRejouer_ = nullptr;
  QPushButton* bNumero_ = nullptr;
  QChartView* graphique_ = nullptr;
};
