#pragma once
// What the fuzzers check, shared with the regression tests that replay their finds.
#include <optional>
#include <string>
#include <string_view>

// Any bytes as texts.dat: read, write, read again gives the same entries, and writing
// those again gives the same bytes. Returns what went wrong, if anything.
std::optional<std::string> verifierTextes(std::string_view octets);

// Any text as the stored settings: every value reads inside its range, and what is
// written back reads the same.
std::optional<std::string> verifierReglages(std::string_view octets);

// Any text as the saved game: refused as unreadable, or read into a game that is put back
// without a fault and that writes and reads back as the same game.
std::optional<std::string> verifierPartie(std::string_view octets);
