#pragma once
// Matches between computer players in duplicate: each seed's deals are played twice, the teams
// swapping their cards, and every game goes to the target. The statistics come from the pairs.
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "ai/expert.h"

enum class TypeJoueur { expert, classique, aleatoire };
// "expert", "classic" or "random"; false for any other name.
bool typeDepuisNom(const std::string& nom, TypeJoueur& t);
const char* nomDuType(TypeJoueur t);
// The rules the arena plays by: "chibre" or "schieber"; false for any other name.
bool reglesDepuisNom(const std::string& nom, Regles& r);
const char* nomDesRegles(const Regles& r);

struct ConfigArene {
  // The player of each seat in the first game of a pair; seats 1 and 3 are team 1.
  std::array<TypeJoueur, 4> sieges{TypeJoueur::expert, TypeJoueur::classique, TypeJoueur::expert,
                                   TypeJoueur::classique};
  int parties = 100;  // games over all shards; two per seed
  uint32_t graine = 1;
  Regles regles;  // every game's
  int fils = 1;   // games played at once
  int shard = 0, shards = 1;
  bool sprt = false;
  double sprtP0 = 0.85, sprtP1 = 0.90;  // win rates of the two hypotheses
  double alpha = 0.05, beta = 0.05;
  ReglagesExpert expert;
  // Team 1's experts solve the end of a deal exactly from this many tricks left (`finExacte`);
  // -1: as `expert` says.
  int finExacteEquipe1 = -1;
  std::function<void(int faites, int total)> progres;
  // Called with each finished game, on the thread that played it; `echange` is true for the
  // second game of a pair, where team 1's players sit on seats 2 and 4.
  std::function<void(const partie& p, bool echange)> partieJouee;
};

struct Bilan {
  std::string regles = "chibre";  // the rules the games were played by
  int parties = 0;
  int victoires1 = 0;  // games won by team 1's players
  double taux = 0, ciBas = 0, ciHaut = 0;
  double pointsParDonne1 = 0, pointsParDonne2 = 0;
  double matchsParDonne1 = 0, matchsParDonne2 = 0;
  double msCarteMoyenne = 0, msCarteP99 = 0, msAtoutMoyenne = 0;
  int sprt = 0;  // +1 the higher win rate holds, -1 the lower, 0 undecided or not run

  // One JSON object with exactly the figures another run's --merge reads back.
  std::string json() const;
  // False when the text is not such an object.
  static bool depuisJson(const std::string& texte, Bilan& b);
};

// The mean of the pairs' scores (each 0, 0.5 or 1) and its 95 % interval.
struct Intervalle {
  double moyenne = 0, bas = 0, haut = 0;
};
Intervalle intervallePaires(const std::vector<double>& scores);
// Sequential test on the pairs' scores: +1 accepts p1, -1 accepts p0, 0 goes on.
int verdictSprt(const std::vector<double>& scores, double p0, double p1, double alpha, double beta);

Bilan jouerArene(const ConfigArene& c);
// The shards' figures added up: games and wins exactly, the interval from the shards' pairs'
// spreads, points and times weighted by games, the 99th percentile as the worst shard's.
Bilan fusionner(const std::vector<Bilan>& bilans);
