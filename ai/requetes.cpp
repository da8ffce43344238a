// The card-information window of debug mode: what the classic rule list reads of a card.
#include "ai/classique.h"
#include "engine/partie.h"
#include "texts/catalogue.h"
#include "texts/recit.h"

bool carte::Boque(const partie& p, uint8_t monTeam) const {
  const int i = index();
  return i >= 0 && boques(DonneCompacte::depuis(p), bitDe(i), monTeam) != 0;
}

void carte::infoCarte(const partie& p, uint8_t monTeam) const {
  if (!p.debugFlag || p.fenetre() == nullptr) return;
  auto ouiNon = [](bool b) { return std::string(b ? "oui" : "non"); };
  // This may be a copy (a control's card): the game's own card carries the announcement mark.
  const carte* propre = p.tas_in.parIndex(index());
  const bool annoncee = propre != nullptr && propre->utiliseePourAnnonce;
  const std::string texte = getTexte("Carte : ") + nomCarteCatalogue(index()) + "\r\n" + getTexte("Boque : ") +
                            ouiNon(Boque(p, monTeam)) + "\r\n" + getTexte("Jouée : ") +
                            ouiNon(p.tasOut.contient(*this)) + "\r\n" + getTexte("Utilisée pour annonce : ") +
                            ouiNon(annoncee) + "\r\n";
  p.fenetre()->infoCarte(texte);
}
