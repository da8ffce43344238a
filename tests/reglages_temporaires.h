#pragma once
// Sets the process-wide settings aside for the length of a test and puts them back
// after: the values, the store, and what was loaded from that store. The test starts
// from the defaults, with a QSettings store in a folder of its own (as the game has) or
// with the store it gives (none: reads give the defaults, writes are dropped). The user's
// data folder (the saved game and the history) is a folder of the test's own too.
#include <QByteArray>
#include <QTemporaryDir>
#include <filesystem>
#include <memory>
#include <optional>

#include "texts/qt_settings_store.h"
#include "texts/settings.h"

class ReglagesTemporaires {
 public:
  ReglagesTemporaires() { installer(std::make_unique<QtSettingsStore>("morvanne_tests", dossier(), dossier())); }
  explicit ReglagesTemporaires(std::unique_ptr<SettingsStore> magasin) { installer(std::move(magasin)); }
  ~ReglagesTemporaires() {
    echangerEtatReglages(std::move(avant_));
    if (donneesAvant_.isEmpty())
      qunsetenv("XDG_DATA_HOME");
    else
      qputenv("XDG_DATA_HOME", donneesAvant_);
  }
  ReglagesTemporaires(const ReglagesTemporaires&) = delete;
  ReglagesTemporaires& operator=(const ReglagesTemporaires&) = delete;

  // Where the QSettings store keeps its file.
  std::filesystem::path dossier() const { return dossier_.path().toStdString(); }

 private:
  void installer(std::unique_ptr<SettingsStore> magasin) {
    avant_ = echangerEtatReglages(EtatReglages{Reglages{}, std::move(magasin), std::nullopt});
    donneesAvant_ = qgetenv("XDG_DATA_HOME");
    qputenv("XDG_DATA_HOME", dossier_.path().toLocal8Bit());
  }

  QTemporaryDir dossier_;
  EtatReglages avant_;
  QByteArray donneesAvant_;
};
