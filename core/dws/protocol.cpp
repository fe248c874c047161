/*
 * Pure helpers for the player service's wire format. They build the base URL, filter challenge
 * headers, map statuses to results with a readable error excerpt, and frame a one-file multipart
 * upload.
 */
#include "dws/protocol.hpp"

#include <chrono>
#include <fmt/format.h>

namespace qs::dws {

std::string base_url(std::string_view host, bool https) {
  return fmt::format("{}://{}/api/v1", https ? "https" : "http", host);
}

std::optional<std::string> usable_challenge_header(const std::optional<std::string>& raw) {
  if (!raw) return std::nullopt;
  // Any CR, LF, DEL or byte of 0x80 or above drops the whole header, not just the byte.
  for (char c : *raw) {
    auto u = static_cast<unsigned char>(c);
    if (u != '\t' && (u < 0x20 || u > 0x7E)) return std::nullopt;
  }
  return raw;
}

std::string lossy_utf8_prefix(std::span<const std::uint8_t> b, std::size_t max_chars) {
  static constexpr std::string_view kReplacement = "\xEF\xBF\xBD";
  std::string out;
  std::size_t chars = 0;
  std::size_t i = 0;
  while (i < b.size() && chars < max_chars) {
    std::uint8_t lead = b[i];
    std::size_t need = 0;
    std::uint8_t lo = 0x80, hi = 0xBF;  // allowed range of the first continuation byte
    // Leads 0x80 to 0xC1 and 0xF5 to 0xFF, which includes stray continuation bytes, each become
    // one replacement character.
    if (lead < 0x80) need = 0;
    else if (lead >= 0xC2 && lead <= 0xDF) need = 1;
    else if (lead >= 0xE0 && lead <= 0xEF) {
      need = 2;
      if (lead == 0xE0) lo = 0xA0;  // overlong
      if (lead == 0xED) hi = 0x9F;  // surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
      need = 3;
      if (lead == 0xF0) lo = 0x90;  // overlong
      if (lead == 0xF4) hi = 0x8F;  // beyond U+10FFFF
    } else {
      out += kReplacement;
      ++chars;
      ++i;
      continue;
    }
    // One replacement character stands for the longest valid beginning of a sequence.
    std::size_t j = 1;
    bool ok = true;
    // E2 82 41 fails at j 2, so one replacement covers E2 82 and 41 is read next as "A". A
    // sequence cut off at the end consumes the rest of the input the same way.
    for (; j <= need; ++j) {
      if (i + j >= b.size()) {
        ok = false;
        break;
      }
      std::uint8_t c = b[i + j];
      // Only the first continuation byte has a narrowed range. The later ones always allow 0x80 to
      // 0xBF.
      std::uint8_t min = j == 1 ? lo : 0x80, max = j == 1 ? hi : 0xBF;
      if (c < min || c > max) {
        ok = false;
        break;
      }
    }
    if (ok) {
      out.append(reinterpret_cast<const char*>(b.data() + i), need + 1);
      i += need + 1;
    } else {
      out += kReplacement;
      i += j;
    }
    ++chars;
  }
  return out;
}

std::expected<std::vector<std::uint8_t>, std::string> status_to_result(std::uint16_t status,
                                                                      std::vector<std::uint8_t> body) {
  // 1xx and 3xx statuses are errors here too, since only 2xx passes.
  if (status >= 200 && status <= 299) return body;
  return std::unexpected(fmt::format("HTTP {}: {}", status, lossy_utf8_prefix(body, kErrorBodyChars)));
}

std::string multipart_boundary(unsigned __int128 nanos) {
  std::string hex;
  do {
    // Hex digits without leading zeros, at least one: 0 gives "0", 255 gives "ff".
    hex.insert(hex.begin(), "0123456789abcdef"[static_cast<unsigned>(nanos & 0xF)]);
    nanos >>= 4;
  } while (nanos != 0);
  return "----DwsUploadBoundary" + hex;
}

std::string multipart_boundary_now() {
  auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::system_clock::now().time_since_epoch())
                .count();
  // A count before 1970 is negative and is clamped to 0, giving the boundary
  // "----DwsUploadBoundary0".
  return multipart_boundary(ns > 0 ? static_cast<unsigned __int128>(ns) : 0);
}

// The tail's leading CRLF ends the file part before the closing delimiter. The file name is
// inserted as given.
MultipartFrame multipart_frame(std::string_view boundary, std::string_view file_name) {
  return MultipartFrame{fmt::format("--{}\r\nContent-Disposition: form-data; name=\"file\"; filename=\"{}\"\r\n"
                                    "Content-Type: application/octet-stream\r\n\r\n",
                                    boundary, file_name),
                        fmt::format("\r\n--{}--\r\n", boundary)};
}

std::vector<std::uint8_t> multipart_body(std::string_view boundary, std::string_view file_name,
                                         std::span<const std::uint8_t> bytes) {
  // Produces the same bytes that upload_file sends as three separate parts, gathered into one
  // buffer.
  auto [head, tail] = multipart_frame(boundary, file_name);
  std::vector<std::uint8_t> out;
  out.reserve(head.size() + bytes.size() + tail.size());
  out.insert(out.end(), head.begin(), head.end());
  out.insert(out.end(), bytes.begin(), bytes.end());
  out.insert(out.end(), tail.begin(), tail.end());
  return out;
}

}  // namespace qs::dws
