// The search core: whole deals and playouts of the classic player on bit masks.
#include <benchmark/benchmark.h>

#include "ai/donne.h"

namespace {

// Whole deals: a seeded shuffle, the classic trump choice, 36 classic cards, the announcements
// and the score.
void BM_Donnes(benchmark::State& state) {
  uint64_t etat = 42;
  uint8_t meneur = 1;
  int64_t donnes = 0;
  for (auto _ : state) {
    const auto mains = donneAleatoire(etat);
    benchmark::DoNotOptimize(jouerDonneClassique(mains, meneur));
    meneur = siegeSuivant(meneur);
    ++donnes;
  }
  state.counters["deals_per_second"] = benchmark::Counter(static_cast<double>(donnes), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_Donnes);

// The playout the expert runs for each candidate card: copy a deal after its first trick and
// play it out with the classic rule list (32 cards).
void BM_Playouts(benchmark::State& state) {
  uint64_t etat = 7;
  std::vector<DonneCompacte> departs;
  for (int n = 0; n < 64; ++n) {
    DonneCompacte d;
    d.mains = donneAleatoire(etat);
    d.meneur = d.joueur = static_cast<uint8_t>(n % 4 + 1);
    d.atout = atoutClassique(d.mains, d.meneur).atout;
    d.teamAtout = GetTeamJoueur(d.meneur);
    for (int k = 0; k < 4; ++k) d.jouer(d.classique());
    departs.push_back(d);
  }
  int64_t n = 0;
  for (auto _ : state) {
    DonneCompacte d = departs[static_cast<size_t>(n++ & 63)];
    d.jouerClassiqueJusquAuBout();
    benchmark::DoNotOptimize(d.points);
  }
  state.counters["playouts_per_second"] = benchmark::Counter(static_cast<double>(n), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_Playouts);

}  // namespace
