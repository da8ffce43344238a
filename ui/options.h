#pragma once
// The options dialog: language, open hands, card motion, the deck, the rules page and the About box.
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
  QComboBox* cbNiveau_ = nullptr;
  QComboBox* cbPaquet_ = nullptr;
};

// The rules page beside the program.
QString cheminAide();

// Opens a document with the program the desktop associates with it: first finds the
// opener, then asks it to open the document; each failure has its own warning.
void ouvrirPage(const QString& chemin, QWidget* demandeur);
