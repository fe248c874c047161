#pragma once
// The background and overlay image pickers: the user's file is copied into the
// backgrounds directory under a fresh name, so a design never depends on the
// original staying where it was, and the page may show the copy.
#include <expected>
#include <filesystem>
#include <optional>
#include <string>

namespace qs::shell {
class Platform;
}

namespace qs::project_file {

enum class ImageSlot { Background, Overlay };

// Checks the chosen file's extension and copies it into `backgrounds_dir`.
// Result: the path of the copy.
std::expected<std::string, std::string> import_image(ImageSlot slot, const std::filesystem::path& chosen,
                                                     const std::filesystem::path& backgrounds_dir);

// Shows the open dialog for the slot and imports the chosen file; nullopt when the user cancels.
std::expected<std::optional<std::string>, std::string> pick_image(shell::Platform& platform, ImageSlot slot);

}  // namespace qs::project_file
