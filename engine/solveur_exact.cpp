#include "engine/solveur_exact.h"

#include <algorithm>
#include <bit>
#include <condition_variable>
#include <cstdlib>
#include <limits>
#include <memory>
#include <mutex>
#include <thread>

#include "engine/equipes.h"

namespace {

constexpr int kInfini = 30000;
constexpr int kDernierPli = Regles::kBonusDernierPli;
constexpr int kMatch = Regles::kBonusMatch;
constexpr int kCoupValet = 15;     // the trump jack's place in a kept lead
constexpr int kBitsFeuilles = 15;  // 512 KB of two-trick bounds

constexpr uint64_t melanger(uint64_t x) {
  x ^= x >> 31;
  x *= 0x7FB5D329728EA185ull;
  x ^= x >> 27;
  x *= 0x81DADEF4BC2DD44Dull;
  return x ^ (x >> 33);
}

}  // namespace

// One search: the position as it is played and taken back, seats 0..3 (team = seat & 1), points
// before the multiplier. Values are the lead of the team of the seat to play over the other, from
// the position to the end of the deal.
struct SolveurExact::Recherche {
  SolveurExact& s;
  // The deal's rules.
  int mode = 0;
  int atout = 0;   // the trump suit, 0 without
  int valet = -1;  // the trump jack, -1 without
  bool auxPlis = false;
  uint64_t regime = 0;
  std::array<std::array<uint8_t, kNbCartes>, 5> puissance{};  // by suit led (0: none), card
  std::array<int8_t, kNbCartes> valeur{};
  std::array<uint8_t, kNbCartes> place{};     // in its suit's order, weakest 0
  std::array<const Genre*, 4> genres{};       // by suit - 1
  Masque atouts = 0;                          // every trump
  std::array<Masque, kNbCartes> sousAtout{};  // of a trump, the trumps under it
  // The position.
  std::array<Masque, 4> mains{};
  std::array<int8_t, 4> table{};
  int nb = 0;
  Masque surTable = 0;  // the cards on the table
  int meneur = 0;
  int joueur = 0;
  unsigned sauves = 0;  // bit e: team e can no longer lose the match
  int enMain = 0;       // points of the cards in the hands
  int nbEnMain = 0;     // cards in the hands
  Masque enMains = 0;   // the cards in the hands
  // The shape the table keeps, brought up to date card by card: for each suit, who holds its
  // cards still in hand, weakest first, 2 bits each, and how many; the trump jack apart.
  std::array<uint32_t, 4> suites{};
  std::array<uint32_t, 4> longueurs{};
  uint32_t tenantValet = 0;  // 0: played, else its holder + 1
  // Set from another thread to stop the search; once it is seen, nothing more is searched nor kept.
  const std::atomic<bool>* arret = nullptr;
  bool interrompue = false;
  uint64_t noeuds = 0;
  // By tricks left and seat to lead, the last two leads that made a trick's start fail high, the
  // latest first; -1 none yet. A lead is a card of its seat's hand, so each seat keeps its own.
  std::array<std::array<std::array<int8_t, 2>, 4>, 10> refutations = [] {
    std::array<std::array<std::array<int8_t, 2>, 4>, 10> r{};
    for (auto& x : r)
      for (auto& y : x) y.fill(-1);
    return r;
  }();

  Recherche(SolveurExact& solveur, const DonneCompacte& d) : s(solveur) {
    mode = d.atout;
    atout = couleurAtout(mode);
    valet = atout ? indexCarte(atout, 11) : -1;
    auxPlis = d.matchAuxPlis;
    regime = static_cast<uint64_t>(mode) | (auxPlis ? 8u : 0u);
    for (int couleur = 1; couleur <= 4; ++couleur) {
      const Genre& g = solveur.genres_[static_cast<int>(genreDe(couleur, mode))];
      genres[couleur - 1] = &g;
      for (int p = 0; p < 9; ++p) place[(couleur - 1) * 9 + g.rang[p]] = static_cast<uint8_t>(p);
    }
    for (int c = 0; c < kNbCartes; ++c) {
      valeur[c] = static_cast<int8_t>(valeurCarte(c, mode));
      for (int e = 0; e <= 4; ++e) puissance[e][c] = static_cast<uint8_t>(puissanceCarte(c, mode, e));
    }
    atouts = masqueCouleur(atout);
    for (Masque m = atouts; m; m &= m - 1) {
      for (Masque x = atouts; x; x &= x - 1) {
        if (puissance[0][plusBasse(x)] < puissance[0][plusBasse(m)]) sousAtout[plusBasse(m)] |= bitDe(plusBasse(x));
      }
    }
    for (int k = 0; k < d.nbTable; ++k) inscrire(d.table[k]);
    meneur = d.meneur - 1;
    for (int e = 0; e < 2; ++e) {
      const bool sauve = !d.primeMatch || (auxPlis ? d.plisEquipe[e] > 0 : d.points[e] != 0);
      if (sauve) sauves |= 1u << e;
    }
    for (joueur = 0; joueur < 4; ++joueur) {
      for (Masque m = d.mains[joueur]; m; m &= m - 1) rendre(plusBasse(m), true);
    }
    joueur = d.joueur - 1;
  }

  Masque tout() const { return enMains; }
  // The points still to share: the cards in hand and on the table, and the last trick.
  int reste() const { return kDernierPli + enMain + pointsSurTable[nb]; }

  int gagnant(int ls) const {
    int pos = 0;
    for (int k = 1; k < 4; ++k) {
      if (puissance[ls][table[k]] > puissance[ls][table[pos]]) pos = k;
    }
    return pos;
  }

  // The place of card `c` among the cards of its suit still in hand (the trump jack aside).
  int rangEnMain(int c) const {
    const int couleur = couleurDe(c);
    const uint32_t restes = genres[couleur - 1]->versPuissance[suitBits(tout(), couleur)];
    return nbBits9(restes & ((1u << place[c]) - 1));
  }

  // The table looks at the shape only at trick starts with three tricks or more left, so from the
  // trick before the last two on, a card leaves it as it is (and comes back to it as it is).
  static constexpr int kCartesForme = 12;

  // Card `c` leaves the hand of the seat to play, or comes back to it (`forme`: into the shape).
  void retirer(int c) {
    if (nbEnMain > kCartesForme) {
      if (c == valet) {
        tenantValet = 0;
      } else {
        const int couleur = couleurDe(c) - 1;
        const int i = 2 * rangEnMain(c);
        uint32_t& suite = suites[couleur];
        suite = (suite & ((1u << i) - 1)) | ((suite >> (i + 2)) << i);
        --longueurs[couleur];
      }
    }
    mains[joueur] &= ~bitDe(c);
    enMains &= ~bitDe(c);
    enMain -= valeur[c];
    --nbEnMain;
  }
  void rendre(int c, bool forme) {
    if (forme) {
      if (c == valet) {
        tenantValet = static_cast<uint32_t>(joueur) + 1;
      } else {
        const int couleur = couleurDe(c) - 1;
        const int i = 2 * rangEnMain(c);
        uint32_t& suite = suites[couleur];
        suite = (suite & ((1u << i) - 1)) | static_cast<uint32_t>(joueur) << i | ((suite >> i) << (i + 2));
        ++longueurs[couleur];
      }
    }
    mains[joueur] |= bitDe(c);
    enMains |= bitDe(c);
    enMain += valeur[c];
    ++nbEnMain;
  }
  // The trick on the table as it grows: by cards on it, the position of the card that holds it,
  // that card's power and the points on it.
  std::array<int8_t, 5> tenants{};
  std::array<uint8_t, 5> puissancesTenant{};
  std::array<int16_t, 5> pointsSurTable{};

  void poser(int c) {
    retirer(c);
    inscrire(c);
  }
  // Card `c` goes on the table.
  void inscrire(int c) {
    const int ls = nb ? couleurDe(table[0]) : couleurDe(c);
    const int pc = puissance[ls][c];
    const bool tient = nb == 0 || pc > puissancesTenant[nb];
    tenants[nb + 1] = static_cast<int8_t>(tient ? nb : tenants[nb]);
    puissancesTenant[nb + 1] = static_cast<uint8_t>(tient ? pc : puissancesTenant[nb]);
    pointsSurTable[nb + 1] = static_cast<int16_t>(pointsSurTable[nb] + valeur[c]);
    table[nb++] = static_cast<int8_t>(c);
    surTable |= bitDe(c);
  }
  void reprendre(int c) {
    --nb;
    surTable &= ~bitDe(c);
    rendre(c, nbEnMain >= kCartesForme);
  }

  // The cards of `main` the rules accept on a trick led in `ls` and held by card `tenant` (-1 on
  // an empty trick): `cartesPermises`, with the trick's holder known.
  Masque permises(Masque main, int ls, int tenant) const {
    if (tenant < 0) return main;
    const Masque a = main & atouts;
    const Masque servies = main & masqueCouleur(ls);
    const Masque l = (servies & ~bitDe(valet < 0 ? 63 : valet)) ? servies | (ls == atout ? 0 : a) : main;
    if (!a || ls == atout || couleurDe(tenant) != atout) return l;
    // Never under the trump that holds the trick, unless the hand holds only lower trumps.
    const Masque dessous = a & sousAtout[tenant];
    if (main == a && dessous == a) return l;
    return l & ~dessous;
  }
  Masque permises() const {
    return permises(mains[joueur], nb ? couleurDe(table[0]) : 0, nb ? table[tenants[nb]] : -1);
  }

  // The last trick, one card in each hand: nothing left to choose.
  int dernierPli() {
    ++noeuds;
    for (int k = 0; k < 4; ++k) table[k] = static_cast<int8_t>(plusBasse(mains[(meneur + k) & 3]));
    const int pos = gagnant(couleurDe(table[0]));
    const int equipe = (meneur + pos) & 1;
    int pts = enMain + kDernierPli;
    if (!(sauves >> (equipe ^ 1) & 1)) pts += kMatch;
    return equipe == (meneur & 1) ? pts : -pts;
  }

  // The last two tricks from their start, two cards in each hand: every line, the exact value
  // when it lies inside (alpha, beta), else a bound past the window.
  int deuxPlis(int alpha, int beta) {
    ++noeuds;
    const int l = meneur;
    const std::array<Masque, 4> h = {mains[l], mains[(l + 1) & 3], mains[(l + 2) & 3], mains[(l + 3) & 3]};
    const int total = enMain + kDernierPli;
    // The first trick's cards, and the card each hand keeps for the last.
    std::array<int8_t, 4> t{}, r{};
    // The value of a line for the leader's team once the first trick is chosen, taken by the
    // card at `p1` with `pts1` points on it.
    auto ligne = [&](int p1, int pts1) {
      unsigned sv = sauves;
      const int e1 = (l + p1) & 1;
      if (auxPlis || pts1 > 0) sv |= 1u << e1;
      const auto& pr = puissance[couleurDe(r[p1])];
      int p2 = p1;
      for (int k = 1; k < 4; ++k) {
        const int q = (p1 + k) & 3;
        if (pr[r[q]] > pr[r[p2]]) p2 = q;
      }
      const int e2 = (l + p2) & 1;
      int pts2 = total - pts1;
      if (!(sv >> (e2 ^ 1) & 1)) pts2 += kMatch;
      return (e1 == (l & 1) ? pts1 : -pts1) + (e2 == (l & 1) ? pts2 : -pts2);
    };
    int v0 = -kInfini;
    // The leader's higher card first (the higher rank within a suit): it settles the window at
    // once a little more often than the lower.
    for (Masque m0 = h[0]; m0 && v0 < beta; m0 &= ~bitDe(t[0])) {
      t[0] = static_cast<int8_t>(plusHaute(m0));
      r[0] = static_cast<int8_t>(plusBasse(h[0] & ~bitDe(t[0])));
      const int ls = couleurDe(t[0]);
      const auto& pl = puissance[ls];
      const int a1 = std::max(alpha, v0);
      int v1 = kInfini;
      for (Masque m1 = permises(h[1], ls, t[0]); m1 && v1 > a1; m1 &= m1 - 1) {
        t[1] = static_cast<int8_t>(plusBasse(m1));
        r[1] = static_cast<int8_t>(plusBasse(h[1] & ~bitDe(t[1])));
        const int q1 = pl[t[1]] > pl[t[0]] ? 1 : 0;
        const int pts1 = valeur[t[0]] + valeur[t[1]];
        const int b2 = std::min(beta, v1);
        int v2 = -kInfini;
        for (Masque m2 = permises(h[2], ls, t[q1]); m2 && v2 < b2; m2 &= m2 - 1) {
          t[2] = static_cast<int8_t>(plusBasse(m2));
          r[2] = static_cast<int8_t>(plusBasse(h[2] & ~bitDe(t[2])));
          const int q2 = pl[t[2]] > pl[t[q1]] ? 2 : q1;
          const int pts2 = pts1 + valeur[t[2]];
          const int a3 = std::max(a1, v2);
          int v3 = kInfini;
          for (Masque m3 = permises(h[3], ls, t[q2]); m3 && v3 > a3; m3 &= m3 - 1) {
            t[3] = static_cast<int8_t>(plusBasse(m3));
            r[3] = static_cast<int8_t>(plusBasse(h[3] & ~bitDe(t[3])));
            v3 = std::min(v3, ligne(pl[t[3]] > pl[t[q2]] ? 3 : q2, pts2 + valeur[t[3]]));
          }
          v2 = std::max(v2, v3);
        }
        v1 = std::min(v1, v2);
      }
      v0 = std::max(v0, v1);
    }
    return v0;
  }

  // `deuxPlis` through the bounds kept for its eight cards.
  int deuxPlisConnus(int alpha, int beta) {
    const int l = meneur;
    // Each hand's two cards, from the leader on: 48 bits.
    uint64_t cle = 0;
    for (int k = 0; k < 4; ++k) {
      const Masque h = mains[(l + k) & 3];
      cle |= static_cast<uint64_t>(plusBasse(h) | plusHaute(h) << 6) << (12 * k);
    }
    const uint64_t sv = (sauves >> (l & 1) & 1) | (sauves >> ((l & 1) ^ 1) & 1) << 1;
    cle |= sv << 48 | regime << 50;
    Feuille& f = s.feuilles_[melanger(cle) & (s.feuilles_.size() - 1)];
    int a = alpha, b = beta;
    if (f.cle == cle && f.age == s.table_->age) {
      if (f.bas >= beta || f.bas == f.haut) return f.bas;
      if (f.haut <= alpha) return f.haut;
      a = std::max<int>(a, f.bas);
      b = std::min<int>(b, f.haut);
    } else {
      f = Feuille{cle, static_cast<int16_t>(-kInfini), static_cast<int16_t>(kInfini), s.table_->age};
    }
    const int v = deuxPlis(a, b);
    if (v > a) f.bas = static_cast<int16_t>(v);
    if (v < b) f.haut = static_cast<int16_t>(v);
    return v;
  }

  // Collects the four cards on the table; the value for the seat that played the fourth.
  int finirPli(int alpha, int beta) {
    const int j = joueur;
    const int w = (meneur + tenants[4]) & 3;
    int pts = pointsSurTable[4];
    const bool memeEquipe = ((w ^ j) & 1) == 0;
    const unsigned sauvesAvant = sauves;
    if (auxPlis || pts > 0) sauves |= 1u << (w & 1);
    if (mains[w] == 0) {
      // The last trick, then the match.
      pts += kDernierPli;
      if (!(sauves >> ((w & 1) ^ 1) & 1)) pts += kMatch;
      sauves = sauvesAvant;
      return memeEquipe ? pts : -pts;
    }
    if (nbEnMain == 8) {
      // The last two tricks look at the hands only: the trick stays on the table meanwhile.
      const int meneurAvant = meneur;
      meneur = w;
      const int v = memeEquipe ? pts + deuxPlisConnus(alpha - pts, beta - pts)
                               : -(pts + deuxPlisConnus(-beta - pts, -alpha - pts));
      meneur = meneurAvant;
      sauves = sauvesAvant;
      return v;
    }
    const auto pli = table;
    const auto tenantsAvant = tenants;
    const auto puissancesAvant = puissancesTenant;
    const auto pointsAvant = pointsSurTable;
    const int meneurAvant = meneur;
    const Masque surTableAvant = surTable;
    nb = 0;
    surTable = 0;
    meneur = joueur = w;
    const int v = memeEquipe ? pts + chercher(alpha - pts, beta - pts) : -(pts + chercher(-beta - pts, -alpha - pts));
    table = pli;
    tenants = tenantsAvant;
    puissancesTenant = puissancesAvant;
    pointsSurTable = pointsAvant;
    nb = 4;
    surTable = surTableAvant;
    meneur = meneurAvant;
    joueur = j;
    sauves = sauvesAvant;
    return v;
  }

  // The position at a trick's start as the table keeps it, and its bucket.
  struct Cle {
    uint64_t k0, k1;
    Masque enJeu;
    uint64_t signe;  // the hash's high bits, the age
    Seau* seau;
  };
  Cle cle() const {
    std::array<uint64_t, 4> f{};
    for (int i = 0; i < 4; ++i) f[i] = suites[i] | longueurs[i] << 18;
    Cle k;
    k.enJeu = tout();
    k.k0 = f[0] | f[1] << 22 | f[2] << 44;
    k.k1 = f[2] >> 20 | f[3] << 2 | uint64_t{tenantValet} << 24 | static_cast<uint64_t>(meneur) << 27 |
           static_cast<uint64_t>(sauves) << 29 | regime << 31;
    const uint64_t h = melanger(k.k0 ^ melanger(k.k1));
    k.signe = (h & ~uint64_t{0xFFFF}) | s.table_->age;
    k.seau = &s.table_->seaux[static_cast<size_t>(h & s.table_->masque)];
    __builtin_prefetch(k.seau);
    return k;
  }

  // A lead kept by suit and place, so it holds for every position of the shape.
  int coupParPlace(int c) const {
    return c == valet ? (atout - 1) << 4 | kCoupValet : (couleurDe(c) - 1) << 4 | rangEnMain(c);
  }
  int coupReel(int coup) const {
    if (coup < 0) return -1;
    const int couleur = (coup >> 4) + 1;
    if ((coup & 15) == kCoupValet) return mains[joueur] >> valet & 1 ? valet : -1;
    for (Masque m = mains[joueur] & masqueCouleur(couleur); m; m &= m - 1) {
      const int c = plusBasse(m);
      if (c != valet && rangEnMain(c) == (coup & 15)) return c;
    }
    return -1;
  }

  // How far apart the points of two sets of cards of one shape lie, place by place, stopping
  // past `limite`. While the match may still turn on a trick worth nothing, places that count
  // nothing in one set must count nothing in the other.
  int ecartDesPoints(Masque a, Masque b, int limite) const {
    const bool zeros = sauves != 3 && !auxPlis;
    int ecart = 0;
    for (int couleur = 1; couleur <= 4 && ecart <= limite; ++couleur) {
      const Genre& g = *genres[couleur - 1];
      uint32_t pa = g.versPuissance[suitBits(a, couleur)], pb = g.versPuissance[suitBits(b, couleur)];
      for (; pa != pb && ecart <= limite; pa &= pa - 1, pb &= pb - 1) {
        const int va = g.valeur[std::countr_zero(pa)], vb = g.valeur[std::countr_zero(pb)];
        if (zeros && (va == 0) != (vb == 0)) return kInfini;
        ecart += std::abs(va - vb);
      }
    }
    return ecart;
  }

  // An entry's words, read and written whole word by word: another thread may write them meanwhile.
  static uint64_t lireMot(uint64_t& m) { return std::atomic_ref<uint64_t>(m).load(std::memory_order_relaxed); }
  static void ecrireMot(uint64_t& m, uint64_t v) { std::atomic_ref<uint64_t>(m).store(v, std::memory_order_relaxed); }
  struct Lue {
    uint64_t k0, k1;
    Masque enJeu;
    int bas, haut, coup;
    bool est(const Cle& k) const { return k0 == k.k0 && k1 == k.k1 && enJeu == k.enJeu; }
  };
  static Lue lire(Entree& e) {
    const uint64_t b = lireMot(e.mots[3]);
    return {lireMot(e.mots[0]) ^ b,  lireMot(e.mots[1]) ^ b,        lireMot(e.mots[2]) ^ b,
            static_cast<int16_t>(b), static_cast<int16_t>(b >> 16), static_cast<int8_t>(b >> 32)};
  }

  // Keeps bounds in the entry of this position (`e`, when found and still its own), or in the
  // place of the cheapest to search again.
  void ranger(const Cle& k, Entree* e, int bas, int haut, int coup, int cartes) {
    if (e != nullptr) {
      const Lue x = lire(*e);
      if (x.est(k)) {
        bas = std::max(bas, x.bas);
        haut = std::min(haut, x.haut);
      } else {
        e = nullptr;
      }
    }
    if (e == nullptr) {
      Seau& b = *k.seau;
      const uint8_t age = s.table_->age;
      size_t i = 0;
      uint64_t signeI = lireMot(b.signes[0]);
      for (size_t x = 0; x < kSeau; ++x) {
        const uint64_t signe = lireMot(b.signes[x]);
        if ((signe & 0xFF) != age) {
          i = x;
          break;
        }
        if ((signe >> 8 & 0xFF) < (signeI >> 8 & 0xFF)) {
          i = x;
          signeI = signe;
        }
      }
      ecrireMot(b.signes[i], k.signe | static_cast<uint64_t>(cartes) << 8);
      e = &b.entrees[i];
    }
    const uint64_t bornes = static_cast<uint16_t>(std::max(bas, -kInfini)) |
                            static_cast<uint64_t>(static_cast<uint16_t>(std::min(haut, kInfini))) << 16 |
                            static_cast<uint64_t>(static_cast<uint8_t>(coup)) << 32;
    ecrireMot(e->mots[0], k.k0 ^ bornes);
    ecrireMot(e->mots[1], k.k1 ^ bornes);
    ecrireMot(e->mots[2], k.enJeu ^ bornes);
    ecrireMot(e->mots[3], bornes);
  }

  // Points a team is sure to take: the trumps from the highest still in play down to the first
  // the other team holds each win their trick or fall under a higher one of their team.
  // Returns the team (or -1) and sets the points.
  int atoutsSurs(int& points) const {
    points = 0;
    if (!atout) return -1;
    const Genre& g = *genres[atout - 1];
    const uint32_t t0 = g.versPuissance[suitBits(mains[0] | mains[2], atout)];
    const uint32_t t1 = g.versPuissance[suitBits(mains[1] | mains[3], atout)];
    if (!(t0 | t1)) return -1;
    const int equipe = t0 > t1 ? 0 : 1;
    const uint32_t a = equipe ? t1 : t0, b = equipe ? t0 : t1;
    for (uint32_t m = b ? a & ~((2u << (31 - std::countl_zero(b))) - 1) : a; m; m &= m - 1)
      points += g.valeur[std::countr_zero(m)];
    return equipe;
  }

  // The strongest card of `m` on a trick led in `ls`, as its power; -1 when none can count.
  int plusForte(Masque m, int ls) const {
    for (const int couleur : {atout, ls}) {
      if (!couleur) continue;
      const uint32_t x = suitBits(m, couleur);
      if (!x) continue;
      const Genre& g = *genres[couleur - 1];
      const int p = 31 - std::countl_zero(static_cast<uint32_t>(g.versPuissance[x]));
      return puissance[ls][(couleur - 1) * 9 + g.rang[p]];
    }
    return -1;
  }

  // The cards worth searching among the legal ones, best first. Two cards of one suit in this
  // hand that no card of another hand (nor on the table) separates behave alike in every trick to
  // come: the search keeps one of them when they count the same, and when the team that takes
  // this trick is already known whatever the others play, only the one it pays to give now (the
  // most points to the own team, the least to the other): the other is worth as much later.
  int ordonner(Masque legales, int coupTable, int8_t* coups) const {
    const Masque separent = (enMains & ~mains[joueur]) | surTable;
    const int adv1 = (joueur + 1) & 3, adv2 = (joueur + 3) & 3, partenaire = (joueur + 2) & 3;
    // Following: who holds the trick, and the best the opponents and the partner still to play
    // could put on it; found when first needed.
    const int ls = nb ? couleurDe(table[0]) : 0;
    int pTenant = -1, pAdverse = -1, pPartenaire = -1;
    bool partenaireTient = false, pli = false;
    auto lirePli = [&] {
      if (pli || !nb) return;
      pli = true;
      pTenant = puissancesTenant[nb];
      partenaireTient = ((meneur + tenants[nb] - joueur) & 1) == 0;
      for (int k = nb + 1; k < 4; ++k) {
        const int siege = (meneur + k) & 3;
        int& p = siege == partenaire ? pPartenaire : pAdverse;
        p = std::max(p, plusForte(mains[siege], ls));
      }
    };
    // The team sure to take this trick if card `c` is played, whatever the others play after:
    // +1 ours, -1 theirs, 0 not known.
    auto preneur = [&](int c) {
      if (!nb) {
        const int couleur = couleurDe(c);
        return puissance[couleur][c] > std::max(plusForte(mains[adv1], couleur), plusForte(mains[adv2], couleur)) ? 1
                                                                                                                  : 0;
      }
      lirePli();
      const int pc = puissance[ls][c];
      const bool prend = pc > pTenant;
      if ((partenaireTient || prend) && std::max(pc, pTenant) > pAdverse) return 1;
      return !partenaireTient && !prend && pTenant > pPartenaire ? -1 : 0;
    };
    int n = 0;
    for (int couleur = 1; couleur <= 4; ++couleur) {
      const uint32_t lr = suitBits(legales, couleur);
      if (!lr) continue;
      const Genre& g = *genres[couleur - 1];
      const uint32_t legalesP = g.versPuissance[lr];
      const uint32_t separentP = g.versPuissance[suitBits(separent, couleur)];
      const int valetP = couleur == atout ? 8 : -1;  // the trump jack follows rules of its own
      int precedente = -1;
      int sens = 2;  // of the group: +1 the most points, -1 the least, 0 one of each count; 2 not known yet
      for (uint32_t m = legalesP; m; m &= m - 1) {
        const int p = std::countr_zero(m);
        const int c = (couleur - 1) * 9 + g.rang[p];
        const bool suite = precedente >= 0 && p != valetP && !(separentP & ((1u << p) - (2u << precedente)));
        precedente = p;
        if (!suite) {
          sens = 2;
          coups[n++] = static_cast<int8_t>(c);
          continue;
        }
        const int gardee = coups[n - 1];
        if (sens == 2) sens = preneur(gardee);
        if (sens == 0 ? valeur[c] != valeur[gardee] : false) {
          coups[n++] = static_cast<int8_t>(c);
        } else if (sens > 0 ? valeur[c] > valeur[gardee] : sens < 0 && valeur[c] < valeur[gardee]) {
          coups[n - 1] = static_cast<int8_t>(c);
        }
      }
    }
    if (n < 2) return n;
    // Leading: a master trump, then low to the partner's best, a master card nobody can cut, one
    // that may be cut, then low. Following: points on the partner's sure trick, or on the trick
    // the partner last to play can take (not trumps, and masters of other suits last: they take
    // tricks of their own later), then taking it for sure (by cutting only when the trick is worth
    // it), taking it as cheaply as can be (not over the partner), else ducking with the least.
    lirePli();
    std::array<int, 9> notes{};
    for (int i = 0; i < n; ++i) {
      const int c = coups[i];
      const int v = valeur[c];
      const int couleur = couleurDe(c);
      const Genre& g = *genres[couleur - 1];
      const uint32_t autresP = g.versPuissance[suitBits(enMains & ~mains[joueur], couleur)];
      // No card of the other hands beats it in its suit.
      const bool maitre = autresP < (2u << place[c]);
      if (c == coupTable) {
        notes[i] = 100000;
      } else if (!nb) {
        if (maitre) {
          // Master of its suit: can an opponent without it cut it?
          bool coupee = false;
          if (couleur != atout && atout) {
            for (const int o : {adv1, adv2})
              coupee |= (mains[o] & masqueCouleur(atout)) && !(mains[o] & masqueCouleur(couleur));
          }
          notes[i] = coupee ? 150 + v : (couleur == atout ? 300 : 200) + v;
        } else {
          const uint32_t partenaireP = g.versPuissance[suitBits(mains[partenaire], couleur)];
          notes[i] = partenaireP >= (2u << place[c]) ? 250 - v : 50 - v;
        }
      } else {
        const int pc = puissance[ls][c];
        const bool prend = pc > pTenant;
        const bool coupe = couleur == atout && ls != atout;
        // Second to play: the partner, last, can take the trick whatever the opponent between plays.
        const bool partenairePeutPrendre = nb == 1 && pPartenaire > std::max(pTenant, pAdverse);
        if ((partenaireTient && pTenant > pAdverse) || partenairePeutPrendre)
          notes[i] = 1000 + 4 * v - pc / 8 - (coupe ? 100 : 0) - (couleur != ls && autresP && maitre ? 200 : 0);
        else if (prend && pc > pAdverse)
          notes[i] = (coupe ? 320 + 4 * pointsSurTable[nb] : 700 + pointsSurTable[nb]) + 4 * v - pc / 8;
        else if (prend)
          notes[i] = nb == 2 && partenaireTient ? 300 - 4 * v - pc / 8 : 600 - pc;
        else
          notes[i] = 300 - 4 * v - pc / 8;
      }
    }
    // Insertion, best first.
    for (int i = 1; i < n; ++i) {
      const int note = notes[i];
      const int8_t c = coups[i];
      int k = i;
      for (; k > 0 && notes[k - 1] < note; --k) {
        notes[k] = notes[k - 1];
        coups[k] = coups[k - 1];
      }
      notes[k] = note;
      coups[k] = c;
    }
    return n;
  }

  // A quick guess of the value: every seat plays the first card of its order to the end.
  int estimer() const {
    Recherche x = *this;
    int ecart = 0;
    const int equipe = joueur & 1;
    while (x.nbEnMain > 0) {
      std::array<int8_t, 9> coups;
      x.ordonner(x.permises(), -1, coups.data());
      x.poser(coups[0]);
      if (x.nb < 4) {
        x.joueur = (x.joueur + 1) & 3;
        continue;
      }
      const int w = (x.meneur + x.tenants[4]) & 3;
      int pts = x.pointsSurTable[4];
      if (auxPlis || pts > 0) x.sauves |= 1u << (w & 1);
      if (x.nbEnMain == 0) {
        pts += kDernierPli;
        if (!(x.sauves >> ((w & 1) ^ 1) & 1)) pts += kMatch;
      }
      ecart += (w & 1) == equipe ? pts : -pts;
      x.nb = 0;
      x.surTable = 0;
      x.meneur = x.joueur = w;
    }
    return ecart;
  }

  // Cards `a` and `b` of one hand are worth the same: one suit, as many points, no card of
  // `separent` between them, and neither is the trump jack (it has rules of its own).
  bool pareilles(int a, int b, Masque separent) const {
    const int couleur = couleurDe(a);
    if (couleur != couleurDe(b) || valeur[a] != valeur[b] || a == valet || b == valet) return false;
    const int pa = place[a], pb = place[b];
    const uint32_t entre = (1u << std::max(pa, pb)) - (2u << std::min(pa, pb));
    return !(genres[couleur - 1]->versPuissance[suitBits(separent, couleur)] & entre);
  }

  // The cards of `legales` in their order, one of each set of cards worth the same, `premier`
  // first when legal.
  int enOrdre(Masque legales, int premier, int8_t* coups) const {
    const Masque separent = (enMains & ~mains[joueur]) | surTable;
    int n = 0;
    if (premier >= 0 && (legales >> premier & 1)) coups[n++] = static_cast<int8_t>(premier);
    int precedente = -1;
    for (Masque l = legales; l; l &= l - 1) {
      const int c = plusBasse(l);
      if (precedente >= 0 && pareilles(precedente, c, separent)) continue;
      precedente = c;
      if (c != premier) coups[n++] = static_cast<int8_t>(c);
    }
    return n;
  }

  // From the middle of one of the last three tricks: few enough lines that ordering them costs
  // more than it saves, so they are played in the order of the cards, one of each set of cards
  // worth the same.
  int finDeDonne(int alpha, int beta) {
    ++noeuds;
    const int j = joueur;
    int meilleure = -kInfini;
    std::array<int8_t, 9> coups;
    const int n = enOrdre(permises(), -1, coups.data());
    for (int i = 0; i < n; ++i) {
      const int c = coups[i];
      poser(c);
      int v;
      if (nb < 4) {
        joueur = (j + 1) & 3;
        v = -finDeDonne(-beta, -alpha);
        joueur = j;
      } else {
        v = finirPli(alpha, beta);
      }
      reprendre(c);
      if (v > meilleure) {
        meilleure = v;
        if (v > alpha) {
          alpha = v;
          if (alpha >= beta) break;
        }
      }
    }
    return meilleure;
  }

  // What the bounds and the table tell of a position at a trick's start with three tricks or more
  // left, before it is searched: true when they decide it for (alpha, beta), with the value in
  // `v`; else the window narrowed to them, this position's entry when kept and the lead to try
  // first, its own: the best lead of a position of the same shape with other points is often
  // another.
  bool sonder(int& alpha, int& beta, const Cle& k, Entree*& e, int& coupTable, int& v) {
    const int j = joueur;
    // Bounds: every point still to take, the match while the other team may still lose it,
    // and the trumps a team is sure of.
    const int reste = enMain + kDernierPli;
    int haut = reste + (sauves >> ((j & 1) ^ 1) & 1 ? 0 : kMatch);
    int bas = -reste - (sauves >> (j & 1) & 1 ? 0 : kMatch);
    int surs = 0;
    const int equipeSure = atoutsSurs(surs);
    if (surs > 0) {
      if (equipeSure == (j & 1))
        bas = std::max(bas, 2 * surs - reste);
      else
        haut = std::min(haut, reste - 2 * surs);
    }
    if (bas >= beta || haut <= alpha) {
      v = bas >= beta ? bas : haut;
      return true;
    }
    std::optional<Lue> propre;
    for (size_t i = 0; i < kSeau; ++i) {
      if ((lireMot(k.seau->signes[i]) & ~uint64_t{0xFF00}) != k.signe) continue;
      const Lue x = lire(k.seau->entrees[i]);
      if (x.k0 != k.k0 || x.k1 != k.k1) continue;
      if (x.enJeu == k.enJeu) {
        e = &k.seau->entrees[i];
        propre = x;
        continue;
      }
      const int marge = std::max(x.bas - beta, alpha - x.haut);
      if (marge < 0) continue;
      const int d = ecartDesPoints(x.enJeu, k.enJeu, marge);
      if (d <= marge) {
        v = x.bas - d >= beta ? x.bas - d : x.haut + d;
        return true;
      }
    }
    if (propre) {
      bas = std::max(bas, propre->bas);
      haut = std::min(haut, propre->haut);
      coupTable = coupReel(propre->coup);
      if (bas >= beta || haut <= alpha || bas == haut) {
        v = bas >= beta ? bas : haut;
        return true;
      }
    }
    alpha = std::max(alpha, bas);
    beta = std::min(beta, haut);
    return false;
  }

  // Card `c`, the fourth of the trick, played and the trick collected as far as a look at the
  // next trick's start needs (its leader, who is saved from the match), `f(points, memeEquipe)`
  // called there, and all taken back.
  template <class F>
  auto auPliSuivant(int c, F&& f) {
    const int j = joueur;
    poser(c);
    const int w = (meneur + tenants[4]) & 3;
    const int pts = pointsSurTable[4];
    const unsigned sauvesAvant = sauves;
    const int meneurAvant = meneur;
    if (auxPlis || pts > 0) sauves |= 1u << (w & 1);
    meneur = joueur = w;
    const auto r = f(pts, ((w ^ j) & 1) == 0);
    meneur = meneurAvant;
    joueur = j;
    sauves = sauvesAvant;
    reprendre(c);
    return r;
  }

  // Mid-trick with this many tricks left or fewer, the search does not order the cards.
  static constexpr int kPlisSansOrdre = 3;
  int chercher(int alpha, int beta) {
    if (nb && nbEnMain + nb <= 4 * kPlisSansOrdre) return finDeDonne(alpha, beta);
    const int j = joueur;
    Cle k{};
    Entree* e = nullptr;
    int coupTable = -1;
    const int cartes = nbEnMain / 4;
    if (nb == 0) {
      if (cartes == 1) return dernierPli();
      // Two tricks are played out faster than the table is searched.
      if (cartes == 2) return deuxPlisConnus(alpha, beta);
      if (arret && arret->load(std::memory_order_relaxed)) {
        interrompue = true;
        return 0;
      }
      int v = 0;
      k = cle();
      if (sonder(alpha, beta, k, e, coupTable, v)) return v;
    }
    ++noeuds;
    const Masque legales = permises();
    std::array<int8_t, 9> coups;
    // Leading the trick before the last two, the order barely matters: the table's lead, then
    // the cards in their order.
    const int n = cartes == kPlisSansOrdre && nb == 0 ? enOrdre(legales, coupTable, coups.data())
                                                      : ordonner(legales, coupTable, coups.data());
    // At the fourth card, what the table already knows of the trick starts that follow: a cut by
    // any card ends here, and the values it decides need no search below. Only with three tricks
    // or more left after this one: nearer the end, the searches it saves cost less than the looks.
    std::array<int16_t, 9> connues;
    const bool parLaTable = nb == 3 && cartes >= 4;
    if (parLaTable) {
      // Every bucket asked for first, so they come from memory together.
      std::array<Cle, 9> cles;
      for (int i = 0; i < n; ++i) cles[i] = auPliSuivant(coups[i], [&](int, bool) { return cle(); });
      for (int i = 0; i < n; ++i) {
        const int v = auPliSuivant(coups[i], [&](int pts, bool memeEquipe) {
          int a = memeEquipe ? alpha - pts : -beta - pts, b = memeEquipe ? beta - pts : -alpha - pts;
          Entree* e = nullptr;
          int coupSuivant = -1, x = 0;
          if (!sonder(a, b, cles[i], e, coupSuivant, x)) return kInfini;
          return memeEquipe ? pts + x : -(pts + x);
        });
        if (v != kInfini && v >= beta) return v;
        connues[i] = static_cast<int16_t>(v);
      }
    }
    if (nb == 0) {
      // Next after the table's lead, the leads that last refuted a position with as many tricks
      // left and this seat to lead: what works in one line often works in the lines around it.
      int debut = n > 0 && coups[0] == coupTable ? 1 : 0;
      for (const int8_t r : refutations[cartes][j]) {
        for (int i = debut; i < n; ++i) {
          if (coups[i] != r) continue;
          std::rotate(coups.begin() + debut, coups.begin() + i, coups.begin() + i + 1);
          ++debut;
          break;
        }
      }
    }
    int meilleure = -kInfini, meilleurCoup = coups[0];
    const int a0 = alpha;
    for (int i = 0; i < n; ++i) {
      const int c = coups[i];
      int v = parLaTable ? connues[i] : kInfini;
      if (v == kInfini) {
        poser(c);
        if (nb < 4) {
          joueur = (j + 1) & 3;
          v = -chercher(-beta, -alpha);
          joueur = j;
        } else {
          v = finirPli(alpha, beta);
        }
        reprendre(c);
        if (interrompue) return 0;
      }
      if (v > meilleure) {
        meilleure = v;
        meilleurCoup = c;
        if (v > alpha) {
          alpha = v;
          if (alpha >= beta) {
            if (nb == 0 && refutations[cartes][j][0] != c) {
              refutations[cartes][j][1] = refutations[cartes][j][0];
              refutations[cartes][j][0] = static_cast<int8_t>(c);
            }
            break;
          }
        }
      }
    }
    if (nb == 0) {
      ranger(k, e, meilleure > a0 ? meilleure : -kInfini, meilleure < beta ? meilleure : kInfini,
             coupParPlace(meilleurCoup), cartes);
    }
    return meilleure;
  }
};

SolveurExact::SolveurExact(int bitsTable) {
  feuilles_.resize(size_t{1} << kBitsFeuilles);
  const int seaux = std::max(0, bitsTable - 3);
  table_ = std::make_shared<Table>();
  table_->seaux.resize(size_t{1} << seaux);
  table_->masque = (uint64_t{1} << seaux) - 1;
  for (int genre = 0; genre < 4; ++genre) {
    Genre& g = genres_[genre];
    std::array<int, 9> ordre{};
    for (int r = 0; r < 9; ++r) ordre[r] = r;
    std::sort(ordre.begin(), ordre.end(),
              [&](int a, int b) { return TableModes::kOrdre[genre][a] < TableModes::kOrdre[genre][b]; });
    for (int p = 0; p < 9; ++p) {
      g.rang[p] = static_cast<uint8_t>(ordre[p]);
      g.valeur[p] = TableModes::kValeurs[genre][ordre[p]];
    }
    for (uint32_t m = 0; m < 512; ++m) {
      for (int p = 0; p < 9; ++p) {
        if (m >> ordre[p] & 1) g.versPuissance[m] |= static_cast<uint16_t>(1u << p);
      }
    }
  }
}

std::unique_ptr<SolveurExact> SolveurExact::avecLaMemeTable() const {
  auto autre = std::make_unique<SolveurExact>(0);
  autre->table_ = table_;
  return autre;
}

void SolveurExact::oublier() {
  if (++table_->age == 0) {
    std::fill(table_->seaux.begin(), table_->seaux.end(), Seau{});
    std::fill(feuilles_.begin(), feuilles_.end(), Feuille{});
    table_->age = 1;
  }
}

namespace {

// Null-window tests until the value is known: the first at a quick guess, then steps away from
// the bound found that double until the value is bracketed, then halving. The guess often misses
// by tens of points, so the first step is long. A value has the parity of the points still to
// share, `reste` (the match adds an even 100), so the bounds keep it and every test asks it.
// `tester(gamma)` gives the bound a test found, or nothing when the solve is stopped.
template <class Test>
std::optional<int> encadrer(int reste, int estimation, Test&& tester) {
  const auto pair = [reste](int v) { return ((v - reste) & 1) == 0; };
  int bas = -reste - kMatch, haut = reste + kMatch;
  int gamma = pair(estimation) ? estimation : estimation + 1;
  bool basSu = false, hautSu = false;
  int pas = 32;
  while (bas < haut) {
    gamma = std::clamp(gamma, bas + 2, haut);
    const std::optional<int> g = tester(gamma);
    if (!g) return std::nullopt;
    if (*g >= gamma) {
      bas = pair(*g) ? *g : *g + 1;
      basSu = true;
    } else {
      haut = pair(*g) ? *g : *g - 1;
      hautSu = true;
    }
    if (basSu && hautSu) {
      gamma = bas + 2 * std::max(1, (haut - bas) / 4);
    } else {
      gamma = basSu ? bas + pas : haut - pas + 2;
      pas *= 2;
    }
  }
  return bas;
}

}  // namespace

ResultatExact SolveurExact::resoudre(const DonneCompacte& d) {
  noeuds_ = 0;
  if (d.finie()) return {};
  Recherche r(*this, d);
  const int v = *encadrer(r.reste(), r.estimer(), [&r](int gamma) { return r.chercher(gamma - 1, gamma); });
  noeuds_ = r.noeuds;
  return resultat(d, v);
}

std::vector<int> SolveurExact::cartesACercher(const DonneCompacte& d) {
  if (d.finie()) return {};
  const Recherche r(*this, d);
  std::array<int8_t, 9> coups;
  const int n = r.ordonner(r.permises(), -1, coups.data());
  return {coups.begin(), coups.begin() + n};
}

ResultatExact SolveurExact::resultat(const DonneCompacte& d, int v) {
  ResultatExact r;
  // Team 1's lead, and the points the two teams share: every card not yet collected, the last
  // trick, and the match when the lead is all of it.
  const int ecart1 = GetTeamJoueur(d.joueur) == 1 ? v : -v;
  Masque restes = d.mains[0] | d.mains[1] | d.mains[2] | d.mains[3];
  for (int k = 0; k < d.nbTable; ++k) restes |= bitDe(d.table[k]);
  int somme = kDernierPli;
  for (Masque m = restes; m; m &= m - 1) somme += valeurCarte(plusBasse(m), d.atout);
  if (d.primeMatch && (ecart1 == somme + kMatch || ecart1 == -somme - kMatch)) somme += kMatch;
  const std::array<int, 2> points = {(somme + ecart1) / 2, (somme - ecart1) / 2};
  // The Stöck still to come: a seat that holds one of trump king and queen and has the other.
  std::array<int, 2> stoeck{};
  if (d.avecStoeck) {
    const Masque paire = bitDe(indexCarte(d.atout, 12)) | bitDe(indexCarte(d.atout, 13));
    for (uint8_t s = 1; s <= 4; ++s) {
      const Masque main = d.mains[s - 1u], joue = d.joueesPar[s - 1u];
      if ((main & paire) && ((main | joue) & paire) == paire) stoeck[GetTeamJoueur(s) - 1u] += Regles::kPointsStoeck;
    }
  }
  for (int e = 0; e < 2; ++e) r.points[e] = static_cast<int16_t>((points[e] + stoeck[e]) * d.multiplicateur);
  return r;
}

std::optional<int> SolveurExact::testerEnPartie(const DonneCompacte& d, int gamma, const std::atomic<bool>& arret) {
  Recherche r(*this, d);
  r.arret = &arret;
  const int g = r.chercher(gamma - 1, gamma);
  noeuds_ += r.noeuds;
  if (r.interrompue) return std::nullopt;
  return g;
}

namespace {

// One null-window test of a whole solve shared out among threads. A test asks whether the
// leader's team reaches `gamma`: whether some lead holds it against every answer of the next seat.
// Each pair of a lead and an answer is a part, searched from the trick's third card on by one
// thread, always the same one for the same part so its table keeps serving it from test to test.
// A lead's answers after its first are searched only once the first held (the first answer
// refutes most leads that fail), and a thread searching a part that may turn out useless drops
// it for a more urgent one of its own.
class TestPartage {
 public:
  struct Part {
    DonneCompacte d;
    size_t meneur = 0;   // the lead's index
    size_t reponse = 0;  // its place among the lead's answers
    enum class Etat : uint8_t { libre, enCours, fini } etat = Etat::libre;
    std::unique_ptr<std::atomic<bool>> arret = std::make_unique<std::atomic<bool>>(false);
  };
  struct Meneur {
    size_t debut = 0, fin = 0;  // its parts
    size_t tenues = 0;          // answers that held
    int plusBas = 0;            // the least bound of those
    bool refute = false;
    size_t refutation = 0;  // the part that refuted it
  };

  TestPartage(std::vector<Part> parts, std::vector<Meneur> meneurs)
      : parts_(std::move(parts)), meneurs_(std::move(meneurs)) {}

  // Runs the test on every solver (thread t on solveurs[t]): the bound found, or nothing when
  // stopped.
  std::optional<int> tester(int gamma, std::span<SolveurExact* const> solveurs, const std::atomic<bool>& arret) {
    std::unique_lock verrou(mutex_);
    reordonner();
    gamma_ = gamma;
    for (Part& p : parts_) {
      p.etat = Part::Etat::libre;
      p.arret->store(false, std::memory_order_relaxed);
    }
    haut_ = std::numeric_limits<int>::min();
    bas_.reset();
    meilleur_ = 0;
    arret_ = &arret;
    verrou.unlock();
    {
      std::vector<std::jthread> autres;
      for (size_t t = 1; t < solveurs.size(); ++t) autres.emplace_back([&, t] { travailler(*solveurs[t]); });
      travailler(*solveurs[0]);
    }
    if (arret.load()) return std::nullopt;
    return bas_ ? *bas_ : haut_;
  }

  // Wakes the threads when the solve is stopped from outside.
  void reveiller() {
    const std::lock_guard verrou(mutex_);
    for (Part& p : parts_) p.arret->store(true, std::memory_order_relaxed);
    cv_.notify_all();
  }

 private:
  // What the last test found comes first in the next, as the table's move does in a search: the
  // lead that held or came nearest, and each lead's refuting answer.
  void reordonner() {
    if (meneurs_.empty() || parts_.empty()) return;
    std::vector<size_t> ordre(meneurs_.size());
    for (size_t i = 0; i < ordre.size(); ++i) ordre[i] = i;
    std::rotate(ordre.begin(), ordre.begin() + static_cast<std::ptrdiff_t>(meilleur_),
                ordre.begin() + static_cast<std::ptrdiff_t>(meilleur_) + 1);
    std::vector<Part> parts;
    std::vector<Meneur> meneurs;
    for (const size_t i : ordre) {
      const Meneur& m = meneurs_[i];
      Meneur n;
      n.debut = parts.size();
      std::vector<size_t> reponses;
      if (m.refute) reponses.push_back(m.refutation);
      for (size_t k = m.debut; k < m.fin; ++k)
        if (!m.refute || k != m.refutation) reponses.push_back(k);
      for (const size_t k : reponses) {
        Part p = std::move(parts_[k]);
        p.meneur = meneurs.size();
        p.reponse = parts.size() - n.debut;
        parts.push_back(std::move(p));
      }
      n.fin = parts.size();
      meneurs.push_back(n);
    }
    parts_ = std::move(parts);
    meneurs_ = std::move(meneurs);
    meilleur_ = 0;
  }

  bool decide() const { return bas_.has_value() || arret_->load(std::memory_order_relaxed) || tousRefutes(); }
  bool tousRefutes() const {
    return std::all_of(meneurs_.begin(), meneurs_.end(), [](const Meneur& m) { return m.refute; });
  }
  // How much part i is wanted now: not at all (a part under way, done, or of a refuted lead);
  // surely (a lead's first answer, or its others once the first held); or maybe, the others
  // before that, which a thread with nothing surer to do searches ahead.
  enum class Envie : uint8_t { aucune, sure, peutEtre };
  Envie envie(size_t i) const {
    const Part& p = parts_[i];
    const Meneur& m = meneurs_[p.meneur];
    if (p.etat != Part::Etat::libre || m.refute) return Envie::aucune;
    return p.reponse == 0 || m.tenues > 0 ? Envie::sure : Envie::peutEtre;
  }
  // A sure part before a maybe, the earliest first.
  std::optional<size_t> choisir() const {
    std::optional<size_t> peutEtre;
    for (size_t i = 0; i < parts_.size(); ++i) {
      const Envie e = envie(i);
      if (e == Envie::sure) return i;
      if (e == Envie::peutEtre && !peutEtre) peutEtre = i;
    }
    return peutEtre;
  }
  // Threads searching parts wanted less than a sure part nobody searches drop them, the least
  // wanted first: a maybe part, then the latest.
  void preempter() {
    std::vector<size_t> sures, enCours;
    for (size_t i = 0; i < parts_.size(); ++i) {
      if (envie(i) == Envie::sure) sures.push_back(i);
      if (parts_[i].etat == Part::Etat::enCours && !parts_[i].arret->load(std::memory_order_relaxed))
        enCours.push_back(i);
    }
    const auto peutEtre = [&](size_t i) { return parts_[i].reponse > 0 && meneurs_[parts_[i].meneur].tenues == 0; };
    std::stable_sort(enCours.begin(), enCours.end(),
                     [&](size_t x, size_t y) { return peutEtre(x) != peutEtre(y) ? peutEtre(x) : x > y; });
    size_t k = 0;
    for (const size_t i : enCours) {
      if (k == sures.size() || !(peutEtre(i) || sures[k] < i)) break;
      parts_[i].arret->store(true, std::memory_order_relaxed);
      ++k;
    }
  }
  void arreterTout() {
    for (Part& p : parts_)
      if (p.etat == Part::Etat::enCours) p.arret->store(true, std::memory_order_relaxed);
  }

  void travailler(SolveurExact& solveur) {
    std::unique_lock verrou(mutex_);
    while (!decide()) {
      const std::optional<size_t> i = choisir();
      if (!i) {
        cv_.wait(verrou);
        continue;
      }
      Part& p = parts_[*i];
      p.etat = Part::Etat::enCours;
      preempter();
      verrou.unlock();
      const std::optional<int> g = solveur.testerEnPartie(p.d, gamma_, *p.arret);
      verrou.lock();
      p.arret->store(false, std::memory_order_relaxed);
      Meneur& m = meneurs_[p.meneur];
      if (!g) {
        p.etat = Part::Etat::libre;
      } else {
        p.etat = Part::Etat::fini;
        if (*g >= gamma_) {
          m.plusBas = m.tenues ? std::min(m.plusBas, *g) : *g;
          if (++m.tenues == m.fin - m.debut && (!bas_ || m.plusBas > *bas_)) {
            bas_ = m.plusBas;
            meilleur_ = p.meneur;
            arreterTout();
          }
        } else if (!m.refute) {
          m.refute = true;
          m.refutation = *i;
          if (!bas_ && *g > haut_) {
            haut_ = *g;
            meilleur_ = p.meneur;
          }
          for (size_t k = m.debut; k < m.fin; ++k)
            if (parts_[k].etat == Part::Etat::enCours) parts_[k].arret->store(true, std::memory_order_relaxed);
        }
      }
      cv_.notify_all();
    }
    cv_.notify_all();
  }

  std::vector<Part> parts_;
  std::vector<Meneur> meneurs_;
  size_t meilleur_ = 0;  // the lead that held, or came nearest
  int gamma_ = 0;
  int haut_ = 0;            // the highest bound of a refuted lead
  std::optional<int> bas_;  // the bound of a lead that held against every answer
  const std::atomic<bool>* arret_ = nullptr;
  std::mutex mutex_;
  std::condition_variable cv_;
};

}  // namespace

std::optional<ResultatExact> SolveurExact::resoudreEnsemble(const DonneCompacte& d,
                                                            std::span<SolveurExact* const> solveurs,
                                                            std::stop_token arret) {
  // Mid-trick or near the end, one thread is quick enough.
  if (solveurs.size() < 2 || d.finie() || d.nbTable != 0 || d.pli > 7) {
    if (arret.stop_requested()) return std::nullopt;
    return solveurs[0]->resoudre(d);
  }
  SolveurExact& premier = *solveurs[0];
  for (SolveurExact* s : solveurs) s->noeuds_ = 0;
  // The parts: each lead the search tries, with each answer it tries, in its order.
  std::vector<TestPartage::Part> parts;
  std::vector<TestPartage::Meneur> meneurs;
  const std::vector<int> cartes = premier.cartesACercher(d);
  for (size_t i = 0; i < cartes.size(); ++i) {
    DonneCompacte apresMeneur = d;
    apresMeneur.jouer(cartes[i]);
    TestPartage::Meneur m;
    m.debut = parts.size();
    const std::vector<int> reponses = premier.cartesACercher(apresMeneur);
    for (size_t j = 0; j < reponses.size(); ++j) {
      TestPartage::Part p;
      p.d = apresMeneur;
      p.d.jouer(reponses[j]);
      p.meneur = i;
      p.reponse = j;
      parts.push_back(std::move(p));
    }
    m.fin = parts.size();
    meneurs.push_back(m);
  }
  TestPartage test(std::move(parts), std::move(meneurs));
  std::atomic<bool> arrete{false};
  const std::stop_callback rappel(arret, [&] {
    arrete.store(true);
    test.reveiller();
  });

  Recherche r(premier, d);
  const std::optional<int> v =
      encadrer(r.reste(), r.estimer(), [&](int gamma) { return test.tester(gamma, solveurs, arrete); });
  if (!v) return std::nullopt;
  uint64_t total = 0;
  for (SolveurExact* s : solveurs) total += s->noeuds_;
  premier.noeuds_ = total;
  return resultat(d, *v);
}

std::vector<std::pair<int, ResultatExact>> SolveurExact::valeursDesCartes(const DonneCompacte& d) {
  std::vector<std::pair<int, ResultatExact>> valeurs;
  if (d.finie()) return valeurs;
  uint64_t total = 0;
  for (Masque m = d.legales(); m; m &= ~bitDe(plusHaute(m))) {
    const int c = plusHaute(m);
    valeurs.emplace_back(c, apres(d, c));
    total += noeuds_;
  }
  noeuds_ = total;
  return valeurs;
}

ResultatExact SolveurExact::apres(const DonneCompacte& d, int c) {
  DonneCompacte x = d;
  x.jouer(c);
  ResultatExact r = resoudre(x);
  for (int e = 0; e < 2; ++e)
    r.points[e] = static_cast<int16_t>(r.points[e] + x.points[e] + x.stoeck[e] - d.points[e] - d.stoeck[e]);
  return r;
}
