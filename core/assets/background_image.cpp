#include "assets/background_image.hpp"

namespace qs::assets {
std::expected<std::vector<std::uint8_t>, std::string> resolve_background_image(const model::Background&) {
  return std::unexpected(std::string("not implemented"));
}
}  // namespace qs::assets
