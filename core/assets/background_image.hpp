#pragma once
// The bytes of a design's background file on the player.
#include <cstdint>
#include <expected>
#include <string>
#include <vector>

#include "model/model.hpp"

namespace qs::assets {

std::expected<std::vector<std::uint8_t>, std::string> resolve_background_image(const model::Background& bg);

}  // namespace qs::assets
