#include "ai/double_donne.h"

#include <cmath>
#include <memory>

#include "ai/sans_fenetre.h"
#include "ai/statistiques.h"

std::optional<ResultatDonne> jouerEnDouble(const ParametresDouble& p, std::stop_token arret) {
  if (p.siege < 1 || p.siege > 4) return std::nullopt;
  PartieSansFenetre::Joueurs joueurs;
  for (uint8_t s = 1; s <= 4; ++s) {
    const uint32_t graine = p.graines[s - 1u];
    joueurs[s - 1u] = s == p.siege ? std::make_unique<JoueurExpert>(graine, p.expert) : creerJoueur(p.niveau, graine);
  }
  // The game's own shuffle deals only after this deal, which is all that is played.
  PartieSansFenetre jeu(p.graines[p.siege - 1u], std::move(joueurs), p.regles);
  partie& partie = jeu.jeu();
  if (!partie.newGameAvecDonne(p.donne.mains, p.donne.premier)) return std::nullopt;
  // The totals the deal began from: the Expert plays for the game near its end, and a game that
  // ends at the target may end within this deal.
  partie.setPoints(p.totaux[0], p.totaux[1]);
  while (partie.donnesJouees().empty()) {
    if (arret.stop_requested() || !jeu.jouerUnCoup()) break;
  }
  if (arret.stop_requested() || partie.donnesJouees().empty()) return std::nullopt;
  return partie.donnesJouees().front();
}

BilanDouble bilanDouble(const std::vector<double>& ecarts) {
  BilanDouble b;
  b.donnes = static_cast<int>(ecarts.size());
  if (ecarts.empty()) return b;
  const auto n = static_cast<double>(ecarts.size());
  for (const double x : ecarts) b.moyenne += x;
  b.moyenne /= n;
  if (ecarts.size() < 2) return b;
  double v = 0;
  for (const double x : ecarts) v += (x - b.moyenne) * (x - b.moyenne);
  b.demiIntervalle = kZ95 * std::sqrt(v / (n - 1) / n);
  return b;
}
