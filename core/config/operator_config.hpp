#pragma once
// The operator's main configuration file (quorvanta-signage.cfg), read afresh on every call.
#include <cstdint>

namespace qs::config {

// Effective `max_video_player` (at least 1).
std::uint32_t load_max_video_player();
// Effective `html_reload_minutes` (at least 1).
std::uint32_t load_html_reload_minutes();

}  // namespace qs::config
