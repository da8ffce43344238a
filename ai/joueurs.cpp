/*
 * Makes a new computer player for the requested level, owned by the caller.
 */
#include "ai/joueurs.h"

#include "ai/classique.h"

std::unique_ptr<Joueur> creerJoueur(Niveau niveau, uint32_t /*graine*/) {
  switch (niveau) {
    case Niveau::classique:
    case Niveau::expert: break;
  }
  return std::make_unique<JoueurClassique>();
}
