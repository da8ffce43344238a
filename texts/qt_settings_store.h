#pragma once
// The settings store of the game: QSettings in INI format under the user's
// configuration folder, one section per installation folder.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <QString>

#include "texts/settings.h"

class QSettings;

class QtSettingsStore final : public SettingsStore {
 public:
  // `application` names both the organisation and the application (the executable's
  // name); `programDirectory` gives the section. With an empty `baseFolder` the file
  // lies in the user's configuration folder, otherwise under `baseFolder` (tests).
  explicit QtSettingsStore(std::string application = programName(),
                           const std::filesystem::path& programDirectory = programDir(),
                           const std::filesystem::path& baseFolder = {});
  ~QtSettingsStore() override;
  QtSettingsStore(const QtSettingsStore&) = delete;
  QtSettingsStore& operator=(const QtSettingsStore&) = delete;

  std::optional<std::string> lire(std::string_view key) override;
  void ecrire(const ValeursReglages& valeurs) override;
  void relire() override;

  // The section of a program folder: its path with every "/" and "\" as "-".
  static QString section(const std::filesystem::path& programDirectory);
  // The INI file the entries are kept in.
  QString fileName() const;

 private:
  QString cle(std::string_view key) const;

  std::unique_ptr<QSettings> settings_;
  QString section_;
};
