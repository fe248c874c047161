#pragma once
// Project files (".sig"): a ZIP archive holding "design.json" and the design's
// background and overlay images, so a layout moves to another machine complete.
#include <cstdint>
#include <expected>
#include <filesystem>

#include "files/read_file.hpp"
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "model/json.hpp"
#include "model/model.hpp"

namespace qs::shell {
class Platform;
}

namespace qs::project_file {

// A loaded project as the page receives it.
struct LoadedProject {
  model::Design design;
  std::string path;
};

Json loaded_project_to_json(const LoadedProject& p);

// The archive bytes of a design, with its prepared background image and its overlay image.
std::expected<std::vector<std::uint8_t>, std::string> pack(const model::Design& design);

// Reads a design back from archive bytes. Its images are written as new files
// into `backgrounds_dir`, and the design's image paths point at them; no entry
// may inflate to more than `max_entry_bytes`. A load that fails leaves no file
// behind.
std::expected<model::Design, std::string> unpack(std::span<const std::uint8_t> bytes,
                                                 const std::filesystem::path& backgrounds_dir,
                                                 std::uint64_t max_entry_bytes = files::kMaxUserFileBytes);

// The file name the save dialog proposes for a design called `design_name`.
std::string proposed_file_name(std::string_view design_name);

// Packs the design and writes it to `path`; the target is untouched when packing fails.
std::expected<void, std::string> save_to_path(const model::Design& design, const std::filesystem::path& path);

// Reads and unpacks the project at `path`, restoring images into the backgrounds directory.
std::expected<model::Design, std::string> load_from_path(const std::filesystem::path& path);

// The dialog-driven forms: nullopt when the user cancels.
std::expected<std::optional<std::string>, std::string> save_with_dialog(shell::Platform& platform,
                                                                        const model::Design& design);
std::expected<std::optional<LoadedProject>, std::string> load_with_dialog(shell::Platform& platform);

}  // namespace qs::project_file
