/*
 * Gives the configuration readers UTF-8 checking, Unicode-aware trimming, strict decimal parsing,
 * and whole-file reading and writing over POSIX descriptors, with failures reported as the
 * system's error text. The private decoder and white-space test serve trim, and write_all serves
 * both writers. create_file_once writes to a uniquely named side file and hard-links it into
 * place, so a seeded file appears whole or not at all. overwrite_file instead truncates and
 * rewrites the target in place.
 */
#include "config/text.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <fmt/format.h>

namespace qs::config {
namespace {

// Decodes the code point starting at s[i] (valid UTF-8 assumed), giving its length.
char32_t decode_at(std::string_view s, std::size_t i, std::size_t& len) {
  auto c = static_cast<unsigned char>(s[i]);
  if (c < 0x80) {
    len = 1;
    return c;
  }
  // The lead byte picks the length: 110xxxxx gives 2, 1110xxxx gives 3 and anything else gives 4.
  // A sequence cut off by the end of the string decodes as U+FFFD with length 1, so callers still
  // advance.
  len = (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : 4;
  if (i + len > s.size()) {
    len = 1;
    return 0xFFFD;
  }
  // The mask keeps the lead byte's payload bits. For length 3 it is 0xFF >> 4 = 0x0F, so E3 80 80
  // yields 3 << 12 = U+3000, the ideographic space.
  char32_t cp = c & (0xFF >> (len + 1));
  for (std::size_t k = 1; k < len; ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
  return cp;
}

bool is_white_space(char32_t c) {
  return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 ||
         (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F || c == 0x3000;
}

std::string errno_text(int e) { return std::strerror(e); }

std::expected<void, std::string> write_all(int fd, std::string_view content) {
  while (!content.empty()) {
    // write may accept only part of the buffer, so the loop drops what was written and writes
    // again until nothing is left, retrying writes interrupted by a signal.
    ssize_t n = ::write(fd, content.data(), content.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return std::unexpected(errno_text(errno));
    }
    content.remove_prefix(static_cast<std::size_t>(n));
  }
  return {};
}

}  // namespace

bool valid_utf8(std::string_view s) {
  std::size_t i = 0;
  while (i < s.size()) {
    auto c = static_cast<unsigned char>(s[i]);
    if (c < 0x80) {
      ++i;
      continue;
    }
    // Lead bytes 110xxxxx, 1110xxxx and 11110xxx give 2, 3 or 4 bytes. A stray continuation byte
    // or F8..FF gives 0 and fails, as does a sequence running past the end.
    std::size_t n = (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
    if (n == 0 || i + n > s.size()) return false;
    char32_t cp = c & (0xFF >> (n + 1));
    for (std::size_t k = 1; k < n; ++k) {
      auto b = static_cast<unsigned char>(s[i + k]);
      if ((b >> 6) != 0x2) return false;
      cp = (cp << 6) | (b & 0x3F);
    }
    // Overlong forms, surrogates and values beyond U+10FFFF are not UTF-8.
    if ((n == 2 && cp < 0x80) || (n == 3 && cp < 0x800) || (n == 4 && cp < 0x10000) || cp > 0x10FFFF ||
        (cp >= 0xD800 && cp <= 0xDFFF))
      return false;
    i += n;
  }
  return true;
}

std::string_view trim(std::string_view s) {
  std::size_t begin = 0;
  while (begin < s.size()) {
    std::size_t len = 0;
    if (!is_white_space(decode_at(s, begin, len))) break;
    begin += len;
  }
  std::size_t end = s.size();
  // Each step back tests one whole code point, and stopping at begin keeps the two ends from
  // crossing. An all-white-space string therefore yields an empty view at its end.
  while (end > begin) {
    // Step back to the start of the last code point.
    std::size_t start = end - 1;
    while (start > begin && (static_cast<unsigned char>(s[start]) & 0xC0) == 0x80) --start;
    std::size_t len = 0;
    if (!is_white_space(decode_at(s, start, len))) break;
    end = start;
  }
  return s.substr(begin, end - begin);
}

std::optional<std::uint32_t> parse_u32(std::string_view s) {
  // A lone "+" becomes empty and is refused like an empty string; a "-" or an inner space fails
  // the digit test.
  if (!s.empty() && s.front() == '+') s.remove_prefix(1);
  if (s.empty()) return std::nullopt;
  std::uint64_t v = 0;
  for (char c : s) {
    if (c < '0' || c > '9') return std::nullopt;
    v = v * 10 + static_cast<std::uint64_t>(c - '0');
    // The check runs after every digit, in 64 bits so the multiplication cannot wrap first.
    // "4294967295" passes, while "4294967296" is refused.
    if (v > 0xFFFFFFFFull) return std::nullopt;
  }
  return static_cast<std::uint32_t>(v);
}

std::expected<std::string, std::string> read_file_bytes(const std::filesystem::path& p) {
  int fd = ::open(p.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return std::unexpected(errno_text(errno));
  std::string out;
  char buf[16384];
  // Reads 16 KiB at a time until read returns 0 at end of file, retrying reads interrupted by a
  // signal. errno is saved before close can change it.
  for (;;) {
    ssize_t n = ::read(fd, buf, sizeof buf);
    if (n < 0) {
      if (errno == EINTR) continue;
      int e = errno;
      ::close(fd);
      return std::unexpected(errno_text(e));
    }
    if (n == 0) break;
    out.append(buf, static_cast<std::size_t>(n));
  }
  ::close(fd);
  return out;
}

std::expected<std::string, std::string> read_utf8_file(const std::filesystem::path& p) {
  auto bytes = read_file_bytes(p);
  if (!bytes) return bytes;
  if (!valid_utf8(*bytes)) return std::unexpected(std::string("stream did not contain valid UTF-8"));
  return bytes;
}

std::expected<void, std::string> create_file_once(const std::filesystem::path& p, std::string_view content) {
  static std::atomic<unsigned> counter{0};
  std::filesystem::path tmp = p;
  // The side name adds the process id and a per-process counter, and O_EXCL refuses an existing
  // name, so concurrent creators never share a side file.
  tmp += fmt::format(".{}.{}.seed", ::getpid(), counter.fetch_add(1));
  int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  if (fd < 0) return std::unexpected(errno_text(errno));
  auto written = write_all(fd, content);
  ::close(fd);
  std::expected<void, std::string> result = written;
  // link fails with EEXIST when `p` already exists. That is not an error: the existing file stays
  // and the call still succeeds. A failed write skips linking and only removes the side file.
  if (written && ::link(tmp.c_str(), p.c_str()) != 0 && errno != EEXIST) {
    // File systems without hard links: a plain rename, which may replace a
    // file that appeared in the meantime with the same seeded content.
    if ((errno == EPERM || errno == ENOTSUP || errno == EOPNOTSUPP) && ::rename(tmp.c_str(), p.c_str()) == 0) return {};
    // Any other link failure, or a failed rename, is reported. Every path that reaches the unlink
    // below removes the side file; a successful rename has already moved it.
    result = std::unexpected(errno_text(errno));
  }
  ::unlink(tmp.c_str());
  return result;
}

std::expected<void, std::string> overwrite_file(const std::filesystem::path& p, std::string_view content) {
  // Unlike create_file_once, a reader during the write can see an empty or partial file.
  int fd = ::open(p.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return std::unexpected(errno_text(errno));
  auto written = write_all(fd, content);
  ::close(fd);
  return written;
}

}  // namespace qs::config
