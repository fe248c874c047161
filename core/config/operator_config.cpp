// Placeholder until the configuration files land: the seeded defaults.
#include "config/operator_config.hpp"

namespace qs::config {
std::uint32_t load_max_video_player() { return 2; }
std::uint32_t load_html_reload_minutes() { return 15; }
}  // namespace qs::config
