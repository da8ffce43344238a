#pragma once
// The splash window, the program's first: it runs the start-up sequence.
#include <QWidget>
#include <filesystem>
#include <memory>

#include "texts/programme.h"

class fmain;
class Sauvegarde;

class fLoading : public QWidget {
  Q_OBJECT

 public:
  // `dossierTextes` holds texts.dat (the program's folder unless a test says otherwise).
  explicit fLoading(std::filesystem::path dossierTextes = programDir());
  ~fLoading() override;

  // The start-up sequence: settings, texts, the main window, the About box, then the
  // trump dialog and the main window on the screen. Runs once.
  void demarrer();

  fmain* fenetrePrincipale() const { return fmain_.get(); }
  Sauvegarde* sauvegarde() const { return sauvegarde_; }

 protected:
  void showEvent(QShowEvent* e) override;
  bool event(QEvent* e) override;

 private:
  std::filesystem::path dossierTextes_;
  std::unique_ptr<fmain> fmain_;
  Sauvegarde* sauvegarde_ = nullptr;  // owned by the main window
  bool demarre_ = false;
};
