#pragma once
// The bytes of a design's background file on the player.
#include <cstdint>
#include <expected>
#include <string>
#include <string_view>
#include <vector>

#include "model/model.hpp"

namespace qs::assets {

struct Rgba {
  std::uint8_t r = 0;
  std::uint8_t g = 0;
  std::uint8_t b = 0;
  std::uint8_t a = 255;
  bool operator==(const Rgba&) const = default;
};

// Image backgrounds: the chosen file, byte for byte. Colour backgrounds: a one-pixel
// PNG of the colour, which the player's image object stretches or places by the
// background's mode. HTML backgrounds have no file.
std::expected<std::vector<std::uint8_t>, std::string> resolve_background_image(const model::Background& bg);

// "#RRGGBB" or "#RRGGBBAA" (the "#" optional, either letter case, nothing trimmed).
std::expected<Rgba, std::string> parse_hex_color(std::string_view text);

// A 1x1 truecolour-with-alpha PNG holding exactly one pixel of the colour.
std::expected<std::vector<std::uint8_t>, std::string> encode_pixel_png(Rgba color);

}  // namespace qs::assets
