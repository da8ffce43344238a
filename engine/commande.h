#pragma once
// What a seat asks of the game, and the game's answer: accepted with the events it caused, or
// refused with the reason. Mouse, keyboard and computer players all come through here; the
// game checks the step and the seat of every command the same way.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/donne_compacte.h"
#include "engine/evenement.h"

struct Commande {
  enum class Genre : uint8_t {
    nommer,          // `siege` names the playing `mode` (its own lead, or after its partner's "Chibre !")
    chibre,          // `siege`, leading, hands the choice of trump to its partner
    jouer,           // `siege` plays `carte`
    ramasser,        // the complete trick on the table is collected
    reprendre,       // the last card (or the last trick) is taken back
    nouvellePartie,  // a new game starts
  };
  Genre genre{};
  uint8_t siege = 0;
  uint8_t mode = 0;
  int8_t carte = -1;
  bool operator==(const Commande&) const = default;
};

// The events of one answer. A command causes a few (a card, maybe the trick and the deal, the
// wait), kept in place so that it costs no allocation; a longer run moves to the heap.
class ListeEvenements {
 public:
  static constexpr size_t kEnPlace = 6;

  ListeEvenements() {}
  ListeEvenements(const ListeEvenements& o) : suite_(o.suite_), n_(o.n_) { copierEnPlace(o); }
  ListeEvenements(ListeEvenements&& o) noexcept : suite_(std::move(o.suite_)), n_(o.n_) {
    copierEnPlace(o);
    o.vider();
  }
  ListeEvenements& operator=(const ListeEvenements& o) {
    if (this != &o) {
      suite_ = o.suite_;
      n_ = o.n_;
      copierEnPlace(o);
    }
    return *this;
  }
  ListeEvenements& operator=(ListeEvenements&& o) noexcept {
    if (this != &o) {
      suite_ = std::move(o.suite_);
      n_ = o.n_;
      copierEnPlace(o);
      o.vider();
    }
    return *this;
  }
  ~ListeEvenements() = default;

  size_t size() const { return n_; }
  bool empty() const { return n_ == 0; }
  const Evenement* begin() const { return donnees(); }
  const Evenement* end() const { return donnees() + n_; }
  const Evenement& operator[](size_t i) const { return donnees()[i]; }
  const Evenement& front() const { return donnees()[0]; }
  const Evenement& back() const { return donnees()[n_ - 1]; }
  void push_back(const Evenement& e) {
    if (n_ < kEnPlace) {
      enPlace_.e[n_++] = e;
      return;
    }
    if (n_ == kEnPlace) suite_.assign(enPlace_.e.begin(), enPlace_.e.end());
    suite_.push_back(e);
    ++n_;
  }
  // A new event of this kind at the end, its other fields unset, to be filled where it lies: an
  // event written field by field and then copied would be read back before its bytes settle.
  Evenement& ajouter(Evenement::Genre genre = {}) {
    if (n_ < kEnPlace) {
      Evenement& e = enPlace_.e[n_++];
      e = Evenement{genre};
      return e;
    }
    if (n_ == kEnPlace) suite_.assign(enPlace_.e.begin(), enPlace_.e.end());
    ++n_;
    return suite_.emplace_back(Evenement{genre});
  }
  void clear() { vider(); }
  bool operator==(const ListeEvenements& o) const { return std::equal(begin(), end(), o.begin(), o.end()); }

 private:
  bool enPlace() const { return n_ <= kEnPlace; }
  const Evenement* donnees() const { return enPlace() ? enPlace_.e.data() : suite_.data(); }
  void copierEnPlace(const ListeEvenements& o) {
    if (enPlace()) std::copy_n(o.enPlace_.e.data(), n_, enPlace_.e.data());
  }
  void vider() {
    suite_.clear();
    n_ = 0;
  }

  // Left unset until written: an answer is made for every command.
  union EnPlace {
    EnPlace() {}
    std::array<Evenement, kEnPlace> e;
  } enPlace_;
  std::vector<Evenement> suite_;  // all of them, once there are more than fit in place
  size_t n_ = 0;
};

struct Reponse {
  enum class Refus : uint8_t {
    aucun,
    pasSonTour,     // another seat is to do it
    pasMaintenant,  // the game waits for something else (see `partie::etape()`)
    pasEnMain,      // the card is not in the seat's hand
    regles,         // the rules refuse the card: `regle` says why
    modeInterdit,   // the rules of this game have no such mode
  };
  Refus refus = Refus::aucun;
  ::Refus regle = ::Refus::aucun;
  ListeEvenements evenements;  // what the command caused, in order
  bool acceptee() const { return refus == Refus::aucun; }
};
