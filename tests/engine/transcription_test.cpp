// The transcript of seeded games (every trump, every card, every deal's totals) is pinned:
// any change of how the computer plays or how the game counts shows here first. Each game's
// fingerprint, and each of its deals', is kept in a file beside this test, so a change names the
// first game and deal that play differently.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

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

// One game's line: its seed, the fingerprint of its whole transcript, then each deal's own.
struct Partie {
  uint32_t graine = 0;
  uint64_t empreinte = 0;
  std::vector<uint64_t> donnes;
  bool operator==(const Partie&) const = default;
};

std::string ligne(const Partie& p) {
  char tampon[32];
  std::snprintf(tampon, sizeof tampon, "%016llx", static_cast<unsigned long long>(p.empreinte));
  std::string l = std::to_string(p.graine) + " " + tampon;
  for (const uint64_t d : p.donnes) {
    std::snprintf(tampon, sizeof tampon, " %04llx", static_cast<unsigned long long>(d & 0xFFFF));
    l += tampon;
  }
  return l;
}

// Plays the seeded games; `tout` gathers the transcript of them all in order.
std::vector<Partie> transcrire(uint32_t premiereGraine, int parties, const Regles& regles, Empreinte& tout) {
  std::vector<Partie> r;
  for (int g = 0; g < parties; ++g) {
    Partie x;
    x.graine = premiereGraine + static_cast<uint32_t>(g);
    Empreinte partie;
    Empreinte donne;
    const auto ajouter = [&](const std::string& s) {
      tout.ajouter(s);
      partie.ajouter(s);
      donne.ajouter(s);
    };
    PartieSansFenetre t(x.graine, {}, regles);
    ::partie& p = t.jeu();
    while (!p.EndGame) {
      carte* c = carteDesSieges(p, t.sieges());
      if (c == nullptr) break;
      ajouter(std::to_string(p.joueur) + ":" + std::to_string(p.atout) + c->GetKey());
      const int16_t plieAvant = p.plie;
      if (!p.jouerCarte(*c)) break;
      if (plieAvant == 9 && p.plie != 9) {
        ajouter("=" + std::to_string(p.pointsTeam1()) + "/" + std::to_string(p.pointsTeam2()));
        x.donnes.push_back(donne.h);
        donne = Empreinte{};
      }
    }
    ajouter("fin " + std::to_string(p.TotalPointsEnCours(1)) + "/" + std::to_string(p.TotalPointsEnCours(2)));
    x.donnes.push_back(donne.h);  // the end, and a deal the game ended in
    x.empreinte = partie.h;
    r.push_back(std::move(x));
  }
  return r;
}

// Compares with the kept file, naming the first game and deal that differ. With
// MORVANNE_TRANSCRIPTION_ECRIRE set, writes the file instead (after a change meant to play
// differently, and said so in its commit).
void comparerAuFichier(const std::vector<Partie>& parties, const std::string& nom) {
  const std::string chemin = std::string(MORVANNE_TESTS_ENGINE) + "/" + nom;
  if (std::getenv("MORVANNE_TRANSCRIPTION_ECRIRE") != nullptr) {
    std::ofstream f(chemin, std::ios::binary | std::ios::trunc);
    for (const Partie& p : parties) f << ligne(p) << "\n";
    ASSERT_TRUE(f.good()) << chemin;
    return;
  }
  std::ifstream f(chemin);
  ASSERT_TRUE(f.good()) << chemin << " is missing";
  std::string l;
  for (const Partie& p : parties) {
    ASSERT_TRUE(std::getline(f, l)) << chemin << " ends before seed " << p.graine;
    if (l == ligne(p)) continue;
    std::istringstream attendu(l);
    std::string graine, tout;
    attendu >> graine >> tout;
    size_t d = 0;
    for (std::string x; attendu >> x && d < p.donnes.size(); ++d) {
      char tampon[8];
      std::snprintf(tampon, sizeof tampon, "%04llx", static_cast<unsigned long long>(p.donnes[d] & 0xFFFF));
      if (x != tampon) break;
    }
    FAIL() << nom << ": seed " << p.graine << " plays differently from deal " << d + 1 << " on (kept: " << l
           << ", now: " << ligne(p) << ")";
  }
}

}  // namespace

TEST(Transcription, SeededGamesPlayAsTheyAlwaysHave) {
  reglages().lang = 1;
  Empreinte tout;
  const std::vector<Partie> parties = transcrire(1, 3000, Regles::chibre(), tout);
  std::printf("transcript hash of 3000 seeded games: %016llx\n", static_cast<unsigned long long>(tout.h));
  comparerAuFichier(parties, "transcription_chibre.txt");
  EXPECT_EQ(tout.h, 0xc8b82569a4f09bbfull);
}

TEST(Transcription, SeededSchieberGamesPlayAsTheyAlwaysHave) {
  reglages().lang = 1;
  Empreinte tout;
  const std::vector<Partie> parties = transcrire(1, 1000, Regles::schieber(), tout);
  std::printf("transcript hash of 1000 seeded Schieber games: %016llx\n", static_cast<unsigned long long>(tout.h));
  comparerAuFichier(parties, "transcription_schieber.txt");
  EXPECT_EQ(tout.h, 0xd59be5792ab7246dull);
}
