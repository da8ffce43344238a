// libFuzzer target: any bytes as the saved game's text.
#include <cstdio>
#include <cstdlib>

#include "fuzz/cas.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (const auto probleme = verifierPartie({reinterpret_cast<const char*>(data), size})) {
    std::fprintf(stdout, "saved game: %s\n", probleme->c_str());
    std::abort();
  }
  return 0;
}
