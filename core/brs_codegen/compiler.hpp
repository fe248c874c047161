#pragma once
// The player program generator: a pure function from a design to autorun.brs.
#include <cstdint>
#include <expected>
#include <string>

#include "model/model.hpp"

namespace qs::brs_codegen {

std::expected<std::string, std::string> compile_with_max_videos(const model::Design& design, std::uint32_t max_videos,
                                                                std::uint32_t html_reload_minutes);

}  // namespace qs::brs_codegen
