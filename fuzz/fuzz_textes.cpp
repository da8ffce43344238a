// libFuzzer target: any bytes as texts.dat.
#include <cstdio>
#include <cstdlib>

#include "fuzz/cas.h"

// Prints the mismatch and aborts, so libFuzzer treats it as a crash and keeps the input.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (const auto probleme = verifierTextes({reinterpret_cast<const char*>(data), size})) {
    std::fprintf(stdout, "texts.dat: %s\n", probleme->c_str());
    std::abort();
  }
  return 0;
}
