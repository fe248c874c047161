/*
 * Formats deploy results as terminal text and as JSON. The table sizes each column to its widest
 * cell, counted in code points and capped at 32, and fit_column cuts or pads every cell to that
 * width.
 */
#include "cli/deploy_report.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "text/utf8.hpp"

namespace qs::cli {
namespace {

std::size_t cells(std::string_view s) {
  std::size_t n = 0;
  // Counts every byte that is not a UTF-8 continuation byte (10xxxxxx), which equals the number of
  // code points in valid UTF-8.
  for (char c : s)
    if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++n;
  return n;
}

std::string dash_if_empty(const std::string& s) { return s.empty() ? "-" : s; }

}  // namespace

std::string display_name(const model::Player& p) { return p.name.empty() ? p.id : p.name; }

std::string fit_column(std::string_view text, std::size_t width) {
  // The text is made valid first, so that both the continuation-byte count and next_code_point see
  // whole code points.
  std::string s = text::utf8_lossy(text);
  if (cells(s) > width) {
    std::string cut;
    std::size_t n = 0;
    // Keeps width minus one code points and adds the one-cell ellipsis: "Lobby screen" at width 6
    // becomes "Lobby…".
    for (std::size_t pos = 0; pos < s.size() && n + 1 < width; ++n) {
      std::size_t start = pos;
      text::next_code_point(s, pos);
      cut.append(s, start, pos - start);
    }
    s = cut + "\u2026";
  }
  return s + std::string(width - std::min(width, cells(s)), ' ');
}

Json result_json(const DeployResult& r) {
  Json j = Json::object();
  j["id"] = r.player.id;
  j["name"] = r.player.name;
  j["address"] = r.player.ip;
  j["ok"] = r.ok;
  j["error"] = r.error;
  j["model"] = r.device.model;
  j["uniqueId"] = r.device.uniqueId;
  j["bootVersion"] = r.device.bootVersion;
  j["osVersion"] = r.device.osVersion;
  // Rounded to milliseconds: 12.34567 s is written as 12.346.
  j["seconds"] = std::round(r.seconds * 1000) / 1000;
  return j;
}

std::string summary_table(const std::vector<DeployResult>& results) {
  struct Row {
    std::string cells[6];
  };
  std::vector<Row> rows{{{"PLAYER", "ADDRESS", "RESULT", "MODEL", "OS VERSION", "TIME"}}};
  for (const auto& r : results)
    rows.push_back({{display_name(r.player), r.player.ip, r.ok ? "ok" : "failed", dash_if_empty(r.device.model),
                     dash_if_empty(r.device.osVersion), fmt::format("{:.1f} s", r.seconds)}});
  std::size_t width[6] = {};
  for (const auto& row : rows)
    for (int c = 0; c < 6; ++c) width[c] = std::max(width[c], std::min<std::size_t>(cells(row.cells[c]), 32));
  std::string out;
  for (const auto& row : rows) {
    std::string line;
    for (int c = 0; c < 6; ++c) line += fit_column(row.cells[c], width[c]) + (c < 5 ? "  " : "");
    while (!line.empty() && line.back() == ' ') line.pop_back();
    out += line + "\n";
  }
  std::size_t ok = std::count_if(results.begin(), results.end(), [](const auto& r) { return r.ok; });
  for (const auto& r : results)
    if (!r.ok) out += fmt::format("{} ({}): {}\n", display_name(r.player), r.player.ip, text::utf8_lossy(r.error));
  out += fmt::format("{} of {} players deployed.\n", ok, results.size());
  return out;
}

}  // namespace qs::cli
