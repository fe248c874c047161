/*
 * Checks a design and derives what the code generator's sections share. That covers the panel
 * geometry (native landscape size, rotation and scale) with a mapping of design rectangles onto
 * it, the mode string, and a CompileContext naming widget objects, control targets and variable
 * receivers. A Unicode-aware trim over UTF-8 decides whether the frame rate or the overlay URL is
 * blank. make_context assumes check_design has passed, since the geometry relies on non-zero sizes
 * and a "90" or "270" rotation.
 */
#include "brs_codegen/context.hpp"

#include <algorithm>
#include <cmath>
#include <fmt/format.h>

#include "brs_codegen/literals.hpp"

namespace qs::brs_codegen {
namespace {

// White space in the Unicode sense: an address pasted with no-break spaces around
// it is as blank as one with plain spaces.
bool is_white_space(char32_t c) {
  // These are the code points of Unicode's White_Space property.
  return (c >= 0x09 && c <= 0x0d) || c == 0x20 || c == 0x85 || c == 0xa0 || c == 0x1680 ||
         (c >= 0x2000 && c <= 0x200a) || c == 0x2028 || c == 0x2029 || c == 0x202f || c == 0x205f || c == 0x3000;
}

// Decodes the UTF-8 sequence at s[i..]; a malformed byte counts as itself (never white space).
char32_t decode_at(std::string_view s, std::size_t i, std::size_t& len) {
  const auto b = static_cast<unsigned char>(s[i]);
  // Lead byte patterns: 0xxxxxxx is 1 byte, 110xxxxx is 2, 1110xxxx is 3, 11110xxx is 4; a
  // continuation or invalid lead, or a sequence cut short by the end of the string, counts as 1.
  // Continuation bytes are not validated. C2 A0 decodes to (0x02 << 6) | 0x20 = U+00A0.
  std::size_t n = b < 0x80 ? 1 : (b >> 5) == 0x6 ? 2 : (b >> 4) == 0xe ? 3 : (b >> 3) == 0x1e ? 4 : 1;
  if (i + n > s.size()) n = 1;
  char32_t c = n == 1 ? b : n == 2 ? (b & 0x1f) : n == 3 ? (b & 0x0f) : (b & 0x07);
  for (std::size_t k = 1; k < n; ++k) c = (c << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3f);
  len = n;
  // A lone byte at or above 0x80 becomes U+FFFD, which is not white space, so trimming stops
  // there.
  return n == 1 && b >= 0x80 ? 0xfffd : c;
}

// The front is scanned forward by decoded lengths. The back steps to the start of the last
// character by skipping continuation bytes, and stops unless that character is white space and
// ends exactly at end. "\xC2\xA0ab\xE3\x80\x80" trims to "ab".
std::string_view trim(std::string_view s) {
  std::size_t begin = 0, len = 0;
  while (begin < s.size() && is_white_space(decode_at(s, begin, len))) begin += len;
  std::size_t end = s.size();
  while (end > begin) {
    std::size_t start = end - 1;
    while (start > begin && (static_cast<unsigned char>(s[start]) & 0xc0) == 0x80) --start;
    if (!is_white_space(decode_at(s, start, len)) || start + len != end) break;
    end = start;
  }
  return s.substr(begin, end - begin);
}

}  // namespace

std::string_view script_object(const Target& t) {
  switch (t.kind) {
    case AddressableKind::Background: return "bgHtml";
    case AddressableKind::Overlay: return "overlayHtml";
    default: return t.name;
  }
}

// max_videos of 0 rejects any video window; only frameRate is trimmed before its check.
std::expected<void, std::string> check_design(const model::Design& design, std::uint32_t max_videos) {
  if (design.videos.size() > max_videos)
    return std::unexpected(
        fmt::format("at most {} video windows are supported, got {}", max_videos, design.videos.size()));
  if (design.targetWidth == 0 || design.targetHeight == 0)
    return std::unexpected(std::string("target resolution must be non-zero"));
  if (design.rotationDirection != "90" && design.rotationDirection != "270")
    return std::unexpected(fmt::format("rotationDirection must be \"90\" or \"270\", got {}",
                                       quoted_for_message(design.rotationDirection)));
  if (design.background.mode > 3)
    return std::unexpected(fmt::format("background mode must be 0-3, got {}", design.background.mode));
  if (trim(design.frameRate).empty()) return std::unexpected(std::string("frameRate must not be empty"));
  return {};
}

Geometry derive_geometry(const model::Design& design) {
  Geometry g;
  // A square design counts as landscape, with an empty rotation.
  g.portrait = design.targetWidth < design.targetHeight;
  g.native_width = std::max(design.targetWidth, design.targetHeight);
  g.native_height = std::min(design.targetWidth, design.targetHeight);
  if (g.portrait) g.rotation = "rot" + design.rotationDirection;
  // std::lround rounds halves away from zero: 2880 wide is scale 2.
  const long rounded = std::lround(static_cast<double>(g.native_width) / 1920.0);
  // 1280 rounds to 0 and is raised to 1, which keeps map from dividing by zero. 3840 gives 2, and
  // a 1080x1920 portrait design has native width 1920, so scale 1.
  g.scale = static_cast<std::uint32_t>(std::max(1L, rounded));
  return g;
}

Rect Geometry::map(std::int64_t x, std::int64_t y, std::int64_t w, std::int64_t h) const {
  Rect r{x, y, w, h};
  if (rotation == "rot90")
    r = {y, static_cast<std::int64_t>(native_height) - x - w, h, w};
  else if (rotation == "rot270")
    r = {static_cast<std::int64_t>(native_width) - y - h, x, h, w};
  const std::int64_t s = scale;
  // Integer division truncates toward zero for negative values too: -3 / 2 gives -1.
  return {r.x / s, r.y / s, r.w / s, r.h / s};
}

std::string mode_text(const Geometry& geo, std::string_view frame_rate) {
  return fmt::format("{}x{}x{}", geo.native_width, geo.native_height, frame_rate);
}

CompileContext make_context(const model::Design& design, std::uint32_t html_reload_minutes) {
  // The design is held by reference, so the context must not outlive it.
  CompileContext c{.design = design, .html_reload_minutes = html_reload_minutes, .geo = derive_geometry(design)};
  if (c.geo.portrait) c.rotation_literal = "\"" + c.geo.rotation + "\"";

  std::uint32_t html_count = 0, rss_count = 0;
  c.widget_names.reserve(design.widgets.size());
  c.targets.reserve(design.widgets.size() + design.videos.size() + 2);
  for (const auto& w : design.widgets) {
    const bool rss = w.kind == model::WidgetKind::Rss;
    // Each kind has its own counter: widgets html, rss, html are named html1, rss1, html2.
    auto name = rss ? fmt::format("rss{}", ++rss_count) : fmt::format("html{}", ++html_count);
    c.targets.push_back({name, rss ? AddressableKind::Rss : AddressableKind::Html});
    c.variables_receivers.push_back(name);
    c.widget_names.push_back(std::move(name));
  }
  // The targets' order is widgets, then videos, then background, then overlay, and the event loop
  // lists them in this order.
  for (std::size_t n = 1; n <= design.videos.size(); ++n)
    c.targets.push_back({fmt::format("video{}", n), AddressableKind::Video});
  c.targets.push_back({"background", AddressableKind::Background});
  c.targets.push_back({"overlay", AddressableKind::Overlay});

  c.background_is_html = design.background.kind == model::BackgroundKind::Html;
  // Image and colour backgrounds both have a file sent, so every non-HTML kind counts.
  c.background_has_image = !c.background_is_html;
  // bgHtml is added after the widgets, so it is the last page to receive variables.
  if (c.background_is_html) c.variables_receivers.push_back("bgHtml");
  c.overlay_is_html = design.overlay.kind == model::OverlayKind::Html;
  c.overlay_html_url_set = !trim(design.overlay.htmlUrl).empty();
  // Exactly when the upload sends "overlay.png": the script must never show a file
  // that was not sent, nor leave out one that was.
  c.overlay_has_image = design.overlay.filename().has_value();
  return c;
}

}  // namespace qs::brs_codegen
