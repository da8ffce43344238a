#pragma once
// Keeps the game of the main window in the database: resumes the saved game at start,
// saves after every change and when the window closes, reports a damaged database once,
// and opens the statistics (F9).
#include <QObject>
#include <QString>
#include <memory>
#include <vector>

#include "store/base_parties.h"

class fmain;
class QTimer;

class Sauvegarde : public QObject {
  Q_OBJECT

 public:
  // The database lies in `dossier`, the user's data folder unless a test says otherwise.
  explicit Sauvegarde(fmain& fenetre, QString dossier = dossierDonnees());
  ~Sauvegarde() override;

  // The user's data folder (QStandardPaths::AppDataLocation).
  static QString dossierDonnees();

  // Puts the saved game into the window's game, if there is one, with the table timer
  // stopped until montrerPartie(). True when a game was resumed.
  bool reprendre();
  bool partieReprise() const { return reprise_; }
  // Once the About box is gone: the resumed game's waits (trump, a trick to collect) and
  // the table timer, then one message for each problem met with the database.
  void montrerPartie();
  void avertir();

  // Saves the game as it stands now; `verifierTout` reads the whole file first. A damaged
  // file is replaced at once by a fresh one holding the game and what can be read of the
  // history, with one warning.
  void enregistrer(bool verifierTout = false);
  BaseParties& base() { return *base_; }
  const std::vector<AvertissementBase>& avertissements() const { return avertissements_; }
  // The texts of the warnings, as the user reads them.
  QStringList textesAvertissements() const { return textesAvertissements(avertissements_); }
  static QStringList textesAvertissements(const std::vector<AvertissementBase>& avertissements);
  void ouvrirStatistiques();

 protected:
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  void demarrerJeuAuto();
  void pasAuto();

  fmain& fenetre_;
  std::unique_ptr<BaseParties> base_;
  std::vector<AvertissementBase> avertissements_;
  bool reprise_ = false;
  bool fermee_ = false;
  bool echecSignale_ = false;
  bool averti_ = false;  // the start's warnings were shown: later ones are shown as they come
  bool enFermeture_ = false;
  bool trace_ = false;  // automated play writes each save to the error output
  QTimer* auto_ = nullptr;
};
