#pragma once
// Writing a file so that it can replace another: everything written and
// flushed to the disk before the caller renames it into place.
#include <sys/types.h>

#include <cstdint>
#include <expected>
#include <filesystem>
#include <span>
#include <string>

namespace qs::files {

enum class Create { Truncating, Exclusive };

// Writes the bytes to `path` and makes them durable (fsync) before closing, so a
// crash of the machine never leaves a renamed but empty file. `Exclusive` fails
// when `path` exists, so a planted file or link is never written through.
// Errors are the system's words.
std::expected<void, std::string> write_durably(const std::filesystem::path& path, std::span<const std::uint8_t> bytes,
                                               mode_t mode, Create create);

}  // namespace qs::files
