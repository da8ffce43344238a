#include "texts/settings.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <iostream>

namespace {

// Every field of Reglages has its row: a missing one fails here, at compile time.
[[maybe_unused]] constexpr Reglages kDefauts{};

struct Etat {
  std::unique_ptr<SettingsStore> magasin;
  std::optional<ReglagesLus> lus;
};

Etat& etat() {
  static Etat e;
  return e;
}

std::string_view sansBlancs(std::string_view t) {
  const auto debut = t.find_first_not_of(" \t");
  if (debut == std::string_view::npos) return {};
  return t.substr(debut, t.find_last_not_of(" \t") - debut + 1);
}

void reglageBizarre(const DefinitionReglage& d, std::string_view texte) {
  std::cerr << "morvanne: setting \"" << d.cle << "\" holds \"" << texte << "\", not " << d.nature << ' ' << d.minimum
            << " to " << d.maximum << "; using " << d.defaut << '\n';
}

// The number the text starts with, rounded; none at all is the default without a word.
std::optional<int> lireArrondi(const DefinitionReglage& d, std::string_view texte) {
  std::string_view t = texte.substr(std::min(texte.size(), texte.find_first_not_of(" \t")));
  bool negatif = false;
  if (!t.empty() && (t[0] == '+' || t[0] == '-')) {
    negatif = t[0] == '-';
    t.remove_prefix(1);
  }
  double valeur = 0;
  const auto [fin, erreur] = std::from_chars(t.data(), t.data() + t.size(), valeur, std::chars_format::fixed);
  if (erreur != std::errc() || fin == t.data()) {
    if (sansBlancs(texte).empty()) return d.defaut;
    return std::nullopt;
  }
  const double arrondi = std::round(negatif ? -valeur : valeur);
  if (!(arrondi >= d.minimum && arrondi <= d.maximum)) return std::nullopt;
  return static_cast<int>(arrondi);
}

std::optional<int> lireEntier(const DefinitionReglage& d, std::string_view texte) {
  const std::string_view t = sansBlancs(texte);
  int valeur = 0;
  const auto [fin, erreur] = std::from_chars(t.data(), t.data() + t.size(), valeur);
  if (t.empty() || erreur != std::errc() || fin != t.data() + t.size() || valeur < d.minimum || valeur > d.maximum) {
    return std::nullopt;
  }
  return valeur;
}

// A stored text as the setting's value (yes/no as 1/0); a text that cannot be read gives
// the default, with a warning when asked.
int valeurDuTexte(const DefinitionReglage& d, std::string_view texte, bool avertir) {
  std::optional<int> v;
  switch (d.lecture) {
    case LectureReglage::OuiNon: return estOui(texte) ? 1 : 0;
    case LectureReglage::NombreArrondi: v = lireArrondi(d, texte); break;
    case LectureReglage::Entier: v = lireEntier(d, texte); break;
  }
  if (!v && avertir) reglageBizarre(d, texte);
  return v.value_or(d.defaut);
}

int valeur(const Reglages& r, const DefinitionReglage& d) {
  return std::visit([&r](auto champ) { return static_cast<int>(r.*champ); }, d.champ);
}

void donner(Reglages& r, const DefinitionReglage& d, int v) {
  std::visit([&r, v](auto champ) { r.*champ = static_cast<std::remove_reference_t<decltype(r.*champ)>>(v); }, d.champ);
}

std::string texteDe(const DefinitionReglage& d, int v) {
  return d.lecture == LectureReglage::OuiNon ? std::string(texteOuiNon(v != 0)) : std::to_string(v);
}

}  // namespace

Reglages& reglages() {
  static Reglages r;
  return r;
}

void setSettingsStore(std::unique_ptr<SettingsStore> store) {
  // A new store: nothing is known of what it holds until the settings are loaded from it.
  etat() = Etat{std::move(store), std::nullopt};
}
SettingsStore* settingsStore() { return etat().magasin.get(); }

EtatReglages echangerEtatReglages(EtatReglages nouvel) {
  EtatReglages ancien{reglages(), std::move(etat().magasin), std::move(etat().lus)};
  reglages() = nouvel.valeurs;
  etat() = Etat{std::move(nouvel.magasin), std::move(nouvel.lus)};
  return ancien;
}

std::string lireReglage(std::string_view key, std::string_view defaut) {
  if (auto* store = settingsStore()) {
    if (auto valeur = store->lire(key)) return *std::move(valeur);
  }
  return std::string(defaut);
}

void ecrireReglage(std::string_view key, std::string_view value) {
  if (auto* store = settingsStore()) store->ecrire({{std::string(key), std::string(value)}});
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
  ReglagesLus lus;
  for (std::size_t i = 0; i < kReglages.size(); ++i) {
    const DefinitionReglage& d = kReglages[i];
    auto* store = settingsStore();
    lus.textes[i] = store != nullptr ? store->lire(d.cle) : std::nullopt;
    donner(r, d, lus.textes[i] ? valeurDuTexte(d, *lus.textes[i], true) : d.defaut);
  }
  lus.valeurs = r;
  if (settingsStore() != nullptr) etat().lus = std::move(lus);
}

void sauverOptions() {
  Etat& e = etat();
  if (!e.magasin) return;
  const Reglages& r = reglages();
  if (e.lus) e.magasin->relire();
  ValeursReglages aEcrire;
  for (std::size_t i = 0; i < kReglages.size(); ++i) {
    const DefinitionReglage& d = kReglages[i];
    const int v = valeur(r, d);
    std::string texte = texteDe(d, v);
    bool ecrire = !e.lus || v != valeur(e.lus->valeurs, d);
    if (!ecrire && e.lus->textes[i] && *e.lus->textes[i] != texte) {
      // Read as something else than what it holds (a bad number, "oui"): written in its
      // proper form, unless another copy of the game has stored something since.
      ecrire = e.magasin->lire(d.cle) == e.lus->textes[i];
    }
    if (ecrire) aEcrire.emplace_back(d.cle, std::move(texte));
  }
  if (!aEcrire.empty()) e.magasin->ecrire(aEcrire);
  // What the store holds now, for a later save in the same run.
  ReglagesLus lus{r, {}};
  for (std::size_t i = 0; i < kReglages.size(); ++i) {
    lus.textes[i] = e.lus ? e.lus->textes[i] : std::nullopt;
    for (const auto& [cle, texte] : aEcrire)
      if (cle == kReglages[i].cle) lus.textes[i] = texte;
  }
  e.lus = std::move(lus);
}
