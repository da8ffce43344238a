#include "texts/recit.h"

#include <array>
#include <string_view>

#include "engine/modes.h"
#include "texts/catalogue.h"

namespace {

constexpr std::array<std::string_view, 4> kNomsSieges = {"Vous", "Marcus", "Gus", "Solena"};
constexpr std::array<std::string_view, 4> kCouleurs = {"Pique", "Carreau", "Trèfle", "Coeur"};

// The seat and its verb, in the second person for the user: `verbe` + "2nd" or "3rd".
std::string sujetEtVerbe(const MotsDuRecit& mots, uint8_t siege, const std::string& verbe) {
  const std::string nom = mots.nomSiege(siege);
  if (nom == getTexte("Vous")) return nom + " " + getTexte(verbe + "2nd");
  return nom + " " + getTexte(verbe + "3rd");
}

std::string texteAnnonce(const Evenement& e) {
  // The wording of each run's length; the points come from the rules. The catalogue folds case:
  // a run of three is the one entry "trois cartes".
  static constexpr std::array<std::string_view, 10> suites = {
      "",           "", "", "trois cartes", "Cinquante", "Cent", "Cent cinquante", "Deux cents", "Deux cent cinquante",
      "Trois cents"};
  if (e.longueur == 0) return std::to_string(e.points) + " " + getTexte("les") + getNomValeur(e.rang);
  return getTexte(suites[e.longueur < suites.size() ? e.longueur : 0]);
}

}  // namespace

std::string nomSiegeCatalogue(uint8_t siege) {
  if (siege < 1 || siege > 4) return {};
  return getTexteDefaut("nomJoueurfmain" + std::to_string(siege), kNomsSieges[siege - 1u]);
}

std::string nomDuMode(int mode) {
  if (mode >= 1 && mode <= 4) return getTexte(kCouleurs[static_cast<size_t>(mode - 1)]);
  if (mode == kObenabe) return getTexte("Obenabe");
  if (mode == kUndenufe) return getTexte("Undenufe");
  return {};
}

std::string nomCarteCatalogue(int carte) {
  if (carte < 0 || carte >= kNbCartes) return {};
  return getNomValeur(rangDe(carte)) + " " + getTexte("de") + " " + nomDuMode(couleurDe(carte));
}

MotsDuRecit motsParDefaut() {
  MotsDuRecit m;
  m.nomSiege = nomSiegeCatalogue;
  m.nomMode = nomDuMode;
  m.nomCarte = nomCarteCatalogue;
  return m;
}

std::string raconter(const Evenement& e, const MotsDuRecit& mots, const std::vector<std::string>& lignesAnciennes) {
  using G = Evenement::Genre;
  switch (e.genre) {
    case G::modeNomme: return sujetEtVerbe(mots, e.siege, "atoutVerbe") + " " + mots.nomMode(e.mode);
    case G::chibre: return sujetEtVerbe(mots, e.siege, "chibreVerbe") + " " + getTexte("Chibre !");
    case G::annonce:
      return sujetEtVerbe(mots, e.siege, "annonceVerbe") + " " +
             (e.points == 20 ? getTexte("trois cartes") : std::to_string(e.points));
    case G::annonceComptee: {
      const std::string nom = mots.nomSiege(e.siege);
      if (nom == getTexte("Vous")) return getTexte("Votre annonce de ") + texteAnnonce(e) + " " + getTexte("compte");
      return getTexte("L'annonce de") + " " + nom + " " + getTexte("de") + " " + texteAnnonce(e) + " " +
             getTexte("compte");
    }
    case G::stoeck:
      return mots.nomSiege(e.siege) + getTexte(" : ") + getTexte("Stöck !") + " " + std::to_string(e.points);
    // Refusals are told to the one who tried the card: the user.
    case G::refus: return getTexte(e.raison == 2 ? "Interdit de sous-couper !" : "Vous devez servir !");
    case G::atoutDAbord: return getTexte("Choisissez d'abord l'atout !");
    case G::match: return getTexte("MATCH !");
    case G::donneScoree:
      // The multiplier of the deal's mode, when it has one, closes the summary.
      return getTexte("Votre équipe") + " = " + std::to_string(e.points) + " / " + getTexte("Equipe adverse") + " = " +
             std::to_string(e.points2) + " / " + getTexte("Total") + " = " + std::to_string(e.points + e.points2) +
             (e.multiplicateur > 1 ? " (\u00D7" + std::to_string(e.multiplicateur) + ")" : "");
    case G::finPartie:
      // The closing mark is a text of its own: French puts a space before it, not the others.
      return getTexte("Fin de la partie") + ", " +
             (e.equipe == 1 ? getTexte("vous avez gagné") : getTexte("vous avez perdu")) + getTexte(" !");
    case G::cibleAtteinte: {
      static constexpr std::array<std::string_view, 4> comment = {
          "", "atteint la cible par le Stöck", "atteint la cible par les annonces", "atteint la cible par un pli"};
      return getTexte(e.equipe == 1 ? "Votre équipe" : "Equipe adverse") + " " +
             getTexte(comment[e.raison < comment.size() ? e.raison : 0]);
    }
    case G::choixClassique:
      return getTexte("Choix de") + " " + mots.nomCarte(e.carte) + " " + getTexte("en fonction de la règle") + " " +
             std::string(e.regle.data());
    case G::ligneAncienne: return e.indice < lignesAnciennes.size() ? lignesAnciennes[e.indice] : std::string();
    // The play itself is shown on the table, not told in the log.
    case G::carteJouee:
    case G::pliRamasse:
    case G::attente:
    case G::annoncesMontrees: break;
  }
  return {};
}
