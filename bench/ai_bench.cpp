// The search core: whole deals and playouts of the classic player on bit masks.
#include <benchmark/benchmark.h>

#include "ai/classique.h"
#include "ai/double_donne.h"
#include "ai/expert.h"
#include "ai/revue.h"
#include "ai/sans_fenetre.h"
#include "engine/donne_compacte.h"
#include "texts/settings.h"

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
    for (int k = 0; k < 4; ++k) d.jouer(carteClassique(d));
    departs.push_back(d);
  }
  int64_t n = 0;
  for (auto _ : state) {
    DonneCompacte d = departs[static_cast<size_t>(n++ & 63)];
    jouerClassiqueJusquAuBout(d);
    benchmark::DoNotOptimize(d.points);
  }
  state.counters["playouts_per_second"] = benchmark::Counter(static_cast<double>(n), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_Playouts);

}  // namespace

namespace {

// Views of the seat to move, gathered from seeded classic games at every trick.
std::vector<VueSiege> vuesDeJeu(int parties) {
  std::vector<VueSiege> vues;
  for (int g = 0; g < parties; ++g) {
    PartieSansFenetre t(static_cast<uint32_t>(1000 + g));
    partie& p = t.jeu();
    for (int n = 0; n < 36 * 2 && !p.EndGame; ++n) {
      if (p.atout != 0 && n % 5 == g % 5) vues.push_back(vueDe(p, p.joueur));
      t.jouerUnCoup();
    }
  }
  return vues;
}

// One card decision of the expert with its default settings, on one thread.
void BM_ExpertChoice(benchmark::State& state) {
  reglages().lang = 1;
  const std::vector<VueSiege> vues = vuesDeJeu(20);
  const Expert e(1);
  size_t n = 0;
  for (auto _ : state) benchmark::DoNotOptimize(e.choisirCarte(vues[n++ % vues.size()]));
}
BENCHMARK(BM_ExpertChoice)->Unit(benchmark::kMillisecond);

// One trump decision of the leading seat, "Chibre !" allowed.
void BM_ExpertTrump(benchmark::State& state) {
  reglages().lang = 1;
  std::vector<VueSiege> vues;
  for (uint32_t g = 0; g < 32; ++g) {
    PartieSansFenetre t(2000 + g);
    vues.push_back(vueDe(t.jeu(), t.jeu().joueur));
  }
  const Expert e(1);
  size_t n = 0;
  for (auto _ : state) benchmark::DoNotOptimize(e.choisirAtout(vues[n++ % vues.size()], true));
}
BENCHMARK(BM_ExpertTrump)->Unit(benchmark::kMillisecond);

// A whole duplicate deal: the Expert with its default settings, on one thread, in seat 1, the
// classic player elsewhere, on seeded deals led by each seat in turn.
void BM_Double(benchmark::State& state) {
  reglages().lang = 1;
  std::vector<ParametresDouble> donnes;
  for (uint32_t g = 0; g < 16; ++g) {
    PartieSansFenetre t(3000 + g);
    t.jouerDonne();
    ParametresDouble p;
    p.donne = t.jeu().donnesJouees().at(0).deroulement;
    p.graines = {g, g + 1, g + 2, g + 3};
    donnes.push_back(p);
  }
  size_t n = 0;
  for (auto _ : state) benchmark::DoNotOptimize(jouerEnDouble(donnes[n++ % donnes.size()]));
}
BENCHMARK(BM_Double)->Unit(benchmark::kMillisecond);

// The review of a whole deal for seat 1 on two threads, the Expert with its default settings: the
// first deals of 16 seeded games of the classic player, one per iteration (read the real time).
void BM_RevueDonne(benchmark::State& state) {
  reglages().lang = 1;
  std::vector<ParametresRevue> donnes;
  for (uint32_t g = 1; g <= 16; ++g) {
    PartieSansFenetre t(g);
    t.jouerDonne();
    ParametresRevue p;
    p.donne = t.jeu().donnesJouees().at(0);
    p.graine = g;
    p.fils = 2;
    donnes.push_back(p);
  }
  size_t n = 0;
  for (auto _ : state) benchmark::DoNotOptimize(revoirDonne(donnes[n++ % donnes.size()]));
}
BENCHMARK(BM_RevueDonne)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(16);

}  // namespace
