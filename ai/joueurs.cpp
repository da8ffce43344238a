#include "ai/joueurs.h"

#include "ai/classique.h"
#include "ai/expert.h"

std::unique_ptr<Joueur> creerJoueur(Niveau niveau, uint32_t graine) {
  switch (niveau) {
    case Niveau::classique: break;
    case Niveau::expert: return std::make_unique<JoueurExpert>(graine);
  }
  return std::make_unique<JoueurClassique>();
}
