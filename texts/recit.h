#pragma once
// The game's log in words: each event the engine reports, said in the language of the moment.
// The window gives the words of the deck it shows; the defaults are the French deck's.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/evenement.h"

struct MotsDuRecit {
  // A seat's name; the user's seat is called "Vous" in the catalogue's language and is told in
  // the second person.
  std::function<std::string(uint8_t siege)> nomSiege;
  // A playing mode's name: a suit in the deck shown, Obenabe or Undenufe.
  std::function<std::string(int mode)> nomMode;
  // A card's name ("dame de Coeur"), by its small index.
  std::function<std::string(int carte)> nomCarte;
};

// A playing mode's name with the French deck's suits: a suit, Obenabe or Undenufe; empty for none.
std::string nomDuMode(int mode);
// A card's name with the French deck's suits ("dame de Trèfle"), by its small index.
std::string nomCarteCatalogue(int carte);

// The seats' names of the catalogue, the French deck's suits.
MotsDuRecit motsParDefaut();
// A seat's name from the catalogue ("Vous", "Marcus", "Gus", "Solena" unless translated).
std::string nomSiegeCatalogue(uint8_t siege);

// The sentence for one entry of the log; `lignesAnciennes` holds the lines of a log saved as
// sentences that an entry may refer to.
std::string raconter(const Evenement& e, const MotsDuRecit& mots, const std::vector<std::string>& lignesAnciennes = {});
