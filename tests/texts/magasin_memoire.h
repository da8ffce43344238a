#pragma once
// A settings store in memory that remembers the order keys are read and written in.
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
  void ecrire(std::string_view key, std::string_view value) override {
    ecrits.emplace_back(key, value);
    valeurs.insert_or_assign(std::string(key), std::string(value));
  }

  std::map<std::string, std::string, std::less<>> valeurs;
  std::vector<std::string> lus;
  std::vector<std::pair<std::string, std::string>> ecrits;
};

inline bool operator==(const Reglages& a, const Reglages& b) {
  return a.acpfm == b.acpfm && a.ap == b.ap && a.lang == b.lang && a.op == b.op && a.sm == b.sm && a.wcp == b.wcp;
}
