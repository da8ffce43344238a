#pragma once
// A finished deal looked back at: the four hands open, trick by trick as the cards lay, and for
// each of the user's decisions what every option was worth (the Expert's evaluation from the
// user's own view, and with every card seen), the best one and the points lost. The review is
// worked out off the window's thread, with a progress bar, and dropped when the dialog closes or
// another deal is asked for.
#include <QDialog>
#include <QString>
#include <array>
#include <atomic>
#include <memory>
#include <optional>
#include <stop_token>

#include "ai/revue.h"
#include "engine/carte.h"
#include "engine/regles.h"
#include "engine/resultat_donne.h"
#include "ui/images.h"
#include "ui/travail_fond.h"

class QLabel;
class QProgressBar;
class QPushButton;
class QTableWidget;
class QTimer;
class card;

class fRevue : public QDialog {
  Q_OBJECT

 public:
  explicit fRevue(SourceImages images, QWidget* parent = nullptr);
  ~fRevue() override;

  // Looks at this deal (the user in seat 1), its game's totals before it and its title ("Deal 3").
  void revoir(const ResultatDonne& donne, const Regles& regles, std::array<int16_t, 2> totaux, const QString& titre);
  // Stops the work under way; nothing it finds later is shown.
  void arreter();

  // The trick shown: 0 for the hands as dealt, then 1 to 9.
  int etape() const { return etape_; }
  void allerA(int etape);
  // The review once worked out.
  const std::optional<RevueDonne>& resultat() const { return revue_; }
  bool enCours() const { return analyse_.actif(); }
  // Workers not yet returned, stopped ones included.
  int travauxNonTermines() const { return analyse_.nonTermines(); }

  Q_INVOKABLE void InitTxt();

  QTableWidget& decisions() const { return *decisions_; }
  QTableWidget& options() const { return *options_; }
  QLabel& ligneOuverte() const { return *ouvert_; }
  QProgressBar& progression() const { return *progres_; }
  // The card shown for a seat's hand slot (1..4, 0..8) and the trick's card of a seat.
  card& carteMain(uint8_t siege, int i) const { return *mains_.at(siege - 1u).at(static_cast<size_t>(i)); }
  card& carteTable(uint8_t siege) const { return *table_.at(siege - 1u); }

 protected:
  bool eventFilter(QObject* objet, QEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;
  void closeEvent(QCloseEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;

 private:
  // How far the work has gone, shared with its worker: the window polls it for the bar.
  struct Avancement {
    std::atomic<int> fait{0};
    std::atomic<int> total{0};
  };

  void placerCartes();
  void montrerEtape();
  void remplirDecisions();
  void montrerOptions(int decision);
  // The bar follows the work.
  void suivreTravail();
  QString nomOption(const DecisionRevue& d, const OptionRevue& o) const;

  SourceImages images_;
  ResultatDonne donne_;
  Regles regles_;
  std::array<int16_t, 2> totaux_{};
  QString titre_;
  int etape_ = 0;
  std::optional<RevueDonne> revue_;

  QWidget* tapis_ = nullptr;
  std::array<std::array<card*, 9>, 4> mains_{};
  std::array<card*, 4> table_{};
  std::array<QLabel*, 4> noms_{};
  QLabel* entete_ = nullptr;
  QLabel* pli_ = nullptr;
  QLabel* ouvert_ = nullptr;
  QPushButton* bDebut_ = nullptr;
  QPushButton* bPrecedent_ = nullptr;
  QPushButton* bSuivant_ = nullptr;
  QPushButton* bFin_ = nullptr;
  QTableWidget* decisions_ = nullptr;
  QTableWidget* options_ = nullptr;
  QProgressBar* progres_ = nullptr;
  QTimer* suivi_ = nullptr;
  std::shared_ptr<Avancement> avancement_;
  TravailEnFond analyse_{*this};
};
