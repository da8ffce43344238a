#pragma once
// The statistics: games played, won, lost and abandoned, matches, points per deal, by
// rules and computer level, and a chart of the results over time; a button that forgets
// them after a confirmation.
#include <QDialog>
#include <optional>

#include "store/base_parties.h"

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
  // What the user asked of a deal of the history before the dialog closed.
  enum class Action { aucune, revoir, rejouer };
  Action action() const { return action_; }
  const std::optional<DonneArchivee>& donneChoisie() const { return choisie_; }
  QTableWidget& donnes() const { return *donnes_; }
  QPushButton& bRevoir() const { return *bRevoir_; }
  QPushButton& bRejouer() const { return *bRejouer_; }
  // How many of the latest deals the list shows.
  static constexpr int kDonnesMontrees = 200;
  QTableWidget& groupes() const { return *groupes_; }
  QChartView& graphique() const { return *graphique_; }
  QPushButton& bZero() const { return *bZero_; }

 private:
  QLabel* ligne(QGridLayout& grille, int rang, const char* nom, const char* cle);

  BaseParties& base_;
  QTableWidget* groupes_ = nullptr;
  QChartView* graphique_ = nullptr;
  QPushButton* bZero_ = nullptr;
  QTableWidget* donnes_ = nullptr;
  QPushButton* bRevoir_ = nullptr;
  QPushButton* bRejouer_ = nullptr;
  std::vector<DonneArchivee> dernieres_;
  Action action_ = Action::aucune;
  std::optional<DonneArchivee> choisie_;

  void majBoutons();
  void choisir(Action a);
};
