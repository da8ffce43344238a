#pragma once
// Small helpers shared by the catalogue and settings tests: a temporary folder
// removed at the end of the test, whole-file byte access, and a second process.
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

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

// How a child process ended and what it wrote on stderr.
struct FinProcessus {
  int statut = 0;
  std::string erreurs;

  bool tueSansPreavis() const { return WIFSIGNALED(statut) && WTERMSIG(statut) == SIGKILL; }
  int code() const { return WIFEXITED(statut) ? WEXITSTATUS(statut) : -1; }
};

// Runs `f` in a child process, as another program would run; its result is the exit code.
inline FinProcessus dansUnProcessus(const std::function<int()>& f) {
  int tube[2];
  if (::pipe(tube) != 0) throw std::runtime_error("pipe failed");
  std::fflush(nullptr);
  std::cerr.flush();
  const pid_t pid = ::fork();
  if (pid < 0) throw std::runtime_error("fork failed");
  if (pid == 0) {
    ::close(tube[0]);
    ::dup2(tube[1], 2);
    ::close(tube[1]);
    const int code = f();
    std::cerr.flush();
    ::_exit(code);
  }
  ::close(tube[1]);
  FinProcessus fin;
  char tampon[4096];
  for (ssize_t n; (n = ::read(tube[0], tampon, sizeof tampon)) != 0;) {
    if (n > 0)
      fin.erreurs.append(tampon, static_cast<std::size_t>(n));
    else if (errno != EINTR)
      break;
  }
  ::close(tube[0]);
  ::waitpid(pid, &fin.statut, 0);
  return fin;
}

// The names in a folder, sorted.
inline std::vector<std::string> nomsDans(const std::filesystem::path& dossier) {
  std::vector<std::string> noms;
  for (const auto& f : std::filesystem::directory_iterator(dossier)) noms.push_back(f.path().filename().string());
  std::sort(noms.begin(), noms.end());
  return noms;
}
