#pragma once
// The About box: title, version, a description, a notice and two pictures.
#include <QDialog>

class frmAbout : public QDialog {
  Q_OBJECT

 public:
  explicit frmAbout(QWidget* parent = nullptr);
};

// "Version " followed by the program's major and minor version numbers.
QString texteVersion();
