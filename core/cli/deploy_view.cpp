/*
 * Shows deploy progress on standard error, either as one rewritten line per player or as one plain
 * line per event. When asked, it also writes each finished result as a JSON line to standard
 * output. Every entry point takes the mutex, because the workers call in concurrently.
 */
#include "cli/deploy_view.hpp"

#include <fmt/format.h>

#include <algorithm>

#include "cli/deploy_report.hpp"
#include "text/utf8.hpp"

namespace qs::cli {

DeployView::DeployView(const std::vector<model::Player>& players, std::size_t live_columns, bool json,
                       std::FILE* out, std::FILE* err)
    : columns_(live_columns), live_(live_columns > 0), json_(json), out_(out), err_(err) {
  for (const auto& p : players) {
    rows_.push_back(Row{display_name(p), p.ip, "waiting"});
    // Widths follow the longest name and address in bytes, capped at 24 and 28; each width stays
    // within its cap, so clamp's lower bound never exceeds its upper one.
    name_width_ = std::clamp<std::size_t>(rows_.back().name.size(), name_width_, 24);
    address_width_ = std::clamp<std::size_t>(p.ip.size(), address_width_, 28);
  }
  std::lock_guard lock(mutex_);
  if (live_) redraw();
}

DeployView::~DeployView() = default;

std::string DeployView::line(std::size_t index) const {
  const Row& r = rows_[index];
  std::string text =
      fmt::format("{}  {}  {}", fit_column(r.name, name_width_), fit_column(r.address, address_width_), r.state);
  // A line that wrapped would throw the cursor arithmetic of redraw() off.
  return columns_ > 1 ? fit_column(text, columns_ - 1) : text;
}

void DeployView::redraw() {
  // Back to the first of our lines, then every line rewritten in place.
  if (drawn_) std::fprintf(err_, "\x1b[%zuF", rows_.size());
  for (std::size_t i = 0; i < rows_.size(); ++i) std::fprintf(err_, "\x1b[2K%s\n", line(i).c_str());
  std::fflush(err_);
  drawn_ = true;
}

void DeployView::print_plain(std::size_t index, std::string_view text) {
  const Row& r = rows_[index];
  std::fprintf(err_, "%s (%s): %s\n", r.name.c_str(), r.address.c_str(), text::utf8_lossy(text).c_str());
  std::fflush(err_);
}

void DeployView::stage(std::size_t index, std::string_view, std::string_view message) {
  std::lock_guard lock(mutex_);
  rows_[index].state = std::string(message);
  if (live_) redraw();
  else print_plain(index, message);
}

void DeployView::finished(std::size_t index, const DeployResult& result) {
  std::lock_guard lock(mutex_);
  Row& row = rows_[index];
  row.done = true;
  row.state = result.ok ? fmt::format("done in {:.1f} s", result.seconds)
                        : fmt::format("FAILED: {}", text::utf8_lossy(result.error));
  if (live_) redraw();
  else print_plain(index, row.state);
  if (json_) {
    // The replace handler substitutes invalid UTF-8 instead of throwing, and the flush lets a
    // reader act on each result as it arrives.
    std::fprintf(out_, "%s\n", result_json(result).dump(-1, ' ', false, Json::error_handler_t::replace).c_str());
    std::fflush(out_);
  }
}

}  // namespace qs::cli
