// morvanne-arena: computer players against each other in duplicate games to the target.
#include <unistd.h>

#include <CLI/CLI.hpp>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "app/arene.h"
#include "texts/settings.h"

namespace {

std::string seatsText(const std::array<TypeJoueur, 4>& s) {
  std::string t;
  // Comma-joined player names, the same form --seats takes.
  for (size_t k = 0; k < 4; ++k) t += std::string(k ? "," : "") + nomDuType(s[k]);
  return t;
}

void imprimer(const Bilan& b, const std::string& equipes, bool fusion) {
  std::printf("rules %s; games %d (each seed twice, the teams swapping their cards), %s\n", b.regles.c_str(), b.parties,
              equipes.c_str());
  std::printf("team 1 wins %d = %.1f %% (95 %% interval from the pairs: %.1f - %.1f %%)\n", b.victoires1, 100 * b.taux,
              100 * b.ciBas, 100 * b.ciHaut);
  std::printf("points per deal: team 1 %.1f, team 2 %.1f", b.pointsParDonne1, b.pointsParDonne2);
  // The shards' JSON does not carry the matches.
  if (!fusion)
    std::printf("; matches per deal: team 1 %.2f %%, team 2 %.2f %%", 100 * b.matchsParDonne1, 100 * b.matchsParDonne2);
  std::printf("\n");
  std::printf("decision time, CPU of the deciding thread: card mean %.2f ms, p99 %.2f ms; trump mean %.2f ms\n",
              b.msCarteMoyenne, b.msCarteP99, b.msAtoutMoyenne);
  // sprt is 0 when the test was off or undecided; its sign says which hypothesis was accepted.
  if (b.sprt != 0) std::printf("SPRT: %s\n", b.sprt > 0 ? "the higher win rate holds" : "the lower win rate holds");
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App app{"Computer players of Morvanne against each other, in duplicate games to the target."};
  // By default expert seats 1 and 3 play classic seats 2 and 4 under Chibre; --seats, when given,
  // overrides both team options.
  std::string team1 = "expert", team2 = "classic", seats, shard, regles = "chibre";
  ConfigArene c;
  bool json = false;
  std::vector<std::string> merge;
  app.add_option("--team1", team1, "player of seats 1 and 3: expert, classic or random")->capture_default_str();
  app.add_option("--team2", team2, "player of seats 2 and 4")->capture_default_str();
  app.add_option("--seats", seats, "each seat's player, e.g. expert,classic,classic,classic (seats 1,3 = team 1)");
  app.add_option("--rules", regles, "the rules every game is played by: chibre or schieber")->capture_default_str();
  // Two games are played per seed, so jouerArene rounds an odd count up to whole pairs.
  app.add_option("--games", c.parties, "games, two per seed")->capture_default_str()->check(CLI::PositiveNumber);
  app.add_option("--seed", c.graine, "first seed")->capture_default_str();
  app.add_option("--threads", c.fils, "games played at once")->capture_default_str()->check(CLI::Range(1, 256));
  app.add_option("--shard", shard, "I/N: play the I-th of N disjoint shares of the seeds (I from 0)");
  app.add_option("--merge", merge, "add up the --json results of shards instead of playing")->check(CLI::ExistingFile);
  app.add_flag("--json", json, "print one JSON object");
  app.add_flag("--sprt", c.sprt, "stop as soon as a sequential test decides between two win rates");
  app.add_option("--sprt-p0", c.sprtP0, "win rate of the lower hypothesis")->capture_default_str();
  app.add_option("--sprt-p1", c.sprtP1, "win rate of the higher hypothesis")->capture_default_str();
  app.add_option("--samples", c.expert.echantillonsCarte, "expert: drawn deals per card")->capture_default_str();
  app.add_option("--trump-samples", c.expert.echantillonsAtout, "expert: drawn deals per trump choice")
      ->capture_default_str();
  app.add_option("--mismatch-weight", c.expert.ecart,
                 "expert: weight of a drawn deal per past move of an opponent the classic rules would not make")
      ->capture_default_str();
  app.add_option("--partner-mismatch-weight", c.expert.ecartPartenaire, "expert: the same for the partner's moves")
      ->capture_default_str();
  app.add_option("--draws", c.expert.tirages, "expert: deals drawn per deal played out")->capture_default_str();
  app.add_option("--endgame", c.expert.finExacte,
                 "expert: solve the drawn deals exactly from this many tricks left (0: never)")
      ->capture_default_str()
      ->check(CLI::Range(0, 8));
  // jouerUnePartie applies this only when it is zero or more, and only to side 0's experts.
  app.add_option("--endgame-team1", c.finExacteEquipe1, "the same for team 1's experts only")->check(CLI::Range(0, 8));
  CLI11_PARSE(app, argc, argv);

  // Merge mode plays nothing: each file is read whole and parsed as a --json result, and all must
  // share the first one's rules; any failure exits with 1 before printing.
  if (!merge.empty()) {
    std::vector<Bilan> bilans;
    for (const std::string& f : merge) {
      std::ifstream in(f);
      std::stringstream s;
      s << in.rdbuf();
      Bilan b;
      if (!Bilan::depuisJson(s.str(), b)) {
        std::fprintf(stderr, "morvanne-arena: %s is not a result of --json\n", f.c_str());
        return 1;
      }
      if (!bilans.empty() && b.regles != bilans.front().regles) {
        std::fprintf(stderr, "morvanne-arena: %s was played by other rules (%s)\n", f.c_str(), b.regles.c_str());
        return 1;
      }
      bilans.push_back(b);
    }
    const Bilan b = fusionner(bilans);
    if (json)
      std::printf("%s\n", b.json().c_str());
    else
      imprimer(b, std::to_string(merge.size()) + " shards merged", true);
    return 0;
  }

  // Exit code 2 marks bad arguments, apart from 1 for unreadable merge files.
  if (!reglesDepuisNom(regles, c.regles)) {
    std::fprintf(stderr, "morvanne-arena: unknown rules \"%s\" (chibre or schieber)\n", regles.c_str());
    return 2;
  }
  auto lireType = [](const std::string& nom, TypeJoueur& t) {
    if (typeDepuisNom(nom, t)) return true;
    std::fprintf(stderr, "morvanne-arena: unknown player \"%s\" (expert, classic or random)\n", nom.c_str());
    return false;
  };
  if (!seats.empty()) {
    std::stringstream s(seats);
    std::string nom;
    size_t k = 0;
    // Each comma-separated name fills the next seat; a fifth name or an unknown one stops at once
    // with 2, and fewer than four is caught after the loop. An empty field between commas is read
    // as an empty name and rejected.
    while (std::getline(s, nom, ',')) {
      if (k >= 4 || !lireType(nom, c.sieges[k++])) return 2;
    }
    if (k != 4) {
      std::fprintf(stderr, "morvanne-arena: --seats needs four players\n");
      return 2;
    }
  } else {
    TypeJoueur a{}, b{};
    if (!lireType(team1, a) || !lireType(team2, b)) return 2;
    // Team 1 takes seats 1 and 3, team 2 seats 2 and 4.
    c.sieges = {a, b, a, b};
  }
  if (!shard.empty()) {
    // Both numbers must parse and satisfy 0 <= I < N. Example: 1/4 plays pairs 1, 5, 9 and so on
    // of the whole run.
    if (std::sscanf(shard.c_str(), "%d/%d", &c.shard, &c.shards) != 2 || c.shards < 1 || c.shard < 0 ||
        c.shard >= c.shards) {
      std::fprintf(stderr, "morvanne-arena: --shard takes I/N with 0 <= I < N\n");
      return 2;
    }
  }
  reglages().lang = 1;
  if (isatty(STDERR_FILENO)) {
    // Progress is shown only on a terminal, rewriting one line with a carriage return; the newline
    // after the run ends that line.
    c.progres = [](int faites, int total) { std::fprintf(stderr, "\r%d/%d seeds", faites, total); };
  }
  const Bilan b = jouerArene(c);
  if (c.progres) std::fprintf(stderr, "\n");
  if (json)
    std::printf("%s\n", b.json().c_str());
  else
    imprimer(b, "seats " + seatsText(c.sieges), false);
  return 0;
}
