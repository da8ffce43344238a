#include "engine/jeu.h"

#include <algorithm>
#include <bit>
#include <chrono>
#include <stdexcept>

#include "engine/partie.h"

namespace {

uint64_t bit(int index) { return index >= 0 ? (uint64_t{1} << index) : 0; }

// A number in [0, n) from the generator's raw 32-bit output, by rejection, so a seeded
// deal is the same with every standard library.
// The limits for the deck's sizes are read from a table: the division would cost more than the draw.
constexpr uint32_t limiteTirage(uint32_t n) { return static_cast<uint32_t>(0x100000000ull - (0x100000000ull % n)); }
constexpr auto kLimites = [] {
  std::array<uint32_t, kNbCartes + 1> t{};
  for (uint32_t n = 1; n <= kNbCartes; ++n) t[n] = limiteTirage(n);
  return t;
}();

uint32_t tirage(std::mt19937& alea, uint32_t n) {
  const uint32_t limite = n <= kNbCartes ? kLimites[n] : limiteTirage(n);
  for (;;) {
    const auto r = static_cast<uint32_t>(alea());
    if (limite == 0 || r < limite) return r % n;
  }
}

}  // namespace

jeu::jeu() { cartes_.reserve(kNbCartes); }
jeu::~jeu() = default;

void jeu::ecrire() const {
  cartes_.clear();
  for (Masque m = masque_; m != 0; m &= ~bit(plusHaute(m)))
    cartes_.push_back(parIndex_[static_cast<size_t>(plusHaute(m))]);
  parMasque_ = false;
}

carte& jeu::Item(int32_t pos) const {
  if (pos < 1 || pos > Count()) throw std::out_of_range("position " + std::to_string(pos) + " hors du jeu");
  return *liste()[static_cast<size_t>(pos - 1)];
}

carte& jeu::Item(std::string_view key) const {
  for (carte* c : liste()) {
    if (c->GetKey() == key) return *c;
  }
  throw std::out_of_range("carte " + std::string(key) + " absente du jeu");
}

int32_t jeu::positionDe(const carte& c) const {
  liste();
  const int idx = c.index();
  if (idx >= 0) {
    if (!(masque_ & bit(idx))) return -1;
    const carte* cible = parIndex_[static_cast<size_t>(idx)];
    for (size_t i = 0; i < cartes_.size(); ++i) {
      if (cartes_[i] == cible) return static_cast<int32_t>(i);
    }
    return -1;
  }
  // A card outside the deck's 36: compare by key text.
  const std::string key = c.GetKey();
  for (size_t i = 0; i < cartes_.size(); ++i) {
    if (cartes_[i]->GetKey() == key) return static_cast<int32_t>(i);
  }
  return -1;
}

void jeu::clear() {
  changer();
  doublonsPossibles_ = false;
  parMasque_ = false;
  cartes_.clear();
  // A card is indexed exactly when its bit is set.
  for (uint64_t m = masque_; m != 0; m &= m - 1) parIndex_[static_cast<size_t>(std::countr_zero(m))] = nullptr;
  masque_ = 0;
  plusForteAnnonce = 0;
}

void jeu::AddCarte(carte& c) {
  const int idx = c.index();
  if (idx < 0 || (masque_ & bit(idx)) != 0) {
    if (contient(c)) throw std::invalid_argument("la carte " + c.GetKey() + " est deja dans le jeu");
    liste();
    cartes_.push_back(&c);
    noter(c);
    return;
  }
  // A card of the deck not held yet: its bit and its index are free. Below every card held, it
  // keeps a hand kept by its mask in hand order.
  changer();
  if (!parMasque_) {
    cartes_.push_back(&c);
  } else if ((masque_ & (bit(idx) - 1)) != 0) {
    ecrire();
    cartes_.push_back(&c);
  }
  masque_ |= bit(idx);
  parIndex_[static_cast<size_t>(idx)] = &c;
}

void jeu::AddCartes(const jeu& tas) {
  // Cards of the deck, each once and none held yet, onto a plain list: one change for them all.
  // Anything else goes card by card, failing where `AddCarte` fails.
  const Masque m = tas.masque_;
  if (parMasque_ || tas.parMasque_ || &tas == this || (masque_ & m) != 0 ||
      static_cast<size_t>(nbCartesDe(m)) != tas.cartes_.size()) {
    for (carte* c : tas) AddCarte(*c);
    return;
  }
  if (m == 0) return;
  changer();
  cartes_.insert(cartes_.end(), tas.cartes_.begin(), tas.cartes_.end());
  masque_ |= m;
  for (carte* c : tas.cartes_) parIndex_[static_cast<size_t>(c->index())] = c;
}

void jeu::AddCarteSansCle(carte& c) {
  liste();
  doublonsPossibles_ = true;
  cartes_.push_back(&c);
  changer();
  const int idx = c.index();
  if (idx < 0) return;
  masque_ |= bit(idx);
  carte*& indexee = parIndex_[static_cast<size_t>(idx)];
  if (indexee == nullptr) indexee = &c;
}

void jeu::inserer(int32_t pos0, carte& c) {
  liste();
  cartes_.insert(cartes_.begin() + pos0, &c);
  noter(c);
}

void jeu::noter(carte& c) {
  changer();
  const int idx = c.index();
  if (idx < 0) return;
  masque_ |= bit(idx);
  if (parIndex_[static_cast<size_t>(idx)] == nullptr) parIndex_[static_cast<size_t>(idx)] = &c;
}

void jeu::retirer0(int32_t pos0) {
  liste();
  changer();
  carte* parti = cartes_[static_cast<size_t>(pos0)];
  const int idx = parti->index();
  cartes_.erase(cartes_.begin() + pos0);
  if (idx >= 0 && parIndex_[static_cast<size_t>(idx)] == parti) {
    // The table may hold a key twice; point at the copy that remains, if any.
    parIndex_[static_cast<size_t>(idx)] = nullptr;
    masque_ &= ~bit(idx);
    if (doublonsPossibles_) {
      for (carte* x : cartes_) {
        if (x->index() == idx) {
          noter(*x);
          break;
        }
      }
    }
  }
}

void jeu::removeCarte(const carte& c) {
  const int idx = c.index();
  if (parMasque_) {
    // Only cards of the deck, each once: the one of this suit and rank is the indexed one, and a
    // card of no suit or rank matches none.
    if (idx < 0 || parIndex_[static_cast<size_t>(idx)] == nullptr) return;
    changer();
    parIndex_[static_cast<size_t>(idx)] = nullptr;
    masque_ &= ~bit(idx);
    return;
  }
  if (idx >= 0 && !doublonsPossibles_) {
    // Each card of the deck once: the one with this suit and rank is the indexed one.
    const carte* cible = parIndex_[static_cast<size_t>(idx)];
    if (cible == nullptr) return;
    // In hand order the card lies after the set's higher cards: look there first.
    const auto enOrdre = static_cast<size_t>(nbCartesDe(masque_ >> idx >> 1));
    const bool trouvee = enOrdre < cartes_.size() && cartes_[enOrdre] == cible;
    for (size_t i = trouvee ? enOrdre : 0; i < cartes_.size(); ++i) {
      if (cartes_[i] == cible) {
        retirer0(static_cast<int32_t>(i));
        return;
      }
    }
  }
  for (size_t i = 0; i < cartes_.size(); ++i) {
    if (cartes_[i]->carte_c == c.carte_c && cartes_[i]->carte_n == c.carte_n) {
      retirer0(static_cast<int32_t>(i));
      return;
    }
  }
}

void jeu::retirerA(int32_t pos) {
  if (pos < 1 || pos > Count()) throw std::out_of_range("position " + std::to_string(pos) + " hors du jeu");
  retirer0(pos - 1);
}

void jeu::RemplirTas() {
  plusForteAnnonce = 0;
  if (Count() == kNbCartes) return;
  clear();
  // The card objects are made once and reused, so references held elsewhere never dangle.
  if (!stock_) stock_ = std::make_unique<std::array<carte, kNbCartes>>();
  int i = 0;
  for (int couleur = 1; couleur <= 4; ++couleur) {
    for (int valeur = 6; valeur <= 14; ++valeur) {
      carte& c = (*stock_)[static_cast<size_t>(i++)];
      c = carte(couleur, valeur);
      AddCarte(c);
    }
  }
}

void jeu::recevoir(const jeu& tas, int32_t debut, int32_t n) {
  if (n <= 0) {
    ordrer();
    return;
  }
  const auto premiere = tas.liste().begin() + debut;
  Masque m = 0;
  for (auto it = premiere; it != premiere + n; ++it) m |= bit((*it)->index());
  if (!vide() || nbCartesDe(m) != n || (m & ~kToutes) != 0 || tas.doublonsPossibles_) {
    // Anything but a deal of distinct cards of the deck into an empty hand goes the long way.
    for (auto it = premiere; it != premiere + n; ++it) AddCarte(**it);
    ordrer();
    return;
  }
  // Distinct cards of the deck: hand order is decreasing small index, the mask's order.
  changer();
  for (auto it = premiere; it != premiere + n; ++it) parIndex_[static_cast<size_t>((*it)->index())] = *it;
  masque_ = m;
  parMasque_ = true;
}

void jeu::brasser(std::mt19937& alea) {
  liste();
  changer();
  for (size_t i = cartes_.size(); i > 1; --i) {
    const size_t j = tirage(alea, static_cast<uint32_t>(i));
    std::swap(cartes_[i - 1], cartes_[j]);
  }
}

uint32_t graineAleatoire() {
  std::random_device rd;
  const auto t = static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
  std::seed_seq s{rd(), rd(), static_cast<unsigned>(t), static_cast<unsigned>(t >> 32)};
  std::array<uint32_t, 1> g{};
  s.generate(g.begin(), g.end());
  return g[0];
}

void jeu::brasser() {
  std::mt19937 alea(graineAleatoire());
  brasser(alea);
}

void jeu::disposer(const std::array<uint64_t, 4>& mains) {
  liste();
  changer();
  const auto main = [&mains](const carte* c) {
    for (size_t s = 0; s < mains.size(); ++s)
      if (c->index() >= 0 && (mains[s] >> c->index()) & 1) return s;
    return mains.size();
  };
  std::stable_sort(cartes_.begin(), cartes_.end(),
                   [&main](const carte* a, const carte* b) { return main(a) < main(b); });
}

void jeu::ordonner(const std::array<uint8_t, kNbCartes>& ordre) {
  liste();
  changer();
  std::array<size_t, kNbCartes> rang{};
  for (size_t i = 0; i < ordre.size(); ++i) rang[ordre[i] % kNbCartes] = i;
  std::stable_sort(cartes_.begin(), cartes_.end(), [&rang](const carte* a, const carte* b) {
    return rang[static_cast<size_t>(a->index())] < rang[static_cast<size_t>(b->index())];
  });
}

void jeu::ordrer() {
  changer();
  if (parMasque_) return;  // in hand order already
  if (!doublonsPossibles_ && cartes_.size() == static_cast<size_t>(nbCartesDe(masque_))) {
    // Every card of the deck, each once: decreasing sort value is decreasing small index.
    size_t k = 0;
    for (uint64_t m = masque_; m != 0; m &= ~(uint64_t{1} << plusHaute(m)))
      cartes_[k++] = parIndex_[static_cast<size_t>(plusHaute(m))];
    return;
  }
  // Decreasing sort value (Coeur as first, Pique 6 last); values are distinct, so any
  // stable sort gives the same order as repeated passes of neighbour swaps.
  for (size_t i = 1; i < cartes_.size(); ++i) {
    carte* x = cartes_[i];
    size_t j = i;
    while (j > 0 && cartes_[j - 1]->getValeurOrdre() < x->getValeurOrdre()) {
      cartes_[j] = cartes_[j - 1];
      --j;
    }
    cartes_[j] = x;
  }
}

bool jeu::team(std::string_view keyCarte, const partie& p) const {
  return Item(keyCarte).team(p.j1, p.j2, p.j3, p.j4) != 0;
}

bool jeu::PossedeCarte(int couleur, int valeur) const {
  const int idx = indexCarte(couleur, valeur);
  if (idx >= 0) return (masque_ & bit(idx)) != 0;
  const std::string key = GetKeyCarte(couleur, valeur);
  for (const carte* c : liste()) {
    if (c->GetKey() == key) return true;
  }
  return false;
}

bool jeu::PossedeCouleur(int co) const {
  if (co >= 1 && co <= 4) return ((masque_ >> ((co - 1) * 9)) & 0x1FF) != 0;
  for (const carte* c : liste()) {
    if (c->carte_c == co) return true;
  }
  return false;
}

bool jeu::dansJeux(const carte* c) const {
  // A card's key is never empty (it always holds the rank), so only a missing card
  // answers true.
  if (c == nullptr) return true;
  const carte* x = parIndex(c->index());
  if (x == nullptr && c->index() < 0) {
    const int32_t pos = positionDe(*c);
    if (pos >= 0) x = cartes_[static_cast<size_t>(pos)];
  }
  return x != nullptr;
}
