#pragma once
// Small text and file helpers shared by the readers of the configuration directory.
#include <cstdint>
#include <expected>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace qs::config {

bool valid_utf8(std::string_view s);

// Removes white space at both ends: ASCII white space and the other Unicode
// White_Space characters (no-break space, ideographic space, ...), which hand
// editors slip into files more often than one would think. Expects UTF-8.
std::string_view trim(std::string_view s);

// An unsigned 32-bit decimal number: an optional "+", then digits only.
std::optional<std::uint32_t> parse_u32(std::string_view s);

// The whole file as bytes; the error is the system's text.
std::expected<std::string, std::string> read_file_bytes(const std::filesystem::path& p);
// The whole file, refused unless it is valid UTF-8.
std::expected<std::string, std::string> read_utf8_file(const std::filesystem::path& p);

// Creates `p` holding `content` unless it already exists. The content appears
// in one step (written aside, then linked into place), so a concurrent reader
// sees either no file or the whole of it, and an existing file is never replaced.
std::expected<void, std::string> create_file_once(const std::filesystem::path& p, std::string_view content);

// Replaces the content of `p` in place (truncate and write).
std::expected<void, std::string> overwrite_file(const std::filesystem::path& p, std::string_view content);

}  // namespace qs::config
