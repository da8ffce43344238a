#include "texts/catalogue.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <algorithm>
#include <array>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <climits>
#include <cstdint>
#include <cstring>
#include <functional>
#include <iostream>
#include <optional>
#include <thread>
#include <unordered_map>
#include <unordered_set>

#include "texts/conversion.h"
#include "texts/settings.h"

namespace {

constexpr int kLangues = kNombreLangues;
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
  bool duFichier = false;        // read from the catalogue's own file, not learnt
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

std::string enregistrements(const std::vector<const Entree*>& entrees) {
  std::size_t taille = 0;
  for (const Entree* e : entrees) {
    taille += e->cle.size() + 2 * kChamps + (kChamps - 1) + 2;
    for (const auto& t : e->textes) taille += t.size();
  }
  std::string contenu;
  contenu.reserve(taille);
  for (const Entree* e : entrees) {
    for (const auto& t : e->textes) {
      ecrireChamp(contenu, t);
      contenu += ',';
    }
    ecrireChamp(contenu, e->cle);
    contenu += "\r\n";
  }
  return contenu;
}

using Observateur = std::function<void(std::string_view etape)>;

// The temporary file a save writes beside texts.dat: ".texts.dat.<pid>.<n>.tmp".
std::string nomTemporaire(pid_t pid, int n) {
  return "." + std::string(kNomFichier) + "." + std::to_string(pid) + "." + std::to_string(n) + ".tmp";
}

// The pid in the name of a temporary file of a save, if the name is one.
std::optional<pid_t> pidTemporaire(std::string_view nom) {
  const std::string debut = "." + std::string(kNomFichier) + ".";
  constexpr std::string_view kFin = ".tmp";
  if (nom.size() <= debut.size() + kFin.size() || !nom.starts_with(debut) || !nom.ends_with(kFin)) return std::nullopt;
  const std::string_view milieu = nom.substr(debut.size(), nom.size() - debut.size() - kFin.size());
  const auto point = milieu.find('.');
  if (point == std::string_view::npos || point == 0 || point + 1 == milieu.size()) return std::nullopt;
  pid_t pid = 0;
  const auto [fin, erreur] = std::from_chars(milieu.data(), milieu.data() + point, pid);
  if (erreur != std::errc() || fin != milieu.data() + point || pid <= 0) return std::nullopt;
  if (milieu.find_first_not_of("0123456789", point + 1) != std::string_view::npos) return std::nullopt;
  return pid;
}

bool processusVivant(pid_t pid) { return ::kill(pid, 0) == 0 || errno == EPERM; }

// Removes the temporary files that saves killed part way (SIGKILL, power loss) left in
// the folder. Those of a program still running may be a save in progress: they stay.
// This program is not saving while it loads, so its own pid is no reason to keep one.
void nettoyerTemporaires(const std::filesystem::path& dossier) {
  std::error_code ec;
  std::filesystem::directory_iterator it(dossier, ec);
  if (ec) return;
  std::size_t enleves = 0;
  for (const auto fin = std::filesystem::directory_iterator(); it != fin; it.increment(ec)) {
    if (ec) break;
    const std::string nom = it->path().filename().string();
    const auto pid = pidTemporaire(nom);
    if (!pid || (*pid != ::getpid() && processusVivant(*pid))) continue;
    if (::unlink(it->path().c_str()) == 0) ++enleves;
  }
  if (enleves > 0) {
    avertir(dossier, "removed " + std::to_string(enleves) + " temporary file(s) left by a save that was interrupted");
  }
}

// Keeps two copies of the game from merging and writing texts.dat at the same time: a
// lock on the folder itself, so no lock file is left behind. Without it (a file system
// that has no locks, a copy that holds it too long) the save goes on unlocked.
class VerrouDossier {
 public:
  explicit VerrouDossier(const std::filesystem::path& dossier)
      : fd_(::open(dossier.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
    if (fd_ < 0) return;
    for (int essai = 0; essai < 200; ++essai) {
      if (::flock(fd_, LOCK_EX | LOCK_NB) == 0 || errno != EWOULDBLOCK) return;
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
  }
  ~VerrouDossier() {
    if (fd_ >= 0) ::close(fd_);  // releases the lock
  }
  VerrouDossier(const VerrouDossier&) = delete;
  VerrouDossier& operator=(const VerrouDossier&) = delete;

  int fd() const { return fd_; }

 private:
  int fd_;
};

// Writes a file whole or not at all: a temporary file in the same folder, flushed to
// disk, then renamed over the old one; the folder is flushed last, so the new name
// survives a power loss too.
bool ecrireAtomiquement(const std::filesystem::path& cible, std::string_view contenu, int dossierFd,
                        const Observateur& observer) {
  auto etape = [&](std::string_view nom) {
    if (observer) observer(nom);
  };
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
    temporaire = (cible.parent_path() / nomTemporaire(::getpid(), essai)).string();
    fd = ::open(temporaire.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0 && errno != EEXIST) break;
  }
  if (fd < 0) return echec("cannot create a temporary file beside it", errno);
  etape("created");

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
  etape("written");
  if (::fsync(fd) != 0) return abandonner("cannot flush to disk");
  if (::close(fd) != 0) {
    const int erreur = errno;
    ::unlink(temporaire.c_str());
    return echec("cannot write", erreur);
  }
  etape("flushed");
  if (::rename(temporaire.c_str(), cible.c_str()) != 0) {
    const int erreur = errno;
    ::unlink(temporaire.c_str());
    return echec("cannot replace", erreur);
  }
  etape("renamed");
  if (dossierFd >= 0) ::fsync(dossierFd);
  return true;
}

enum class EtatFichier { Absent, Lu, Illisible };

// Reads a whole file. Absent: nothing at that path; Illisible: something is there that
// could not be read whole, and `raison` says why.
EtatFichier lireFichier(const std::filesystem::path& chemin, std::string& contenu, std::string& raison) {
  contenu.clear();
  // Non-blocking, so a named pipe does not hang the start.
  const int fd = ::open(chemin.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) {
    if (errno == ENOENT || errno == ENOTDIR) return EtatFichier::Absent;
    raison = std::string("cannot read: ") + std::strerror(errno);
    return EtatFichier::Illisible;
  }
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    raison = "not a regular file";
    ::close(fd);
    return EtatFichier::Illisible;
  }
  contenu.resize(static_cast<std::size_t>(st.st_size));
  std::size_t lu = 0;
  for (;;) {
    if (lu == contenu.size()) contenu.resize(std::max<std::size_t>(4096, contenu.size() * 2));
    const ssize_t n = ::read(fd, contenu.data() + lu, contenu.size() - lu);
    if (n == 0) break;
    if (n < 0) {
      if (errno == EINTR) continue;
      raison = std::string("cannot read: ") + std::strerror(errno);
      ::close(fd);
      contenu.clear();
      return EtatFichier::Illisible;
    }
    lu += static_cast<std::size_t>(n);
  }
  ::close(fd);
  contenu.resize(lu);
  return EtatFichier::Lu;
}

// What reading the records of a file found wrong, for the warnings of a load.
struct Defauts {
  std::size_t sansCle = 0, ligneSansCle = 0, coupes = 0, doublons = 0, ligneDoublon = 0;
  std::size_t quotesNonFermees = 0, restesIgnores = 0;
  std::string cleDoublon;
};

// The records of texts.dat, in file order, every one with a key (duplicates included).
std::vector<Entree> lireEnregistrements(std::string_view contenu, Defauts& defauts) {
  std::vector<Entree> entrees;
  std::unordered_set<std::string> cles;
  Lecteur lecteur(contenu);
  for (;;) {
    lecteur.sauterLignesVides();
    if (lecteur.fin()) break;
    const std::size_t ligne = lecteur.ligne();
    Entree e;
    std::size_t lus = 0;
    for (; lus < kChamps && !lecteur.fin(); ++lus) {
      (lus < kLangues ? e.textes[lus] : e.cle) = lecteur.champ();
    }
    if (lus < kChamps) ++defauts.coupes;  // the missing fields stay empty
    if (e.cle.empty()) {
      if (defauts.sansCle++ == 0) defauts.ligneSansCle = ligne;
      continue;
    }
    if (!cles.insert(replierCasse(e.cle)).second && defauts.doublons++ == 0) {
      defauts.cleDoublon = e.cle;
      defauts.ligneDoublon = ligne;
    }
    e.duFichier = true;
    entrees.push_back(std::move(e));
  }
  defauts.quotesNonFermees = lecteur.quotesNonFermees();
  defauts.restesIgnores = lecteur.restesIgnores();
  return entrees;
}

void avertirDefauts(const std::filesystem::path& chemin, std::string_view contenu, const Defauts& d) {
  if (contenu.find('\0') != std::string_view::npos) {
    avertir(chemin, "holds binary data; the file looks damaged");
  }
  if (d.quotesNonFermees > 0) {
    avertir(chemin, "a quote is never closed; its field runs to the end of the file");
  }
  if (d.restesIgnores > 0) {
    avertir(chemin, std::to_string(d.restesIgnores) +
                        " field(s) with characters after the closing quote; those characters are ignored");
  }
  if (d.coupes > 0) avertir(chemin, "the last record is cut short; its missing fields are empty");
  if (d.sansCle > 0) {
    avertir(chemin, std::to_string(d.sansCle) + " record(s) without a key skipped (the first at line " +
                        std::to_string(d.ligneSansCle) + ")");
  }
  if (d.doublons > 0) {
    avertir(chemin, std::to_string(d.doublons) +
                        " record(s) repeat an earlier key (the first: " + cleLisible(d.cleDoublon) + " at line " +
                        std::to_string(d.ligneDoublon) + "); the first record of a key is used, all are kept");
  }
}

}  // namespace

class CatalogueTextes::Impl {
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
    const std::string pliee = replierCasse(cle1252);
    if (ecartees_.contains(pliee)) {
      demandes_.emplace(std::string(cle), kHorsCatalogue);
      return std::string(defaut);
    }
    if (const auto trouve = index_.find(pliee); trouve != index_.end()) {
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
    dossier_.reset();
    illisible_.clear();
    integres_.clear();
    indexIntegres_.clear();
    ecartees_.clear();
    lireJeux();
  }

  void charger(const std::filesystem::path& dossier) {
    nettoyerTemporaires(dossier);
    dossier_ = dossier;
    illisible_.clear();
    const auto chemin = dossier / kNomFichier;
    std::string contenu, raison;
    std::vector<Entree> lues;
    switch (lireFichier(chemin, contenu, raison)) {
      case EtatFichier::Absent:
        if (integres_.empty()) return;  // first run: every key is learnt on use
        avertir(chemin, "not found; the texts built into the program are used, and written there at the end");
        break;
      case EtatFichier::Illisible:
        // Written over at the end, it would lose every translation it holds.
        illisible_ = chemin;
        if (integres_.empty()) {
          avertir(chemin, raison + "; no texts read, and the file will be left as it is");
          return;
        }
        avertir(chemin, raison + "; the texts built into the program are used, and the file will be left as it is");
        break;
      case EtatFichier::Lu: {
        Defauts defauts;
        lues = lireEnregistrements(contenu, defauts);
        avertirDefauts(chemin, contenu, defauts);
        break;
      }
    }

    std::vector<Entree> anciennes = std::move(entrees_);
    entrees_.clear();
    index_.clear();
    demandes_.clear();
    for (auto& e : lues) {
      if (ecartees_.contains(replierCasse(e.cle))) continue;
      if (const Entree* integre = remplacant(e)) e.textes = integre->textes;
      ajouter(std::move(e));
    }
    // The built-in texts the file lacks, as if learnt: the save writes them there.
    for (const Entree& e : integres_) {
      if (!index_.contains(replierCasse(e.cle))) ajouter(Entree{e.cle, e.textes, {}, 0, false});
    }

    // Keys learnt before the file was read stay, after the file's own entries.
    std::unordered_set<std::string> duFichier;
    for (const auto& [pliee, i] : index_) duFichier.insert(pliee);
    for (auto& e : anciennes) {
      const std::string pliee = replierCasse(e.cle);
      if (!duFichier.contains(pliee) && !ecartees_.contains(pliee)) ajouter(std::move(e));
    }
    // Grown by doubling, the list would keep up to twice the room it needs for the whole run.
    entrees_.shrink_to_fit();
    lireJeux();
  }

  void integrer(std::string_view octets) {
    Defauts ignores;
    integres_ = lireEnregistrements(octets, ignores);
    integres_.shrink_to_fit();
    indexIntegres_.clear();
    for (std::size_t i = 0; i < integres_.size(); ++i) indexIntegres_.emplace(replierCasse(integres_[i].cle), i);
  }

  void ecarter(std::string_view cle) {
    const std::string pliee = replierCasse(depuisUtf8(cle));
    if (!ecartees_.insert(pliee).second) return;
    const auto avant = entrees_.size();
    std::erase_if(entrees_, [&pliee](const Entree& e) { return replierCasse(e.cle) == pliee; });
    // The indexes point into the entries: made again after a removal.
    if (entrees_.size() != avant) {
      index_.clear();
      for (std::size_t i = 0; i < entrees_.size(); ++i) index_.emplace(replierCasse(entrees_[i].cle), i);
      lireJeux();
    }
    demandes_.clear();
  }

  bool sauver(const std::filesystem::path& dossier) {
    const auto chemin = dossier / kNomFichier;
    // The start could not read it and said it would be left alone.
    if (!illisible_.empty() && chemin == illisible_) return false;
    const VerrouDossier verrou(dossier);
    std::string actuel, raison;
    const EtatFichier etat = lireFichier(chemin, actuel, raison);
    if (etat == EtatFichier::Illisible) {
      // Its content is unknown: replacing it could lose every translation it holds.
      avertir(chemin, raison + "; left as it is, without the texts learnt during this run");
      return false;
    }

    std::vector<const Entree*> aEcrire;
    std::vector<Entree> fichier;
    std::error_code ec;
    if (etat == EtatFichier::Lu && dossier_ && std::filesystem::equivalent(*dossier_, dossier, ec)) {
      // The file as it is now comes first, so nothing another copy of the game wrote
      // since the start is reverted; then what this run learnt and the file lacks.
      // Records read at the start and gone from the file now were removed on purpose.
      Defauts ignores;
      fichier = lireEnregistrements(actuel, ignores);
      std::unordered_set<std::string> cles;
      for (const Entree& e : fichier) {
        std::string pliee = replierCasse(e.cle);
        if (ecartees_.contains(pliee)) continue;
        const Entree* integre = remplacant(e);
        aEcrire.push_back(integre != nullptr ? integre : &e);
        cles.insert(std::move(pliee));
      }
      for (const Entree& e : entrees_) {
        if (!e.duFichier && !cles.contains(replierCasse(e.cle))) aEcrire.push_back(&e);
      }
    } else {
      for (const Entree& e : entrees_) aEcrire.push_back(&e);
    }
    // A folder that cannot be written (a system install) gets one warning, nothing else.
    return ecrireAtomiquement(chemin, enregistrements(aEcrire), verrou.fd(), observateur_);
  }

  void observer(Observateur o) { observateur_ = std::move(o); }

 private:
  void suivreLangue() {
    const int langue = langueCourante();
    if (langue != langue_) {
      langue_ = langue;
      ++generation_;
    }
  }

  // The current language's text, or the French one (slot 1) where it has none: a
  // partly translated language shows no blank controls.
  const std::string& texteCourant(std::size_t i) {
    Entree& e = entrees_[i];
    if (e.generation != generation_) {
      const int slot = e.textes[langue_].empty() ? 1 : langue_;
      e.utf8 = versUtf8(e.textes[slot], jeux_[slot]);
      e.generation = generation_;
    }
    return e.utf8;
  }

  // The built-in record that replaces one of the file: when the file's holds nothing but
  // the French slot, as a run learns a key, and the built-in record says more.
  const Entree* remplacant(const Entree& e) const {
    if (e.textes[1].empty()) return nullptr;
    for (int i = 0; i < kLangues; ++i)
      if (i != 1 && !e.textes[i].empty()) return nullptr;
    const auto it = indexIntegres_.find(replierCasse(e.cle));
    if (it == indexIntegres_.end()) return nullptr;
    const Entree& integre = integres_[it->second];
    return integre.textes != e.textes ? &integre : nullptr;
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

  std::vector<Entree> entrees_;
  IndexTextes index_;                           // folded key -> first entry with that key
  IndexTextes demandes_;                        // key exactly as the code asked for it -> its entry
  std::unordered_set<std::string> guillemets_;  // keys already reported for a quote
  std::array<int, kLangues> jeux_{};
  std::uint64_t generation_ = 1;
  int langue_ = 0;
  std::optional<std::filesystem::path> dossier_;  // the folder loaded from: its file is merged
  std::filesystem::path illisible_;               // texts.dat found unreadable at the start: left alone
  std::vector<Entree> integres_;                  // the texts built into the program
  IndexTextes indexIntegres_;                     // folded key -> first built-in entry with that key
  std::unordered_set<std::string> ecartees_;      // folded keys the program composes: never kept
  Observateur observateur_;
};

CatalogueTextes::CatalogueTextes() : impl_(std::make_unique<Impl>()) {}
CatalogueTextes::~CatalogueTextes() = default;
// A lookup may fill the caches or learn a key, and the computer players look texts up on
// worker threads: every call holds the lock.
std::string CatalogueTextes::texte(std::string_view cle, std::string_view defaut) {
  const std::lock_guard garde(verrou_);
  return impl_->texte(cle, defaut);
}
void CatalogueTextes::charger(const std::filesystem::path& dossier) {
  const std::lock_guard garde(verrou_);
  impl_->charger(dossier);
}
bool CatalogueTextes::sauver(const std::filesystem::path& dossier) {
  const std::lock_guard garde(verrou_);
  return impl_->sauver(dossier);
}
std::size_t CatalogueTextes::taille() const {
  const std::lock_guard garde(verrou_);
  return impl_->taille();
}
void CatalogueTextes::vider() {
  const std::lock_guard garde(verrou_);
  impl_->vider();
}
std::vector<std::pair<int, std::string>> CatalogueTextes::langues() {
  const std::lock_guard garde(verrou_);
  return impl_->langues();
}
void CatalogueTextes::integrer(std::string_view octets) {
  const std::lock_guard garde(verrou_);
  impl_->integrer(octets);
}
void CatalogueTextes::ecarter(std::string_view cle) {
  const std::lock_guard garde(verrou_);
  impl_->ecarter(cle);
}
void CatalogueTextes::observerEcriture(std::function<void(std::string_view)> observateur) {
  const std::lock_guard garde(verrou_);
  impl_->observer(std::move(observateur));
}

namespace {

CatalogueTextes& catalogue() {
  static CatalogueTextes c;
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
  return lang >= 0 && lang < kNombreLangues ? lang : 0;
}

std::vector<std::pair<int, std::string>> languesDisponibles() { return catalogue().langues(); }

int jeuCaracteresCourant() { return nombreEnTete(getTexte(kCodeLang)); }

std::size_t nombreTextes() { return catalogue().taille(); }
void viderTextes() { catalogue().vider(); }
void integrerTextes(std::string_view octets) { catalogue().integrer(octets); }
void ecarterTexte(std::string_view key) { catalogue().ecarter(key); }
