#pragma once
// An ordered set of cards indexed by card key: the deck, a hand, the table or the taken tricks.
// Sets hold references; the deck owns the 36 card objects.
#include <array>
#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "engine/carte.h"
#include "engine/regles.h"

class partie;

// A seed from the system's random source and the clock, for deals nobody asked to repeat.
uint32_t graineAleatoire();

class jeu {
 public:
  int16_t plusForteAnnonce = 0;

  jeu();
  jeu(const jeu&) = delete;
  jeu& operator=(const jeu&) = delete;
  ~jeu();

  // --- the list ---
  int32_t Count() const { return parMasque_ ? nbCartesDe(masque_) : static_cast<int32_t>(cartes_.size()); }
  int32_t nbCartes() const { return Count(); }
  bool vide() const { return parMasque_ ? masque_ == 0 : cartes_.empty(); }
  // Card at a position counted from 1; throws std::out_of_range past the ends.
  carte& Item(int32_t pos) const;
  // Card with this key; throws std::out_of_range when the set lacks it.
  carte& Item(std::string_view key) const;
  // Card of this small index (0..35), or null.
  carte* parIndex(int index) const {
    return (index >= 0 && index < kNbCartes) ? parIndex_[static_cast<size_t>(index)] : nullptr;
  }
  auto begin() const { return liste().begin(); }
  auto end() const { return liste().end(); }
  carte* premiere() const { return liste().empty() ? nullptr : cartes_.front(); }
  carte* derniere() const { return liste().empty() ? nullptr : cartes_.back(); }
  // Held cards as a bit set of small indexes.
  uint64_t masque() const { return masque_; }
  // Changes whenever the list changes, so callers can cache what they derive from it.
  uint32_t version() const { return version_; }
  // Every change also counts on this counter, when there is one: the game's, so that one look
  // tells whether any of its sets changed.
  void compterSur(uint32_t* compteur) { compteur_ = compteur; }
  bool contient(const carte& c) const {
    const int idx = c.index();
    return idx >= 0 ? (masque_ >> idx) & 1 : positionDe(c) >= 0;
  }

  void clear();
  // Appends under the card's key; throws std::invalid_argument when the key is already held.
  void AddCarte(carte& c);
  // Appends the cards of `tas` in its order, as `AddCarte` of each (a trick to the taken ones).
  void AddCartes(const jeu& tas);
  // Appends in play order without a key check (the table).
  void AddCarteSansCle(carte& c);
  // Removes the first card with the same suit and rank; nothing when there is none.
  void removeCarte(const carte& c);
  // Removes the card at a position counted from 1.
  void retirerA(int32_t pos);
  void RemplirTas();
  // Adds the `n` cards of `tas` from its position `debut` (from 0) and puts the set in hand order:
  // the deal of one hand, as `AddCarte` of each card then `ordrer`.
  void recevoir(const jeu& tas, int32_t debut, int32_t n);
  // Uniform shuffle (Fisher-Yates) with the given generator; the plain form seeds its own.
  void brasser(std::mt19937& alea);
  void brasser();
  // Puts the cards in the order that deals these hands (by seat - 1), nine to a seat.
  void disposer(const std::array<uint64_t, 4>& mains);
  // Puts the cards in this order of small indexes (each of the set's cards once).
  void ordonner(const std::array<uint8_t, kNbCartes>& ordre);
  void ordrer();

  bool team(std::string_view keyCarte, const partie& p) const;

  bool PossedeCarte(int couleur, int valeur) const;
  bool PossedeCouleur(int co) const;
  bool dansJeux(const carte* c) const;

 private:
  int32_t positionDe(const carte& c) const;  // 0-based, -1 when absent
  void inserer(int32_t pos0, carte& c);
  void retirer0(int32_t pos0);
  void noter(carte& c);

  // A hand dealt in hand order and played from keeps its list as its mask alone (`parMasque_`):
  // its cards, each of the deck once, from the highest index down. The list is written out when
  // someone reads it or changes the set otherwise; a game without a window never does.
  mutable std::vector<carte*> cartes_;
  mutable bool parMasque_ = false;
  uint64_t masque_ = 0;
  // The list, written out first when it is only the mask's cards in hand order.
  const std::vector<carte*>& liste() const {
    if (parMasque_) ecrire();
    return cartes_;
  }
  void ecrire() const;
  void changer() {
    ++version_;
    if (compteur_ != nullptr) ++*compteur_;
  }

  uint32_t version_ = 0;
  uint32_t* compteur_ = nullptr;
  bool doublonsPossibles_ = false;  // cards were added without the key check
  std::array<carte*, kNbCartes> parIndex_{};
  // The deck's own card objects, created once and kept for the life of the set.
  std::unique_ptr<std::array<carte, kNbCartes>> stock_;
};
