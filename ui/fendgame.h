#pragma once
// The end-of-game dialog: who won, a new game or quitting.
#include <QDialog>

class QLabel;
class QPushButton;

class fEndGame : public QDialog {
  Q_OBJECT

 public:
  explicit fEndGame(QWidget* parent = nullptr);

  void gagne();
  void perdu();

  QString texte() const;

  // Translates the dialog; the result shown stays, in the new language.
  Q_INVOKABLE void InitTxt();

 signals:
  void nouvellePartie();
  // Ends the program at once, without saving anything.
  void quitter();

 private:
  void montrer(const QString& texte);

  QLabel* label1_ = nullptr;
  enum class Issue { aucune, gagnee, perdue } issue_ = Issue::aucune;
};
