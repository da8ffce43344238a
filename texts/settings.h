#pragma once
// The six process-wide user settings and the per-user store they live in.
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "texts/programme.h"

struct Reglages {
  bool acpfm = false;  // the computer also plays seat 1
  bool ap = false;     // automatic play
  int lang = 0;        // current language slot, 0..5
  bool op = false;     // computer hands shown face up
  bool sm = true;      // played cards move across the table
  int wcp = 0;         // pacing of the computer seats, 0..255 (0, 1, 2 used)
};

// The process-wide settings, read directly by the parts that use them.
Reglages& reglages();

// Where the settings are kept. The game installs a QSettings-backed store at start-up;
// tests install their own.
class SettingsStore {
 public:
  virtual ~SettingsStore() = default;
  virtual std::optional<std::string> lire(std::string_view key) = 0;
  virtual void ecrire(std::string_view key, std::string_view value) = 0;
};
void setSettingsStore(std::unique_ptr<SettingsStore> store);
SettingsStore* settingsStore();

std::string lireReglage(std::string_view key, std::string_view defaut);
void ecrireReglage(std::string_view key, std::string_view value);
void chargerOptions();
void sauverOptions();

// Yes/no texts: yes when the first character is Y, T, V or O in either case.
bool estOui(std::string_view texte);
std::string_view texteOuiNon(bool oui);  // "Y" or "N"
