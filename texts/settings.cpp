#include "texts/settings.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <iostream>

namespace {

std::unique_ptr<SettingsStore>& magasin() {
  static std::unique_ptr<SettingsStore> m;
  return m;
}

std::string_view sansBlancs(std::string_view t) {
  const auto debut = t.find_first_not_of(" \t");
  if (debut == std::string_view::npos) return {};
  return t.substr(debut, t.find_last_not_of(" \t") - debut + 1);
}

void reglageBizarre(std::string_view cle, std::string_view texte, std::string_view attendu) {
  std::cerr << "morvanne: setting \"" << cle << "\" holds \"" << texte << "\", not " << attendu << "; using 0\n";
}

// The number the text starts with, rounded; a language slot outside 0..5 reads as 0.
int lireLangue(std::string_view texte) {
  std::string_view t = texte.substr(std::min(texte.size(), texte.find_first_not_of(" \t")));
  bool negatif = false;
  if (!t.empty() && (t[0] == '+' || t[0] == '-')) {
    negatif = t[0] == '-';
    t.remove_prefix(1);
  }
  double valeur = 0;
  const auto [fin, erreur] = std::from_chars(t.data(), t.data() + t.size(), valeur, std::chars_format::fixed);
  if (erreur != std::errc() || fin == t.data()) {
    if (!sansBlancs(texte).empty()) reglageBizarre("lang", texte, "a language slot 0 to 5");
    return 0;
  }
  const double arrondi = std::round(negatif ? -valeur : valeur);
  if (!(arrondi >= 0 && arrondi <= 5)) {
    reglageBizarre("lang", texte, "a language slot 0 to 5");
    return 0;
  }
  return static_cast<int>(arrondi);
}

// A whole number 0..255; anything else reads as 0.
int lireRythme(std::string_view texte) {
  const std::string_view t = sansBlancs(texte);
  int valeur = 0;
  const auto [fin, erreur] = std::from_chars(t.data(), t.data() + t.size(), valeur);
  if (t.empty() || erreur != std::errc() || fin != t.data() + t.size() || valeur < 0 || valeur > 255) {
    reglageBizarre("wcp", texte, "a whole number 0 to 255");
    return 0;
  }
  return valeur;
}

}  // namespace

Reglages& reglages() {
  static Reglages r;
  return r;
}

void setSettingsStore(std::unique_ptr<SettingsStore> store) { magasin() = std::move(store); }
SettingsStore* settingsStore() { return magasin().get(); }

std::string lireReglage(std::string_view key, std::string_view defaut) {
  if (auto* store = settingsStore()) {
    if (auto valeur = store->lire(key)) return *std::move(valeur);
  }
  return std::string(defaut);
}

void ecrireReglage(std::string_view key, std::string_view value) {
  if (auto* store = settingsStore()) store->ecrire(key, value);
}

bool estOui(std::string_view texte) {
  if (texte.empty()) return false;
  switch (texte[0]) {
    case 'Y':
    case 'y':
    case 'T':
    case 't':
    case 'V':
    case 'v':
    case 'O':
    case 'o': return true;
    default: return false;
  }
}

std::string_view texteOuiNon(bool oui) { return oui ? "Y" : "N"; }

void chargerOptions() {
  Reglages& r = reglages();
  r.acpfm = estOui(lireReglage("acpfm", "F"));
  r.ap = estOui(lireReglage("ap", "F"));
  r.lang = lireLangue(lireReglage("lang", "0"));
  r.op = estOui(lireReglage("op", "F"));
  r.sm = estOui(lireReglage("sm", "T"));
  r.wcp = lireRythme(lireReglage("wcp", "0"));
}

void sauverOptions() {
  const Reglages& r = reglages();
  ecrireReglage("acpfm", texteOuiNon(r.acpfm));
  ecrireReglage("ap", texteOuiNon(r.ap));
  ecrireReglage("lang", std::to_string(r.lang));
  ecrireReglage("op", texteOuiNon(r.op));
  ecrireReglage("sm", texteOuiNon(r.sm));
  ecrireReglage("wcp", std::to_string(r.wcp));
}
