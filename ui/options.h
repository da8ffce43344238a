#pragma once
// The options dialog: language, open hands, card motion, the deal summary, asking before a new
// game, the rules page and the About box.
#include <QDialog>
#include <QString>

class QCheckBox;
class QComboBox;

class fOptions : public QDialog {
  Q_OBJECT

 public:
  explicit fOptions(QWidget* parent = nullptr);

 private:
  void remplirLangues();
  void remplirNiveaux();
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
};

// The rules page beside the program.
QString cheminAide();

// Opens a document with the program the desktop associates with it: first finds the
// opener, then asks it to open the document; each failure has its own warning.
void ouvrirPage(const QString& chemin, QWidget* demandeur);
