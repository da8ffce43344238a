// Whole deals and whole games played by the computer on all four seats, without a window.
#include <benchmark/benchmark.h>

#include "ai/classique.h"
#include "ai/sans_fenetre.h"
#include "texts/settings.h"

namespace {

// Whole deals on the card objects (BM_Donnes plays the same deals' rules on bit masks).
void BM_DonnesObjets(benchmark::State& state) {
  reglages().lang = 1;
  PartieSansFenetre table(42);
  int64_t donnes = 0;
  for (auto _ : state) {
    if (table.jeu().EndGame) table.jeu().newGame();
    benchmark::DoNotOptimize(table.jouerDonne());
    ++donnes;
  }
  state.counters["deals_per_second"] = benchmark::Counter(static_cast<double>(donnes), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_DonnesObjets);

void BM_Parties(benchmark::State& state) {
  reglages().lang = 1;
  PartieSansFenetre table(7);
  int64_t donnes = 0;
  for (auto _ : state) {
    table.jeu().newGame();
    donnes += table.jouerPartie();
  }
  state.counters["deals_per_second"] = benchmark::Counter(static_cast<double>(donnes), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_Parties);

// One card choice, in the middle of a deal: the fourth seat of the second trick.
void BM_ChoisirCarteAJouer(benchmark::State& state) {
  reglages().lang = 1;
  PartieSansFenetre table(11);
  partie& p = table.jeu();
  while (!(p.plie == 2 && p.petitTour == 4)) table.jouerUnCoup();
  JoueurClassique classique;
  for (auto _ : state) {
    benchmark::DoNotOptimize(classique.reflechirCarte(p, p.joueur)());
  }
}
BENCHMARK(BM_ChoisirCarteAJouer);

}  // namespace
