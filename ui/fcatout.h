#pragma once
// The trump dialog: four suit buttons and "Chibre", which hands the choice to the partner.
#include <QDialog>

class QPushButton;

class fCAtout : public QDialog {
  Q_OBJECT

 public:
  explicit fCAtout(QWidget* parent = nullptr);

  // The partner has said "Chibre !": the user must choose, so "Chibre" is disabled.
  void FaireAtoutApresChibre();
  void setChibreActif(bool actif);
  bool chibreActif() const;

  // Translates the dialog and puts the suit glyphs back on its buttons.
  Q_INVOKABLE void InitTxt();

  QPushButton* boutonCouleur(int couleur) const;
  QPushButton* boutonChibre() const { return bChibre_; }

 signals:
  // A suit button: the suit code 1..4.
  void atoutChoisi(int couleur);
  // The "Chibre" button: the partner chooses.
  void chibre();
  // The dialog is hidden, by a choice or without one.
  void cache();

 protected:
  bool event(QEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;
  void hideEvent(QHideEvent* e) override;
  void closeEvent(QCloseEvent* e) override;

 private:
  void choisir(int couleur);
  void fermerSansChoix();

  QPushButton* bTrefle_ = nullptr;
  QPushButton* bPique_ = nullptr;
  QPushButton* bCoeur_ = nullptr;
  QPushButton* bCarreau_ = nullptr;
  QPushButton* bChibre_ = nullptr;
};
