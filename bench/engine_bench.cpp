// Whole deals and whole games played by the computer on all four seats, without a window.
#include <benchmark/benchmark.h>

#include "ai/classique.h"
#include "ai/sans_fenetre.h"
#include "engine/partie.h"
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

// Whole deals through the referee as the window drives it: each seat's move asked of the classic
// rule list and sent as a command, the events of each answer read; trump, cards and collections.
void BM_Partie(benchmark::State& state) {
  partie p(nullptr, 42);
  JoueurClassique classique;
  int64_t donnes = 0;
  int64_t evenements = 0;
  for (auto _ : state) {
    if (p.EndGame) p.commande({Commande::Genre::nouvellePartie, 1});
    const size_t avant = p.donnesJouees().size();
    while (!p.EndGame && p.donnesJouees().size() == avant) {
      // Each answer made in place, as the window reads it.
      const Reponse r = [&]() -> Reponse {
        switch (p.etape()) {
          case partie::Etape::atout: {
            const std::array<Masque, 4> mains = {p.j1.masque(), p.j2.masque(), p.j3.masque(), p.j4.masque()};
            const AtoutClassique a = atoutClassique(mains, p.joueur, p.regles());
            return a.chibre ? p.commande({Commande::Genre::chibre, p.joueur})
                            : p.commande({Commande::Genre::nommer, p.joueur, a.atout});
          }
          case partie::Etape::carte:
            return p.commande(
                {Commande::Genre::jouer, p.joueur, 0, static_cast<int8_t>(classique.choisirCarte(p, p.joueur).carte)});
          case partie::Etape::ramassage: return p.commande({Commande::Genre::ramasser, p.joueur});
          case partie::Etape::atoutApresChibre: {
            const uint8_t s = p.siegeAttendu();
            return p.commande({Commande::Genre::nommer, s,
                               static_cast<uint8_t>(couleurAtoutClassique(p.mainDe(s)->masque(), p.regles()))});
          }
          case partie::Etape::finPartie: break;
        }
        return {};
      }();
      if (!r.acceptee()) {
        state.SkipWithError("a command was refused");
        return;
      }
      evenements += static_cast<int64_t>(r.evenements.size());
    }
    ++donnes;
  }
  benchmark::DoNotOptimize(evenements);
  state.counters["deals_per_second"] = benchmark::Counter(static_cast<double>(donnes), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_Partie);

// One card choice, in the middle of a deal: the fourth seat of the second trick.
void BM_ChoisirCarteAJouer(benchmark::State& state) {
  reglages().lang = 1;
  PartieSansFenetre table(11);
  partie& p = table.jeu();
  while (!(p.plie == 2 && p.petitTour == 4)) table.jouerUnCoup();
  JoueurClassique classique;
  for (auto _ : state) {
    benchmark::DoNotOptimize(classique.reflechirCarte(p, p.joueur)({}));
  }
}
BENCHMARK(BM_ChoisirCarteAJouer);

}  // namespace
