#include "texts/qt_settings_store.h"

#include <iostream>

#include <QFile>
#include <QLockFile>
#include <QSettings>
#include <utility>
#include <vector>

QtSettingsStore::QtSettingsStore(std::string application, const std::filesystem::path& programDirectory,
                                 const std::filesystem::path& baseFolder)
    : section_(section(programDirectory)) {
  const QString nom = QString::fromStdString(application);
  auto ouvrir = [&] {
    if (baseFolder.empty()) return std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope, nom, nom);
    // The same layout as in the configuration folder: <organisation>/<application>.ini.
    const auto fichier = baseFolder / application / (application + ".ini");
    return std::make_unique<QSettings>(QString::fromStdString(fichier.string()), QSettings::IniFormat);
  };
  settings_ = ouvrir();
  // A copy of the game killed while it saved leaves QSettings' lock file behind; it
  // would stay until the next save. QLockFile takes it over only when the program
  // that made it no longer runs.
  if (const QString verrou = settings_->fileName() + QStringLiteral(".lock"); QFile::exists(verrou)) {
    QLockFile ancien(verrou);
    if (ancien.tryLock(0)) ancien.unlock();
  }
  // The file is read on first use; only then is a parse failure known.
  const QStringList cles = settings_->allKeys();
  if (settings_->status() != QSettings::FormatError) return;

  // QSettings never writes over a file it could not parse, so the settings would never be
  // saved again: the damaged file is set aside and what could be read is carried over.
  std::vector<std::pair<QString, QVariant>> lisibles;
  for (const QString& k : cles) lisibles.emplace_back(k, settings_->value(k));
  const QString fichier = settings_->fileName();
  const QString copie = fichier + QStringLiteral(".damaged");
  settings_.reset();
  QFile::remove(copie);
  if (!QFile::rename(fichier, copie)) {
    std::cerr << "morvanne: the settings file " << fichier.toStdString()
              << " is damaged and cannot be replaced; the settings will not be saved\n";
    settings_ = ouvrir();
    return;
  }
  std::cerr << "morvanne: the settings file " << fichier.toStdString() << " is damaged; kept as " << copie.toStdString()
            << ", its readable settings carried over\n";
  settings_ = ouvrir();
  for (const auto& [k, v] : lisibles) settings_->setValue(k, v);
  settings_->sync();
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
  return section_ + QLatin1Char('/') + QString::fromUtf8(key.data(), static_cast<qsizetype>(key.size()));
}

std::optional<std::string> QtSettingsStore::lire(std::string_view key) {
  const QString k = cle(key);
  if (!settings_->contains(k)) return std::nullopt;
  return settings_->value(k).toString().toStdString();
}

void QtSettingsStore::ecrire(const ValeursReglages& valeurs) {
  for (const auto& [cle, valeur] : valeurs) {
    settings_->setValue(QtSettingsStore::cle(cle),
                        QString::fromUtf8(valeur.data(), static_cast<qsizetype>(valeur.size())));
  }
  // One sync for the whole set: QSettings writes a temporary file and renames it over
  // the old one, under its lock file, after merging what other programs wrote meanwhile.
  settings_->sync();
  if (settings_->status() != QSettings::NoError) {
    std::cerr << "morvanne: cannot write the settings to " << settings_->fileName().toStdString() << "\n";
  }
}

void QtSettingsStore::relire() { settings_->sync(); }
