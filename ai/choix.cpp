// The computer's card choice: an ordered list of rules, the first that applies gives the card.
#include "engine/partie.h"
#include "texts/catalogue.h"

namespace {

struct Choix {
  carte* c = nullptr;
  const char* regle = "";
};

Choix choisir(const jeu& main, partie& p, uint8_t team) {
  const int pos = p.petitTour;
  const uint8_t other = TeamAdverse(team);
  const int atout = p.atout;

  if (pos == 1) {
    const uint8_t atoutsAdverses = p.AtoutsRestantEquipe(other);
    // "2": pull trumps with a master trump while our team made trump.
    if (p.TeamAtout == team && atoutsAdverses > 0) {
      if (carte* c = main.BoqueCouleur(atout, p, team)) return {c, "2"};
    }
    // Any master card at all (trumps included) opens rules "3" and "3b", which play the
    // first master card that is not a trump: one pass finds both.
    bool aDesBoques = false;
    carte* c = nullptr;
    for (carte* x : main) {
      if (!x->Boque(p, team)) continue;
      aDesBoques = true;
      if (x->carte_c != atout) {
        c = x;
        break;
      }
    }
    if (aDesBoques) {
      // "3": the opponents have no trumps left, cash the master cards.
      if (c != nullptr && atoutsAdverses == 0) return {c, "3"};
      // "3b": cash a master card worth little.
      if (c != nullptr && c->getValeur(atout) < 10) return {c, "3b"};
    }
    // "4": lead the cheapest card of a suit where the partner holds the master card.
    if (const jeu* partenaire = p.jop()) {
      for (const carte* x : *partenaire) {
        if (x->carte_c != atout && main.PossedeCouleur(x->carte_c) && x->Boque(p, team)) {
          return {main.PlusPetiteDeCouleur(x->carte_c, p), "4"};
        }
      }
    }
  } else {
    const carte* w = p.GetCarteQuiTient();
    const uint8_t holder = GetTeamJoueur(p.getHandOn());
    const carte* lead = p.premiereCarteJouee();
    const bool cut = p.TasCoupe();
    if (w != nullptr) {
      // The first master card of the holding suit, looked up once for rules "5" and "6.5".
      carte* boqueTenue = cut ? nullptr : main.BoqueCouleur(w->carte_c, p, team);
      // "5": nobody can trump any more, play a master card of the holding suit.
      if (p.AtoutsRestantEquipe(other) == 0 && !cut && boqueTenue != nullptr) return {boqueTenue, "5"};
      // "6": last to play, take the trick with the 10.
      if (pos == 4 && main.PossedeCarte(w->carte_c, 10) && p.PeuxTenirAvecCetteCarte(NewCarte(w->carte_c, 10))) {
        return {main.parIndex(indexCarte(w->carte_c, 10)), "6"};
      }
      // "6.5": a master card of the holding suit.
      if (!cut && boqueTenue != nullptr) return {boqueTenue, "6.5"};
      // "7": beat the opponents' card in its suit.
      if (holder != team && main.ExisteCarteSuperieure(*w, p)) return {main.GetCarteSuperieure(*w, p), "7"};
      // "8": trump a trick worth 10 or more that the opponents hold and nobody has trumped.
      if (holder != team && main.nbAtouts(p) > 0 && p.pointsTasMilieu() >= 10 && p.NombreAtoutsTasMilieu() == 0) {
        return {main.GetPetitAtout(p), "8"};
      }
      // "8.5": only trumps left, over-trump.
      if (cut && main.PlusQuAtout(p) && !main.PlusQuAtoutPlusFaible(p, *w)) {
        return {main.GetCarteSuperieure(*w, p), "8.5"};
      }
    }
    // "9": follow suit as cheaply as possible, never with the trump valet.
    if (lead != nullptr && main.PossedeCouleur(lead->carte_c)) {
      carte* c = main.PlusPetiteDeCouleur(lead->carte_c, p);
      if (c != nullptr && !(c->carte_c == atout && c->carte_n == 11)) return {c, "9"};
    }
    // "10b": the partner's card is master and we cannot follow: give a 10.
    if (w != nullptr && lead != nullptr && holder == team && w->Boque(p, team) && !main.PossedeCouleur(lead->carte_c)) {
      if (carte* c = main.DonnerCarteDeValeur(10, p)) return {c, "10b"};
    }
  }
  // "99": throw the cheapest card.
  return {main.donnerNimporteQuoi(p), "99"};
}

}  // namespace

carte* jeu::choisirCarteAJouer(partie& p, uint8_t team) const {
  const Choix choix = choisir(*this, p, team);
  carte* c = choix.c;
  if (c != nullptr && p.debugFlag) {
    p.AddMsbDbg(getTexte("Choix de") + " " + c->getDescription() + " " + getTexte("en fonction de la règle") + " " +
                choix.regle);
  }
  if (c == nullptr) {
    p.erreurFatale(getTexte("Erreur : aucune carte à jouer !"));
    return nullptr;
  }
  if (p.tasOut.dansJeux(c, false) || dansTasMilieu(*c, p)) {
    p.erreurFatale(getTexte("Erreur : carte déjà jouée !"));
    return nullptr;
  }
  return c;
}
