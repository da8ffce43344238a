// Engine tests read the built-in French texts: language slot 1, no catalogue file.
#include <gtest/gtest.h>

#include "texts/settings.h"

namespace {
struct TextesFrancais : testing::Environment {
  void SetUp() override { reglages().lang = 1; }
};
[[maybe_unused]] testing::Environment* const env = testing::AddGlobalTestEnvironment(new TextesFrancais);
}  // namespace
