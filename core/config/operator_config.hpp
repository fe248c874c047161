#pragma once
// The operator's three configuration files in the configuration directory:
// the main file (quorvanta-signage.cfg) with two numeric limits, and the lists
// of target resolutions and refresh rates. Each call reads its file afresh, so
// an operator's edit counts from the next call; a missing file is seeded with
// the defaults, and the core never rewrites what the operator wrote.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "model/json.hpp"

namespace qs::config {

inline constexpr std::string_view kMainConfigFile = "quorvanta-signage.cfg";
inline constexpr std::string_view kResolutionsFile = "resolutions.cfg";
inline constexpr std::string_view kFrequencyFile = "frequency.cfg";

inline constexpr std::string_view kMaxVideoPlayerKey = "max_video_player";
inline constexpr std::string_view kHtmlReloadMinutesKey = "html_reload_minutes";

// What a missing main file is seeded with.
std::string_view seeded_main_config();

// Value of `key` in the main file, or `fallback` when the file cannot be read
// or the value is malformed. A file that lacks the key gets the key's block of
// the seeded text appended (comments included) and `fallback` is returned.
std::uint32_t read_cfg_u32(std::string_view key, std::uint32_t fallback);

// Effective `max_video_player` (at least 1).
std::uint32_t load_max_video_player();
// Effective `html_reload_minutes` (at least 1).
std::uint32_t load_html_reload_minutes();

// Entries of a list file (trimmed lines that are neither empty nor comments),
// seeding a missing file with `defaults`; `defaults` when the file cannot be
// read or holds no entry.
std::vector<std::string> read_or_seed_lines(std::string_view file_name, std::span<const std::string_view> defaults);

struct ResolutionOption {
  std::uint32_t width = 0;
  std::uint32_t height = 0;
};

// "1920x1080", "1920 X 1080": split at the first x or X; nullopt when malformed.
std::optional<ResolutionOption> parse_resolution(std::string_view entry);

// Well-formed entries of resolutions.cfg, in file order (malformed ones are skipped).
std::vector<ResolutionOption> load_resolutions();
std::vector<std::string> load_frequencies();

Json to_json(const ResolutionOption& r);

}  // namespace qs::config
