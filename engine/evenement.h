#pragma once
// What the game tells whoever shows it, as data: the moves, credits, refusals and ends its log
// reports. The window words each one in the language and deck of the moment, so a switch of
// either rewords the whole log; the engine itself never writes a sentence.
#include <array>
#include <cstdint>

struct Evenement {
  enum class Genre : uint8_t {
    modeNomme,       // `siege` named the playing `mode`
    chibre,          // `siege` handed the choice of trump to its partner
    annonce,         // `siege` announced with its first card: `points` of its strongest announcement
    annonceComptee,  // an announcement of `siege` counts for its team: `points`, `rang`, `longueur`
    stoeck,          // `siege` scored the Stöck: `points`, multiplier included
    refus,           // the rules refused the card: `raison` is the `Refus`
    atoutDAbord,     // a card was asked for before trump was named
    match,           // the deal's match, by `equipe`
    donneScoree,     // the deal's `points` (team 1) and `points2` (team 2), times `multiplicateur`
    finPartie,       // the game is over, won by `equipe`
    cibleAtteinte,   // `equipe` reached the target by `raison` (`partie::RaisonFin`)
    choixClassique,  // debug mode: the classic rule list chose `carte` for `siege` by rule `regle`
    ligneAncienne,   // a line of a log kept before the log held events: `partie::lignesAnciennes()[indice]`
    // The play itself, which the log does not keep: for whoever shows or follows the game.
    carteJouee,        // `siege` played `carte`
    pliRamasse,        // `siege` took the trick
    attente,           // the game waits: `raison` is the `partie::Etape`, `siege` the seat to act
    annoncesMontrees,  // the first trick is complete: the announcements of `equipe` count and are shown (0: none)
  };
  // Whether the game's log keeps it (and says it in words).
  static constexpr bool auJournal(Genre g) { return g <= Genre::ligneAncienne; }
  Genre genre{};
  uint8_t siege = 0;
  uint8_t equipe = 0;
  uint8_t mode = 0;
  int8_t carte = -1;
  uint8_t rang = 0;      // of a four of a kind; lowest rank of a run
  uint8_t longueur = 0;  // cards of a run; 0 for four of a kind
  uint8_t raison = 0;
  uint8_t multiplicateur = 1;
  std::array<char, 4> regle{};  // the rule's name, "2" to "99"
  int16_t points = 0;
  int16_t points2 = 0;
  uint16_t indice = 0;

  bool operator==(const Evenement&) const = default;
};
