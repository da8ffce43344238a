#pragma once
// The process-wide user settings and the per-user store they live in.
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "texts/catalogue.h"
#include "texts/programme.h"

struct Reglages;

// A setting's default value, from the table below (yes/no as 1/0).
constexpr bool reglageParDefaut(bool Reglages::*champ);
constexpr int reglageParDefaut(int Reglages::*champ);

struct Reglages {
  bool acpfm = reglageParDefaut(&Reglages::acpfm);        // the computer also plays seat 1
  bool ap = reglageParDefaut(&Reglages::ap);              // automatic play
  int lang = reglageParDefaut(&Reglages::lang);           // current language slot
  bool op = reglageParDefaut(&Reglages::op);              // computer hands shown face up
  bool sm = reglageParDefaut(&Reglages::sm);              // played cards move across the table
  int wcp = reglageParDefaut(&Reglages::wcp);             // pacing of the computer seats (0, 1, 2 used)
  int niveau = reglageParDefaut(&Reglages::niveau);       // the computer players: 0 Classic, 1 Expert
  bool jouables = reglageParDefaut(&Reglages::jouables);  // the cards the rules refuse are dimmed
  // Where the main window was last, its frame's top-left corner and its inner size; no size
  // yet: the design size, wherever the window manager puts it.
  int fenX = reglageParDefaut(&Reglages::fenX);
  int fenY = reglageParDefaut(&Reglages::fenY);
  int fenL = reglageParDefaut(&Reglages::fenL);
  int fenH = reglageParDefaut(&Reglages::fenH);
  // The rules of the next game: 0 Chibre, 1 Schieber, 2 custom; then the custom switches.
  int regles = reglageParDefaut(&Reglages::regles);
  bool obenabe = reglageParDefaut(&Reglages::obenabe);
  bool undenufe = reglageParDefaut(&Reglages::undenufe);
  bool stoeck = reglageParDefaut(&Reglages::stoeck);
  bool longues = reglageParDefaut(&Reglages::longues);                 // runs of six to nine cards
  int multiplicateurs = reglageParDefaut(&Reglages::multiplicateurs);  // none, standard, Undenufe x4, spades x2
  int cible = reglageParDefaut(&Reglages::cible);                      // the target
  bool bilan = reglageParDefaut(&Reglages::bilan);                     // each deal's summary shows over the table
  bool confirmer = reglageParDefaut(&Reglages::confirmer);             // "New Game" asks first during a game
  int paquet = reglageParDefaut(&Reglages::paquet);                    // the deck: 0 French, 1 Swiss-German
  // Custom switches added later, last so that older lists of the settings keep their order.
  bool annonces = reglageParDefaut(&Reglages::annonces);            // announcements made and scored
  bool primeMatch = reglageParDefaut(&Reglages::primeMatch);        // a match adds its 100
  bool matchAuxPlis = reglageParDefaut(&Reglages::matchAuxPlis);    // a match is all nine tricks
  bool finAuPoint = reglageParDefaut(&Reglages::finAuPoint);        // the game ends the moment the target is reached
  bool wysAvantStich = reglageParDefaut(&Reglages::wysAvantStich);  // then announcements count before the cards
  bool quatreBasses = reglageParDefaut(&Reglages::quatreBasses);    // four sixes, sevens or eights count 100
  bool kreuzweis = reglageParDefaut(&Reglages::kreuzweis);          // a card in two announcements
  bool plusDeCartes = reglageParDefaut(&Reglages::plusDeCartes);    // on equal points, more cards win
};

// How a setting's stored text is read.
enum class LectureReglage {
  OuiNon,         // yes when it starts with Y, T, V or O in either case; written "Y" or "N"
  NombreArrondi,  // the number it starts with, rounded; no number at all reads as 0
  Entier,         // a whole number and nothing else
};

struct DefinitionReglage {
  std::string_view cle;
  std::variant<bool Reglages::*, int Reglages::*> champ;
  LectureReglage lecture;
  int defaut;  // yes/no as 1/0
  int minimum = 0;
  int maximum = 1;
  std::string_view nature = {};  // what a number must be, for the warning about a bad one
};

// Every setting, in the order the store is read and written. Everything else asks here.
inline constexpr std::array<DefinitionReglage, 30> kReglages = {{
    {"acpfm", &Reglages::acpfm, LectureReglage::OuiNon, 0},
    {"ap", &Reglages::ap, LectureReglage::OuiNon, 0},
    {"lang", &Reglages::lang, LectureReglage::NombreArrondi, 0, 0, kNombreLangues - 1, "a language slot"},
    {"op", &Reglages::op, LectureReglage::OuiNon, 0},
    {"sm", &Reglages::sm, LectureReglage::OuiNon, 1},
    {"wcp", &Reglages::wcp, LectureReglage::Entier, 0, 0, 255, "a whole number"},
    {"niveau", &Reglages::niveau, LectureReglage::Entier, 0, 0, 1, "a computer level 0 or 1"},
    {"jouables", &Reglages::jouables, LectureReglage::OuiNon, 1},
    {"fenX", &Reglages::fenX, LectureReglage::Entier, 0, -100000, 100000, "a window position"},
    {"fenY", &Reglages::fenY, LectureReglage::Entier, 0, -100000, 100000, "a window position"},
    {"fenL", &Reglages::fenL, LectureReglage::Entier, 0, 0, 100000, "a window size"},
    {"fenH", &Reglages::fenH, LectureReglage::Entier, 0, 0, 100000, "a window size"},
    {"regles", &Reglages::regles, LectureReglage::Entier, 0, 0, 2, "a set of rules 0, 1 or 2"},
    {"obenabe", &Reglages::obenabe, LectureReglage::OuiNon, 1},
    {"undenufe", &Reglages::undenufe, LectureReglage::OuiNon, 1},
    {"stoeck", &Reglages::stoeck, LectureReglage::OuiNon, 1},
    {"longues", &Reglages::longues, LectureReglage::OuiNon, 1},
    // The custom set's numbers default to none chosen: a damaged one makes the game Chibre.
    {"multiplicateurs", &Reglages::multiplicateurs, LectureReglage::Entier, -1, 0, 3, "a choice of multipliers"},
    {"cible", &Reglages::cible, LectureReglage::Entier, 0, 1000, 3000, "a target of"},
    {"bilan", &Reglages::bilan, LectureReglage::OuiNon, 1},
    {"confirmer", &Reglages::confirmer, LectureReglage::OuiNon, 1},
    {"paquet", &Reglages::paquet, LectureReglage::Entier, 0, 0, 1, "a deck 0 or 1"},
    {"annonces", &Reglages::annonces, LectureReglage::OuiNon, 1},
    {"primeMatch", &Reglages::primeMatch, LectureReglage::OuiNon, 1},
    {"matchAuxPlis", &Reglages::matchAuxPlis, LectureReglage::OuiNon, 1},
    {"finAuPoint", &Reglages::finAuPoint, LectureReglage::OuiNon, 1},
    {"wysAvantStich", &Reglages::wysAvantStich, LectureReglage::OuiNon, 1},
    {"quatreBasses", &Reglages::quatreBasses, LectureReglage::OuiNon, 0},
    {"kreuzweis", &Reglages::kreuzweis, LectureReglage::OuiNon, 0},
    {"plusDeCartes", &Reglages::plusDeCartes, LectureReglage::OuiNon, 0},
}};

template <typename T>
constexpr T defautDuTableau(T Reglages::*champ) {
  for (const auto& d : kReglages) {
    if (std::holds_alternative<T Reglages::*>(d.champ) && std::get<T Reglages::*>(d.champ) == champ) {
      return static_cast<T>(d.defaut);
    }
  }
  throw "a setting missing from kReglages";  // a compile-time error where it is evaluated so
}
constexpr bool reglageParDefaut(bool Reglages::*champ) { return defautDuTableau(champ); }
constexpr int reglageParDefaut(int Reglages::*champ) { return defautDuTableau(champ); }

// The process-wide settings, read directly by the parts that use them.
Reglages& reglages();

// Where the settings are kept. The game installs a QSettings-backed store at start-up;
// tests install their own.
using ValeursReglages = std::vector<std::pair<std::string, std::string>>;
class SettingsStore {
 public:
  virtual ~SettingsStore() = default;
  virtual std::optional<std::string> lire(std::string_view key) = 0;
  // All the values reach the store in one step: a crash leaves all of them or none.
  virtual void ecrire(const ValeursReglages& valeurs) = 0;
  // Sees what other programs wrote to the store since it was last read.
  virtual void relire() {}
};
void setSettingsStore(std::unique_ptr<SettingsStore> store);
SettingsStore* settingsStore();

std::string lireReglage(std::string_view key, std::string_view defaut);
void ecrireReglage(std::string_view key, std::string_view value);
// Reads every setting of the table from the store (defaults for absent keys).
void chargerOptions();
// Writes back only the settings this run changed (and repairs values it could not
// read), so a second copy of the game closing later reverts nothing; without a load
// from this store first, all of them.
void sauverOptions();

// Yes/no texts: yes when the first character is Y, T, V or O in either case.
bool estOui(std::string_view texte);
std::string_view texteOuiNon(bool oui);  // "Y" or "N"

// The settings' whole process-wide state: the values, the store, and what the store
// held when they were last loaded from it. Tests set it aside and put it back.
struct ReglagesLus {
  Reglages valeurs;
  std::array<std::optional<std::string>, kReglages.size()> textes;
};
struct EtatReglages {
  Reglages valeurs;
  std::unique_ptr<SettingsStore> magasin;
  std::optional<ReglagesLus> lus;
};
// Installs `etat` and returns the state it replaces.
EtatReglages echangerEtatReglages(EtatReglages etat);
