#pragma once
// The trump dialog: four suit buttons, Obenabe and Undenufe when the rules permit them, and
// "Chibre", which hands the choice to the partner.
#include <QDialog>
#include <QString>
#include <utility>
#include <vector>

#include "ai/joueur.h"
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

  // Translates the dialog and puts the suit glyphs (or the deck's sign pictures) back on its
  // buttons.
  Q_INVOKABLE void InitTxt();

  // The buttons the rules of the game offer; the others are hidden.
  void setModes(const Regles& regles);
  // The button of a mode 1..6 (a suit code, kObenabe or kUndenufe).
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
  // A mode's button: the suit code 1..4, kObenabe or kUndenufe.
  void atoutChoisi(int couleur);
  // The "Chibre" button: the partner chooses.
  void chibre();
  // The dialog is hidden, by a choice or without one.
  void cache();
  // The H key: the user asks for the hint.
  void conseilDemande();

 protected:
  bool event(QEvent* e) override;
  // A suit button resized with the table: its sign picture is drawn again at the new size.
  bool eventFilter(QObject* objet, QEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;
  void hideEvent(QHideEvent* e) override;
  void closeEvent(QCloseEvent* e) override;

 public slots:
  void reject() override;

 private:
  void choisir(int couleur);
  void fermerSansChoix();
  void effacerConseil();
  // The deck's sign on a suit's button; false when the deck has no picture for it.
  bool montrerSigne(int couleur);

  QPushButton* bTrefle_ = nullptr;
  QPushButton* bPique_ = nullptr;
  QPushButton* bCoeur_ = nullptr;
  QPushButton* bCarreau_ = nullptr;
  QPushButton* bObenabe_ = nullptr;
  QPushButton* bUndenufe_ = nullptr;
  QPushButton* bChibre_ = nullptr;
  bool sansAtout_ = false;  // the Obenabe and Undenufe row is shown
  std::vector<std::pair<QPushButton*, QString>> conseils_;
  QPushButton* conseille_ = nullptr;
};
