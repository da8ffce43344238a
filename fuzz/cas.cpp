/*
 * Runs three round-trip checks on arbitrary bytes. Texts are written to a temporary file, then
 * loaded, saved, reloaded and saved again. Settings are split into lines and passed through an
 * in-memory store. A saved game is parsed, rewritten and restored into a live game. Each check
 * returns the first mismatch it finds, or nothing when the round trip holds. The settings check
 * always resets the global settings it fills, and the texts check clears the loaded texts when it
 * succeeds.
 */
#include "fuzz/cas.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>

#include "engine/etat_partie.h"
#include "texts/catalogue.h"
#include "texts/settings.h"

namespace fs = std::filesystem;

namespace {

fs::path dossierTemporaire(const char* nom) {
  // The process id keeps parallel fuzzing processes out of each other's directories; errors from
  // creating them are ignored here.
  const fs::path d = fs::temp_directory_path() / ("morvanne-cas-" + std::to_string(::getpid())) / nom;
  std::error_code ec;
  fs::create_directories(d, ec);
  return d;
}

std::string lire(const fs::path& f) {
  std::ifstream in(f, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

struct MagasinMemoire : SettingsStore {
  // std::less<> lets find take the string_view key without building a std::string.
  std::map<std::string, std::string, std::less<>> valeurs;
  std::optional<std::string> lire(std::string_view key) override {
    const auto it = valeurs.find(key);
    if (it == valeurs.end()) return std::nullopt;
    return it->second;
  }
  void ecrire(const ValeursReglages& v) override {
    // Merges: keys absent from v keep the values they already had.
    for (const auto& [cle, valeur] : v) valeurs[cle] = valeur;
  }
};

}  // namespace

std::optional<std::string> verifierTextes(std::string_view octets) {
  const fs::path a = dossierTemporaire("a"), b = dossierTemporaire("b"), c = dossierTemporaire("c");
  {
    std::ofstream out(a / "texts.dat", std::ios::binary | std::ios::trunc);
    out.write(octets.data(), static_cast<std::streamsize>(octets.size()));
  }
  // Drops texts left by an earlier input, so n1 counts only this file.
  viderTextes();
  chargerTextes(a);
  const std::size_t n1 = nombreTextes();
  if (!sauverTextes(b)) return "first write failed";
  viderTextes();
  chargerTextes(b);
  const std::size_t n2 = nombreTextes();
  if (n1 != n2) return "entries read " + std::to_string(n1) + ", read again " + std::to_string(n2);
  if (!sauverTextes(c)) return "second write failed";
  // Two successive saves must give identical bytes once the data has been through one load.
  if (lire(b / "texts.dat") != lire(c / "texts.dat")) return "second write differs from the first";
  viderTextes();
  return std::nullopt;
}

std::optional<std::string> verifierReglages(std::string_view octets) {
  auto magasin = std::make_unique<MagasinMemoire>();
  MagasinMemoire* m = magasin.get();
  std::string reste(octets);
  // Each setting takes the next line, in kReglages order; once the input runs out the rest get
  // empty strings. For "a\nb" the first gets "a", the second "b", and every later one "".
  for (const auto& d : kReglages) {
    const auto fin = reste.find('\n');
    m->valeurs[std::string(d.cle)] = reste.substr(0, fin);
    reste = fin == std::string::npos ? std::string() : reste.substr(fin + 1);
  }
  setSettingsStore(std::move(magasin));
  chargerOptions();
  const Reglages r1 = reglages();
  std::optional<std::string> probleme;
  if (r1.lang < 0 || r1.lang > 5)
    probleme = "lang out of range: " + std::to_string(r1.lang);
  else if (r1.wcp < 0 || r1.wcp > 255)
    probleme = "wcp out of range: " + std::to_string(r1.wcp);
  if (!probleme) {
    // Only settings that passed the range checks are saved and reloaded; r1 is a copy, so it still
    // holds the first load to compare against.
    sauverOptions();
    chargerOptions();
    const Reglages& r2 = reglages();
    if (r1.acpfm != r2.acpfm || r1.ap != r2.ap || r1.lang != r2.lang || r1.op != r2.op || r1.sm != r2.sm ||
        r1.wcp != r2.wcp)
      probleme = "settings read back differently";
  }
  // Detaches the store and restores the defaults, so the next input starts clean.
  setSettingsStore(nullptr);
  reglages() = Reglages{};
  return probleme;
}

std::optional<std::string> verifierPartie(std::string_view octets) {
  // The same fixed instant is given to both restore and snapshot.
  const auto t0 = partie::Horloge::time_point{} + std::chrono::hours(24 * 365 * 50);
  try {
    EtatPartie e;
    try {
      e = ::lire(octets);
    } catch (const EtatIllisible&) {
      return std::nullopt;  // refused whole, as it should be
    }
    // An accepted input must survive write-then-read unchanged.
    const EtatPartie relu = ::lire(ecrire(e));
    if (!(relu == e)) return "written and read back, the game differs";
    partie p(nullptr, 1);
    restaurer(p, e, t0);
    EtatPartie remis = instantane(p, t0);
    // The clock is what the text says; the rest is the game as read. A game read from the older
    // form goes on as moves from that snapshot.
    remis.secondesJouees = e.secondesJouees;
    // Input without a move list must still restore to one with a start position; that list is then
    // dropped so the rest compares with what was read.
    if (!e.coups) {
      if (!remis.coups || remis.coups->origine.empty()) return "put back from the older form, no start for its moves";
      remis.coups.reset();
    }
    if (!(remis == e)) return "put back, the game differs from what was read";
    return std::nullopt;
  } catch (const std::exception& ex) {
    return std::string("an exception other than a refusal: ") + ex.what();
  }
}
