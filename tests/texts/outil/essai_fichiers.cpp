// Does with texts.dat and the settings what a run of the game does, without its windows,
// for scripts/reliability_files.sh: loads both, learns texts, changes settings, and
// saves both as the main window does when it closes.
//
//   essai_fichiers PROGRAM_FOLDER SETTINGS_FOLDER [options]
//     --apprendre PREFIX N   learn the texts "PREFIX 0" to "PREFIX N-1"
//     --reglage KEY=TEXT     change a setting (TEXT read as the store's text)
//     --verifier PREFIX N    print how many of "PREFIX 0".."PREFIX N-1" are missing
//     --attendre FILE        print "ready", then wait for FILE to exist before saving
//     --annoncer             print "saving" just before saving
//     --sans-sauver          do not save (a start that only looks)
// It prints the settings as loaded ("settings: acpfm=N ...") and the number of texts.
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <string>
#include <thread>
#include <vector>

#include "texts/catalogue.h"
#include "texts/qt_settings_store.h"
#include "texts/settings.h"

namespace {

int valeurDe(const DefinitionReglage& d, const Reglages& r) {
  return std::visit([&r](auto champ) { return static_cast<int>(r.*champ); }, d.champ);
}

std::string texteDe(const DefinitionReglage& d, int v) {
  return d.lecture == LectureReglage::OuiNon ? std::string(texteOuiNon(v != 0)) : std::to_string(v);
}

bool changer(std::string_view affectation) {
  const auto egal = affectation.find('=');
  if (egal == std::string_view::npos) return false;
  const auto cle = affectation.substr(0, egal);
  const std::string texte(affectation.substr(egal + 1));
  for (const auto& d : kReglages) {
    if (d.cle != cle) continue;
    const int v = d.lecture == LectureReglage::OuiNon ? estOui(texte) : std::stoi(texte);
    std::visit(
        [v](auto champ) { reglages().*champ = static_cast<std::remove_reference_t<decltype(reglages().*champ)>>(v); },
        d.champ);
    return true;
  }
  return false;
}

int usage() {
  std::cerr << "usage: essai_fichiers PROGRAM_FOLDER SETTINGS_FOLDER [--apprendre PREFIX N] [--reglage KEY=TEXT]...\n"
               "       [--verifier PREFIX N]... [--attendre FILE] [--annoncer] [--sans-sauver]\n";
  return 2;
}

}  // namespace

int main(int argc, char* argv[]) {
  if (argc < 3) return usage();
  const std::filesystem::path programme = argv[1], config = argv[2];
  std::vector<std::pair<std::string, int>> aApprendre, aVerifier;
  std::vector<std::string> changements;
  std::string attendre;
  bool annoncer = false, sauver = true;
  for (int i = 3; i < argc; ++i) {
    const std::string a = argv[i];
    if ((a == "--apprendre" || a == "--verifier") && i + 2 < argc) {
      (a == "--apprendre" ? aApprendre : aVerifier).emplace_back(argv[i + 1], std::stoi(argv[i + 2]));
      i += 2;
    } else if (a == "--reglage" && i + 1 < argc) {
      changements.emplace_back(argv[++i]);
    } else if (a == "--attendre" && i + 1 < argc) {
      attendre = argv[++i];
    } else if (a == "--annoncer") {
      annoncer = true;
    } else if (a == "--sans-sauver") {
      sauver = false;
    } else {
      return usage();
    }
  }

  // The start, as the splash window does it.
  setSettingsStore(std::make_unique<QtSettingsStore>("morvanne", programme, config));
  chargerOptions();
  chargerTextes(programme);
  std::cout << "settings:";
  for (const auto& d : kReglages) std::cout << ' ' << d.cle << '=' << texteDe(d, valeurDe(d, reglages()));
  std::cout << "\ntexts: " << nombreTextes() << '\n';
  // Looked up in French, where every learnt text has its slot, whatever the language.
  const int langue = reglages().lang;
  reglages().lang = 1;
  for (const auto& [prefixe, n] : aVerifier) {
    int manquants = 0;
    for (int k = 0; k < n; ++k)
      if (getTexteDefaut(prefixe + " " + std::to_string(k), "").empty()) ++manquants;
    std::cout << "missing " << prefixe << ": " << manquants << '\n';
  }
  reglages().lang = langue;

  // The run.
  for (const auto& [prefixe, n] : aApprendre)
    for (int k = 0; k < n; ++k) getTexte(prefixe + " " + std::to_string(k));
  for (const auto& c : changements) {
    if (!changer(c)) return usage();
  }
  if (!attendre.empty()) {
    std::cout << "ready" << std::endl;
    while (!std::filesystem::exists(attendre)) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  if (!sauver) return 0;

  // The close, as the main window does it: the settings, then the texts.
  if (annoncer) std::cout << "saving" << std::endl;
  const auto debut = std::chrono::steady_clock::now();
  sauverOptions();
  const bool ecrit = sauverTextes(programme);
  const auto duree =
      std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - debut).count();
  std::cout << "saved in " << duree << " us" << std::endl;
  return ecrit ? 0 : 1;
}
