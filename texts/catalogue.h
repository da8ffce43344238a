#pragma once
// The process-wide text catalogue: every text the user sees is looked up here,
// keyed by the built-in French text. Texts are kept as the bytes read from
// texts.dat; the program itself speaks UTF-8.
#include <filesystem>
#include <string>
#include <string_view>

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
