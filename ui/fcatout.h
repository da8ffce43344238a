#pragma once
// The trump dialog: four suit buttons and "Chibre", which hands the choice to the partner.
#include <QDialog>
#include <QString>
#include <utility>
#include <vector>

#include "engine/joueur.h"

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
  // The button that makes this choice.
  QPushButton* boutonPour(const ChoixAtout& choix) const {
    return choix.chibre ? bChibre_ : boutonCouleur(choix.atout);
  }

  // The hint: a word on each button's tooltip and a frame around the suggested one, until the
  // dialog hides.
  void montrerConseil(std::vector<std::pair<QPushButton*, QString>> textes, QPushButton* suggere);
  QPushButton* boutonConseille() const { return conseille_; }

 signals:
  // A suit button: the suit code 1..4.
  void atoutChoisi(int couleur);
  // The "Chibre" button: the partner chooses.
  void chibre();
  // The dialog is hidden, by a choice or without one.
  void cache();
  // The H key: the user asks for the hint.
  void conseilDemande();

 protected:
  bool event(QEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;
  void hideEvent(QHideEvent* e) override;
  void closeEvent(QCloseEvent* e) override;

 private:
  void choisir(int couleur);
  void fermerSansChoix();
  void effacerConseil();

  QPushButton* bTrefle_ = nullptr;
  QPushButton* bPique_ = nullptr;
  QPushButton* bCoeur_ = nullptr;
  QPushButton* bCarreau_ = nullptr;
  QPushButton* bChibre_ = nullptr;
  std::vector<std::pair<QPushButton*, QString>> conseils_;
  QPushButton* conseille_ = nullptr;
};
