#include "texts/catalogue.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <algorithm>
#include <array>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <functional>
#include <iostream>
#include <unordered_map>
#include <unordered_set>

#include "texts/conversion.h"
#include "texts/settings.h"

namespace {

constexpr int kLangues = 6;
constexpr std::size_t kChamps = kLangues + 1;  // six slots, then the key
constexpr std::string_view kNomFichier = "texts.dat";
constexpr std::string_view kCodeLang = "_codelang_";
constexpr std::string_view kLanguages = "_languages_";
constexpr std::size_t kHorsCatalogue = SIZE_MAX;  // a key the catalogue cannot hold

struct Entree {
  std::string cle;  // bytes as in the file (Western European)
  std::array<std::string, kLangues> textes;
  std::string utf8;              // text of the current language, converted once
  std::uint64_t generation = 0;  // the catalogue generation `utf8` was made in
};

struct HachageTexte {
  using is_transparent = void;
  std::size_t operator()(std::string_view s) const noexcept { return std::hash<std::string_view>{}(s); }
};
using IndexTextes = std::unordered_map<std::string, std::size_t, HachageTexte, std::equal_to<>>;

// The decimal number a text starts with (after blanks), 0 when there is none.
int nombreEnTete(std::string_view t) {
  std::size_t i = 0;
  while (i < t.size() && (t[i] == ' ' || t[i] == '\t')) ++i;
  bool negatif = false;
  if (i < t.size() && (t[i] == '-' || t[i] == '+')) negatif = t[i++] == '-';
  long long n = 0;
  for (; i < t.size() && t[i] >= '0' && t[i] <= '9'; ++i) {
    n = std::min<long long>(n * 10 + (t[i] - '0'), INT_MAX);
  }
  return static_cast<int>(negatif ? -n : n);
}

void avertir(const std::filesystem::path& chemin, std::string_view message) {
  std::cerr << "morvanne: " << chemin.string() << ": " << message << '\n';
}

// A key as it can be shown in a message: UTF-8, cut when long (it may be garbage).
std::string cleLisible(std::string_view cle) {
  constexpr std::size_t kMax = 60;
  std::string s = versUtf8(cle.substr(0, kMax), 0);
  std::replace_if(
      s.begin(), s.end(), [](char c) { return c >= 0 && c < ' '; }, '?');
  return "\"" + s + (cle.size() > kMax ? "...\"" : "\"");
}

std::size_t finsDeLigne(std::string_view t) {
  std::size_t n = 0;
  for (std::size_t i = 0; i < t.size(); ++i) {
    if (t[i] == '\n' || (t[i] == '\r' && (i + 1 == t.size() || t[i + 1] != '\n'))) ++n;
  }
  return n;
}

// Reads the fields of texts.dat one after the other. A line end separates fields like
// a comma; a quoted field is the text up to the next quote, and what follows it up to
// the next separator is dropped; an unquoted field runs to the next separator.
class Lecteur {
 public:
  explicit Lecteur(std::string_view texte) : t_(texte) {}

  bool fin() const { return pos_ >= t_.size(); }
  std::size_t ligne() const { return ligne_; }
  std::size_t quotesNonFermees() const { return nonFermees_; }
  std::size_t restesIgnores() const { return restes_; }

  // Blank lines between records carry no field.
  void sauterLignesVides() {
    while (!fin() && (t_[pos_] == ' ' || t_[pos_] == '\t' || t_[pos_] == '\r' || t_[pos_] == '\n')) {
      if (t_[pos_] == '\n' || (t_[pos_] == '\r' && (pos_ + 1 == t_.size() || t_[pos_ + 1] != '\n'))) {
        ++ligne_;
      }
      ++pos_;
    }
  }

  std::string champ() {
    while (!fin() && (t_[pos_] == ' ' || t_[pos_] == '\t')) ++pos_;
    std::string_view texte;
    if (!fin() && t_[pos_] == '"') {
      const std::size_t debut = pos_ + 1;
      const std::size_t guillemet = t_.find('"', debut);
      if (guillemet == std::string_view::npos) {
        ++nonFermees_;
        texte = t_.substr(debut);
        pos_ = t_.size();
      } else {
        texte = t_.substr(debut, guillemet - debut);
        const std::size_t separateur = std::min(t_.find_first_of(",\r\n", guillemet + 1), t_.size());
        const auto reste = t_.substr(guillemet + 1, separateur - guillemet - 1);
        if (reste.find_first_not_of(" \t") != std::string_view::npos) ++restes_;
        pos_ = separateur;
      }
      ligne_ += finsDeLigne(texte);
    } else {
      const std::size_t separateur = std::min(t_.find_first_of(",\r\n", pos_), t_.size());
      texte = t_.substr(pos_, separateur - pos_);
      pos_ = separateur;
    }
    sauterSeparateur();
    return std::string(texte);
  }

 private:
  void sauterSeparateur() {
    if (fin()) return;
    const char c = t_[pos_++];
    if (c == '\r' && !fin() && t_[pos_] == '\n') ++pos_;
    if (c != ',') ++ligne_;
  }

  std::string_view t_;
  std::size_t pos_ = 0;
  std::size_t ligne_ = 1;
  std::size_t nonFermees_ = 0;
  std::size_t restes_ = 0;
};

// Writes a file whole or not at all: a temporary file in the same folder, flushed to
// disk, then renamed over the old one.
// Every field is written between double quotes, except a text that holds one: that
// text can only have come from an unquoted field, and quoting it would shift every
// later field of its record. Written bare, it reads back the same.
void ecrireChamp(std::string& contenu, std::string_view t) {
  if (t.find('"') == std::string_view::npos) {
    contenu += '"';
    contenu += t;
    contenu += '"';
    return;
  }
  const bool nuSur =
      t.find_first_of(",\r\n") == std::string_view::npos && t.front() != ' ' && t.front() != '\t' && t.front() != '"';
  if (nuSur) {
    contenu += t;
    return;
  }
  // Cannot be read back as it stands: keep everything but the quotes.
  contenu += '"';
  for (const char c : t)
    if (c != '"') contenu += c;
  contenu += '"';
}

bool ecrireAtomiquement(const std::filesystem::path& cible, std::string_view contenu) {
  auto echec = [&](std::string_view etape, int erreur) {
    avertir(cible, std::string(etape) + ": " + std::strerror(erreur) +
                       "; the file is left as it was, without the texts learnt during this run");
    return false;
  };

  struct stat ancien {};
  const bool existait = ::stat(cible.c_str(), &ancien) == 0;

  std::string temporaire;
  int fd = -1;
  for (int essai = 0; fd < 0 && essai < 100; ++essai) {
    temporaire = (cible.parent_path() / ("." + cible.filename().string() + "." + std::to_string(::getpid()) + "." +
                                         std::to_string(essai) + ".tmp"))
                     .string();
    fd = ::open(temporaire.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0 && errno != EEXIST) break;
  }
  if (fd < 0) return echec("cannot create a temporary file beside it", errno);

  auto abandonner = [&](std::string_view etape) {
    const int erreur = errno;
    ::close(fd);
    ::unlink(temporaire.c_str());
    return echec(etape, erreur);
  };
  if (existait) ::fchmod(fd, ancien.st_mode & 07777);
  for (std::size_t ecrit = 0; ecrit < contenu.size();) {
    const ssize_t n = ::write(fd, contenu.data() + ecrit, contenu.size() - ecrit);
    if (n < 0) {
      if (errno == EINTR) continue;
      return abandonner("cannot write");
    }
    ecrit += static_cast<std::size_t>(n);
  }
  if (::fsync(fd) != 0) return abandonner("cannot flush to disk");
  if (::close(fd) != 0) {
    const int erreur = errno;
    ::unlink(temporaire.c_str());
    return echec("cannot write", erreur);
  }
  if (::rename(temporaire.c_str(), cible.c_str()) != 0) {
    const int erreur = errno;
    ::unlink(temporaire.c_str());
    return echec("cannot replace", erreur);
  }
  return true;
}

class Catalogue {
 public:
  std::string texte(std::string_view cle, std::string_view defaut) {
    suivreLangue();
    if (const auto demande = demandes_.find(cle); demande != demandes_.end()) {
      if (demande->second == kHorsCatalogue) return std::string(defaut);
      return texteCourant(demande->second);
    }
    bool exacte = true;
    std::string cle1252 = depuisUtf8(cle, 0, &exacte);
    if (!exacte) {
      // Written as "?" it would collide with other such keys: it stays out.
      demandes_.emplace(std::string(cle), kHorsCatalogue);
      return std::string(defaut);
    }
    if (const auto trouve = index_.find(replierCasse(cle1252)); trouve != index_.end()) {
      demandes_.emplace(std::string(cle), trouve->second);
      return texteCourant(trouve->second);
    }
    if (defaut.empty() || cle.empty()) return std::string(defaut);
    if (cle.find('"') != std::string_view::npos || defaut.find('"') != std::string_view::npos) {
      // texts.dat cannot hold a double quote; such a text is answered but not learnt.
      if (guillemets_.insert(std::string(cle)).second) {
        std::cerr << "morvanne: the text \"" << cle << "\" holds a double quote and cannot be kept in texts.dat\n";
      }
      return std::string(defaut);
    }
    Entree nouvelle;
    nouvelle.cle = std::move(cle1252);
    nouvelle.textes[1] = depuisUtf8(defaut);
    const std::size_t i = ajouter(std::move(nouvelle));
    demandes_.emplace(std::string(cle), i);
    return std::string(defaut);
  }

  std::vector<std::pair<int, std::string>> langues() {
    std::vector<std::pair<int, std::string>> liste;
    const auto it = index_.find(kLanguages);
    if (it == index_.end()) return liste;
    const Entree& e = entrees_[it->second];
    for (int i = 0; i < kLangues; ++i) {
      // Each name is written in its own language's character set.
      if (!e.textes[i].empty()) liste.emplace_back(i, versUtf8(e.textes[i], jeux_[i]));
    }
    return liste;
  }

  std::size_t taille() const { return entrees_.size(); }

  void vider() {
    entrees_.clear();
    index_.clear();
    demandes_.clear();
    lireJeux();
  }

  void charger(const std::filesystem::path& dossier) {
    const auto chemin = dossier / kNomFichier;
    std::error_code ec;
    if (!std::filesystem::exists(chemin, ec)) return;  // first run: every key is learnt on use
    std::string contenu;
    if (!lireFichier(chemin, contenu)) return;

    std::vector<Entree> anciennes = std::move(entrees_);
    entrees_.clear();
    index_.clear();
    demandes_.clear();
    lireEnregistrements(chemin, contenu);

    // Keys learnt before the file was read stay, after the file's own entries.
    std::unordered_set<std::string> duFichier;
    for (const auto& [pliee, i] : index_) duFichier.insert(pliee);
    for (auto& e : anciennes) {
      if (!duFichier.contains(replierCasse(e.cle))) ajouter(std::move(e));
    }
    lireJeux();
  }

  bool sauver(const std::filesystem::path& dossier) const {
    std::size_t taille = 0;
    for (const auto& e : entrees_) {
      taille += e.cle.size() + 2 * kChamps + (kChamps - 1) + 2;
      for (const auto& t : e.textes) taille += t.size();
    }
    std::string contenu;
    contenu.reserve(taille);
    for (const auto& e : entrees_) {
      for (const auto& t : e.textes) {
        ecrireChamp(contenu, t);
        contenu += ',';
      }
      ecrireChamp(contenu, e.cle);
      contenu += "\r\n";
    }
    // A folder that cannot be written (a system install) gets one warning, nothing else.
    return ecrireAtomiquement(dossier / kNomFichier, contenu);
  }

 private:
  void suivreLangue() {
    const int langue = langueCourante();
    if (langue != langue_) {
      langue_ = langue;
      ++generation_;
    }
  }

  const std::string& texteCourant(std::size_t i) {
    Entree& e = entrees_[i];
    if (e.generation != generation_) {
      e.utf8 = versUtf8(e.textes[langue_], jeux_[langue_]);
      e.generation = generation_;
    }
    return e.utf8;
  }

  // Appends an entry; only the first entry of a key answers lookups.
  std::size_t ajouter(Entree e) {
    const std::size_t i = entrees_.size();
    std::string pliee = replierCasse(e.cle);
    const bool codeLang = pliee == kCodeLang;
    e.generation = 0;
    entrees_.push_back(std::move(e));
    const bool nouvelle = index_.emplace(std::move(pliee), i).second;
    if (nouvelle && codeLang) lireJeux();
    return i;
  }

  // The character set of every slot, from "_codelang_". Cached texts are redone.
  void lireJeux() {
    jeux_.fill(0);
    if (const auto it = index_.find(kCodeLang); it != index_.end()) {
      for (int i = 0; i < kLangues; ++i) jeux_[i] = nombreEnTete(entrees_[it->second].textes[i]);
    }
    ++generation_;
  }

  static bool lireFichier(const std::filesystem::path& chemin, std::string& contenu) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(chemin, ec)) {
      avertir(chemin, "not a regular file; no texts read");
      return false;
    }
    std::ifstream f(chemin, std::ios::binary);
    if (f) {
      f.seekg(0, std::ios::end);
      const auto taille = f.tellg();
      f.seekg(0, std::ios::beg);
      if (taille >= 0) {
        contenu.resize(static_cast<std::size_t>(taille));
        f.read(contenu.data(), taille);
        contenu.resize(static_cast<std::size_t>(f.gcount()));
      }
    }
    if (!f) {
      avertir(chemin, std::string("cannot read: ") + std::strerror(errno) + "; no texts read");
      return false;
    }
    return true;
  }

  void lireEnregistrements(const std::filesystem::path& chemin, std::string_view contenu) {
    Lecteur lecteur(contenu);
    std::size_t sansCle = 0, ligneSansCle = 0, coupes = 0, doublons = 0, ligneDoublon = 0;
    std::string cleDoublon;
    for (;;) {
      lecteur.sauterLignesVides();
      if (lecteur.fin()) break;
      const std::size_t ligne = lecteur.ligne();
      Entree e;
      std::size_t lus = 0;
      for (; lus < kChamps && !lecteur.fin(); ++lus) {
        (lus < kLangues ? e.textes[lus] : e.cle) = lecteur.champ();
      }
      if (lus < kChamps) ++coupes;  // the missing fields stay empty
      if (e.cle.empty()) {
        if (sansCle++ == 0) ligneSansCle = ligne;
        continue;
      }
      if (index_.contains(replierCasse(e.cle)) && doublons++ == 0) {
        cleDoublon = e.cle;
        ligneDoublon = ligne;
      }
      ajouter(std::move(e));
    }

    if (contenu.find('\0') != std::string_view::npos) {
      avertir(chemin, "holds binary data; the file looks damaged");
    }
    if (lecteur.quotesNonFermees() > 0) {
      avertir(chemin, "a quote is never closed; its field runs to the end of the file");
    }
    if (lecteur.restesIgnores() > 0) {
      avertir(chemin, std::to_string(lecteur.restesIgnores()) +
                          " field(s) with characters after the closing quote; those characters are ignored");
    }
    if (coupes > 0) avertir(chemin, "the last record is cut short; its missing fields are empty");
    if (sansCle > 0) {
      avertir(chemin, std::to_string(sansCle) + " record(s) without a key skipped (the first at line " +
                          std::to_string(ligneSansCle) + ")");
    }
    if (doublons > 0) {
      avertir(chemin, std::to_string(doublons) +
                          " record(s) repeat an earlier key (the first: " + cleLisible(cleDoublon) + " at line " +
                          std::to_string(ligneDoublon) + "); the first record of a key is used, all are kept");
    }
  }

  std::vector<Entree> entrees_;
  IndexTextes index_;                           // folded key -> first entry with that key
  IndexTextes demandes_;                        // key exactly as the code asked for it -> its entry
  std::unordered_set<std::string> guillemets_;  // keys already reported for a quote
  std::array<int, kLangues> jeux_{};
  std::uint64_t generation_ = 1;
  int langue_ = 0;
};

Catalogue& catalogue() {
  static Catalogue c;
  return c;
}

}  // namespace

std::string getTexteDefaut(std::string_view key, std::string_view defaut) { return catalogue().texte(key, defaut); }

std::string getTexte(std::string_view key) { return getTexteDefaut(key, key); }

std::string getNomValeur(int rang) {
  static constexpr std::array<std::string_view, 9> noms = {"six",    "sept", "huit", "neuf", "dix",
                                                           "valais", "dame", "roi",  "as"};
  if (rang < 6 || rang > 14) return {};
  return getTexte(noms[static_cast<std::size_t>(rang - 6)]);
}

void chargerTextes(const std::filesystem::path& dossier) { catalogue().charger(dossier); }
void chargerTextes() { chargerTextes(programDir()); }
bool sauverTextes(const std::filesystem::path& dossier) { return catalogue().sauver(dossier); }
bool sauverTextes() { return sauverTextes(programDir()); }

int langueCourante() {
  const int lang = reglages().lang;
  return lang >= 0 && lang < kLangues ? lang : 0;
}

std::vector<std::pair<int, std::string>> languesDisponibles() { return catalogue().langues(); }

int jeuCaracteresCourant() { return nombreEnTete(getTexte(kCodeLang)); }

std::size_t nombreTextes() { return catalogue().taille(); }
void viderTextes() { catalogue().vider(); }
