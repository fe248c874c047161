#include "brs_codegen/compiler.hpp"

namespace qs::brs_codegen {
std::expected<std::string, std::string> compile_with_max_videos(const model::Design&, std::uint32_t, std::uint32_t) {
  return std::unexpected(std::string("not implemented"));
}
}  // namespace qs::brs_codegen
