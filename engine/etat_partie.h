#pragma once
// A complete snapshot of a game: every card set in its order, every card's marks, the
// announcements, the scores, the finished deals, whose turn it is and where the play loop
// stands, the clock, the message log and the random generator, and the game as its moves.
// Restoring it puts a game back so that it goes on exactly as the original would have.
//
// The text form, what the saved game keeps, is the moves (with the clock, the log and the
// generator): reading it plays them again, so nothing else of the game needs writing down.
// Texts of older versions were the fields themselves; they are still read, and a game put back
// from one keeps that snapshot as the start its moves follow.
#include <array>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/annonce.h"
#include "engine/partie.h"
#include "engine/regles.h"
#include "engine/resultat_donne.h"

struct EtatPartie {
  // The marks of one card, by its small index, as the older text form writes them: `jouee` and
  // `montree` say where it lies (in a trick collected; on the table or collected), `connue` is
  // never set.
  struct Marques {
    bool connue = false;
    bool jouee = false;
    bool montree = false;
    bool utiliseePourAnnonce = false;
    uint8_t joueePar = 0;
    uint8_t gagneePar = 0;
    bool operator==(const Marques&) const = default;
  };

  std::vector<uint8_t> paquet;  // the deck's order, small indexes
  std::array<Marques, kNbCartes> marques{};
  std::array<std::vector<uint8_t>, 4> mains;  // seats 1..4, in the hand's order
  std::array<int16_t, 4> plusForteAnnonce{};  // of each hand
  std::vector<uint8_t> table;                 // in play order
  std::vector<uint8_t> plis;                  // the tricks collected in this deal
  std::vector<Evenement> journal;             // the log, oldest first
  std::vector<std::string> lignesAnciennes;   // of a log saved as sentences, which it refers to
  std::vector<Annonce> annonces;
  std::vector<ResultatDonne> donnes;

  uint8_t joueur = 1;
  uint8_t joueurDebut = 1;
  uint8_t joueurDebutTour = 1;
  uint8_t petitTour = 1;
  int16_t plie = 1;
  int16_t tour = 0;
  uint8_t atout = 0;  // the playing mode
  uint8_t teamAtout = 1;
  bool finPartie = false;
  bool debug = false;
  bool attenteAtoutUtilisateur = false;
  uint32_t choixRefuses = 0;
  uint8_t donneur = 4;
  uint32_t numeroPartie = 0;
  uint8_t joueurQuiTient = 0;
  int16_t pointsTeam1 = 0;
  int16_t pointsTeam2 = 0;
  uint8_t equipeGagnante = 0;
  Regles regles;  // of the game in progress; games saved before there were choices are Chibre
  bool donneScoree = false;
  uint8_t atoutChoisiPar = 0;
  bool chibreDonne = false;
  std::array<int16_t, 2> annoncesDonne{};
  // The game clock: seconds played, so time spent closed does not count.
  int64_t secondesJouees = 0;
  // The random generator's state in the standard library's text form.
  std::string alea;
  // The game as its moves; none in a snapshot read from an older version's text.
  std::optional<CoupsPartie> coups;

  bool operator==(const EtatPartie&) const = default;

  // Cards played in this game so far: a progress count for the saved game.
  int cartesJouees() const;
};

// A snapshot or a text that cannot be restored: the reason.
struct EtatIllisible : std::runtime_error {
  using std::runtime_error::runtime_error;
};

EtatPartie instantane(const partie& p, partie::Horloge::time_point maintenant = partie::Horloge::now());
// Checks the snapshot whole first and throws EtatIllisible, leaving the game untouched,
// when it does not describe a game (a card missing or twice, a seat out of range...).
// The listener and the players stay; the seat names follow the current language.
void restaurer(partie& p, const EtatPartie& e, partie::Horloge::time_point maintenant = partie::Horloge::now());

// The text form, one line, versioned: the moves when the snapshot has them. lire() reads every
// version, plays the moves again to fill the snapshot, and throws EtatIllisible on anything that
// is not a game (a move the game refuses included).
std::string ecrire(const EtatPartie& e);
EtatPartie lire(std::string_view texte);
// The older text form, every field written out (the start of a game put back from such a text).
std::string ecrireInstantane(const EtatPartie& e);
