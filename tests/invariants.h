#pragma once
// The game's invariants between two moves, shared by the soak runs and the monkey test.
// An empty text when they hold, otherwise what is wrong.
#include <cstdint>
#include <string>

#include "engine/partie.h"

inline std::string invariantsDuJeu(const partie& p) {
  if (p.tas_in.Count() != 36 || p.tas_in.masque() != (uint64_t{1} << 36) - 1)
    return "the deck holds " + std::to_string(p.tas_in.Count()) + " cards";
  // Every card in exactly one place.
  uint64_t vus = 0;
  int total = 0;
  std::string doublon;
  auto compter = [&](const jeu& j) {
    for (const carte* c : j) {
      const uint64_t bit = uint64_t{1} << c->index();
      if ((vus & bit) != 0) doublon = c->GetKey();
      vus |= bit;
      ++total;
    }
  };
  for (uint8_t s = 1; s <= 4; ++s) {
    const jeu& m = *p.mainDe(s);
    compter(m);
    for (int i = 1; i < m.Count(); ++i)
      if (m.Item(i).getValeurOrdre() <= m.Item(i + 1).getValeurOrdre())
        return "hand " + std::to_string(s) + " is not sorted at position " + std::to_string(i);
  }
  compter(p.tasMilieu);
  compter(p.tasOut);
  if (!doublon.empty()) return doublon + " lies in two places";
  if (total != 36 || vus != (uint64_t{1} << 36) - 1)
    return std::to_string(total) + " cards in the hands, on the table and taken";
  if (p.joueur < 1 || p.joueur > 4) return "joueur is " + std::to_string(p.joueur);
  if (p.petitTour < 1 || p.petitTour > 5) return "petitTour is " + std::to_string(p.petitTour);
  // The table and the taken tricks match the counters; a complete trick waiting to be
  // collected is already counted in plie.
  const bool attente = p.petitTour > 4;
  if (p.tasMilieu.Count() != p.petitTour - 1)
    return std::to_string(p.tasMilieu.Count()) + " cards on the table with petitTour " + std::to_string(p.petitTour);
  if (p.tasOut.Count() != 4 * (p.plie - (attente ? 2 : 1)))
    return std::to_string(p.tasOut.Count()) + " cards taken with plie " + std::to_string(p.plie);
  // Between two deals the record of the deals adds up to the totals the panel shows.
  if ((p.tasOut.Count() == 0 && p.tasMilieu.Count() == 0) || p.EndGame) {
    for (uint8_t e = 1; e <= 2; ++e) {
      int somme = 0;
      for (const ResultatDonne& d : p.donnesJouees()) somme += d.total(e);
      if (somme != p.TotalPointsEnCours(e))
        return "the deals of team " + std::to_string(e) + " add up to " + std::to_string(somme) + ", its total is " +
               std::to_string(p.TotalPointsEnCours(e));
    }
  }
  return {};
}

// A finished deal's hands and plays, played again by the rules core: every card legal, and for a
// deal played out the same card points, match and announcements as its record. A deal cut short
// may end on a trick not yet collected, which its points do not hold.
inline std::string rejouerDonne(const ResultatDonne& d, const Regles& r) {
  const DeroulementDonne& x = d.deroulement;
  if (!x.connu() || !x.coherent(d.atout)) return "hands and plays that do not hold together";
  if (!d.interrompue && x.coups.size() != kNbCartes) return std::to_string(x.coups.size()) + " plays in a whole deal";
  DonneCompacte rejouee;
  rejouee.mains = x.mains;
  rejouee.meneur = rejouee.joueur = x.premier;
  rejouee.nommer(d.atout, r);
  for (const CoupJoue& c : x.coups) {
    if ((rejouee.legales() & bitDe(c.carte)) == 0) return "play " + std::to_string(c.carte) + " against the rules";
    rejouee.jouer(c.carte);
  }
  if (d.interrompue) return {};
  if (rejouee.points != d.points || rejouee.equipeMatch != d.match) return "played again to other points";
  std::array<AnnoncesMain, 4> annonces{};
  for (size_t s = 0; s < 4; ++s) annonces[s] = annoncesDe(x.mains[s], d.atout, r);
  const Credit credit = crediterAnnonces(annonces, x.premier, d.multiplicateur);
  for (uint8_t e = 1; e <= 2; ++e) {
    const int attendu = (credit.equipe == e ? credit.points : 0) + rejouee.stoeck[e - 1u];
    if (d.annonces[e - 1u] != attendu) return "played again to other announcements";
  }
  return {};
}

// The finished deals against the game's rules and totals, right after a deal was scored (before
// the next deal credits anything): each deal in a mode the rules permit, its multiplier the
// mode's, its cards and bonuses 157 or 257 times it, and the totals the sum of the deals.
inline std::string invariantsDesDonnes(const partie& p) {
  const Regles& r = p.regles();
  int total1 = 0, total2 = 0;
  for (size_t k = 0; k < p.donnesJouees().size(); ++k) {
    const ResultatDonne& d = p.donnesJouees()[k];
    const std::string n = "deal " + std::to_string(k + 1) + ": ";
    if (!r.modePermis(d.atout)) return n + "mode " + std::to_string(d.atout) + " outside the rules";
    if (d.multiplicateur != r.multiplicateur(d.atout)) return n + "multiplier " + std::to_string(d.multiplicateur);
    const int cartes = d.points[0] + d.points[1];
    // A deal the end at the target stopped holds the tricks taken until then.
    if (d.interrompue) {
      if (k + 1 != p.donnesJouees().size() || !p.EndGame || d.match != 0 || cartes > 152 * d.multiplicateur)
        return n + "an interrupted deal";
    } else if (cartes != 157 * d.multiplicateur && cartes != 257 * d.multiplicateur)
      return n + std::to_string(cartes) + " in the cards and bonuses";
    // A match is 257 with its bonus, 157 without.
    if ((d.match != 0 && r.primeMatch) != (cartes == 257 * d.multiplicateur)) return n + "the match flag";
    // A match by tricks leaves the opponents nothing at all.
    if (d.match != 0 && r.matchAuxPlis && d.points[d.match == 1 ? 1u : 0u] != 0) return n + "a match with points lost";
    for (int e = 0; e < 2; ++e) {
      const int a = d.annonces[static_cast<size_t>(e)];
      if (a < 0 || a % d.multiplicateur != 0) return n + "announcements " + std::to_string(a);
      // Without announcements only the Stöck is credited.
      if (!r.avecAnnonces && a != 0 && a != Regles::kPointsStoeck * d.multiplicateur)
        return n + "announcements " + std::to_string(a) + " with announcements off";
    }
    if (const std::string e = rejouerDonne(d, r); !e.empty()) return n + e;
    total1 += d.total(1);
    total2 += d.total(2);
  }
  if (total1 != p.pointsTeam1() || total2 != p.pointsTeam2())
    return "the totals " + std::to_string(p.pointsTeam1()) + "/" + std::to_string(p.pointsTeam2()) +
           " are not the deals' " + std::to_string(total1) + "/" + std::to_string(total2);
  return {};
}
