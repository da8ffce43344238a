#pragma once
// The computer's classic rule list: the trump from the strength of each suit, the card from an
// ordered list of rules, both on the deal value. As the game's classic rules have it, this level
// sees every hand.
#include <array>
#include <string>

#include "ai/joueur.h"
#include "engine/donne_compacte.h"

// What a playing mode is worth to a hand, and the classic choice among the modes the rules
// permit (ties go to the lowest mode code, so a suit before a mode without trump).
int valeurJeuxMasque(Masque main, int atout);
int couleurAtoutClassique(Masque main, const Regles& regles = Regles::chibre());
int valeurJeuxFortMasque(Masque main, const Regles& regles = Regles::chibre());

// The classic trump choice of a leading seat: its own best suit, or its partner's after
// "Chibre !" when the partner's best suit is worth strictly more.
struct AtoutClassique {
  uint8_t atout = 0;
  bool chibre = false;
};
AtoutClassique atoutClassique(const std::array<Masque, 4>& mains, uint8_t meneur,
                              const Regles& regles = Regles::chibre());

// The classic rule list's card for the seat to play and the rule that gave it ("2" to "99"),
// falling back to the first card in hand order that the rules accept.
struct ChoixClassique {
  int carte = -1;
  const char* regle = "99";
};
ChoixClassique choixClassique(const DonneCompacte& d);
inline int carteClassique(const DonneCompacte& d) { return choixClassique(d).carte; }
// The cards of `cartes` that are master of their suit for a team: every higher card is with the
// team or already collected.
Masque boques(const DonneCompacte& d, Masque cartes, uint8_t team);
// What the card-information window of debug mode says of a card (its small index), seen by `equipe`.
std::string infoCarte(const partie& p, int carte, uint8_t equipe);
// Where the game ends the moment a team reaches the target: the card of the seat to play that
// completes its Stöck when the Stöck takes its team (at `totalEquipe` now) to `cible`; -1 else.
int carteDuStoeckAuBut(const DonneCompacte& d, int totalEquipe, int cible);
// Plays the classic rule list for every seat until the deal is over.
inline void jouerClassiqueJusquAuBout(DonneCompacte& d) {
  while (!d.finie()) d.jouer(carteClassique(d));
}

// A whole deal from four nine-card hands: trump by the classic choice unless given, the play by
// the classic rule list, the announcements credited. Points by team - 1, bonuses included.
struct IssueDonneCompacte {
  std::array<int16_t, 2> points{};  // cards, last trick and match
  std::array<int16_t, 2> stoeck{};
  Credit annonces;
  uint8_t atout = 0;
  int total(int team) const {
    return points[team - 1] + stoeck[team - 1] + (annonces.equipe == team ? annonces.points : 0);
  }
};
IssueDonneCompacte jouerDonneClassique(const std::array<Masque, 4>& mains, uint8_t meneur,
                                       const Regles& regles = Regles::chibre());

// The classic level as a seat's player. It sees every hand, as the game's classic rules always
// let it (`VueOuverte`), read on the game's thread.
class JoueurClassique final : public Joueur {
 public:
  std::function<ChoixAtout(std::stop_token)> reflechirAtout(const partie& p, uint8_t siege, bool peutChibrer) override;
  std::function<ChoixCarte(std::stop_token)> reflechirCarte(const partie& p, uint8_t siege) override;
  // The same card decided at once, on the game's thread, for callers that need no work to hand
  // over (whole games played without a window).
  ChoixCarte choisirCarte(const partie& p, uint8_t siege) const;
};
