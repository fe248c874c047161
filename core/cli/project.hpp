#pragma once
// A saved project as the File menu opens it, for the subcommands.
#include <expected>
#include <string>

#include "model/model.hpp"

namespace qs::cli {

// Reads the .sig file; its images are restored into the backgrounds directory
// (made when missing), where the design's paths then point.
std::expected<model::Design, std::string> load_project(const std::string& path);

}  // namespace qs::cli
