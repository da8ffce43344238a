/*
 * Holds one optional computer player per seat and turns its decisions into game commands.
 * reflechir asks the player on the calling thread and returns work that yields a Coup; carteDuCoup
 * turns a card Coup into a card the rules accept; carteDesSieges chains both synchronously,
 * sending the trump commands first.
 */
#include "ai/sieges.h"

#include <stdexcept>
#include <string>

#include "engine/partie.h"

void Sieges::setJoueur(uint8_t siege, std::unique_ptr<Joueur> j) {
  if (siege < 1 || siege > 4) throw std::out_of_range("siege " + std::to_string(siege));
  joueurs_[siege - 1u] = std::move(j);
}

Joueur* Sieges::joueurDe(uint8_t siege) const {
  return (siege >= 1 && siege <= 4) ? joueurs_[siege - 1u].get() : nullptr;
}

// siegeAttendu may name a seat with no player, a person's, which also gives 0.
uint8_t Sieges::siegeAJouer(const partie& p) const {
  const uint8_t s = p.siegeAttendu();
  return joueurDe(s) != nullptr ? s : 0;
}

std::function<Coup(std::stop_token)> Sieges::reflechir(const partie& p) const {
  const uint8_t s = siegeAJouer(p);
  if (s == 0) return {};
  Joueur& j = *joueurDe(s);
  using G = Commande::Genre;
  switch (p.etape()) {
    case partie::Etape::atout:
      // The player is asked here, on the caller's thread; the returned lambda captures only the
      // seat and that work. A first trump decision may answer Chibre, while one after a Chibre can
      // only name.
      return [s, travail = j.reflechirAtout(p, s, true)](std::stop_token arret) {
        const ChoixAtout c = travail(arret);
        return Coup{{c.chibre ? G::chibre : G::nommer, s, c.atout, -1}};
      };
    case partie::Etape::atoutApresChibre:
      return [s, travail = j.reflechirAtout(p, s, false)](std::stop_token arret) {
        return Coup{{G::nommer, s, travail(arret).atout, -1}};
      };
    case partie::Etape::carte:
      return [s, travail = j.reflechirCarte(p, s)](std::stop_token arret) {
        const ChoixCarte c = travail(arret);
        return Coup{{G::jouer, s, 0, static_cast<int8_t>(c.carte)}, c.regle};
      };
    case partie::Etape::ramassage:
    case partie::Etape::finPartie: break;
  }
  return {};
}

carte* carteDuCoup(partie& p, const Coup& c) {
  jeu* main = p.mainDe(c.commande.siege);
  if (main == nullptr || c.commande.genre != Commande::Genre::jouer) return nullptr;
  // The rule is logged before the check, so it is noted even for a card the rules then refuse.
  if (c.regle != nullptr) p.noterChoixClassique(c.commande.siege, c.commande.carte, c.regle);
  carte* x = main->parIndex(c.commande.carte);
  if (x != nullptr && p.verifierCarte(*x) == Refus::aucun) return x;
  // A refused or missing card is counted, then the hand's first accepted card is played instead;
  // when none is accepted, x is returned, possibly null.
  p.noterChoixRefuse();
  for (carte* y : *main)
    if (p.verifierCarte(*y) == Refus::aucun) return y;
  return x;
}

carte* carteDesSieges(partie& p, const Sieges& s) {
  // A trump, or a "Chibre !" and the partner's trump, come before the card.
  for (int decisions = 0; decisions < 3; ++decisions) {
    const partie::Etape e = p.etape();
    if (e != partie::Etape::atout && e != partie::Etape::atoutApresChibre) break;
    const std::function<Coup(std::stop_token)> travail = s.reflechir(p);
    if (!travail) return nullptr;
    if (!p.commande(travail({}).commande).acceptee()) return nullptr;
  }
  if (p.etape() != partie::Etape::carte) return nullptr;
  const std::function<Coup(std::stop_token)> travail = s.reflechir(p);
  return travail ? carteDuCoup(p, travail({})) : nullptr;
}
