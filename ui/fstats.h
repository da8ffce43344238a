#pragma once
// The statistics: games played, won, lost and abandoned, matches, points per deal, by
// rules and computer level, and a chart of the results over time; a button that forgets
// them after a confirmation.
#include <QDialog>

class BaseParties;
class QGridLayout;
class QLabel;
class QPushButton;
class QTableWidget;
class QChartView;

class fStats : public QDialog {
  Q_OBJECT

 public:
  fStats(BaseParties& base, QWidget* parent = nullptr);

  // Reads the figures again from the database.
  void actualiser();
  // Asks for a confirmation, then forgets the finished and abandoned games.
  void remettreAZero();

  QString valeur(const QString& nomControle) const;
  QTableWidget& groupes() const { return *groupes_; }
  QChartView& graphique() const { return *graphique_; }
  QPushButton& bZero() const { return *bZero_; }

 private:
  QLabel* ligne(QGridLayout& grille, int rang, const char* nom, const char* cle);

  BaseParties& base_;
  QTableWidget* groupes_ = nullptr;
  QChartView* graphique_ = nullptr;
  QPushButton* bZero_ = nullptr;
};
