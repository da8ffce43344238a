#pragma once
// The expert computer player: it sees only its seat's view, draws the hidden cards many times
// consistent with what the play has shown, plays each candidate out with the classic rule list
// on every drawn deal, and takes the best mean. Near the end of a game it plays for the chance to
// win the game rather than for points.
#include <cstdint>
#include <functional>
#include <stop_token>
#include <vector>

#include "ai/joueur.h"
#include "ai/vue.h"

// What a move is worth, averaged over the drawn deals.
struct ValeurCoup {
  double points = 0;  // the deal's point difference for the seat's team, bonuses and announcements included
  double chance = 0;  // the chance that the seat's team wins the game
  // How far the means may be off, from the spread over the drawn deals (each counted by its
  // weight): the standard error of `points`, and that of the gap between `points` and the mean
  // points of the option best by points, both measured on the same drawn deals.
  double erreur = 0;
  double erreurEcart = 0;
};
struct ValeurCarte {
  int carte = -1;  // small index (indexCarte)
  ValeurCoup valeur;
};
struct ValeurAtout {
  ChoixAtout choix;
  ValeurCoup valeur;
};

// What the hint shows: every option with its value, the one the expert takes, and whether it
// goes by the chance to win the game rather than by points.
template <class T>
struct Conseil {
  std::vector<T> options;
  size_t choisi = 0;
  bool viseLaPartie = false;
};

struct ReglagesExpert {
  int echantillonsCarte = 800;   // deals played out per card decision
  int echantillonsAtout = 1500;  // drawn deals per trump decision
  int tirages = 3;  // deals drawn per card decision's deal played out, kept by how well they explain the play
  int fils = 1;     // threads sharing the drawn deals; the decision does not depend on it
  // How much less a drawn deal counts for each past move of another seat that the classic rule
  // list would not have made on it (1: every drawn deal counts the same).
  double ecart = 0.1;
  double ecartPartenaire = 0.1;  // the same for the partner's moves
  // From this many tricks left (the one in progress included), each drawn deal is solved exactly,
  // all hands open, rather than played out by the classic rule list; 0 never. Not near the end
  // of a game played for the chance to win, where the order of the points counts. Three tricks
  // cost about what the playouts do; four cost a fifth more per card.
  int finExacte = 3;
};

class Expert {
 public:
  explicit Expert(uint32_t graine, ReglagesExpert r = {}) : graine_(graine), r_(r) {}

  // Every card the rules accept, in hand order, with its value. A stop requested through `arret`
  // ends the work early with no options.
  std::vector<ValeurCarte> evaluerCartes(const VueSiege& v, std::stop_token arret = {}) const;
  int choisirCarte(const VueSiege& v, std::stop_token arret = {}) const;
  // The modes the rules permit, and "Chibre !" when the seat may still hand the choice to its
  // partner; none once a stop is requested.
  std::vector<ValeurAtout> evaluerAtouts(const VueSiege& v, bool peutChibrer, std::stop_token arret = {}) const;
  ChoixAtout choisirAtout(const VueSiege& v, bool peutChibrer, std::stop_token arret = {}) const;

  // True when the decision goes by the chance to win the game rather than by points.
  static bool viseLaPartie(const VueSiege& v);
  const ReglagesExpert& reglages() const { return r_; }

 private:
  uint32_t graine_;
  ReglagesExpert r_;
};

// The chance that `equipe` wins a game to `cible` from these totals, between two deals, when the
// deals are played by these rules.
double chanceDeGagner(int total1, int total2, uint8_t equipe, int cible, const Regles& regles = Regles::chibre());

// The expert behind the game's player interface. Each decision reads the seat's view on the
// game's thread; the work it returns sees only that view.
class JoueurExpert : public Joueur {
 public:
  explicit JoueurExpert(uint32_t graine, ReglagesExpert r = {}) : expert_(graine, r) {}

  std::function<ChoixAtout(std::stop_token)> reflechirAtout(const partie& p, uint8_t siege, bool peutChibrer) override;
  std::function<ChoixCarte(std::stop_token)> reflechirCarte(const partie& p, uint8_t siege) override;
  // Milliseconds of sampling per decision: the window runs it off its thread.
  bool penseLongtemps() const override { return true; }

  // For the window's hint: each legal card's value for the seat to move, and each trump option's
  // (none when the work was stopped).
  std::function<Conseil<ValeurCarte>(std::stop_token)> conseilCartes(const partie& p, uint8_t siege) const;
  std::function<Conseil<ValeurAtout>(std::stop_token)> conseilAtouts(const partie& p, uint8_t siege,
                                                                     bool peutChibrer) const;

  const Expert& expert() const { return expert_; }

 private:
  Expert expert_;
};
