#pragma once
// Small fixtures for building table situations by hand.
#include <initializer_list>
#include <string>
#include <vector>

#include "ai/classique.h"
#include "ai/sieges.h"
#include "engine/partie.h"
#include "texts/recit.h"
#include "texts/settings.h"

// A listener that records what the game tells it: each log entry in the catalogue's words
// ("msg ..."), the table's own events by name and seat or team.
struct Enregistreur : EcouteurPartie {
  std::vector<std::string> evenements;
  std::vector<std::string> messages;
  // The modes named.
  int atoutsSelectionnes = 0;
  // Every event as it came.
  std::vector<Evenement> journal;
  void evenement(const Evenement& e) override {
    journal.push_back(e);
    if (e.genre == Evenement::Genre::modeNomme) ++atoutsSelectionnes;
    if (Evenement::auJournal(e.genre)) {
      const std::string t = raconter(e, motsParDefaut());
      messages.push_back(t);
      evenements.push_back("msg " + t);
      return;
    }
    switch (e.genre) {
      case Evenement::Genre::carteJouee: evenements.push_back("carteJouee " + std::to_string(e.siege)); break;
      case Evenement::Genre::pliRamasse: evenements.push_back("pliRamasse " + std::to_string(e.siege)); break;
      case Evenement::Genre::annoncesMontrees:
        evenements.push_back("annoncesMontrees " + std::to_string(e.equipe));
        break;
      default: evenements.push_back("genre " + std::to_string(static_cast<int>(e.genre))); break;
    }
  }
};

// The rule list on every seat; it keeps nothing between decisions, so one table serves all.
inline const Sieges& siegesClassiques() {
  static const Sieges sieges = [] {
    Sieges s;
    for (uint8_t i = 1; i <= 4; ++i) s.setJoueur(i, std::make_unique<JoueurClassique>());
    return s;
  }();
  return sieges;
}
// The rule list on every seat but the user's (seat 1), who is asked by the test.
inline const Sieges& siegesSaufLUtilisateur() {
  static const Sieges sieges = [] {
    Sieges s;
    for (uint8_t i = 2; i <= 4; ++i) s.setJoueur(i, std::make_unique<JoueurClassique>());
    return s;
  }();
  return sieges;
}
// What the game's computer seats would play now (the trumps due before it are named).
inline carte* coupClassique(partie& p) { return carteDesSieges(p, siegesClassiques()); }

// The usual set-up: a game that tells a recorder everything. `auto& [f, p] = table;`
// names both.
struct TableEnregistree {
  explicit TableEnregistree(uint32_t graine = 1) : p(&f, graine) {}
  Enregistreur f;
  partie p;
};

inline carte& carteDe(partie& p, const std::string& key) { return p.tas_in.Item(key); }

// Empties every hand, the table and the tricks, then gives each seat the listed cards
// (sorted as after a deal).
inline void distribuerMains(partie& p, std::initializer_list<std::initializer_list<const char*>> mains) {
  p.j1.clear();
  p.j2.clear();
  p.j3.clear();
  p.j4.clear();
  p.tasMilieu.clear();
  p.tasOut.clear();
  p.annonces.clear();
  p.cartesAnnoncees = 0;
  uint8_t seat = 1;
  for (const auto& main : mains) {
    for (const char* k : main) p.mainDe(seat)->AddCarte(carteDe(p, k));
    p.mainDe(seat)->ordrer();
    ++seat;
  }
}

// Puts a card on the table as seat `seat` played it (it must not be in a hand).
inline void poser(partie& p, uint8_t seat, const char* key) {
  carte& c = carteDe(p, key);
  p.marquerJouee(c, seat);
  p.tasMilieu.AddCarteSansCle(c);
}

// Marks cards as gathered in an earlier trick won by `gagnant`.
inline void ramasse(partie& p, uint8_t gagnant, std::initializer_list<const char*> keys) {
  for (const char* k : keys) {
    carte& c = carteDe(p, k);
    p.marquerGagnee(c, gagnant);
    p.tasOut.AddCarte(c);
  }
}

// Sets up a trick in progress: trump, leader, and the cards already on the table.
inline void pli(partie& p, uint8_t atout, uint8_t leader, std::initializer_list<const char*> table) {
  p.atout = atout;
  p.tour = 1;
  p.joueurDebut = leader;
  p.tasMilieu.clear();
  uint8_t seat = leader;
  for (const char* k : table) {
    poser(p, seat, k);
    seat = seat == 4 ? 1 : seat + 1;
  }
  p.joueur = seat;
  p.petitTour = static_cast<uint8_t>(table.size() + 1);
  p.CheckWhoHasTheHand();
}

inline std::vector<std::string> cles(const jeu& j) {
  std::vector<std::string> v;
  for (const carte* c : j) v.push_back(c->GetKey());
  return v;
}
