#pragma once
// The process-wide text catalogue: every text the user sees is looked up here,
// keyed by the built-in French text. Texts are kept as the bytes read from
// texts.dat; the program itself speaks UTF-8.
#include <cstddef>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "texts/programme.h"

// The language slots of texts.dat.
inline constexpr int kNombreLangues = 6;

// Lookups. Keys and defaults are UTF-8; the result is UTF-8, converted from the
// current language's character set. A text not translated into the current language
// (an empty slot) is answered in French, slot 1. A new key with a non-empty default
// is learnt.
std::string getTexteDefaut(std::string_view key, std::string_view defaut);
std::string getTexte(std::string_view key);
std::string getNomValeur(int rang);

// Reading and writing texts.dat in a given folder (tests) or beside the program; see
// CatalogueTextes::charger and CatalogueTextes::sauver.
void chargerTextes(const std::filesystem::path& dossier);
void chargerTextes();
bool sauverTextes(const std::filesystem::path& dossier);
bool sauverTextes();

// The current language slot: the setting "lang", read as 0 outside 0..5.
int langueCourante();

// The languages the options dialog offers: every non-empty slot of "_languages_",
// in slot order, as (slot, display name in UTF-8). Empty when the entry is missing.
std::vector<std::pair<int, std::string>> languesDisponibles();

// The character-set number of the current language: the number at the start of
// getTexte("_codelang_"), 0 when that text does not start with one.
int jeuCaracteresCourant();

// Number of entries (duplicates of a key included) and emptying the catalogue, the
// built-in texts and the keys set aside included.
std::size_t nombreTextes();
void viderTextes();

// The texts built into the program (the bytes of the delivered texts.dat): they stand in
// for a texts.dat that is missing or cannot be read, and complete one that lacks some.
void integrerTextes(std::string_view octets);

// A key whose text the program composes anew at each use (a title with a player's name,
// a score): never learnt, and dropped from the catalogue and, at the next save, from
// texts.dat, where an older version may have learnt it with a stale sentence.
void ecarterTexte(std::string_view key);

// A text catalogue. The functions above use the process-wide one; tests make others, as
// a second copy of the game would have.
class CatalogueTextes {
 public:
  CatalogueTextes();
  ~CatalogueTextes();
  CatalogueTextes(const CatalogueTextes&) = delete;
  CatalogueTextes& operator=(const CatalogueTextes&) = delete;

  std::string texte(std::string_view cle, std::string_view defaut);

  // Reads texts.dat from the folder; keys learnt before stay, after the file's own.
  // Temporary files left in the folder by a save that was killed are removed first,
  // unless the program that made them still runs. A file that exists but cannot be
  // read is reported once and will not be written over. With built-in texts, a file
  // missing or unreadable is reported once and the built-in texts are used; the
  // built-in texts a file lacks are added, and a record that holds only the French a
  // run learnt gives way to the built-in one (a run without the file learnt keys as
  // their own text).
  void charger(const std::filesystem::path& dossier);

  // Writes texts.dat atomically: the old file or the new one, never a mix. Into the
  // folder it was loaded from, the catalogue is merged with what the file holds by
  // then: its records first, as they are now (another copy of the game, or a
  // translator, may have changed it), then the keys learnt during this run that it
  // lacks. Into another folder, the catalogue is written as it is. A file that cannot
  // be read is left as it is. False, after one warning, when nothing was written.
  bool sauver(const std::filesystem::path& dossier);

  std::size_t taille() const;
  void vider();
  std::vector<std::pair<int, std::string>> langues();

  // See integrerTextes and ecarterTexte.
  void integrer(std::string_view octets);
  void ecarter(std::string_view cle);

  // Called at each step of writing the file: "created", "written", "flushed" and
  // "renamed". Tests stop the program there.
  void observerEcriture(std::function<void(std::string_view etape)> observateur);

 private:
  class Impl;
  std::unique_ptr<Impl> impl_;
  mutable std::recursive_mutex verrou_;  // a warning shown while loading may look up texts
};
