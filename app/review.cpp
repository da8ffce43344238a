// morvanne-review: seeded deals played without a window, each reviewed as the game reviews the
// user's deal, and the time every review took.
#include <CLI/CLI.hpp>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <string>
#include <vector>

#include "ai/joueurs.h"
#include "ai/revue.h"
#include "ai/sans_fenetre.h"
#include "app/arene.h"

namespace {

// One row per reviewed deal; the counts stay 0 when revoirDonne returns no review.
struct Ligne {
  uint32_t graine = 0;
  double secondes = 0;
  double cpu = 0;  // of the whole process, every thread of the review added up
  int decisions = 0, fautes = 0;
  int possible = 0, fait = 0;
};

// The first deal of a game from this seed, seat 1 played by the level and the others by the
// classic rule list.
ResultatDonne jouerUneDonne(uint32_t graine, Niveau niveau, int fils, const Regles& regles) {
  PartieSansFenetre::Joueurs joueurs;
  if (niveau == Niveau::expert) {
    ReglagesExpert r;
    r.fils = fils;
    // The expert gets the deal's own seed and the same thread count the review will use.
    joueurs[0] = std::make_unique<JoueurExpert>(graine, r);
  } else {
    joueurs[0] = creerJoueur(Niveau::classique);
  }
  PartieSansFenetre jeu(graine, std::move(joueurs), regles);
  jeu.jouerDonne();
  // Only the first deal is kept; at(0) throws std::out_of_range if jouerDonne recorded none.
  return jeu.jeu().donnesJouees().at(0);
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App app{"Seeded deals played without a window and reviewed for seat 1, with the time each review took."};
  int donnes = 10, fils = 2;
  uint32_t graine = 1;
  std::string niveau = "classic", regles = "chibre";
  bool json = false;
  ReglagesExpert expert;
  // PositiveNumber rejects 0 and negatives, so the lists below are never empty when the mean and
  // percentile index into them.
  app.add_option("--deals", donnes, "deals played and reviewed")->capture_default_str()->check(CLI::PositiveNumber);
  app.add_option("--seed", graine, "seed of the first deal; the next deals take the next seeds")->capture_default_str();
  app.add_option("--level", niveau, "seat 1's player: classic or expert")->capture_default_str();
  app.add_option("--rules", regles, "the rules: chibre or schieber")->capture_default_str();
  app.add_option("--threads", fils, "threads each review may use")->capture_default_str()->check(CLI::Range(1, 256));
  app.add_option("--samples", expert.echantillonsCarte, "the review's expert: drawn deals per card")
      ->capture_default_str();
  app.add_option("--trump-samples", expert.echantillonsAtout, "the review's expert: drawn deals per trump choice")
      ->capture_default_str();
  app.add_flag("--json", json, "print one JSON object");
  CLI11_PARSE(app, argc, argv);

  Regles r;
  // An unknown rules or level name ends the run with status 2 before any deal is played.
  if (!reglesDepuisNom(regles, r)) {
    std::fprintf(stderr, "morvanne-review: unknown rules \"%s\" (chibre or schieber)\n", regles.c_str());
    return 2;
  }
  Niveau n{};
  if (niveau == "classic") {
    n = Niveau::classique;
  } else if (niveau == "expert") {
    n = Niveau::expert;
  } else {
    std::fprintf(stderr, "morvanne-review: unknown level \"%s\" (classic or expert)\n", niveau.c_str());
    return 2;
  }

  std::vector<Ligne> lignes;
  for (int i = 0; i < donnes; ++i) {
    Ligne l;
    // Seeds run on from --seed: with --seed 5 and --deals 3 they are 5, 6 and 7.
    l.graine = graine + static_cast<uint32_t>(i);
    ParametresRevue p;
    p.donne = jouerUneDonne(l.graine, n, fils, r);
    p.regles = r;
    // Seat 1 is the seat jouerUneDonne gave to the chosen level, so the review judges that
    // player's decisions.
    p.siege = 1;
    p.expert = expert;
    p.graine = l.graine;
    p.fils = fils;
    const auto debut = std::chrono::steady_clock::now();
    // std::clock counts processor time of the whole process, so with several review threads cpu
    // can exceed secondes.
    const std::clock_t debutCpu = std::clock();
    const std::optional<RevueDonne> revue = revoirDonne(p);
    l.cpu = static_cast<double>(std::clock() - debutCpu) / CLOCKS_PER_SEC;
    l.secondes = std::chrono::duration<double>(std::chrono::steady_clock::now() - debut).count();
    if (revue) {
      l.decisions = static_cast<int>(revue->decisions.size());
      // A decision counts as flagged when its faute is set; possible and fait are copied from the
      // review as they stand.
      l.fautes = static_cast<int>(std::count_if(revue->decisions.begin(), revue->decisions.end(),
                                                [](const DecisionRevue& d) { return d.faute; }));
      l.possible = revue->possibleOuvert;
      l.fait = revue->fait;
    }
    if (!json)
      std::printf("deal %d (seed %u): %.3f s (CPU %.3f s), %d decisions, %d flagged, open cards %d, made %d\n", i + 1,
                  l.graine, l.secondes, l.cpu, l.decisions, l.fautes, l.possible, l.fait);
    // Flushed after every deal so each line shows while the next, possibly long, review runs, even
    // when output is piped.
    std::fflush(stdout);
    lignes.push_back(l);
  }

  std::vector<double> temps;
  int decisions = 0, fautes = 0;
  double cpu = 0;
  for (const Ligne& l : lignes) {
    temps.push_back(l.secondes);
    cpu += l.cpu;
    decisions += l.decisions;
    fautes += l.fautes;
  }
  // Sorted so the percentile and the maximum can be read by position.
  std::sort(temps.begin(), temps.end());
  double somme = 0;
  for (double t : temps) somme += t;
  const double moyenne = somme / static_cast<double>(temps.size());
  // Nearest rank.
  const auto rang99 = static_cast<size_t>(std::ceil(0.99 * static_cast<double>(temps.size()))) - 1;
  const double p99 = temps[rang99], max = temps.back();
  if (json) {
    // The level and rules names were checked above, so they go into the JSON text unescaped as
    // plain words.
    std::printf(
        "{\"deals\": %d, \"level\": \"%s\", \"rules\": \"%s\", \"threads\": %d, \"mean_s\": %.4f, "
        "\"p99_s\": %.4f, \"max_s\": %.4f, \"mean_cpu_s\": %.4f, \"decisions\": %d, \"flagged\": %d, "
        "\"per_deal\": [",
        donnes, niveau.c_str(), regles.c_str(), fils, moyenne, p99, max, cpu / donnes, decisions, fautes);
    for (size_t i = 0; i < lignes.size(); ++i) {
      const Ligne& l = lignes[i];
      std::printf(
          "%s{\"seed\": %u, \"s\": %.4f, \"cpu_s\": %.4f, \"decisions\": %d, \"flagged\": %d, "
          "\"open\": %d, \"made\": %d}",
          i ? ", " : "", l.graine, l.secondes, l.cpu, l.decisions, l.fautes, l.possible, l.fait);
    }
    std::printf("]}\n");
  } else {
    std::printf("review time over %d deals (wall clock): mean %.3f s, p99 %.3f s, max %.3f s; CPU mean %.3f s\n",
                donnes, moyenne, p99, max, cpu / donnes);
    std::printf("decisions reviewed %d, flagged %d\n", decisions, fautes);
  }
  return 0;
}
