#include "texts/programme.h"

#include <iostream>
#include <system_error>

namespace {

std::filesystem::path executable() {
  std::error_code ec;
  auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec || exe.empty()) {
    static bool averti = false;
    if (!averti) {
      averti = true;
      std::cerr << "morvanne: cannot find the program's own path (" << ec.message()
                << "); using the current folder instead\n";
    }
    return {};
  }
  return exe;
}

}  // namespace

std::filesystem::path programDir() {
  auto exe = executable();
  if (exe.empty()) {
    std::error_code ec;
    auto ici = std::filesystem::current_path(ec);
    return ec ? std::filesystem::path(".") : ici;
  }
  return exe.parent_path();
}

std::string programName() {
  auto exe = executable();
  auto nom = exe.stem().string();
  return nom.empty() ? std::string("morvanne") : nom;
}
