#pragma once
// The game's database: the saved game in progress and the history of games and deals,
// in one SQLite file in the user's data folder (Qt SQL). Every save is one transaction,
// written ahead (WAL) and synced, so a crash or a power cut loses at most the move being
// saved. Only the first copy of the program running holds the saved game; another copy
// plays its own game and records it in the history without touching the saved one.
#include <QDateTime>
#include <QLockFile>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/etat_partie.h"

// Something the user is told once about the database.
struct AvertissementBase {
  enum class Genre : uint8_t {
    abimee,           // damaged or not a database: set aside, a fresh one made
    plusRecente,      // written by a newer version: set aside, a fresh one made
    inaccessible,     // the folder or the file cannot be written: nothing is saved this run
    partieIllisible,  // the saved game could not be read: kept aside, a new game starts
    autreCopie,       // another copy holds the saved game: this one is not saved
    abimeeEnJeu,      // damaged while playing: set aside, a fresh one written with what could be read
    disparueEnJeu,    // the file vanished while playing: a fresh one written in its place
  };
  Genre genre;
  QString chemin;     // the database or the folder concerned
  QString misDeCote;  // where the damaged file now lies, when it was set aside
  QString detail;     // the database's own words, for the curious
  // What a fresh database took over from the damaged one: games and deals of the history.
  int partiesGardees = 0;
  int donnesGardees = 0;
  bool partieEnCoursGardee = false;  // the saved game read back from a file damaged at the start
};

// What the history keeps of a game besides what the engine knows.
struct InfosPartie {
  QString regles;  // the rules preset, empty for the one set of rules
  QString niveau;  // the computer players' level
};

struct Statistiques {
  struct Groupe {
    QString regles;
    QString niveau;
    int jouees = 0;
    int gagnees = 0;
    int perdues = 0;
    int abandonnees = 0;
  };
  int jouees = 0;  // finished and abandoned
  int gagnees = 0;
  int perdues = 0;
  int abandonnees = 0;
  int matchsFaits = 0;
  int matchsConcedes = 0;
  int donnes = 0;
  double pointsParDonne = 0;  // the user's team, announcements included
  double pointsParDonneAdverses = 0;
  std::vector<Groupe> groupes;  // by rules preset and computer level
  double tauxVictoires() const { return gagnees + perdues > 0 ? 100.0 * gagnees / (gagnees + perdues) : 0; }
};

// One finished game, for the chart of results.
struct ResultatPartie {
  QDateTime fin;
  int total1 = 0;
  int total2 = 0;
  bool gagnee = false;
};

// One finished deal of the history, for a look back at it or to play it again.
struct DonneArchivee {
  int64_t partie = 0;
  int numero = 0;          // 1 for its game's first deal
  ResultatDonne resultat;  // with its hands and plays, unless it was kept before they were
  QString niveau;          // the computer players' level when it ended
  QDateTime moment;        // when it ended
  // The rules it was dealt under; unknown for a custom game's deal kept before deals had numbers.
  std::optional<Regles> regles;
};

class BaseParties {
 public:
  static constexpr int kVersionSchema = 4;
  static constexpr const char* kNomFichier = "morvanne.sqlite";

  // Opens the database in `dossier`, making the folder and the file when needed. A damaged
  // or newer file is set aside (renamed, kept) and a fresh one made, holding what can still be
  // read of a damaged one (the history, the saved game); a folder that cannot
  // be written leaves a database in memory. Each problem adds one warning.
  static std::unique_ptr<BaseParties> ouvrir(const QString& dossier, std::vector<AvertissementBase>& avertissements);
  ~BaseParties();
  BaseParties(const BaseParties&) = delete;
  BaseParties& operator=(const BaseParties&) = delete;

  QString chemin() const { return chemin_; }
  bool enMemoire() const { return enMemoire_; }
  // This copy holds the saved game.
  bool proprietaire() const { return proprietaire_; }

  // The saved game to resume, if any; a saved game that cannot be read is kept aside and
  // reported. The game it belongs to becomes the current game.
  std::optional<EtatPartie> reprendre(std::vector<AvertissementBase>& avertissements);

  // Saves the game as it stands, in one transaction: the saved game, the deals finished
  // since the last save, the game's row (started, finished, or the one before abandoned
  // when a new game began). False when the database refused it (the reason in erreur()).
  // Each save first looks at the file (still there, not shorter than it was, still a
  // database); `verifierTout` reads it whole as well (PRAGMA quick_check), as does the save
  // that ends a deal. A file found damaged, or a save refused as damaged, sets abimee().
  bool enregistrer(const EtatPartie& e, const InfosPartie& infos, bool verifierTout = false);
  // The last save failed because the file is damaged or gone, not because it was busy or full.
  bool abimee() const { return abimee_; }
  // After abimee(): reads what can still be read of the history, sets the damaged file aside
  // (only the holder of the saved game does) and writes a fresh database holding that history
  // and the game `e`, in one transaction; one warning says where the file went and what was
  // kept. When no fresh file can be written, the game goes on in a database in memory.
  bool remplacer(const EtatPartie& e, const InfosPartie& infos, std::vector<AvertissementBase>& avertissements);
  // This copy's game will never be resumed (another copy holds the saved game): marks it
  // abandoned when it is not finished.
  void abandonnerSiNonSauvee();

  // Counts every save since the game started; the saved game carries it.
  int64_t sequence() const { return sequence_; }
  int64_t partieCourante() const { return partieId_; }
  QString erreur() const { return erreur_; }

  Statistiques statistiques() const;
  // The finished deals of a game (partieCourante(), or a game of the history), in their order.
  std::vector<DonneArchivee> donnesDe(int64_t partie) const;
  // One of them by its number from 1; nothing when the history does not hold it.
  std::optional<DonneArchivee> donneArchivee(int64_t partie, int numero) const;
  // The latest finished deals of the whole history, newest first, `nombre` at most.
  std::vector<DonneArchivee> dernieresDonnes(int nombre) const;
  std::vector<ResultatPartie> resultats() const;
  // Forgets the finished and abandoned games and their deals; the game in progress stays.
  bool effacerStatistiques();

 private:
  BaseParties() = default;
  enum class Ouverture : uint8_t { ok, abimee, plusRecente, inaccessible };
  Ouverture ouvrirFichier(const QString& chemin);
  bool ouvrirMemoire();
  bool creerSchema();
  void fermerConnexion();
  bool executer(const QString& sql);
  // The save's statements, inside a transaction the caller opened.
  bool ecrirePartie(const EtatPartie& e, const InfosPartie& infos, bool nouvelle, bool finie);
  // The file as this copy last left it; `complet` reads every page.
  bool fichierIntact(bool complet);
  void noterTaille();
  // Copies rows read from a damaged database into this one, in the transaction open; the
  // counts of the history carried over.
  struct Recuperees;
  bool recopier(const Recuperees& r, int64_t partieGardee, int& parties, int& donnes);
  // Into the fresh database just made: what the damaged file set aside at `cote` still holds,
  // the saved game with it; the counts go into the warning.
  void relire(const QString& cote, AvertissementBase& a);

  QString connexion_;
  QString chemin_;
  QString erreur_;
  std::unique_ptr<QLockFile> verrou_;
  bool enMemoire_ = false;
  bool proprietaire_ = false;
  int64_t partieId_ = 0;
  uint32_t numeroPartie_ = 0;
  size_t donnesEcrites_ = 0;
  bool partieFinie_ = false;
  int64_t sequence_ = 0;
  bool abimee_ = false;
  int64_t partieEcrite_ = 0;  // the game's row the last ecrirePartie() wrote
  qint64 tailleVue_ = 0;      // the file's size after this copy's last look: a file only grows
};
