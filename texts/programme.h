#pragma once
// Where the running program lives: texts.dat, help.htm and the settings section all
// follow from it.
#include <filesystem>
#include <string>

// The folder of the running executable (read from /proc/self/exe); the current
// folder, with a warning on stderr, when it cannot be found.
std::filesystem::path programDir();

// The executable's file name without its extension ("morvanne").
std::string programName();
