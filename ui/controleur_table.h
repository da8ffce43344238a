#pragma once
// What drives the play around the table's window: the game itself, the beat (the timer that
// paces the computer seats and keeps the clock going), the computer players by seat and their
// level, the work run off the window's thread (a seat thinking, the hint, the Expert's
// duplicate), each stopped when the game moves on, and what each event of the game asks of the
// table (it listens to the game).
// The window draws the table's value the controller gives it, takes the user's input and sends
// the commands through it; at each beat it shows the clock and is asked for the next computer
// move, which it may refuse (a card in flight, a summary on show).
#include <QObject>
#include <QTimer>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "ai/expert.h"
#include "ai/joueurs.h"
#include "ai/sieges.h"
#include "engine/commande.h"
#include "engine/ecouteur.h"
#include "engine/partie.h"
#include "ui/travail_fond.h"
#include "ui/vue_table.h"

class ControleurTable : public QObject, public EcouteurPartie {
  Q_OBJECT

 public:
  // What the beat and the game's events ask of the window; any may be left empty.
  struct Table {
    std::function<void()> battement{};                             // each beat: the clock, the holder's marker
    std::function<void()> demanderCoup{};                          // the computer seat due may move now
    std::function<void(const Evenement&)> dire{};                  // a log entry, into the message list
    std::function<void(uint8_t siege, int carte)> envolerCarte{};  // from the seat's hand to its place
    std::function<void(uint8_t equipe)> envolerPli{};              // the trick on the table to the team's corner
    std::function<void()> redessiner{};                            // the table drawn from the game again
    std::function<void()> modeNomme{};                             // the trump is named: the dialog goes
    std::function<void()> donneTerminee{};                         // a deal is scored: its summary is due
    std::function<void(uint8_t equipe)> finPartie{};               // the game is won by `equipe`
  };
  // The game is made here and listened to; a seed makes its deals repeatable.
  explicit ControleurTable(Table table, std::optional<uint32_t> graine = {}, QObject* parent = nullptr);
  ~ControleurTable() override;
  ControleurTable(const ControleurTable&) = delete;
  ControleurTable& operator=(const ControleurTable&) = delete;

  // The game played at the table.
  partie& jeu() { return *jeu_; }
  const partie& jeu() const { return *jeu_; }

  // --- the game's events ---
  // What an event of the game asks of the table: its words in the message list, a card's flight,
  // the trick's flight to the taker's team, the table drawn again to show the counted
  // announcements, the trump dialog put away, the deal's summary, the game's result.
  void evenement(const Evenement& e) override;

  // --- the commands and what the table shows ---
  // A command of a person at the table or of a computer seat, sent to the game; the game's
  // events come back through evenement() while it is carried out.
  Reponse envoyer(const Commande& c);
  // What the table shows of the game now (seat 1's hand face up; all of them when the options
  // open the hands): the window draws it and reads nothing else of the game to do so.
  VueTable vue() const;

  // --- the beat ---
  // Named as the table has always called it; half a second.
  QTimer& boucle() { return boucle_; }
  // One beat: the window's clock, then the pacing of the computer seats by the speed chosen
  // (at once, every few beats, or only on "JOUE !"). Seat 1 never moves on the beat.
  void battre();
  // Beats since the last move.
  int battementsDepuisCoup() const { return battements_; }
  void coupJoue() { battements_ = 0; }
  // The beat held still while something else has the user's attention (a question, a dialog);
  // it goes on when the pause ends, if it was going.
  class Pause {
   public:
    explicit Pause(QTimer& boucle);
    ~Pause();
    Pause(const Pause&) = delete;
    Pause& operator=(const Pause&) = delete;
    // The beat stays stopped at the end of the pause: what follows starts it.
    void laisserArrete() { active_ = false; }

   private:
    QTimer& boucle_;
    bool active_;
  };
  [[nodiscard]] Pause suspendre() { return Pause(boucle_); }

  // --- the computer players ---
  Sieges& sieges() { return sieges_; }
  // The players of the level chosen in the options, on every seat, each with a seed of its own;
  // a seat still thinking keeps its player until it answers.
  void appliquerNiveau();
  Niveau niveau() const { return niveau_; }
  // Each seat's player seed, by seat - 1, so a duplicate deal meets the same players.
  const std::array<uint32_t, 4>& graines() const { return graines_; }
  // Has the computer seat that is due decide: `avant` runs first, then the decision is made at
  // once for a quick player, off the window's thread for one that thinks long; `appliquer` gets
  // the move on the window's thread unless the thinking was stopped first. False, and nothing
  // run, when no computer seat is due.
  bool faireReflechir(const std::function<void()>& avant, std::function<void(const Coup&)> appliquer);
  // Stops a seat's thinking under way; its answer is dropped.
  void arreterReflexion() { reflexion_.arreter(); }

  // --- the hint and the duplicate ---
  // The Expert the hint asks, whatever level the table plays.
  JoueurExpert& conseiller();
  TravailEnFond& conseil() { return conseil_; }
  TravailEnFond& duplicata() { return double_; }
  // Everything off the window's thread stopped, and the beat: the window is closing.
  void arreterTout();

 private:
  Table table_;
  // Made once the table is known (what it tells while it is made goes there), and gone only
  // after the work off the window's thread declared below has stopped.
  std::unique_ptr<partie> jeu_;
  QTimer boucle_;
  int battements_ = 0;
  Sieges sieges_;
  Niveau niveau_ = Niveau::classique;
  std::array<uint32_t, 4> graines_{};
  std::unique_ptr<JoueurExpert> conseiller_;
  TravailEnFond reflexion_{*this};
  TravailEnFond conseil_{*this};
  TravailEnFond double_{*this};
};
