#pragma once
// The rules dialog, reached from the options: Chibre, Schieber or a custom set of rules, each of
// its switches on its own. The choice is a setting and takes effect at the next game.
#include <QDialog>

class QCheckBox;
class QComboBox;
class QRadioButton;

class fRegles : public QDialog {
  Q_OBJECT

 public:
  explicit fRegles(QWidget* parent = nullptr);

  // Writes the choice into the settings (OK does it before closing).
  void appliquer() const;

 private:
  // Shows the rules of the chosen preset; only the custom set can be changed.
  void montrer();

  QRadioButton* rbChibre_ = nullptr;
  QRadioButton* rbSchieber_ = nullptr;
  QRadioButton* rbPerso_ = nullptr;
  QCheckBox* cObenabe_ = nullptr;
  QCheckBox* cUndenufe_ = nullptr;
  QCheckBox* cStoeck_ = nullptr;
  QCheckBox* cLongues_ = nullptr;
  QCheckBox* cAnnonces_ = nullptr;
  QCheckBox* cPrimeMatch_ = nullptr;
  QCheckBox* cMatchAuxPlis_ = nullptr;
  QCheckBox* cFinAuPoint_ = nullptr;
  QCheckBox* cWysAvantStich_ = nullptr;
  QCheckBox* cQuatreBasses_ = nullptr;
  QCheckBox* cKreuzweis_ = nullptr;
  QCheckBox* cPlusDeCartes_ = nullptr;
  QComboBox* cbMultiplicateurs_ = nullptr;
  QComboBox* cbCible_ = nullptr;
};
