#pragma once
// The process-wide text catalogue: every text the user sees is looked up here,
// keyed by the built-in French text. Texts are kept as the bytes read from
// texts.dat; the program itself speaks UTF-8.
#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "texts/programme.h"

// Lookups. Keys and defaults are UTF-8; the result is UTF-8, converted from the
// current language's character set. A new key with a non-empty default is learnt.
std::string getTexteDefaut(std::string_view key, std::string_view defaut);
std::string getTexte(std::string_view key);
std::string getNomValeur(int rang);

// Reading and writing texts.dat in a given folder (tests) or beside the program.
void chargerTextes(const std::filesystem::path& dossier);
void chargerTextes();
bool sauverTextes(const std::filesystem::path& dossier);
bool sauverTextes();

// The current language slot: the setting "lang", read as 0 outside 0..5.
int langueCourante();

// The languages the options dialog offers: every non-empty slot of "_languages_",
// in slot order, as (slot, display name in UTF-8). Empty when the entry is missing.
std::vector<std::pair<int, std::string>> languesDisponibles();

// The character-set number of the current language: the number at the start of
// getTexte("_codelang_"), 0 when that text does not start with one.
int jeuCaracteresCourant();

// Number of entries (duplicates of a key included) and emptying the catalogue.
std::size_t nombreTextes();
void viderTextes();
