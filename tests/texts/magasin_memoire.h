#pragma once
// A settings store in memory that remembers the order keys are read and written in, and
// how many separate writes reached it.
#include <map>
#include <string>
#include <vector>

#include "texts/settings.h"

class MagasinMemoire final : public SettingsStore {
 public:
  std::optional<std::string> lire(std::string_view key) override {
    lus.emplace_back(key);
    const auto it = valeurs.find(key);
    if (it == valeurs.end()) return std::nullopt;
    return it->second;
  }
  void ecrire(const ValeursReglages& v) override {
    ++ecritures;
    for (const auto& [cle, valeur] : v) {
      ecrits.emplace_back(cle, valeur);
      valeurs.insert_or_assign(cle, valeur);
    }
  }

  std::map<std::string, std::string, std::less<>> valeurs;
  std::vector<std::string> lus;
  std::vector<std::pair<std::string, std::string>> ecrits;
  int ecritures = 0;
};

inline bool operator==(const Reglages& a, const Reglages& b) {
  return a.acpfm == b.acpfm && a.ap == b.ap && a.lang == b.lang && a.op == b.op && a.sm == b.sm && a.wcp == b.wcp;
}
