#pragma once
// The exact value of a deal with all four hands open (double dummy): from any point of a deal,
// mid-trick included, what each team adds to its points and Stöck by the end of the deal when all
// four seats play perfectly.
//
// Perfect play here is zero-sum: each team plays to maximise its lead over the other (its final
// points + Stöck minus theirs). The lead decides the split exactly: the cards still to collect and
// the last trick make a fixed sum, the match bonus goes with a lead of that whole sum, and the
// Stöck still to come is fixed by who holds trump king and queen. Announcements are not part of it.
#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <stop_token>
#include <utility>
#include <vector>

#include "engine/donne_compacte.h"

struct ResultatExact {
  // What each team (by team - 1) adds to `points` + `stoeck` from the position to the end of the
  // deal, multiplier included.
  std::array<int16_t, 2> points{};

  // A team's lead over the other, the value both teams play for.
  int ecart(uint8_t equipe) const { return points[equipe - 1u] - points[2u - equipe]; }
  bool operator==(const ResultatExact&) const = default;
};

class SolveurExact {
 public:
  // A transposition table of 2^bitsTable positions (40 bytes each), kept from one solve to the next:
  // what it holds is exact for any deal, so positions met again (the next card of the same deal)
  // cost little.
  explicit SolveurExact(int bitsTable = 20);
  // A solver with the same table as this one: on two threads, each finds what the other kept.
  std::unique_ptr<SolveurExact> avecLaMemeTable() const;
  SolveurExact(const SolveurExact&) = delete;
  SolveurExact& operator=(const SolveurExact&) = delete;

  // The result of perfect play from `d` to the end of the deal.
  ResultatExact resoudre(const DonneCompacte& d);
  // The same, the search shared out among `solveurs` (at least one), one thread each, the first
  // on the calling thread; give them one table (`avecLaMemeTable`). Each null-window test is cut
  // into the pairs of a first card and an answer to it, which the threads take in the search's
  // order. Nothing when `arret` is requested before the end.
  static std::optional<ResultatExact> resoudreEnsemble(const DonneCompacte& d, std::span<SolveurExact* const> solveurs,
                                                       std::stop_token arret = {});
  // One null-window test at `gamma` from `d`, the search's usual way: the bound found (at least
  // `gamma`: the value is at least that; below it: at most that), or nothing when `arret` was set
  // first.
  std::optional<int> testerEnPartie(const DonneCompacte& d, int gamma, const std::atomic<bool>& arret);
  // The cards the search tries for the seat to play, in its order: the likeliest best first, and
  // one card for a set of cards that are worth the same.
  std::vector<int> cartesACercher(const DonneCompacte& d);
  // Every card the seat to play may play, highest card first, with the result from `d` (that card
  // included) when it is played and perfect play follows.
  std::vector<std::pair<int, ResultatExact>> valeursDesCartes(const DonneCompacte& d);

  // Positions searched by the last call.
  uint64_t noeuds() const { return noeuds_; }
  // Forgets every position the table holds, so the next solve starts cold.
  void oublier();

 private:
  // One position at a trick's start, kept by its shape: who holds each card still in play by
  // its place in its suit's order, the leader, who is saved from the match and the mode, packed
  // whole so a hit is never a collision. The cards in play give each place its points; positions
  // of one shape with other points are worth as much give or take the points that differ.
  // Each key word is kept xor the word of the bounds, which comes last: an entry two threads
  // wrote at once reads as no entry, never as a wrong one, so solvers may share a table.
  struct Entree {
    std::array<uint64_t, 4> mots{};  // k0, k1 and the cards in play, then the bounds and the lead
  };
  // Eight entries, and in one cache line before them what picks them out: for each, part of its
  // key's hash, the cards in each hand (what searching it again costs) and the solve it is from.
  static constexpr size_t kSeau = 8;
  struct alignas(64) Seau {
    std::array<uint64_t, kSeau> signes{};
    std::array<Entree, kSeau> entrees{};
  };
  struct Table {
    std::vector<Seau> seaux;
    uint64_t masque = 0;  // of the buckets
    uint8_t age = 1;
  };

  struct Recherche;
  // The result from `d` (card `c` included) when `c` is played and perfect play follows.
  ResultatExact apres(const DonneCompacte& d, int c);
  // The result from `d` when the seat to play's team leads by `v` at the end.
  static ResultatExact resultat(const DonneCompacte& d, int v);

  // How the cards of a suit behave, by genre of suit (`GenreCouleur`).
  struct Genre {
    // The nine cards by power, weakest first: their rank - 6 and their points.
    std::array<uint8_t, 9> rang{};
    std::array<int8_t, 9> valeur{};
    // A suit's cards (rank 6 at bit 0) laid out by power (weakest at bit 0).
    std::array<uint16_t, 512> versPuissance{};
  };

  // The last two tricks by each hand's two cards (from the leader on), who is saved from the match
  // and the mode, with bounds of the leader's team's lead: one entry per slot, small enough to stay
  // in cache. Many lines of the trick before reach the same eight cards in the same hands.
  struct Feuille {
    uint64_t cle = 0;
    int16_t bas = 0, haut = 0;
    uint8_t age = 0;  // the solve it is from
  };
  std::vector<Feuille> feuilles_;
  std::shared_ptr<Table> table_;
  uint64_t noeuds_ = 0;
  std::array<Genre, 4> genres_{};
};
