#pragma once
// The card-information window of the debug mode.
#include <QDialog>

class QLabel;

class fInfoCarte : public QDialog {
  Q_OBJECT

 public:
  explicit fInfoCarte(QWidget* parent = nullptr);

  // Shows the text when it differs from the one shown; true when it did.
  bool montrer(const QString& texte);
  QString texte() const;
  // Puts the text back without showing the window.
  void setTexte(const QString& texte);

  // Translates the window; the card's information stays.
  Q_INVOKABLE void InitTxt();

 protected:
  bool event(QEvent* e) override;

 private:
  QLabel* label1_ = nullptr;
};
