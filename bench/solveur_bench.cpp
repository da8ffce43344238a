// The exact solver of an open deal, from the start of a trick with 5, 7, 8 or 9 tricks left.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <ctime>
#include <vector>

#include <string>

#include "ai/classique.h"
#include "engine/solveur_exact.h"

namespace {

constexpr int kPositions = 200;

// Seeded deals, trump by the classic choice, played by the classic rule list to the start of the
// trick with `plis` tricks left (9: right after the trump is named).
std::vector<DonneCompacte> positions(int plis, const Regles& regles) {
  std::vector<DonneCompacte> v;
  uint64_t etat = 2718;
  for (int n = 0; n < kPositions; ++n) {
    DonneCompacte d;
    d.mains = donneAleatoire(etat);
    d.meneur = d.joueur = static_cast<uint8_t>(n % 4 + 1);
    d.nommer(atoutClassique(d.mains, d.meneur, regles).atout, regles);
    d.teamAtout = GetTeamJoueur(d.meneur);
    while (d.pli < 10 - plis) d.jouer(carteClassique(d));
    v.push_back(d);
  }
  return v;
}

// The processor time of this thread, in milliseconds: on a machine others share, the work of one
// core, which wall time overstates.
double msProcesseur() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) * 1e-6;
}

// Mean and 99th percentile (nearest rank) of a set of times.
void compter(benchmark::State& state, const char* nom, std::vector<double> ms) {
  std::sort(ms.begin(), ms.end());
  double somme = 0;
  for (const double x : ms) somme += x;
  const size_t n = ms.size();
  state.counters[std::string(nom) + "mean_ms"] = somme / static_cast<double>(n);
  state.counters[std::string(nom) + "p99_ms"] = ms[(99 * n + 99) / 100 - 1];
}

// Each solve starts cold. One iteration solves all the positions; the counters give the time of one
// solve, wall and processor (mean and 99th percentile), the positions it searched and a digest of
// the values found.
void exact(benchmark::State& state, const Regles& regles) {
  const std::vector<DonneCompacte> departs = positions(static_cast<int>(state.range(0)), regles);
  SolveurExact solveur;
  std::vector<double> mur, processeur;
  double noeuds = 0;
  uint32_t empreinte = 0;
  for (auto _ : state) {
    for (const DonneCompacte& d : departs) {
      solveur.oublier();
      const auto debut = std::chrono::steady_clock::now();
      const double debutProcesseur = msProcesseur();
      const ResultatExact r = solveur.resoudre(d);
      benchmark::DoNotOptimize(r);
      processeur.push_back(msProcesseur() - debutProcesseur);
      for (const int16_t p : r.points) empreinte = (empreinte ^ static_cast<uint16_t>(p)) * 16777619u;
      mur.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - debut).count());
      noeuds += static_cast<double>(solveur.noeuds());
    }
  }
  compter(state, "", mur);
  compter(state, "cpu_", processeur);
  state.counters["nodes"] = noeuds / static_cast<double>(mur.size());
  // The values found, folded into one number, so a faster solver can be shown to find the same.
  state.counters["values"] = empreinte;
}

void BM_Exact(benchmark::State& state) { exact(state, Regles::chibre()); }
BENCHMARK(BM_Exact)->Arg(5)->Arg(7)->Arg(8)->Arg(9)->Iterations(1)->Unit(benchmark::kMillisecond);

// The same under Schieber, where the classic choice also names Obenabe and Undenufe.
void BM_ExactSchieber(benchmark::State& state) { exact(state, Regles::schieber()); }
BENCHMARK(BM_ExactSchieber)->Arg(5)->Arg(7)->Arg(8)->Arg(9)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
