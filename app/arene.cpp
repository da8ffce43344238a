/*
 * Plays duplicate pairs of headless games between chosen computer players and sums them into a
 * Bilan. Each seed is played twice, the second time with every player moved to the neighbouring
 * seat, so each side holds the cards the other held. Worker threads take seeds from a shared
 * counter and store each pair by index under a mutex. Win rates get a normal interval from the
 * pairs' scores, an optional SPRT can stop the run early, and results can be written as JSON, read
 * back and merged across shards.
 */
#include "app/arene.h"

#include <time.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <memory>
#include <mutex>
#include <random>
#include <regex>
#include <thread>

#include "ai/classique.h"
#include "ai/sans_fenetre.h"
#include "ai/statistiques.h"
#include "engine/donne_compacte.h"
#include "engine/resultat_donne.h"

namespace {

// Thread CPU time in milliseconds, so a decision's cost is not inflated by games running on other
// threads.
double cpuMs() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

struct Mesures {
  std::vector<double> cartes, atouts;
};

// Times a player's decisions: CPU time of the thread that reads the view and decides.
class JoueurChrono final : public Joueur {
 public:
  JoueurChrono(std::unique_ptr<Joueur> j, Mesures* m) : j_(std::move(j)), m_(m) {}
  // The time spent asking the wrapped player is measured here, on the calling thread, and added to
  // the work's own CPU time when the work runs.
  std::function<ChoixAtout(std::stop_token)> reflechirAtout(const partie& p, uint8_t siege, bool peutChibrer) override {
    const double t0 = cpuMs();
    auto f = j_->reflechirAtout(p, siege, peutChibrer);
    const double lecture = cpuMs() - t0;
    return [f = std::move(f), lecture, m = m_](std::stop_token arret) {
      const double t1 = cpuMs();
      const ChoixAtout c = f(arret);
      // A null m leaves this seat unmeasured.
      if (m) m->atouts.push_back(lecture + cpuMs() - t1);
      return c;
    };
  }
  std::function<ChoixCarte(std::stop_token)> reflechirCarte(const partie& p, uint8_t siege) override {
    const double t0 = cpuMs();
    auto f = j_->reflechirCarte(p, siege);
    const double lecture = cpuMs() - t0;
    return [f = std::move(f), lecture, m = m_](std::stop_token arret) {
      const double t1 = cpuMs();
      const ChoixCarte c = f(arret);
      if (m) m->cartes.push_back(lecture + cpuMs() - t1);
      return c;
    };
  }

 private:
  std::unique_ptr<Joueur> j_;
  Mesures* m_;
};

// Any mode the rules permit, never "Chibre !", and any card the rules accept.
class JoueurAleatoire final : public Joueur {
 public:
  explicit JoueurAleatoire(uint64_t graine) : etat_(graine) {}
  std::function<ChoixAtout(std::stop_token)> reflechirAtout(const partie& p, uint8_t, bool) override {
    std::vector<uint8_t> modes;
    for (int m = 1; m <= kNbModes; ++m) {
      if (p.regles().modePermis(m)) modes.push_back(static_cast<uint8_t>(m));
    }
    ChoixAtout c;
    // splitmix64 advances etat_, so successive decisions of a seat differ while the same seed
    // replays them.
    c.atout = modes[splitmix64(etat_) % modes.size()];
    return [c](std::stop_token) { return c; };
  }
  std::function<ChoixCarte(std::stop_token)> reflechirCarte(const partie& p, uint8_t) override {
    const Masque legales = DonneCompacte::depuis(p).legales();
    int choix = -1;
    if (legales) {
      // Picks the k-th set bit: clearing the lowest bit k times leaves it lowest. Example: legal
      // cards at bits 3, 7 and 12 with k = 1 clear bit 3, so the lowest remaining bit, 7, is the
      // card.
      auto k = static_cast<int>(splitmix64(etat_) % static_cast<uint64_t>(std::popcount(legales)));
      Masque m = legales;
      while (k-- > 0) m &= m - 1;
      choix = plusBasse(m);
    }
    // With no legal card choix stays -1, and carteDuCoup then stands in the first card the rules
    // accept, if any.
    return [choix](std::stop_token) { return ChoixCarte{choix}; };
  }

 private:
  uint64_t etat_;
};

std::unique_ptr<Joueur> creer(TypeJoueur t, uint64_t graine, const ReglagesExpert& r) {
  switch (t) {
    case TypeJoueur::expert: return std::make_unique<JoueurExpert>(static_cast<uint32_t>(graine), r);
    case TypeJoueur::aleatoire: return std::make_unique<JoueurAleatoire>(graine);
    case TypeJoueur::classique: break;
  }
  // Classic is also the result for any value not listed above.
  return std::make_unique<JoueurClassique>();
}

// One game's figures, by side: side 0 is the pair's team 1 (the seats 1 and 3 of the first game).
struct Partie {
  bool gagne1 = false;
  int donnes = 0;
  std::array<long, 2> points{};
  std::array<int, 2> matchs{};
  Mesures mesures;
};

Partie jouerUnePartie(const ConfigArene& c, uint32_t graine, bool echange) {
  Partie r;
  // The second game of a pair gives team 1's players seats 2 and 4, so they hold the cards
  // team 2's players held in the first.
  static constexpr std::array<int, 4> kEchange = {1, 0, 3, 2};
  // With no expert at the table every seat is timed; otherwise only the experts' decisions enter
  // the timing figures.
  const bool mesurerTout = std::find(c.sieges.begin(), c.sieges.end(), TypeJoueur::expert) == c.sieges.end();
  PartieSansFenetre::Joueurs joueurs;
  std::array<int, 4> cote{};  // side of each seat
  for (int s = 0; s < 4; ++s) {
    const int origine = echange ? kEchange[s] : s;
    const TypeJoueur t = c.sieges[static_cast<size_t>(origine)];
    // A seat's side follows the original seat it stands for, so side 0 is always the first game's
    // team 1 players.
    cote[s] = origine % 2;
    const bool mesure = mesurerTout || t == TypeJoueur::expert;
    ReglagesExpert reglagesExpert = c.expert;
    // A value below zero leaves the shared setting; otherwise it replaces the exact-endgame depth
    // for side 0's players.
    if (cote[s] == 0 && c.finExacteEquipe1 >= 0) reglagesExpert.finExacte = c.finExacteEquipe1;
    joueurs[s] = std::make_unique<JoueurChrono>(
        creer(t, uint64_t{graine} * 8 + static_cast<uint64_t>(s) + (echange ? 4 : 0), reglagesExpert),
        mesure ? &r.mesures : nullptr);
  }
  PartieSansFenetre t(graine, std::move(joueurs), c.regles);
  partie& p = t.jeu();
  while (!p.EndGame) {
    const int a1 = p.pointsTeam1(), a2 = p.pointsTeam2();
    const int avant = t.donnesJouees();
    t.jouerDonne();
    // A call that finishes no deal would loop for ever, so the game is abandoned; gagne1 then
    // stays false, since EndGame was not reached.
    if (t.donnesJouees() == avant) break;
    // Each team's gain is the change in its game total over the deal, credited to the side its
    // seats stand for.
    const std::array<int, 2> gains = {p.pointsTeam1() - a1, p.pointsTeam2() - a2};
    ++r.donnes;
    for (int e = 0; e < 2; ++e) r.points[static_cast<size_t>(cote[e])] += gains[static_cast<size_t>(e)];
  }
  // The deal records name the team given the match; the messages are for people to read.
  for (const ResultatDonne& d : p.donnesJouees()) {
    if (d.match != 0) ++r.matchs[static_cast<size_t>(cote[d.match - 1u])];
  }
  if (c.partieJouee) c.partieJouee(p, echange);
  // The winning team is mapped through cote: team 1 is the side of seat 1, cote[0], and team 2 the
  // side of seat 2, cote[1].
  r.gagne1 = p.EndGame && cote[p.equipeGagnante() == 1 ? 0 : 1] == 0;
  return r;
}

struct Paire {
  bool faite = false;
  double score = 0;
  std::array<Partie, 2> parties;
};

// Nearest-rank percentile on a sorted copy: index ceil(q*n)-1, clamped to the last. Example: 150
// values at q = 0.99 give ceil(148.5)-1 = 148, the 149th smallest.
double centile(std::vector<double> v, double q) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  const auto k = static_cast<size_t>(std::ceil(q * static_cast<double>(v.size()))) - 1;
  return v[std::min(k, v.size() - 1)];
}

double moyenne(const std::vector<double>& v) {
  double s = 0;
  for (double x : v) s += x;
  return v.empty() ? 0 : s / static_cast<double>(v.size());
}

// Sums only the first n pairs and skips unfinished ones, so after an SPRT stop exactly the
// unbroken run that decided is counted. Points and matches per deal divide by all deals of both
// games of each pair, with at least 1 as the divisor.
Bilan bilanDe(const std::vector<Paire>& paires, size_t n) {
  Bilan b;
  std::vector<double> scores, cartes, atouts;
  long donnes = 0;
  std::array<long, 2> points{}, matchs{};
  for (size_t k = 0; k < n; ++k) {
    const Paire& pr = paires[k];
    if (!pr.faite) continue;
    scores.push_back(pr.score);
    for (const Partie& g : pr.parties) {
      ++b.parties;
      b.victoires1 += g.gagne1 ? 1 : 0;
      donnes += g.donnes;
      for (int e = 0; e < 2; ++e) {
        points[static_cast<size_t>(e)] += g.points[static_cast<size_t>(e)];
        matchs[static_cast<size_t>(e)] += g.matchs[static_cast<size_t>(e)];
      }
      cartes.insert(cartes.end(), g.mesures.cartes.begin(), g.mesures.cartes.end());
      atouts.insert(atouts.end(), g.mesures.atouts.begin(), g.mesures.atouts.end());
    }
  }
  const Intervalle i = intervallePaires(scores);
  b.taux = i.moyenne;
  b.ciBas = i.bas;
  b.ciHaut = i.haut;
  const double d = std::max<long>(donnes, 1);
  b.pointsParDonne1 = static_cast<double>(points[0]) / d;
  b.pointsParDonne2 = static_cast<double>(points[1]) / d;
  b.matchsParDonne1 = static_cast<double>(matchs[0]) / d;
  b.matchsParDonne2 = static_cast<double>(matchs[1]) / d;
  b.msCarteMoyenne = moyenne(cartes);
  b.msCarteP99 = centile(cartes, 0.99);
  b.msAtoutMoyenne = moyenne(atouts);
  return b;
}

}  // namespace

bool typeDepuisNom(const std::string& nom, TypeJoueur& t) {
  if (nom == "expert")
    t = TypeJoueur::expert;
  else if (nom == "classic")
    t = TypeJoueur::classique;
  else if (nom == "random")
    t = TypeJoueur::aleatoire;
  else
    return false;
  return true;
}

bool reglesDepuisNom(const std::string& nom, Regles& r) {
  if (nom == "chibre")
    r = Regles::chibre();
  else if (nom == "schieber")
    r = Regles::schieber();
  else
    return false;
  return true;
}

const char* nomDesRegles(const Regles& r) {
  switch (r.prereglage) {
    case Prereglage::chibre: return "chibre";
    case Prereglage::schieber: return "schieber";
    case Prereglage::personnalise: break;
  }
  return "custom";
}

const char* nomDuType(TypeJoueur t) {
  switch (t) {
    case TypeJoueur::expert: return "expert";
    case TypeJoueur::aleatoire: return "random";
    case TypeJoueur::classique: break;
  }
  return "classic";
}

// Mean of the pairs' scores (0, 0.5 or 1 each) with a normal 95 % interval from their sample
// variance, clamped to [0, 1]; a single pair gets a standard error of 0.5. Example: scores 1, 0.5,
// 0.5, 0 give mean 0.5 and se = sqrt(0.5/3/4) ≈ 0.204, so about 0.10 to 0.90.
Intervalle intervallePaires(const std::vector<double>& scores) {
  Intervalle r;
  const auto n = static_cast<double>(scores.size());
  if (scores.empty()) return r;
  r.moyenne = moyenne(scores);
  double v = 0;
  for (double x : scores) v += (x - r.moyenne) * (x - r.moyenne);
  const double se = scores.size() > 1 ? std::sqrt(v / (n - 1) / n) : 0.5;
  r.bas = std::max(0.0, r.moyenne - kZ95 * se);
  r.haut = std::min(1.0, r.moyenne + kZ95 * se);
  return r;
}

// Returns 1 when the higher rate p1 is accepted, -1 for p0, and 0 while undecided or with fewer
// than two pairs; alpha and beta set the two log bounds.
int verdictSprt(const std::vector<double>& scores, double p0, double p1, double alpha, double beta) {
  if (scores.size() < 2) return 0;
  const auto n = static_cast<double>(scores.size());
  const double m = moyenne(scores);
  double v = 0;
  for (double x : scores) v += (x - m) * (x - m);
  // A handful of equal pairs says little: the spread is at least half a game's at the mid rate.
  const double pm = (p0 + p1) / 2;
  // Example: p0 = 0.5 and p1 = 0.55 give a variance floor of 0.525 × 0.475 / 4 ≈ 0.062.
  v = std::max(v / (n - 1), pm * (1 - pm) / 4);
  // Log-likelihood ratio of the two means under a normal model of the pairs' scores.
  const double llr = n * (p1 - p0) * (2 * m - p0 - p1) / (2 * v);
  if (llr >= std::log((1 - beta) / alpha)) return 1;
  if (llr <= std::log(beta / (1 - alpha))) return -1;
  return 0;
}

Bilan jouerArene(const ConfigArene& c) {
  // This shard's seeds: every shards-th pair of the whole run.
  const int paires = (c.parties + 1) / 2;
  std::vector<uint32_t> graines;
  for (int k = c.shard; k < paires; k += std::max(c.shards, 1)) graines.push_back(c.graine + static_cast<uint32_t>(k));
  std::vector<Paire> res(graines.size());
  std::atomic<size_t> prochaine{0};
  std::atomic<bool> arret{false};
  std::atomic<int> faites{0};
  std::mutex verrou;
  // Without a verdict bilanDe takes every pair; a verdict lowers this to the length of the run
  // that decided.
  size_t decisive = graines.size();
  int verdict = 0;
  auto travail = [&] {
    for (;;) {
      // After a verdict no new pair starts; pairs already under way still finish and are stored,
      // though bilanDe leaves out those past decisive.
      if (arret) return;
      const size_t k = prochaine++;
      if (k >= graines.size()) return;
      Paire pr;
      pr.parties[0] = jouerUnePartie(c, graines[k], false);
      pr.parties[1] = jouerUnePartie(c, graines[k], true);
      pr.score = ((pr.parties[0].gagne1 ? 1 : 0) + (pr.parties[1].gagne1 ? 1 : 0)) / 2.0;
      pr.faite = true;
      // The store, the progress call and the SPRT scan all run under this lock, so progres is
      // never called by two threads at once.
      std::lock_guard l(verrou);
      res[k] = std::move(pr);
      ++faites;
      if (c.progres) c.progres(faites, static_cast<int>(graines.size()));
      if (c.sprt && verdict == 0) {
        // Decide on the unbroken run of pairs from the first, so the stop does not depend on
        // which thread finished first.
        std::vector<double> scores;
        // The test is rerun on each prefix, so the verdict and decisive are those of the shortest
        // prefix that decides.
        for (size_t j = 0; j < res.size() && res[j].faite; ++j) {
          scores.push_back(res[j].score);
          const int v = verdictSprt(scores, c.sprtP0, c.sprtP1, c.alpha, c.beta);
          if (v != 0) {
            verdict = v;
            decisive = j + 1;
            arret = true;
            break;
          }
        }
      }
    }
  };
  {
    // The calling thread works too, so c.fils threads in all; leaving the block joins every
    // jthread before the results are read.
    std::vector<std::jthread> fils;
    for (int k = 1; k < c.fils; ++k) fils.emplace_back(travail);
    travail();
  }
  Bilan b = bilanDe(res, decisive);
  b.sprt = verdict;
  b.regles = nomDesRegles(c.regles);
  return b;
}

// Matches are not written, so merged results show zero match rates; snprintf cuts the object at
// 512 bytes.
std::string Bilan::json() const {
  char buf[512];
  std::snprintf(
      buf, sizeof buf,
      "{\"rules\": \"%s\", \"games\": %d, \"team1_wins\": %d, \"win_rate\": %.6f, \"ci_low\": %.6f, \"ci_high\": %.6f, "
      "\"points_per_deal_team1\": %.4f, \"points_per_deal_team2\": %.4f, \"ms_per_card_mean\": %.4f, "
      "\"ms_per_card_p99\": %.4f, \"ms_per_trump_mean\": %.4f}",
      regles.c_str(), parties, victoires1, taux, ciBas, ciHaut, pointsParDonne1, pointsParDonne2, msCarteMoyenne,
      msCarteP99, msAtoutMoyenne);
  return buf;
}

// Each key is searched for anywhere in the text, so order and spacing do not matter; all ten
// numeric keys must be present and parse, and the wins must lie between 0 and the games. b is
// written only on success.
bool Bilan::depuisJson(const std::string& texte, Bilan& b) {
  auto lire = [&texte](const char* cle, double& x) {
    const std::regex re(std::string("\"") + cle + "\"\\s*:\\s*(-?[0-9.eE+-]+)");
    std::smatch m;
    if (!std::regex_search(texte, m, re)) return false;
    try {
      x = std::stod(m[1].str());
    } catch (const std::exception&) {
      return false;
    }
    return true;
  };
  double parties = 0, victoires = 0;
  Bilan r;
  const bool ok = lire("games", parties) && lire("team1_wins", victoires) && lire("win_rate", r.taux) &&
                  lire("ci_low", r.ciBas) && lire("ci_high", r.ciHaut) &&
                  lire("points_per_deal_team1", r.pointsParDonne1) &&
                  lire("points_per_deal_team2", r.pointsParDonne2) && lire("ms_per_card_mean", r.msCarteMoyenne) &&
                  lire("ms_per_card_p99", r.msCarteP99) && lire("ms_per_trump_mean", r.msAtoutMoyenne);
  if (!ok || parties < 0 || victoires < 0 || victoires > parties) return false;
  r.parties = static_cast<int>(parties);
  r.victoires1 = static_cast<int>(victoires);
  // Results from before there was a choice of rules are Chibre.
  std::smatch m;
  // A rules key, when present, must name known rules; without it r.regles keeps Bilan's default.
  if (std::regex_search(texte, m, std::regex("\"rules\"\\s*:\\s*\"([a-z]+)\""))) {
    Regles regles;
    if (!reglesDepuisNom(m[1].str(), regles)) return false;
    r.regles = m[1].str();
  }
  b = r;
  return true;
}

// Games and wins add up; per-deal points and mean times are weighted by each shard's games, and
// p99 is the largest shard's. Each shard's standard error is recovered from its interval width;
// pairs times that error, squared, is the variance of its score sum, and these add. Example: two
// shards of 100 games with se 0.05 give sqrt(2 × 2.5²) / 100 ≈ 0.035.
Bilan fusionner(const std::vector<Bilan>& bilans) {
  Bilan r;
  if (!bilans.empty()) r.regles = bilans.front().regles;
  double variance = 0;  // of the sum of the pairs' scores
  double paires = 0;
  for (const Bilan& b : bilans) {
    r.parties += b.parties;
    r.victoires1 += b.victoires1;
    const double n = b.parties / 2.0;
    const double se = (b.ciHaut - b.ciBas) / (2 * kZ95);
    variance += (n * se) * (n * se);
    paires += n;
    const double w = b.parties;
    r.pointsParDonne1 += w * b.pointsParDonne1;
    r.pointsParDonne2 += w * b.pointsParDonne2;
    r.msCarteMoyenne += w * b.msCarteMoyenne;
    r.msAtoutMoyenne += w * b.msAtoutMoyenne;
    r.msCarteP99 = std::max(r.msCarteP99, b.msCarteP99);
  }
  // With no games every figure stays zero instead of being divided by zero.
  if (r.parties == 0) return r;
  const double w = r.parties;
  r.pointsParDonne1 /= w;
  r.pointsParDonne2 /= w;
  r.msCarteMoyenne /= w;
  r.msAtoutMoyenne /= w;
  r.taux = r.victoires1 / w;
  const double se = std::sqrt(variance) / paires;
  r.ciBas = std::max(0.0, r.taux - kZ95 * se);
  r.ciHaut = std::min(1.0, r.taux + kZ95 * se);
  return r;
}
