#include "ai/expert.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <mutex>
#include <thread>

#include "ai/classique.h"
#include "ai/echantillon.h"
#include "engine/solveur_exact.h"

namespace {

// The chance to win between two deals, by the points each team still needs, in tens. Built
// once per set of rules from the spread of whole deals' scores of the classic player (both teams'
// points, bonuses, announcements and Stöck), a deal at a time until one team passes the target.
class TableVictoire {
 public:
  explicit TableVictoire(const Regles& regles) {
    std::map<std::pair<int, int>, int> issues;
    uint64_t etat = 20261213;
    constexpr int kDonnes = 6000;
    for (int n = 0; n < kDonnes; ++n) {
      const auto mains = donneAleatoire(etat);
      const IssueDonneCompacte r = jouerDonneClassique(mains, static_cast<uint8_t>(n % 4 + 1), regles);
      const int a = (r.total(1) + 5) / 10, b = (r.total(2) + 5) / 10;
      ++issues[{a, b}];
      ++issues[{b, a}];
    }
    std::vector<std::pair<std::pair<int, int>, double>> p;
    for (const auto& [ab, n] : issues) p.push_back({ab, n / (2.0 * kDonnes)});
    for (int b1 = 0; b1 < kN; ++b1) {
      for (int b2 = 0; b2 < kN; ++b2) {
        double w = 0;
        for (const auto& [ab, q] : p) {
          const int r1 = b1 - ab.first, r2 = b2 - ab.second;
          if (r1 <= 0 || r2 <= 0)
            w += r1 < r2 ? q : 0;  // the higher total wins; team 2 on equal totals
          else
            w += q * w_[r1][r2];
        }
        w_[b1][b2] = w;
      }
    }
  }
  // Team 1's chance when the teams need these many tens of points.
  double chance1(int besoin1, int besoin2) const {
    return w_[std::clamp(besoin1, 1, kN - 1)][std::clamp(besoin2, 1, kN - 1)];
  }

 private:
  static constexpr int kN = 302;  // up to a target of 3000
  std::array<std::array<double, kN>, kN> w_{};
};

const TableVictoire& tableVictoire(const Regles& regles) {
  // The target does not change a deal's spread: one table serves every target.
  Regles cle = regles;
  cle.cible = 0;
  static std::mutex garde;
  static std::vector<std::pair<Regles, std::unique_ptr<TableVictoire>>> tables;
  const std::lock_guard verrou(garde);
  for (const auto& [r, t] : tables) {
    if (r == cle) return *t;
  }
  tables.emplace_back(cle, std::make_unique<TableVictoire>(cle));
  return *tables.back().second;
}

// Runs f(i) for i in [0, n) on `fils` threads; each i is independent, so the results do not
// depend on how they are shared out.
template <class F>
void enParallele(int n, int fils, F&& f) {
  fils = std::clamp(fils, 1, std::max(n, 1));
  std::vector<std::jthread> autres;
  for (int k = 1; k < fils; ++k) {
    autres.emplace_back([&f, k, n, fils] {
      for (int i = k * n / fils; i < (k + 1) * n / fils; ++i) f(i);
    });
  }
  for (int i = 0; i < n / fils; ++i) f(i);
}

uint64_t graineEchantillon(uint64_t decision, int i) {
  uint64_t e = decision + static_cast<uint64_t>(i) * 0xD1B54A32D192ED03ull;
  splitmix64(e);
  return e;
}

// The drawn deal's hands: consistent with the constraints and with the points each seat
// announced; after a few misses on the announcements, the last deal drawn will do. Without any
// consistent deal (the constraints contradict each other), the voids are dropped.
std::array<Masque, 4> tirerMains(const Contraintes& c, const Regles& regles, uint64_t& etat) {
  std::array<Masque, 4> mains{};
  for (int essai = 0; essai < 16; ++essai) {
    if (!echantillonner(c, etat, mains)) {
      Contraintes libre = c;
      libre.interdites = {};
      echantillonner(libre, etat, mains);
      return mains;
    }
    bool ok = true;
    for (uint8_t s = 1; s <= 4 && ok; ++s) {
      if (c.annonces[s - 1u] < 0) continue;
      ok = annoncesDe(mains[s - 1u] | c.joueesPar[s - 1u], c.atout, regles).plusForte == c.annonces[s - 1u];
    }
    if (ok) break;
  }
  return mains;
}

// How likely the play seen so far is on a drawn deal, if the other seats play the classic rule
// list: each trump choice and card that the list would not have made there divides it.
double vraisemblance(const VueSiege& v, const std::array<Masque, 4>& mains, double ecartAdverse,
                     double ecartPartenaire) {
  if (ecartAdverse >= 1.0 && ecartPartenaire >= 1.0) return 1.0;
  auto ecartDe = [&](uint8_t s) { return MemeTeam(s, v.siege) ? ecartPartenaire : ecartAdverse; };
  DonneCompacte d;
  for (uint8_t s = 1; s <= 4; ++s) d.mains[s - 1u] = mains[s - 1u] | v.joueesPar(s);
  double w = 1.0;
  if (v.atout != 0) {
    const uint8_t meneur = v.premierDonne;
    const uint8_t partenaire = partenaireDe(meneur);
    const AtoutClassique a = atoutClassique(d.mains, meneur, v.regles);
    if (meneur != v.siege && a.chibre != v.chibre) {
      w *= ecartDe(meneur);
    } else if (!v.chibre && meneur != v.siege && a.atout != v.atout) {
      w *= ecartDe(meneur);
    } else if (v.chibre && partenaire != v.siege &&
               couleurAtoutClassique(d.mains[partenaire - 1u], v.regles) != v.atout) {
      w *= ecartDe(partenaire);
    }
  }
  d.nommer(v.atout, v.regles);
  d.teamAtout = v.teamAtout;
  d.meneur = d.joueur = v.premierDonne;
  for (int k = 0; k < v.nbPoses; ++k) {
    const Pose& x = v.poses[k];
    d.joueur = x.siege;
    if (x.siege != v.siege && carteClassique(d) != x.carte) w *= ecartDe(x.siege);
    d.jouer(x.carte);
  }
  return w;
}

template <class T>
size_t meilleur(const std::vector<T>& options, bool parChance) {
  size_t best = 0;
  for (size_t k = 1; k < options.size(); ++k) {
    const double a = parChance ? options[k].valeur.chance : options[k].valeur.points;
    const double b = parChance ? options[best].valeur.chance : options[best].valeur.points;
    if (a > b) best = k;
  }
  return best;
}

// The standard errors of the options' mean points (`ValeurCoup::erreur`, `erreurEcart`) from the
// `n` drawn deals' weights `poids(i)` and points `points(i, j)` for option j. The deals kept
// several times, or weighed down, count as Kish's effective number of deals.
template <class T, class W, class X>
void ajouterErreurs(std::vector<T>& options, int n, const W& poids, const X& points) {
  double somme = 0, carres = 0;
  for (int i = 0; i < n; ++i) {
    somme += poids(i);
    carres += poids(i) * poids(i);
  }
  if (options.empty() || carres <= 0) return;
  const double effectif = somme * somme / carres;
  if (effectif <= 1) return;
  const size_t best = meilleur(options, false);
  for (size_t j = 0; j < options.size(); ++j) {
    const double m = options[j].valeur.points, ecart = m - options[best].valeur.points;
    double v = 0, ve = 0;
    for (int i = 0; i < n; ++i) {
      const double x = points(i, j), e = x - points(i, best) - ecart;
      v += poids(i) * (x - m) * (x - m);
      ve += poids(i) * e * e;
    }
    options[j].valeur.erreur = std::sqrt(v / somme / (effectif - 1));
    options[j].valeur.erreurEcart = std::sqrt(ve / somme / (effectif - 1));
  }
}

// The rest of a deal played by the classic rule list from `x`, `premiere` first, watching the
// finish the way the game counts it: a Stöck at its card, the announcements still to credit with
// the first trick (before or after its cards, as the rules say), each trick as it is collected.
// `totaux` are the game's totals without this deal's tricks. The team that reaches the target
// first, 0 when neither does before the deal ends.
uint8_t jouerEnCourse(DonneCompacte& x, int premiere, const std::array<int16_t, 2>& totaux,
                      const std::array<int, 2>& annonces, const Regles& regles) {
  std::array<int, 2> creditees{};
  bool enAttente = annonces[0] != 0 || annonces[1] != 0;
  const auto atteint = [&](int e) {
    return totaux[static_cast<size_t>(e)] + x.points[static_cast<size_t>(e)] + x.stoeck[static_cast<size_t>(e)] +
               creditees[static_cast<size_t>(e)] >=
           regles.cible;
  };
  const auto crediter = [&]() -> uint8_t {
    if (!enAttente) return 0;
    enAttente = false;
    creditees = annonces;
    for (int e = 0; e < 2; ++e)
      if (annonces[static_cast<size_t>(e)] != 0 && atteint(e)) return static_cast<uint8_t>(e + 1);
    return 0;
  };
  for (int carte = premiere;; carte = carteClassique(x)) {
    const std::array<int16_t, 2> stoeck = x.stoeck;
    const uint8_t pli = x.pli;
    x.jouer(carte);
    for (int e = 0; e < 2; ++e)
      if (x.stoeck[static_cast<size_t>(e)] != stoeck[static_cast<size_t>(e)] && atteint(e))
        return static_cast<uint8_t>(e + 1);
    if (x.pli != pli) {
      if (pli == 1 && regles.wysAvantStich)
        if (const uint8_t e = crediter()) return e;
      const int gagnante = GetTeamJoueur(x.dernierGagnant) - 1;
      if (atteint(gagnante)) return static_cast<uint8_t>(gagnante + 1);
      if (const uint8_t e = crediter()) return e;
    }
    if (x.finie()) return 0;
  }
}

// The chance to win once the rest of the deal is played from `x` with `premiere`: under a finish
// at the target, the first team there wins; otherwise the final totals decide. `t` gets each
// team's points of the whole deal from `x` on, announcements included.
double chanceApres(DonneCompacte& x, int premiere, const std::array<int16_t, 2>& totaux,
                   const std::array<int, 2>& annonces, uint8_t equipe, const Regles& regles, bool course,
                   std::array<int, 2>& t) {
  uint8_t premiereAuBut = 0;
  if (course) {
    premiereAuBut = jouerEnCourse(x, premiere, totaux, annonces, regles);
    jouerClassiqueJusquAuBout(x);  // the deal's points all the same, for the hint
  } else {
    x.jouer(premiere);
    jouerClassiqueJusquAuBout(x);
  }
  t = {x.points[0] + x.stoeck[0] + annonces[0], x.points[1] + x.stoeck[1] + annonces[1]};
  if (premiereAuBut != 0) return premiereAuBut == equipe ? 1.0 : 0.0;
  return chanceDeGagner(totaux[0] + t[0], totaux[1] + t[1], equipe, regles.cible, regles);
}

}  // namespace

double chanceDeGagner(int total1, int total2, uint8_t equipe, int cible, const Regles& regles) {
  double p1;
  if (total1 >= cible || total2 >= cible)
    p1 = total1 > total2 ? 1.0 : 0.0;
  else
    p1 = tableVictoire(regles).chance1((cible - total1 + 9) / 10, (cible - total2 + 9) / 10);
  return equipe == 1 ? p1 : 1.0 - p1;
}

bool Expert::viseLaPartie(const VueSiege& v) {
  // The last 400 of a game to 1000; as much of a longer game.
  return (v.regles.cible - std::max(v.totaux[0], v.totaux[1])) * 1000 <= 400 * v.regles.cible;
}

std::vector<ValeurCarte> Expert::evaluerCartes(const VueSiege& v, std::stop_token arret) const {
  std::array<Masque, 4> seule{};
  seule[v.siege - 1u] = v.main;
  const DonneCompacte base = v.donne(seule);
  std::vector<ValeurCarte> options;
  if (base.finie() || base.joueur != v.siege || v.atout == 0) return options;
  for (Masque m = base.legales(); m;) {
    const int c = plusHaute(m);
    options.push_back({c, {}});
    m &= ~bitDe(c);
  }
  if (options.empty()) return options;

  const Contraintes contraintes = inferer(v);
  const uint8_t equipe = GetTeamJoueur(v.siege);
  const uint64_t decision = v.empreinte() ^ (uint64_t{graine_} << 32 | graine_);
  const int n = std::max(1, r_.echantillonsCarte);
  const size_t k = options.size();

  // Draw several deals per deal played out and keep them in proportion to how likely the play
  // seen is on each (systematic resampling): the playouts go to the deals that explain the play.
  const int m = n * std::max(1, r_.tirages);
  std::vector<std::array<Masque, 4>> tires(static_cast<size_t>(m));
  std::vector<double> poids(static_cast<size_t>(m));
  enParallele(m, r_.fils, [&](int i) {
    if (arret.stop_requested()) return;
    uint64_t etat = graineEchantillon(decision, i);
    tires[static_cast<size_t>(i)] = tirerMains(contraintes, v.regles, etat);
    poids[static_cast<size_t>(i)] = vraisemblance(v, tires[static_cast<size_t>(i)], r_.ecart, r_.ecartPartenaire);
  });
  if (arret.stop_requested()) return {};
  double total = 0;
  for (double w : poids) total += w;
  std::vector<std::pair<int, int>> retenus;  // drawn deal, times kept
  {
    uint64_t e = decision ^ 0xA5A5A5A5A5A5A5A5ull;
    const double pas = total / n;
    const double depart = static_cast<double>(splitmix64(e) >> 11) * 0x1.0p-53 * pas;
    double cumul = 0;
    int j = 0;
    for (int i = 0; i < n; ++i) {
      const double cible = depart + i * pas;
      while (j < m - 1 && cumul + poids[static_cast<size_t>(j)] <= cible) cumul += poids[static_cast<size_t>(j++)];
      if (!retenus.empty() && retenus.back().first == j)
        ++retenus.back().second;
      else
        retenus.push_back({j, 1});
    }
  }

  const int r = static_cast<int>(retenus.size());
  std::vector<double> points(static_cast<size_t>(r) * k), chances(points.size());
  tableVictoire(v.regles);
  // Near the end of a game that ends at the target, the order in which points score decides.
  const bool course = v.regles.finAuPoint && viseLaPartie(v);
  // The end of the deal solved exactly: one solver per thread, its table kept from one drawn deal
  // to the next (what it holds is exact for any of them).
  const int fils = std::clamp(r_.fils, 1, std::max(r, 1));
  const bool exacte = !course && r_.finExacte > 0 && 10 - base.pli <= std::min(r_.finExacte, 8);
  std::vector<std::unique_ptr<SolveurExact>> solveurs;
  if (exacte) {
    for (int f = 0; f < fils; ++f) solveurs.push_back(std::make_unique<SolveurExact>(14));
  }
  enParallele(r, r_.fils, [&](int i) {
    if (arret.stop_requested()) return;
    DonneCompacte d = base;
    d.stoeck = {};  // what the deal scored so far is in the totals
    d.mains = tires[static_cast<size_t>(retenus[static_cast<size_t>(i)].first)];
    // Announcements not yet credited count in this deal.
    std::array<int, 2> annonces{};
    if (!v.premierPliFini()) {
      std::array<AnnoncesMain, 4> a;
      for (uint8_t s = 1; s <= 4; ++s)
        a[s - 1u] = annoncesDe(d.mains[s - 1u] | contraintes.joueesPar[s - 1u], v.atout, v.regles);
      const Credit cr = crediterAnnonces(a, v.premierDonne, d.multiplicateur);
      if (cr.equipe) annonces[cr.equipe - 1u] = cr.points;
    }
    if (exacte) {
      // The thread that runs `i`, as `enParallele` shares them out.
      int f = fils - 1;
      while (f > 0 && i < f * r / fils) --f;
      const auto valeurs = solveurs[static_cast<size_t>(f)]->valeursDesCartes(d);
      for (size_t j = 0; j < k; ++j) {
        const auto it =
            std::find_if(valeurs.begin(), valeurs.end(), [&](const auto& cv) { return cv.first == options[j].carte; });
        const std::array<int, 2> t = {d.points[0] + it->second.points[0], d.points[1] + it->second.points[1]};
        const size_t o = static_cast<size_t>(i) * k + j;
        chances[o] = chanceDeGagner(v.totaux[0] + t[0], v.totaux[1] + t[1], equipe, v.regles.cible, v.regles);
        points[o] = equipe == 1 ? t[0] - t[1] : t[1] - t[0];
      }
      return;
    }
    for (size_t j = 0; j < k; ++j) {
      DonneCompacte x = d;
      std::array<int, 2> t{};
      const size_t o = static_cast<size_t>(i) * k + j;
      chances[o] = chanceApres(x, options[j].carte, v.totaux, annonces, equipe, v.regles, course, t);
      points[o] = equipe == 1 ? t[0] - t[1] : t[1] - t[0];
    }
  });
  if (arret.stop_requested()) return {};
  for (size_t j = 0; j < k; ++j) {
    double p = 0, c = 0;
    for (int i = 0; i < r; ++i) {
      const double w = retenus[static_cast<size_t>(i)].second;
      p += w * points[static_cast<size_t>(i) * k + j];
      c += w * chances[static_cast<size_t>(i) * k + j];
    }
    options[j].valeur = {p / n, c / n};
  }
  ajouterErreurs(
      options, r, [&](int i) { return static_cast<double>(retenus[static_cast<size_t>(i)].second); },
      [&](int i, size_t j) { return points[static_cast<size_t>(i) * k + j]; });
  return options;
}

int Expert::choisirCarte(const VueSiege& v, std::stop_token arret) const {
  std::array<Masque, 4> seule{};
  seule[v.siege - 1u] = v.main;
  const Masque legales = v.donne(seule).legales();
  if (std::popcount(legales) == 1) return plusHaute(legales);
  const std::vector<ValeurCarte> options = evaluerCartes(v, arret);
  if (options.empty()) return legales ? plusHaute(legales) : -1;
  return options[meilleur(options, viseLaPartie(v))].carte;
}

std::vector<ValeurAtout> Expert::evaluerAtouts(const VueSiege& v, bool peutChibrer, std::stop_token arret) const {
  const Contraintes contraintes = inferer(v);
  const uint8_t equipe = GetTeamJoueur(v.siege);
  const uint8_t partenaire = partenaireDe(v.siege);
  const uint64_t decision = v.empreinte() ^ (uint64_t{graine_} << 32 | graine_) ^ (peutChibrer ? 0x5A5Aull : 0);
  const int n = std::max(1, r_.echantillonsAtout);
  const Regles& regles = v.regles;
  std::vector<uint8_t> modes;
  for (int mode = 1; mode <= kNbModes; ++mode) {
    if (regles.modePermis(mode)) modes.push_back(static_cast<uint8_t>(mode));
  }
  const size_t nbModes = modes.size();
  // Per drawn deal: each mode, then the partner's classic choice after "Chibre !".
  const size_t k = nbModes + 1;
  std::vector<double> points(static_cast<size_t>(n) * k), chances(points.size()), poids(static_cast<size_t>(n), 1.0);
  tableVictoire(regles);
  const bool course = regles.finAuPoint && viseLaPartie(v);
  enParallele(n, r_.fils, [&](int i) {
    if (arret.stop_requested()) return;
    uint64_t etat = graineEchantillon(decision, i);
    const std::array<Masque, 4> mains = tirerMains(contraintes, regles, etat);
    // A leader who handed the choice over most likely holds the weaker hand for trump.
    if (!peutChibrer && valeurJeuxFortMasque(mains[partenaire - 1u], regles) >= valeurJeuxFortMasque(v.main, regles)) {
      poids[static_cast<size_t>(i)] = r_.ecart;
    }
    const size_t o = static_cast<size_t>(i) * k;
    for (size_t m = 0; m < nbModes; ++m) {
      DonneCompacte d;
      d.mains = mains;
      d.meneur = d.joueur = v.premierDonne;
      d.nommer(modes[m], regles);
      d.teamAtout = equipe;
      std::array<AnnoncesMain, 4> an;
      for (int s = 0; s < 4; ++s) an[s] = annoncesDe(mains[s], modes[m], regles);
      const Credit cr = crediterAnnonces(an, v.premierDonne, d.multiplicateur);
      std::array<int, 2> annonces{};
      if (cr.equipe) annonces[cr.equipe - 1u] = cr.points;
      std::array<int, 2> t{};
      chances[o + m] = chanceApres(d, carteClassique(d), v.totaux, annonces, equipe, regles, course, t);
      points[o + m] = equipe == 1 ? t[0] - t[1] : t[1] - t[0];
    }
    const int choixPartenaire = couleurAtoutClassique(mains[partenaire - 1u], regles);
    size_t m = 0;
    while (m + 1 < nbModes && modes[m] != choixPartenaire) ++m;
    points[o + nbModes] = points[o + m];
    chances[o + nbModes] = chances[o + m];
  });
  std::vector<ValeurAtout> options;
  if (arret.stop_requested()) return options;
  double total = 0;
  for (double w : poids) total += w;
  for (size_t j = 0; j < (peutChibrer ? k : nbModes); ++j) {
    double p = 0, c = 0;
    for (int i = 0; i < n; ++i) {
      const double w = poids[static_cast<size_t>(i)];
      p += w * points[static_cast<size_t>(i) * k + j];
      c += w * chances[static_cast<size_t>(i) * k + j];
    }
    ValeurAtout o;
    o.choix.atout = j < nbModes ? modes[j] : 0;
    o.choix.chibre = j == nbModes;
    o.valeur = {p / total, c / total};
    options.push_back(o);
  }
  ajouterErreurs(
      options, n, [&](int i) { return poids[static_cast<size_t>(i)]; },
      [&](int i, size_t j) { return points[static_cast<size_t>(i) * k + j]; });
  if (peutChibrer) {
    // Should the partner not be asked after all, the seat's own best mode stands.
    options[nbModes].choix.atout =
        options[meilleur(std::vector<ValeurAtout>(options.begin(), options.begin() + static_cast<long>(nbModes)),
                         viseLaPartie(v))]
            .choix.atout;
  }
  return options;
}

ChoixAtout Expert::choisirAtout(const VueSiege& v, bool peutChibrer, std::stop_token arret) const {
  const std::vector<ValeurAtout> options = evaluerAtouts(v, peutChibrer, arret);
  if (options.empty()) return {};
  return options[meilleur(options, viseLaPartie(v))].choix;
}

std::function<ChoixAtout(std::stop_token)> JoueurExpert::reflechirAtout(const partie& p, uint8_t siege,
                                                                        bool peutChibrer) {
  return [e = expert_, v = vueAtout(p, siege, peutChibrer), peutChibrer](std::stop_token arret) {
    // A decision nobody waits for any more is not worked out.
    if (arret.stop_requested()) return ChoixAtout{};
    return e.choisirAtout(v, peutChibrer, arret);
  };
}

std::function<ChoixCarte(std::stop_token)> JoueurExpert::reflechirCarte(const partie& p, uint8_t siege) {
  return [e = expert_, v = vueDe(p, siege)](std::stop_token arret) {
    if (arret.stop_requested()) return ChoixCarte{};
    return ChoixCarte{e.choisirCarte(v, arret)};
  };
}

std::function<Conseil<ValeurCarte>(std::stop_token)> JoueurExpert::conseilCartes(const partie& p, uint8_t siege) const {
  return [e = expert_, v = vueDe(p, siege)](std::stop_token arret) {
    Conseil<ValeurCarte> c{e.evaluerCartes(v, arret), 0, Expert::viseLaPartie(v)};
    if (!c.options.empty()) c.choisi = meilleur(c.options, c.viseLaPartie);
    return c;
  };
}

std::function<Conseil<ValeurAtout>(std::stop_token)> JoueurExpert::conseilAtouts(const partie& p, uint8_t siege,
                                                                                 bool peutChibrer) const {
  return [e = expert_, v = vueAtout(p, siege, peutChibrer), peutChibrer](std::stop_token arret) {
    Conseil<ValeurAtout> c{e.evaluerAtouts(v, peutChibrer, arret), 0, Expert::viseLaPartie(v)};
    if (!c.options.empty()) c.choisi = meilleur(c.options, c.viseLaPartie);
    return c;
  };
}
