#pragma once
// The trump dialog: four suit buttons, Obenabe and Undenufe when the rules permit them, and
// "Chibre", which hands the choice to the partner.
#include <QDialog>
#include <QString>

#include "engine/regles.h"

class QPushButton;

// How the table names a playing mode: the suit's sign, or an arrow for the modes without trump
// (down from the ace, up from the six); with its multiplier when it has one.
QString signeMode(int mode);
QString texteMode(int mode, int multiplicateur);
// The mode's name in the current language (empty for none).
QString nomMode(int mode);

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

  // The buttons the rules of the game offer; the others are hidden.
  void setModes(const Regles& regles);
  // The button of a mode 1..6 (a suit code, kObenabe or kUndenufe).
  QPushButton* boutonCouleur(int couleur) const;
  QPushButton* boutonChibre() const { return bChibre_; }

 signals:
  // A mode's button: the suit code 1..4, kObenabe or kUndenufe.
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
  QPushButton* bObenabe_ = nullptr;
  QPushButton* bUndenufe_ = nullptr;
  QPushButton* bChibre_ = nullptr;
  bool sansAtout_ = false;  // the Obenabe and Undenufe row is shown
};
