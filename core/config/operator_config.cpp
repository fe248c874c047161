/*
 * Reads the operator's plain-text configuration files in the configuration directory. Each reader
 * first seeds a missing file with default text, then reads the file again and scans it line by
 * line: the main file for key=value lines, the list files for one entry per line. Nothing is
 * cached between calls. The seeded comment blocks also serve as repair text when a key is missing
 * from the main file.
 */
#include "config/operator_config.hpp"

#include <array>
#include <filesystem>
#include <system_error>

#include "config/paths.hpp"
#include "config/text.hpp"

namespace qs::config {
namespace {

// Each key's block: its setting line with the comment lines above it.
constexpr std::string_view kMaxVideoPlayerBlock =
    "# Quorvanta Signage main configuration file.\n"
    "#\n"
    "# max_video_player: maximum number of simultaneous video windows a design can\n"
    "# use - caps both the toolbar's \"+ Add Video\" entry and how many videos\n"
    "# survive loading a design/.sig that has more. 2 is the tested default;\n"
    "# increase for larger, more capable players.\n"
    "max_video_player=2";
// Starts with a bare "#" line, so it reads as a separate section both after the first block in the
// seeded text and when it is appended after the operator's own lines.
constexpr std::string_view kHtmlReloadMinutesBlock =
    "#\n"
    "# html_reload_minutes: how often a deployed HTML widget's page reloads\n"
    "# itself from scratch, to pick up content that changed since it first\n"
    "# loaded. 15 is the tested default; raise it for slow-changing content, or\n"
    "# lower it for content that needs to stay fresher.\n"
    "html_reload_minutes=15";

// Written one per line when the list file is seeded, and returned as they are when the file has no
// usable entry.
constexpr std::array<std::string_view, 2> kDefaultResolutions = {"1920x1080", "3840x2160"};
constexpr std::array<std::string_view, 4> kDefaultFrequencies = {"25p", "30p", "50p", "60p"};

// Built once, on first use; each block sits on its own line and the text ends with a line feed.
const std::string& seeded_text() {
  static const std::string text = std::string(kMaxVideoPlayerBlock) + "\n" + std::string(kHtmlReloadMinutesBlock) + "\n";
  return text;
}

// A key without a block of its own gets only a bare line, for example "foo=7" for key "foo" and
// fallback 7.
std::string key_block(std::string_view key, std::uint32_t fallback) {
  if (key == kMaxVideoPlayerKey) return std::string(kMaxVideoPlayerBlock);
  if (key == kHtmlReloadMinutesKey) return std::string(kHtmlReloadMinutesBlock);
  return std::string(key) + "=" + std::to_string(fallback);
}

// Uses symlink_status, so a dangling symbolic link counts as present and nothing is written
// through it; a status error other than not-found also counts as present and skips seeding.
bool file_missing(const std::filesystem::path& p) {
  std::error_code ec;
  auto st = std::filesystem::symlink_status(p, ec);
  return st.type() == std::filesystem::file_type::not_found;
}

// Seeds a file that does not exist yet; every failure is left for the reader
// to meet (it then falls back to the defaults).
void seed_if_missing(const std::filesystem::path& p, std::string_view content) {
  // An existing file, even an empty one, is never overwritten here.
  if (!file_missing(p)) return;
  std::error_code ec;
  std::filesystem::create_directories(p.parent_path(), ec);
  (void)create_file_once(p, content);
}

// Calls `fn(line)` for every line; a carriage return before the line feed is
// white space and goes with the trimming.
template <typename F>
void for_each_line(std::string_view text, F&& fn) {
  // A text ending in a line feed yields no extra empty line, because the remaining view is then
  // empty; `fn` returning true stops the scan early.
  while (!text.empty()) {
    auto nl = text.find('\n');
    std::string_view line = text.substr(0, nl);
    if (fn(line)) return;
    if (nl == std::string_view::npos) break;
    text.remove_prefix(nl + 1);
  }
}

// Each entry is followed by a line feed, so {"25p", "30p"} gives "25p\n30p\n".
std::string join_lines(std::span<const std::string_view> entries) {
  std::string out;
  for (auto e : entries) {
    out += e;
    out += '\n';
  }
  return out;
}

}  // namespace

// The view points into the function-local static string, so it stays valid for the rest of the
// program.
std::string_view seeded_main_config() { return seeded_text(); }

std::uint32_t read_cfg_u32(std::string_view key, std::uint32_t fallback) {
  const auto path = config_dir() / kMainConfigFile;
  // Seeding comes before the read, so a first run reads back the freshly written defaults instead
  // of falling back.
  seed_if_missing(path, seeded_text());

  auto text = read_utf8_file(path);
  // An unreadable file returns the fallback and is not repaired.
  if (!text) return fallback;

  std::optional<std::uint32_t> result;
  bool found = false;
  // Comment lines and blank lines are skipped, and both sides of the "=" are trimmed, so "
  // max_video_player = 4 " yields 4; the first matching line ends the scan, so later duplicates
  // are ignored.
  for_each_line(*text, [&](std::string_view raw) {
    std::string_view line = trim(raw);
    if (line.empty() || line.front() == '#') return false;
    auto eq = line.find('=');
    if (eq == std::string_view::npos || trim(line.substr(0, eq)) != key) return false;
    found = true;
    result = parse_u32(trim(line.substr(eq + 1)));
    return true;
  });
  // A key that is present with a malformed value returns the fallback and leaves the file
  // untouched.
  if (found) return result.value_or(fallback);

  // The operator removed the key (or emptied the file): put its block back,
  // keeping everything else exactly as it was.
  std::string repaired = std::move(*text);
  // Adds a missing final line feed so the block starts on its own line: "a=1" becomes "a=1\n"
  // followed by the block and a closing "\n".
  if (!repaired.empty() && repaired.back() != '\n') repaired += '\n';
  repaired += key_block(key, fallback);
  repaired += '\n';
  (void)overwrite_file(path, repaired);
  return fallback;
}

std::uint32_t load_max_video_player() {
  // A configured 0 is raised to 1, so callers always get at least one video window.
  auto v = read_cfg_u32(kMaxVideoPlayerKey, 2);
  return v == 0 ? 1 : v;
}

std::uint32_t load_html_reload_minutes() {
  auto v = read_cfg_u32(kHtmlReloadMinutesKey, 15);
  return v == 0 ? 1 : v;
}

std::vector<std::string> read_or_seed_lines(std::string_view file_name, std::span<const std::string_view> defaults) {
  const auto path = config_dir() / file_name;
  const std::string default_text = join_lines(defaults);
  seed_if_missing(path, default_text);

  auto text = read_utf8_file(path);
  std::vector<std::string> entries;
  // When the file could not be read, the default text is scanned instead, so the result is the
  // defaults either way.
  for_each_line(text ? std::string_view(*text) : std::string_view(default_text), [&](std::string_view raw) {
    std::string_view line = trim(raw);
    if (!line.empty() && line.front() != '#') entries.emplace_back(line);
    return false;
  });
  // A file holding only comments or blank lines yields the defaults.
  if (entries.empty()) return {defaults.begin(), defaults.end()};
  return entries;
}

// Splits at the first x or X and trims both halves, so "3840 X 2160" gives width 3840 and height
// 2160; a missing separator gives nullopt.
std::optional<ResolutionOption> parse_resolution(std::string_view entry) {
  auto x = entry.find_first_of("xX");
  if (x == std::string_view::npos) return std::nullopt;
  auto w = parse_u32(trim(entry.substr(0, x)));
  auto h = parse_u32(trim(entry.substr(x + 1)));
  if (!w || !h) return std::nullopt;
  return ResolutionOption{*w, *h};
}

// Unlike the raw list, this result can be empty, when every entry in the file is malformed.
std::vector<ResolutionOption> load_resolutions() {
  std::vector<ResolutionOption> out;
  for (const auto& entry : read_or_seed_lines(kResolutionsFile, kDefaultResolutions))
    if (auto r = parse_resolution(entry)) out.push_back(*r);
  return out;
}

std::vector<std::string> load_frequencies() { return read_or_seed_lines(kFrequencyFile, kDefaultFrequencies); }

// Produces an object such as {"width": 1920, "height": 1080}.
Json to_json(const ResolutionOption& r) {
  Json j = Json::object();
  j["width"] = r.width;
  j["height"] = r.height;
  return j;
}

}  // namespace qs::config
