#pragma once
// What every section of the player program needs to know about a checked design:
// the panel's physical mode, rotation and scale, the objects' names, the targets
// of the control interface and the pages that receive live variables.
#include <cstdint>
#include <expected>
#include <string>
#include <string_view>
#include <vector>

#include "model/model.hpp"

namespace qs::brs_codegen {

enum class AddressableKind { Html, Rss, Video, Background, Overlay };

struct Target {
  std::string name;
  AddressableKind kind;
};

// The program object a target acts on: its own name, except the background and
// overlay targets, which act on their pages.
std::string_view script_object(const Target& t);

// A rectangle in the player's graphics coordinates. Wide enough that no design
// value, however odd, wraps while it is rotated.
struct Rect {
  std::int64_t x = 0, y = 0, w = 0, h = 0;
  bool operator==(const Rect&) const = default;
};

struct Geometry {
  bool portrait = false;
  std::uint32_t native_width = 0;
  std::uint32_t native_height = 0;
  // "rot90" or "rot270" for a portrait design, empty for a landscape one.
  std::string rotation;
  std::uint32_t scale = 1;

  // Design pixels to graphics coordinates: rotate onto the panel, then divide by
  // the scale, truncating toward zero as the player's Fix() does.
  Rect map(std::int64_t x, std::int64_t y, std::int64_t w, std::int64_t h) const;
};

// The five checks, in order; the first failure is the compilation's error.
std::expected<void, std::string> check_design(const model::Design& design, std::uint32_t max_videos);

// Only meaningful for a design that passed check_design.
Geometry derive_geometry(const model::Design& design);

// "1920x1080x60p": native size and the frame rate as given.
std::string mode_text(const Geometry& geo, std::string_view frame_rate);

struct CompileContext {
  const model::Design& design;
  std::uint32_t html_reload_minutes;
  Geometry geo;
  // The rotation as a string literal, empty for a landscape design.
  std::string rotation_literal;
  // "html{n}" / "rss{n}" per widget, in the order of design.widgets.
  std::vector<std::string> widget_names;
  std::vector<Target> targets;
  std::vector<std::string> variables_receivers;
  bool background_has_image = false;
  bool background_is_html = false;
  bool overlay_has_image = false;
  bool overlay_is_html = false;
  // The overlay's htmlUrl is not blank: only then is an HTML overlay shown at start.
  bool overlay_html_url_set = false;

  bool portrait() const { return geo.portrait; }
  model::LayoutMode layout_mode() const { return design.layoutMode; }
};

// Derives everything above from a design that passed check_design.
CompileContext make_context(const model::Design& design, std::uint32_t html_reload_minutes);

}  // namespace qs::brs_codegen
