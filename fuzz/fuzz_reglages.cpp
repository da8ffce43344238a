// libFuzzer target: any text as the six stored settings, one per line.
#include <cstdio>
#include <cstdlib>

#include "fuzz/cas.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (const auto probleme = verifierReglages({reinterpret_cast<const char*>(data), size})) {
    std::fprintf(stdout, "settings: %s\n", probleme->c_str());
    std::abort();
  }
  return 0;
}
