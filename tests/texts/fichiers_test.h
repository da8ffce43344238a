#pragma once
// Small helpers shared by the catalogue and settings tests: a temporary folder
// removed at the end of the test, and whole-file byte access.
#include <stdlib.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <string_view>

class DossierTemporaire {
 public:
  DossierTemporaire() {
    std::string modele = (std::filesystem::temp_directory_path() / "morvanne-test-XXXXXX").string();
    if (mkdtemp(modele.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    chemin_ = modele;
  }
  ~DossierTemporaire() {
    std::error_code ec;
    std::filesystem::remove_all(chemin_, ec);
  }
  DossierTemporaire(const DossierTemporaire&) = delete;
  DossierTemporaire& operator=(const DossierTemporaire&) = delete;

  const std::filesystem::path& chemin() const { return chemin_; }

 private:
  std::filesystem::path chemin_;
};

inline std::string lireOctets(const std::filesystem::path& chemin) {
  std::ifstream f(chemin, std::ios::binary);
  return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

inline void ecrireOctets(const std::filesystem::path& chemin, std::string_view octets) {
  std::ofstream f(chemin, std::ios::binary | std::ios::trunc);
  f.write(octets.data(), static_cast<std::streamsize>(octets.size()));
}

// One line of texts.dat as the program writes it: slots 0 to 5, then the key.
inline std::string enregistrement(const std::array<std::string_view, 6>& textes, std::string_view cle) {
  std::string ligne;
  for (auto t : textes) {
    ligne += '"';
    ligne += t;
    ligne += "\",";
  }
  ligne += '"';
  ligne += cle;
  ligne += "\"\r\n";
  return ligne;
}
