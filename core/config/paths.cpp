/*
 * Derives the per-user configuration directory from the environment, following the XDG rules.
 */
#include "config/paths.hpp"

#include "config/text.hpp"

#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

namespace qs::config {
namespace {

std::optional<std::string> env_text(const char* name) {
  const char* v = std::getenv(name);
  // An unset variable and one that is not valid UTF-8 are treated the same way.
  if (v == nullptr || !valid_utf8(v)) return std::nullopt;
  return std::string(v);
}

}  // namespace

std::filesystem::path config_dir() {
  std::filesystem::path base;
  // A relative XDG_CONFIG_HOME is ignored; with HOME=/home/u the result is
  // /home/u/.config/Orbelwerks/Quorvanta/Signage.
  if (auto xdg = env_text("XDG_CONFIG_HOME"); xdg && !xdg->empty() && xdg->front() == '/') {
    base = *xdg;
  } else {
    base = std::filesystem::path(env_text("HOME").value_or("/tmp")) / ".config";
  }
  return base / "Orbelwerks" / "Quorvanta" / "Signage";
}

std::filesystem::path backgrounds_dir() { return config_dir() / "backgrounds"; }

}  // namespace qs::config
