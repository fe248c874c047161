#pragma once
// The one reader for files a user names (images, project files): regular files
// only, never more than a limit, and never waiting on a pipe or a device.
#include <cstddef>
#include <cstdint>
#include <expected>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace qs::files {

// The most an image or a project file may hold. Generous for any signage
// picture, small enough that a hostile file cannot exhaust the memory.
inline constexpr std::size_t kMaxUserFileBytes = std::size_t{256} * 1024 * 1024;

// The whole file, or the reason in the system's words ("No such file or
// directory", "Is a directory", "not a regular file", "larger than N bytes").
std::expected<std::vector<std::uint8_t>, std::string> read_regular_file(const std::filesystem::path& path,
                                                                         std::size_t max_bytes = kMaxUserFileBytes);

enum class ImageType { Png, Jpeg };

// The type a file name promises: JPEG for ".jpg" and ".jpeg" (any letter
// case), PNG for every other name (it travels to the player as a .png).
ImageType image_type_of(std::string_view path);

// An image to pack or to upload: a regular file under the limit whose first
// bytes are the signature of the type its name promises. Anything else (a
// device, /proc/self/environ, a text file named .png) is refused, so a
// hostile project cannot carry local files off the machine.
std::expected<std::vector<std::uint8_t>, std::string> read_image_file(const std::filesystem::path& path,
                                                                       ImageType type);

}  // namespace qs::files
