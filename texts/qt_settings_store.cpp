#include "texts/qt_settings_store.h"

#include <iostream>

#include <QSettings>

QtSettingsStore::QtSettingsStore(std::string application,
                                 const std::filesystem::path& programDirectory,
                                 const std::filesystem::path& baseFolder)
    : section_(section(programDirectory)) {
  const QString nom = QString::fromStdString(application);
  if (baseFolder.empty()) {
    settings_ = std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope, nom, nom);
  } else {
    // The same layout as in the configuration folder: <organisation>/<application>.ini.
    const auto fichier = baseFolder / application / (application + ".ini");
    settings_ = std::make_unique<QSettings>(QString::fromStdString(fichier.string()),
                                            QSettings::IniFormat);
  }
}

QtSettingsStore::~QtSettingsStore() = default;

QString QtSettingsStore::section(const std::filesystem::path& programDirectory) {
  QString s = QString::fromStdString(programDirectory.string());
  s.replace(QLatin1Char('/'), QLatin1Char('-'));
  s.replace(QLatin1Char('\\'), QLatin1Char('-'));
  return s;
}

QString QtSettingsStore::fileName() const { return settings_->fileName(); }

QString QtSettingsStore::cle(std::string_view key) const {
  return section_ + QLatin1Char('/') +
         QString::fromUtf8(key.data(), static_cast<qsizetype>(key.size()));
}

std::optional<std::string> QtSettingsStore::lire(std::string_view key) {
  const QString k = cle(key);
  if (!settings_->contains(k)) return std::nullopt;
  return settings_->value(k).toString().toStdString();
}

void QtSettingsStore::ecrire(std::string_view key, std::string_view value) {
  settings_->setValue(cle(key), QString::fromUtf8(value.data(), static_cast<qsizetype>(value.size())));
  // Written at once: the settings are saved as the program closes.
  settings_->sync();
  if (settings_->status() != QSettings::NoError) {
    std::cerr << "morvanne: cannot write the settings to " << settings_->fileName().toStdString()
              << "\n";
  }
}
