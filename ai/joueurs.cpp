#include "ai/joueurs.h"

#include <algorithm>
#include <thread>

#include "ai/classique.h"
#include "ai/expert.h"

std::unique_ptr<Joueur> creerJoueur(Niveau niveau, uint32_t graine) {
  switch (niveau) {
    case Niveau::classique: break;
    case Niveau::expert: {
      // The drawn deals are shared among the cores; the decision stays the same.
      ReglagesExpert r;
      r.fils = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
      return std::make_unique<JoueurExpert>(graine, r);
    }
  }
  return std::make_unique<JoueurClassique>();
}
