#pragma once
// Sets the process-wide settings aside for the length of a test and puts them back
// after: the values, the store, and what was loaded from that store. The test starts
// from the defaults, with a QSettings store in a folder of its own (as the game has) or
// with the store it gives (none: reads give the defaults, writes are dropped).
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
  ~ReglagesTemporaires() { echangerEtatReglages(std::move(avant_)); }
  ReglagesTemporaires(const ReglagesTemporaires&) = delete;
  ReglagesTemporaires& operator=(const ReglagesTemporaires&) = delete;

  // Where the QSettings store keeps its file.
  std::filesystem::path dossier() const { return dossier_.path().toStdString(); }

 private:
  void installer(std::unique_ptr<SettingsStore> magasin) {
    avant_ = echangerEtatReglages(EtatReglages{Reglages{}, std::move(magasin), std::nullopt});
  }

  QTemporaryDir dossier_;
  EtatReglages avant_;
};
