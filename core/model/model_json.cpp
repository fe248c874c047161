/*
 * Converts the model records to and from the ordered JSON type. Reading goes through ObjectReader,
 * which checks each key's presence, type and range and throws ReadError with a dotted location.
 * The public *_from_json functions catch that and return its text. Writing emits every field in a
 * fixed order, spelling enumerations from the same tables that reading accepts.
 */
#include "model/model_json.hpp"

#include "json/parse.hpp"

#include <array>
#include <cstdint>
#include <fmt/format.h>
#include <limits>
#include <set>
#include <utility>
#include <vector>

namespace qs::model {
namespace {

// ---------------------------------------------------------------------------
// Enumeration spellings: one table per type, shared by reading and writing.

template <typename E, std::size_t N>
using Spellings = std::array<std::pair<E, std::string_view>, N>;

// The order of each table is the order in which the accepted spellings are listed in an error
// text.
constexpr Spellings<BackgroundKind, 3> kBackgroundKinds{{
    {BackgroundKind::Color, "color"}, {BackgroundKind::Image, "image"}, {BackgroundKind::Html, "html"}}};
constexpr Spellings<OverlayKind, 2> kOverlayKinds{{{OverlayKind::Image, "image"}, {OverlayKind::Html, "html"}}};
constexpr Spellings<LayoutMode, 3> kLayoutModes{{
    {LayoutMode::Background, "background"}, {LayoutMode::Overlay, "overlay"}, {LayoutMode::Neither, "neither"}}};
constexpr Spellings<WidgetKind, 2> kWidgetKinds{{{WidgetKind::Html, "html"}, {WidgetKind::Rss, "rss"}}};
constexpr Spellings<RssFontSize, 5> kFontSizes{{{RssFontSize::ExtraSmall, "extraSmall"},
                                                {RssFontSize::Small, "small"},
                                                {RssFontSize::Medium, "medium"},
                                                {RssFontSize::Large, "large"},
                                                {RssFontSize::ExtraLarge, "extraLarge"}}};
constexpr Spellings<RssPictureLocation, 5> kPictureLocations{{{RssPictureLocation::None, "none"},
                                                              {RssPictureLocation::Left, "left"},
                                                              {RssPictureLocation::Top, "top"},
                                                              {RssPictureLocation::Right, "right"},
                                                              {RssPictureLocation::Background, "background"}}};
constexpr Spellings<AspectRatioLock, 4> kAspectRatios{{{AspectRatioLock::R4x3, "4:3"},
                                                       {AspectRatioLock::R16x9, "16:9"},
                                                       {AspectRatioLock::R21x9, "21:9"},
                                                       {AspectRatioLock::Free, "free"}}};

// A linear search that returns an empty view for a value absent from the table.
template <typename E, std::size_t N>
std::string_view spelling(const Spellings<E, N>& table, E v) {
  for (const auto& [value, text] : table)
    if (value == v) return text;
  return {};
}

// ---------------------------------------------------------------------------
// Reading. Every failure is thrown as ReadError carrying the full text and
// caught once at the public entry points, so the field readers stay linear.

struct ReadError {
  // The complete message, with the location already in it.
  std::string text;
};

// A short rendering of an offending value for error texts, cut between
// characters: the text goes to the page, which takes only UTF-8.
std::string shown(const Json& v) {
  // Compact output. The replace handler turns invalid UTF-8 inside strings into U+FFFD instead of
  // throwing.
  std::string s = v.dump(-1, ' ', false, nlohmann::detail::error_handler_t::replace);
  // Caps the rendering at 60 bytes: longer text is cut to at most 57 bytes and "..." is added.
  if (s.size() <= 60) return s;
  std::size_t cut = 57;
  while (cut > 0 && (static_cast<unsigned char>(s[cut]) & 0xC0) == 0x80) --cut;
  s.resize(cut);
  return s + "...";
}

// For kOverlayKinds this gives "image", "html" with the quotes, as used in "one of ..." texts.
std::string join_spellings(auto const& table) {
  std::string out;
  for (const auto& [value, text] : table) {
    if (!out.empty()) out += ", ";
    out += fmt::format("\"{}\"", text);
  }
  return out;
}

// A JSON object being read, with the location of the object inside the whole
// document ("" for the root, "widgets[2]" for a nested one) so that errors say
// exactly where the fault lies.
class ObjectReader {
 public:
  // Holds a reference to j, so the JSON must outlive the reader. A non-object at the root gives
  // "expected a JSON object, found array"; a nested one names its location.
  ObjectReader(const Json& j, std::string where) : j_(j), where_(std::move(where)) {
    if (!j_.is_object()) {
      if (where_.empty()) throw ReadError{fmt::format("expected a JSON object, found {}", j_.type_name())};
      throw ReadError{fmt::format("invalid value for `{}`: expected an object, found {}", where_, j_.type_name())};
    }
  }

  // With where "widgets[2]" and key "url", this gives "widgets[2].url"; at the root it is just
  // "url".
  std::string path(std::string_view key) const {
    return where_.empty() ? std::string(key) : fmt::format("{}.{}", where_, key);
  }

  const Json* find(std::string_view key) const {
    auto it = j_.find(key);
    return it == j_.end() ? nullptr : &*it;
  }

  const Json& require(std::string_view key) const {
    const Json* v = find(key);
    if (v == nullptr) throw ReadError{fmt::format("missing key `{}`", path(key))};
    return *v;
  }

  // Never returns, which lets readers such as as_int and as_enum end on this call without a return
  // statement.
  [[noreturn]] void bad(std::string_view key, std::string_view expected, const Json& v) const {
    throw ReadError{fmt::format("invalid value for `{}`: expected {}, found {}", path(key), expected, shown(v))};
  }

  std::string as_str(std::string_view key, const Json& v) const {
    if (!v.is_string()) bad(key, "a string", v);
    return v.get<std::string>();
  }
  std::string str(std::string_view key) const { return as_str(key, require(key)); }
  // The fallback is used only when the key is absent. A key that is present with the wrong type,
  // null included, is still an error.
  std::string str(std::string_view key, std::string fallback) const {
    const Json* v = find(key);
    return v ? as_str(key, *v) : std::move(fallback);
  }

  // Same rule as str: only absence takes the fallback.
  bool boolean(std::string_view key, bool fallback) const {
    const Json* v = find(key);
    if (v == nullptr) return fallback;
    if (!v->is_boolean()) bad(key, "true or false", *v);
    return v->get<bool>();
  }

  // Whole numbers only: nlohmann keeps 3.0 as a float, which is refused like 3.5.
  template <typename T>
  T as_int(std::string_view key, const Json& v) const {
    constexpr auto lo = std::numeric_limits<T>::min();
    constexpr auto hi = std::numeric_limits<T>::max();
    // For std::uint8_t this reads "u8 (a whole number from 0 to 255)". The unary plus makes
    // char-sized limits print as numbers rather than characters.
    const std::string expected =
        fmt::format("{} (a whole number from {} to {})", std::is_signed_v<T> ? fmt::format("i{}", sizeof(T) * 8)
                                                                              : fmt::format("u{}", sizeof(T) * 8),
                    +lo, +hi);
    // Non-negative whole numbers arrive as unsigned and need only the upper bound. Negative ones
    // come through the signed branch. For u32, -1 fails the lower bound; for u8, 300 fails the
    // upper one.
    if (v.is_number_unsigned()) {
      auto n = v.get<std::uint64_t>();
      if (n > static_cast<std::uint64_t>(hi)) bad(key, expected, v);
      return static_cast<T>(n);
    }
    if (v.is_number_integer()) {
      auto n = v.get<std::int64_t>();
      if (n < static_cast<std::int64_t>(lo) || n > static_cast<std::int64_t>(hi)) bad(key, expected, v);
      return static_cast<T>(n);
    }
    // Floats, strings, booleans, null and containers all end here.
    bad(key, expected, v);
  }
  template <typename T>
  T integer(std::string_view key) const {
    return as_int<T>(key, require(key));
  }
  template <typename T>
  T integer(std::string_view key, T fallback) const {
    const Json* v = find(key);
    return v ? as_int<T>(key, *v) : fallback;
  }

  template <typename E, std::size_t N>
  E as_enum(std::string_view key, const Json& v, const Spellings<E, N>& table) const {
    // Matching is exact and case-sensitive, so "Color" is refused. A non-string value such as 1 is
    // refused with the same text.
    if (v.is_string()) {
      const auto& s = v.get_ref<const std::string&>();
      for (const auto& [value, text] : table)
        if (s == text) return value;
    }
    bad(key, fmt::format("one of {}", join_spellings(table)), v);
  }
  template <typename E, std::size_t N>
  E enumeration(std::string_view key, const Spellings<E, N>& table) const {
    return as_enum(key, require(key), table);
  }
  template <typename E, std::size_t N>
  E enumeration(std::string_view key, const Spellings<E, N>& table, E fallback) const {
    const Json* v = find(key);
    return v ? as_enum(key, *v, table) : fallback;
  }

 private:
  const Json& j_;
  std::string where_;
};

Background read_background(const Json& j, const std::string& where) {
  ObjectReader r(j, where);
  Background b;
  // The background kind is the only required key of a background.
  b.kind = r.enumeration("kind", kBackgroundKinds);
  b.color = r.str("color", "#000000");
  b.imagePath = r.str("imagePath", "");
  // The fallback 3 must itself fit in u8; present values above 255 are refused.
  b.mode = r.integer<std::uint8_t>("mode", std::uint8_t{3});
  b.htmlUrl = r.str("htmlUrl", "");
  return b;
}

Overlay read_overlay(const Json& j, const std::string& where) {
  ObjectReader r(j, where);
  Overlay o;
  // The fallback rectangle is centred in 1920 by 1080: 720 + 480/2 = 960 and 405 + 270/2 = 540.
  o.kind = r.enumeration("kind", kOverlayKinds, OverlayKind::Image);
  o.imagePath = r.str("imagePath", "");
  o.htmlUrl = r.str("htmlUrl", "");
  o.x = r.integer<std::int32_t>("x", 720);
  o.y = r.integer<std::int32_t>("y", 405);
  o.width = r.integer<std::int32_t>("width", 480);
  o.height = r.integer<std::int32_t>("height", 270);
  return o;
}

Widget read_widget(const Json& j, const std::string& where) {
  ObjectReader r(j, where);
  Widget w;
  // id, position, size and url are required; every later field has a fallback.
  w.id = r.str("id");
  w.kind = r.enumeration("kind", kWidgetKinds, WidgetKind::Html);
  w.x = r.integer<std::int32_t>("x");
  w.y = r.integer<std::int32_t>("y");
  w.width = r.integer<std::int32_t>("width");
  w.height = r.integer<std::int32_t>("height");
  w.url = r.str("url");
  w.previewContent = r.boolean("previewContent", false);
  w.suppressPopups = r.boolean("suppressPopups", false);
  w.autoReload = r.boolean("autoReload", false);
  w.titleFontSize = r.enumeration("titleFontSize", kFontSizes, RssFontSize::Medium);
  w.leadFontSize = r.enumeration("leadFontSize", kFontSizes, RssFontSize::Medium);
  w.intervalSeconds = r.integer<std::uint32_t>("intervalSeconds", 8u);
  w.pictureLocation = r.enumeration("pictureLocation", kPictureLocations, RssPictureLocation::Top);
  w.bottomMarginPx = r.integer<std::int32_t>("bottomMarginPx", 0);
  return w;
}

VideoWindow read_video(const Json& j, const std::string& where) {
  ObjectReader r(j, where);
  VideoWindow v;
  // id, position, size and sourceUrl are required; volume, aspect ratio and preview fall back.
  v.id = r.str("id");
  v.x = r.integer<std::int32_t>("x");
  v.y = r.integer<std::int32_t>("y");
  v.width = r.integer<std::int32_t>("width");
  v.height = r.integer<std::int32_t>("height");
  v.sourceUrl = r.str("sourceUrl");
  v.volume = r.integer<std::uint32_t>("volume", 100u);
  v.aspectRatio = r.enumeration("aspectRatio", kAspectRatios, AspectRatioLock::Free);
  v.previewContent = r.boolean("previewContent", false);
  return v;
}

template <typename T>
std::vector<T> read_array(const ObjectReader& r, std::string_view key, T (*read_one)(const Json&, const std::string&)) {
  std::vector<T> out;
  const Json* v = r.find(key);
  // An absent key gives an empty list. A present key that is not an array is an error.
  if (v == nullptr) return out;
  if (!v->is_array()) r.bad(key, "an array", *v);
  out.reserve(v->size());
  // Each element gets its own location, so a fault in the second widget reads like "missing key
  // `widgets[1].url`".
  for (std::size_t i = 0; i < v->size(); ++i) out.push_back(read_one((*v)[i], fmt::format("{}[{}]", r.path(key), i)));
  return out;
}

Design read_design(const Json& j) {
  ObjectReader r(j, "");
  Design d;
  d.id = r.str("id");
  d.name = r.str("name");
  d.targetWidth = r.integer<std::uint32_t>("targetWidth", 1920u);
  d.targetHeight = r.integer<std::uint32_t>("targetHeight", 1080u);
  d.rotationDirection = r.str("rotationDirection", "90");
  d.frameRate = r.str("frameRate", "60p");
  // The background is required, and its errors are located under "background".
  d.background = read_background(r.require("background"), "background");
  // Without any overlay the design has no overlay rectangle at all; the
  // centred defaults only complete an overlay object that is present.
  if (const Json* o = r.find("overlay")) d.overlay = read_overlay(*o, "overlay");
  d.layoutMode = r.enumeration("layoutMode", kLayoutModes, LayoutMode::Background);
  d.widgets = read_array<Widget>(r, "widgets", &read_widget);
  d.videos = read_array<VideoWindow>(r, "videos", &read_video);
  return d;
}

Player read_player(const Json& j) {
  ObjectReader r(j, "");
  Player p;
  p.id = r.str("id");
  p.name = r.str("name");
  p.ip = r.str("ip");
  p.https = r.boolean("https", false);
  p.dwsUsername = r.str("dwsUsername");
  p.dwsPassword = r.str("dwsPassword");
  p.model = r.str("model", "");
  p.uniqueId = r.str("uniqueId", "");
  p.bootVersion = r.str("bootVersion", "");
  p.osVersion = r.str("osVersion", "");
  return p;
}

template <typename T>
std::expected<T, std::string> guarded(T (*fn)(const Json&), const Json& j) {
  try {
    return fn(j);
  } catch (const ReadError& e) {
    return std::unexpected(e.text);
  }
}

// ---------------------------------------------------------------------------
// Writing, in table order.

Json background_json(const Background& b) {
  // With the ordered type, insertion order is output order, so these lines fix the key order of
  // the written object.
  Json j = Json::object();
  j["kind"] = to_string(b.kind);
  j["color"] = b.color;
  j["imagePath"] = b.imagePath;
  j["mode"] = b.mode;
  j["htmlUrl"] = b.htmlUrl;
  return j;
}

Json overlay_json(const Overlay& o) {
  Json j = Json::object();
  j["kind"] = to_string(o.kind);
  j["imagePath"] = o.imagePath;
  j["htmlUrl"] = o.htmlUrl;
  j["x"] = o.x;
  j["y"] = o.y;
  j["width"] = o.width;
  j["height"] = o.height;
  return j;
}

Json widget_json(const Widget& w) {
  Json j = Json::object();
  j["id"] = w.id;
  j["kind"] = to_string(w.kind);
  j["x"] = w.x;
  j["y"] = w.y;
  j["width"] = w.width;
  j["height"] = w.height;
  j["url"] = w.url;
  j["previewContent"] = w.previewContent;
  j["suppressPopups"] = w.suppressPopups;
  j["autoReload"] = w.autoReload;
  j["titleFontSize"] = to_string(w.titleFontSize);
  j["leadFontSize"] = to_string(w.leadFontSize);
  j["intervalSeconds"] = w.intervalSeconds;
  j["pictureLocation"] = to_string(w.pictureLocation);
  j["bottomMarginPx"] = w.bottomMarginPx;
  return j;
}

Json video_json(const VideoWindow& v) {
  Json j = Json::object();
  j["id"] = v.id;
  j["x"] = v.x;
  j["y"] = v.y;
  j["width"] = v.width;
  j["height"] = v.height;
  j["sourceUrl"] = v.sourceUrl;
  j["volume"] = v.volume;
  j["aspectRatio"] = to_string(v.aspectRatio);
  j["previewContent"] = v.previewContent;
  return j;
}

// ---------------------------------------------------------------------------
// Duplicate-key detection while parsing.


}  // namespace

std::string_view to_string(BackgroundKind v) { return spelling(kBackgroundKinds, v); }
std::string_view to_string(OverlayKind v) { return spelling(kOverlayKinds, v); }
std::string_view to_string(LayoutMode v) { return spelling(kLayoutModes, v); }
std::string_view to_string(WidgetKind v) { return spelling(kWidgetKinds, v); }
std::string_view to_string(RssFontSize v) { return spelling(kFontSizes, v); }
std::string_view to_string(RssPictureLocation v) { return spelling(kPictureLocations, v); }
std::string_view to_string(AspectRatioLock v) { return spelling(kAspectRatios, v); }

std::expected<Design, std::string> design_from_json(const Json& j) { return guarded(&read_design, j); }
std::expected<Player, std::string> player_from_json(const Json& j) { return guarded(&read_player, j); }

// The standalone readers locate errors under "background", "overlay", "widget" or "video", e.g.
// "missing key `widget.id`".
std::expected<Background, std::string> background_from_json(const Json& j) {
  try {
    return read_background(j, "background");
  } catch (const ReadError& e) {
    return std::unexpected(e.text);
  }
}
std::expected<Overlay, std::string> overlay_from_json(const Json& j) {
  try {
    return read_overlay(j, "overlay");
  } catch (const ReadError& e) {
    return std::unexpected(e.text);
  }
}
std::expected<Widget, std::string> widget_from_json(const Json& j) {
  try {
    return read_widget(j, "widget");
  } catch (const ReadError& e) {
    return std::unexpected(e.text);
  }
}
std::expected<VideoWindow, std::string> video_from_json(const Json& j) {
  try {
    return read_video(j, "video");
  } catch (const ReadError& e) {
    return std::unexpected(e.text);
  }
}

// Thin public wrappers over the internal writers, which design_to_json shares.
Json background_to_json(const Background& b) { return background_json(b); }
Json overlay_to_json(const Overlay& o) { return overlay_json(o); }
Json widget_to_json(const Widget& w) { return widget_json(w); }
Json video_to_json(const VideoWindow& v) { return video_json(v); }

Json design_to_json(const Design& d) {
  Json j = Json::object();
  j["id"] = d.id;
  j["name"] = d.name;
  j["targetWidth"] = d.targetWidth;
  j["targetHeight"] = d.targetHeight;
  j["rotationDirection"] = d.rotationDirection;
  j["frameRate"] = d.frameRate;
  j["background"] = background_json(d.background);
  // The overlay is always written. A design read without one therefore comes back with the member
  // defaults, an image kind and a zero rectangle, not the centred fallbacks.
  j["overlay"] = overlay_json(d.overlay);
  j["layoutMode"] = to_string(d.layoutMode);
  // Both lists are always written as arrays, even when empty, in the record's order.
  j["widgets"] = Json::array();
  for (const auto& w : d.widgets) j["widgets"].push_back(widget_json(w));
  j["videos"] = Json::array();
  for (const auto& v : d.videos) j["videos"].push_back(video_json(v));
  return j;
}

Json player_to_json(const Player& p) {
  Json j = Json::object();
  // Every field is written, including the optional ones as empty strings.
  j["id"] = p.id;
  j["name"] = p.name;
  j["ip"] = p.ip;
  j["https"] = p.https;
  j["dwsUsername"] = p.dwsUsername;
  j["dwsPassword"] = p.dwsPassword;
  j["model"] = p.model;
  j["uniqueId"] = p.uniqueId;
  j["bootVersion"] = p.bootVersion;
  j["osVersion"] = p.osVersion;
  return j;
}

std::expected<Json, std::string> parse_json_no_duplicates(std::string_view text) {
  // Refuses any key repeated within one object and keeps the default depth limit of json::parse.
  return json::parse(text, {.refuse_duplicate_keys = true});
}

}  // namespace qs::model
