#pragma once
// File helpers shared by the project file and the image pickers. Error texts are
// the system's own wording (strerror), which the callers wrap with what they did.
#include <cstdint>
#include <expected>
#include <filesystem>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace qs::project_file {

// Replaces `p` with the bytes: written beside it, flushed, then renamed into place.
std::expected<void, std::string> write_file_bytes(const std::filesystem::path& p, std::span<const std::uint8_t> bytes);

// Nanoseconds since 1970-01-01 00:00:00 UTC, 0 for a clock set earlier. Never
// returns the same value twice in one process, so two images restored or copied
// in the same instant still get distinct names.
std::uint64_t fresh_timestamp_ns();

// Where a freshly named image went, or why it could not be written.
struct NewFileError {
  std::filesystem::path path;  // the file being written, empty if none was created yet
  std::string reason;
};

using Clock = std::function<std::uint64_t()>;

// Writes the bytes to a new file "{prefix}{ns}.{ext}" in `dir`. The file is
// created exclusively: an existing file (another process, same instant) is never
// overwritten; a fresh time stamp is taken instead.
std::expected<std::filesystem::path, NewFileError> write_new_file(const std::filesystem::path& dir,
                                                                  std::string_view prefix, std::string_view ext,
                                                                  std::span<const std::uint8_t> bytes,
                                                                  const Clock& clock = fresh_timestamp_ns);

// Copies `source` to a new file "{prefix}{ns}.{ext}" in `dir`, created exclusively.
std::expected<std::filesystem::path, std::string> copy_to_new_file(const std::filesystem::path& source,
                                                                   const std::filesystem::path& dir,
                                                                   std::string_view prefix, std::string_view ext);

// The text of a path as UTF-8; every invalid sequence becomes U+FFFD.
std::string lossy_utf8(std::string_view bytes);

}  // namespace qs::project_file
