#pragma once
#include <filesystem>

namespace qs::config {

// Per-user configuration directory: $XDG_CONFIG_HOME when set and absolute,
// else $HOME/.config, followed by "Orbelwerks/Quorvanta/Signage". With HOME
// unset or not valid text, "/tmp" stands in for HOME. Not created here.
std::filesystem::path config_dir();
// Where prepared and restored images live: config_dir()/"backgrounds".
std::filesystem::path backgrounds_dir();

}  // namespace qs::config
