/*
 * Reviews one recorded deal for one seat. The deal is replayed through the referee, keeping each
 * trump decision of the seat and each card decision with more than one legal card, with the seat's
 * view and all hands at that point. The whole deal is then solved with open cards on every thread,
 * after which the threads share out the Expert's evaluations and the open-card values of late card
 * decisions. Finally each decision is turned into options in the team's share of the deal's
 * points, with the best option, the loss of the one played and whether it counts as a fault.
 */
#include "ai/revue.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <cmath>
#include <memory>
#include <optional>
#include <thread>

#include "ai/vue.h"
#include "engine/partie.h"
#include "engine/solveur_exact.h"

namespace {

// One decision of the user's seat as the replay met it.
struct Moment {
  DecisionRevue::Genre genre = DecisionRevue::Genre::carte;
  VueSiege vue;
  bool peutChibrer = false;
  ChoixAtout prise{};  // the trump decision taken
  int carte = -1;      // the card played
  // Index of this move in the record's list of moves.
  int coup = -1;
  DonneCompacte donne;  // every hand, just before the decision
  int avance = 0;       // the team's lead in the Stöck already scored, which the Expert leaves out
};

// The deal as the record says it was played, replayed through the referee so the user's seat
// sees at each decision exactly what it saw in the game.
struct Rejeu {
  std::vector<Moment> moments;
  DonneCompacte depart;  // trump named, before the first card
  DonneCompacte fin;     // after the last card recorded
  bool atoutNomme = false;
};

// `equipe` is 1 or 2, so `equipe - 1` picks the team's slot.
int pointsEquipe(const DonneCompacte& d, uint8_t equipe) { return d.points[equipe - 1u] + d.stoeck[equipe - 1u]; }

Rejeu rejouer(const ParametresRevue& pr) {
  Rejeu r;
  const ResultatDonne& rd = pr.donne;
  const DeroulementDonne& dd = rd.deroulement;
  const uint8_t siege = pr.siege;
  const uint8_t equipe = GetTeamJoueur(siege);
  // An unknown record or an unnamed trump gives a replay with `atoutNomme` false.
  if (!dd.connu() || rd.atout == 0) return r;

  partie p(nullptr, pr.graine, pr.regles);
  p.setReglesProchainePartie(pr.regles);
  if (!p.newGameAvecDonne(dd.mains, dd.premier)) return r;
  p.setPoints(pr.totaux[0], pr.totaux[1]);

  using G = Commande::Genre;
  const uint8_t partenaire = partenaireDe(dd.premier);
  // The first player's trump decision, taken while "Chibre !" is still allowed.
  if (dd.premier == siege) {
    Moment m;
    m.genre = DecisionRevue::Genre::atout;
    m.vue = vueAtout(p, siege, true);
    m.peutChibrer = true;
    m.prise = {rd.atout, rd.chibre};
    r.moments.push_back(m);
  }
  if (rd.chibre) {
    if (!p.commande({G::chibre, dd.premier}).acceptee()) return r;
    // The partner decides only after "Chibre !", and cannot pass the choice on again.
    if (partenaire == siege) {
      Moment m;
      m.genre = DecisionRevue::Genre::atout;
      m.vue = vueAtout(p, siege, false);
      m.prise = {rd.atout, false};
      r.moments.push_back(m);
    }
  }
  // After "Chibre !" the partner names the trump, otherwise the first player does.
  if (!p.commande({G::nommer, rd.chibre ? partenaire : dd.premier, rd.atout}).acceptee()) return r;
  r.atoutNomme = true;

  // The compact deal follows the referee move by move, so each moment can keep every hand.
  DonneCompacte d;
  d.mains = dd.mains;
  d.nommer(rd.atout, pr.regles);
  d.teamAtout = GetTeamJoueur(dd.premier);
  d.meneur = d.joueur = dd.premier;
  r.depart = d;
  for (size_t k = 0; k < dd.coups.size(); ++k) {
    const CoupJoue c = dd.coups[k];
    // Stops at the deal's end or at a recorded move out of turn.
    if (d.finie() || c.siege != d.joueur) break;
    if (c.siege == siege && std::popcount(d.legales()) > 1) {
      Moment m;
      m.vue = vueDe(p, siege);
      m.carte = c.carte;
      m.coup = static_cast<int>(k);
      m.donne = d;
      // The seat's team's Stöck minus the other team's: for team 1, stoeck[0] - stoeck[1].
      m.avance = d.stoeck[equipe - 1u] - d.stoeck[2u - equipe];
      r.moments.push_back(m);
    }
    // A move the referee refuses ends the replay, and `fin` keeps the deal as it was before that
    // move.
    if (!p.commande({G::jouer, c.siege, 0, static_cast<int8_t>(c.carte)}).acceptee()) break;
    d.jouer(c.carte);
  }
  r.fin = d;
  return r;
}

// The points the deal's cards and last trick share out in the mode, multiplier included.
int pointsEnJeu(int mode, const Regles& regles) {
  // The last-trick bonus plus every card's value in the mode, times the mode's multiplier.
  int total = Regles::kBonusDernierPli;
  for (int i = 0; i < kNbCartes; ++i) total += valeurCarte(i, mode);
  return total * regles.multiplicateur(mode);
}

}  // namespace

std::optional<RevueDonne> revoirDonne(const ParametresRevue& p, std::stop_token arret,
                                      const std::function<void(int, int)>& progres) {
  const Rejeu r = rejouer(p);
  RevueDonne revue;
  // Without a named trump the review is empty, or absent if a stop was requested.
  if (!r.atoutNomme) return arret.stop_requested() ? std::nullopt : std::optional<RevueDonne>(revue);
  const uint8_t equipe = GetTeamJoueur(p.siege);
  const int enJeu = pointsEnJeu(p.donne.atout, p.regles);
  // Turns a lead over the other team into the team's share, since the two shares add up to
  // `enJeu`: with `enJeu` 157 and a lead of 21, (21 + 157) / 2 = 89.
  const auto dansLUnite = [enJeu](double avance) { return (avance + enJeu) / 2; };
  revue.fait = pointsEquipe(r.fin, equipe);

  // The whole deal's solve first, on every thread: it can take seconds alone. Then the rest,
  // longest first so the threads end together: the Expert's evaluations, then the open-cards
  // values of the later card decisions.
  const size_t nb = r.moments.size();
  std::vector<std::vector<ValeurAtout>> atouts(nb);
  std::vector<std::vector<ValeurCarte>> cartes(nb);
  std::vector<std::vector<std::pair<int, ResultatExact>>> exactes(nb);
  struct Tache {
    enum class Genre : uint8_t { expert, exacte } genre;
    size_t moment = 0;
  };
  std::vector<Tache> taches;
  // Every Expert task comes before every open-card task, and the threads take tasks in this order.
  for (size_t i = 0; i < nb; ++i) taches.push_back({Tache::Genre::expert, i});
  for (size_t i = 0; i < nb; ++i)
    if (r.moments[i].genre == DecisionRevue::Genre::carte && r.moments[i].donne.pli >= kPliExacte)
      taches.push_back({Tache::Genre::exacte, i});
  // The extra step is the whole deal's solve, reported as step 1.
  const int total = static_cast<int>(taches.size()) + 1;

  const int fils = std::max(1, p.fils);
  std::vector<std::unique_ptr<SolveurExact>> solveurs;
  std::vector<SolveurExact*> lesSolveurs;
  // One table for all: a part one thread searched serves the others.
  solveurs.push_back(std::make_unique<SolveurExact>());
  // The other solvers share the first one's table.
  for (int k = 1; k < fils; ++k) solveurs.push_back(solveurs[0]->avecLaMemeTable());
  for (const auto& s : solveurs) lesSolveurs.push_back(s.get());
  const std::optional<ResultatExact> ouvert = SolveurExact::resoudreEnsemble(r.depart, lesSolveurs, arret);
  // No result from the joint solve means the work was stopped.
  if (!ouvert) return std::nullopt;
  std::atomic<int> faites{1};
  if (progres) progres(1, total);

  const Expert expert(p.graine, p.expert);
  std::atomic<size_t> suivante{0};
  const auto travailler = [&](SolveurExact& solveur) {
    while (!arret.stop_requested()) {
      // Each index goes to exactly one thread, and each task writes only its own moment's slot, so
      // the result vectors need no lock.
      const size_t t = suivante.fetch_add(1);
      if (t >= taches.size()) break;
      const Tache& x = taches[t];
      const Moment& m = r.moments[x.moment];
      if (x.genre == Tache::Genre::exacte)
        exactes[x.moment] = solveur.valeursDesCartes(m.donne);
      else if (m.genre == DecisionRevue::Genre::atout)
        atouts[x.moment] = expert.evaluerAtouts(m.vue, m.peutChibrer, arret);
      else
        cartes[x.moment] = expert.evaluerCartes(m.vue, arret);
      const int n = faites.fetch_add(1) + 1;
      if (progres) progres(n, total);
    }
  };
  {
    std::vector<std::jthread> autres;
    // No more threads than steps; the jthreads join when the block ends, before any result is
    // read.
    for (int k = 1; k < std::min(fils, total); ++k) autres.emplace_back(travailler, std::ref(*solveurs[k]));
    travailler(*solveurs[0]);
  }
  if (arret.stop_requested()) return std::nullopt;

  // The team's points with all hands open, as played from the start of the deal.
  revue.possibleOuvert = ouvert->points[equipe - 1u];
  for (size_t i = 0; i < nb; ++i) {
    const Moment& m = r.moments[i];
    DecisionRevue d;
    d.genre = m.genre;
    std::vector<ValeurCoup> valeurs;
    if (m.genre == DecisionRevue::Genre::atout) {
      for (const ValeurAtout& a : atouts[i]) {
        OptionRevue o;
        o.atout = a.choix;
        d.options.push_back(o);
        valeurs.push_back(a.valeur);
        // A "Chibre !" option matches if the seat passed the choice on; a mode matches only if the
        // seat named that mode itself.
        const bool prise = a.choix.chibre ? m.prise.chibre : !m.prise.chibre && a.choix.atout == m.prise.atout;
        if (prise) d.jouee = d.options.size() - 1;
      }
    } else {
      d.pli = m.donne.pli;
      d.coup = m.coup;
      // The team's lead so far in trick points, plus its Stöck lead, added to the solver's gap for
      // the team.
      const int avanceFaite = m.donne.points[equipe - 1u] - m.donne.points[2u - equipe] + m.avance;
      for (const ValeurCarte& c : cartes[i]) {
        OptionRevue o;
        o.carte = c.carte;
        for (const auto& [carte, res] : exactes[i])
          if (carte == c.carte) o.exacte = static_cast<int>(std::lround(dansLUnite(avanceFaite + res.ecart(equipe))));
        // The index is taken before the option is pushed.
        if (c.carte == m.carte) d.jouee = d.options.size();
        d.options.push_back(o);
        valeurs.push_back(c.valeur);
      }
    }
    // A stopped evaluation leaves no options, and the decision is left out.
    if (valeurs.empty()) continue;
    for (size_t j = 0; j < valeurs.size(); ++j) {
      // Both the value and its error are halved, because `dansLUnite` halves the lead.
      d.options[j].valeur = dansLUnite(valeurs[j].points + m.avance);
      d.options[j].erreur = valeurs[j].erreur / 2;
      // Starting from option 0, a strict comparison keeps the first of equal options.
      if (valeurs[j].points > valeurs[d.meilleure].points) d.meilleure = j;
    }
    // The option played may by chance have the highest mean, so a negative loss is clamped to
    // zero.
    d.perte = std::max(0.0, d.options[d.meilleure].valeur - d.options[d.jouee].valeur);
    d.erreurPerte = valeurs[d.jouee].erreurEcart / 2;
    // A fault needs a loss larger than twice its standard error and at least `kPerteSensible`.
    d.faute = d.perte > 2 * d.erreurPerte && d.perte >= kPerteSensible;
    revue.decisions.push_back(std::move(d));
  }
  return revue;
}
