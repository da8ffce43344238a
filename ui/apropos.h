#pragma once
// The About box: title, version, a description, a notice and two pictures.
#include <QDialog>

#include "engine/regles.h"

class frmAbout : public QDialog {
  Q_OBJECT

 public:
  // `cible`: the target of the game in progress, which the description names.
  explicit frmAbout(QWidget* parent = nullptr, int cible = Regles::chibre().cible);
};

// "Version " followed by the program's major and minor version numbers.
QString texteVersion();
