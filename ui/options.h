#pragma once
// The options dialog: language, open hands, card motion, the deal summary, asking before a new
// game, the computer level, the deck, the rules page and the About box.
#include <QDialog>
#include <QString>

#include "engine/regles.h"

class QCheckBox;
class QComboBox;

class fOptions : public QDialog {
  Q_OBJECT

 public:
  // `cible`: the target of the game in progress, for the About box.
  explicit fOptions(QWidget* parent = nullptr, int cible = Regles::chibre().cible);

 private:
  void remplirLangues();
  void remplirNiveaux();
  void remplirPaquets();
  void choisirPaquet(int index);
  void langueChoisie(int index);
  void ouvrirRegles();
  void ouvrirReglesJouees();
  void ouvrirAPropos();

  QComboBox* cbLang_ = nullptr;
  QCheckBox* cOpenGames_ = nullptr;
  QCheckBox* bShowMove_ = nullptr;
  QCheckBox* cJouables_ = nullptr;
  QCheckBox* cBilan_ = nullptr;
  QCheckBox* cConfirmer_ = nullptr;
  QComboBox* cbNiveau_ = nullptr;
  QComboBox* cbPaquet_ = nullptr;
  int cible_;
};

// The rules page beside the program.
QString cheminAide();

// Opens a document with the program the desktop associates with it: first finds the
// opener, then asks it to open the document; each failure has its own warning.
void ouvrirPage(const QString& chemin, QWidget* demandeur);
