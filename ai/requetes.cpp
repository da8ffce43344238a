// The card-information window of debug mode: what the classic rule list reads of a card.
#include "ai/classique.h"
#include "engine/partie.h"
#include "texts/catalogue.h"
#include "texts/recit.h"

// A card with no index never counts; otherwise the game is packed into its compact form and the
// card's single bit is tested for the team.
bool carte::Boque(const partie& p, uint8_t monTeam) const {
  const int i = index();
  return i >= 0 && boques(DonneCompacte::depuis(p), bitDe(i), monTeam) != 0;
}

// One label and yes or no per line, each ended by CR LF; an index the game's pile does not know
// gives an empty string.
std::string infoCarte(const partie& p, int carte, uint8_t equipe) {
  auto ouiNon = [](bool b) { return std::string(b ? "oui" : "non"); };
  const ::carte* propre = p.tas_in.parIndex(carte);
  if (propre == nullptr) return {};
  return getTexte("Carte : ") + nomCarteCatalogue(carte) + "\r\n" + getTexte("Boque : ") +
         ouiNon(propre->Boque(p, equipe)) + "\r\n" + getTexte("Jouée : ") + ouiNon(p.tasOut.contient(*propre)) +
         "\r\n" + getTexte("Utilisée pour annonce : ") + ouiNon((p.cartesAnnoncees >> carte & 1) != 0) + "\r\n";
}
