#pragma once
// The player web service's wire rules as pure functions: URLs, the answer to
// result mapping, the challenge header filter and the multipart upload body.
#include <cstddef>
#include <cstdint>
#include <expected>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace qs::dws {

inline constexpr std::size_t kMaxBodyBytes = 10 * 1024 * 1024;
inline constexpr std::size_t kErrorBodyChars = 300;

// "{scheme}://{host}/api/v1" with the host inserted verbatim.
std::string base_url(std::string_view host, bool https);

// A WWW-Authenticate value is usable only when every byte is a TAB or printable ASCII.
std::optional<std::string> usable_challenge_header(const std::optional<std::string>& raw);

// The bytes decoded as UTF-8, each invalid sequence replaced by U+FFFD, cut to at
// most `max_chars` characters; the result is UTF-8 again.
std::string lossy_utf8_prefix(std::span<const std::uint8_t> bytes, std::size_t max_chars);

// A 2xx status yields the body; anything else "HTTP {status}: {first 300 characters}".
std::expected<std::vector<std::uint8_t>, std::string> status_to_result(std::uint16_t status,
                                                                      std::vector<std::uint8_t> body);

// "----DwsUploadBoundary{hex}" for a time in nanoseconds since 1970.
std::string multipart_boundary(unsigned __int128 nanos_since_epoch);
// The same for the current time; a clock before 1970 counts as 0.
std::string multipart_boundary_now();

// What goes before and after the file bytes in a one-file upload under the field name "file".
struct MultipartFrame {
  std::string head;
  std::string tail;
};
MultipartFrame multipart_frame(std::string_view boundary, std::string_view file_name);

// The whole form body: head, bytes, tail.
std::vector<std::uint8_t> multipart_body(std::string_view boundary, std::string_view file_name,
                                         std::span<const std::uint8_t> bytes);

}  // namespace qs::dws
