#include "config/paths.hpp"

#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

namespace qs::config {
namespace {

bool valid_utf8(std::string_view s) {
  std::size_t i = 0;
  while (i < s.size()) {
    auto c = static_cast<unsigned char>(s[i]);
    std::size_t n = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
    if (n == 0 || i + n > s.size()) return false;
    for (std::size_t k = 1; k < n; ++k)
      if ((static_cast<unsigned char>(s[i + k]) >> 6) != 0x2) return false;
    i += n;
  }
  return true;
}

std::optional<std::string> env_text(const char* name) {
  const char* v = std::getenv(name);
  if (v == nullptr || !valid_utf8(v)) return std::nullopt;
  return std::string(v);
}

}  // namespace

std::filesystem::path config_dir() {
  std::filesystem::path base;
  if (auto xdg = env_text("XDG_CONFIG_HOME"); xdg && !xdg->empty() && xdg->front() == '/') {
    base = *xdg;
  } else {
    base = std::filesystem::path(env_text("HOME").value_or("/tmp")) / ".config";
  }
  return base / "Orbelwerks" / "Quorvanta" / "Signage";
}

std::filesystem::path backgrounds_dir() { return config_dir() / "backgrounds"; }

}  // namespace qs::config
