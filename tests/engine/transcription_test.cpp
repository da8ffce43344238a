// The transcript of seeded games (every trump, every card, every deal's totals) is pinned:
// any change of how the computer plays or how the game counts shows here first.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "ai/sans_fenetre.h"
#include "texts/settings.h"

namespace {

// FNV-1a over the transcript's text.
struct Empreinte {
  uint64_t h = 1469598103934665603ull;
  void ajouter(const std::string& s) {
    for (const unsigned char c : s) {
      h ^= c;
      h *= 1099511628211ull;
    }
    h ^= 0xFF;
    h *= 1099511628211ull;
  }
};

uint64_t transcrire(uint32_t premiereGraine, int parties) {
  Empreinte e;
  for (int g = 0; g < parties; ++g) {
    PartieSansFenetre t(premiereGraine + static_cast<uint32_t>(g));
    partie& p = t.jeu();
    while (!p.EndGame) {
      carte* c = p.askToPlay();
      if (c == nullptr) break;
      e.ajouter(std::to_string(p.joueur) + ":" + std::to_string(p.atout) + c->GetKey());
      const int16_t plieAvant = p.plie;
      if (!p.jouerCarte(*c)) break;
      if (plieAvant == 9 && p.plie != 9)
        e.ajouter("=" + std::to_string(p.pointsTeam1()) + "/" + std::to_string(p.pointsTeam2()));
    }
    e.ajouter("fin " + std::to_string(p.TotalPointsEnCours(1)) + "/" + std::to_string(p.TotalPointsEnCours(2)));
  }
  return e.h;
}

}  // namespace

TEST(Transcription, SeededGamesPlayAsTheyAlwaysHave) {
  reglages().lang = 1;
  const uint64_t h = transcrire(1, 3000);
  std::printf("transcript hash of 3000 seeded games: %016llx\n", static_cast<unsigned long long>(h));
  EXPECT_EQ(h, 0xc8b82569a4f09bbfull);
}
