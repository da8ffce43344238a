#pragma once
// The rules page shown in the program itself, at the section of the user's language: F1
// and "Rules of the game" need no browser.
#include <QDialog>
#include <QString>

class QTextBrowser;

class fAide : public QDialog {
  Q_OBJECT

 public:
  explicit fAide(QWidget* parent = nullptr);

  // The anchor of the section shown first: the current language's ("en", "fr", ...).
  static QString sectionDeLaLangue(int langue);
  QTextBrowser& navigateur() const { return *navigateur_; }

 protected:
  void showEvent(QShowEvent* e) override;

 private:
  QTextBrowser* navigateur_ = nullptr;
};

// The rules page: the one at `chemin` (beside the program) when it can be read, as a
// translator may have changed it; otherwise the copy built into the program.
QString texteAide(const QString& chemin);

// Shows the rules in the program, over `demandeur`.
void montrerRegles(QWidget* demandeur);
