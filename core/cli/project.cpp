/*
 * Loads a saved project for the command-line subcommands, first making sure the backgrounds
 * directory exists, and turns either failure into one error message.
 */
#include "cli/project.hpp"

#include <fmt/format.h>

#include <system_error>

#include "config/paths.hpp"
#include "project_file/project_file.hpp"

namespace qs::cli {

std::expected<model::Design, std::string> load_project(const std::string& path) {
  std::error_code ec;
  const auto backgrounds = config::backgrounds_dir();
  // Made before loading, so the images the project restores have a directory to go into; a failure
  // here stops before the project file is opened.
  std::filesystem::create_directories(backgrounds, ec);
  if (ec) return std::unexpected(fmt::format("create {}: {}", backgrounds.string(), ec.message()));
  auto design = project_file::load_from_path(path);
  if (!design) return std::unexpected(fmt::format("cannot load the project: {}", design.error()));
  return design;
}

}  // namespace qs::cli
