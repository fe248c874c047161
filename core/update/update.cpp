/*
 * Checks the update server's version file against this build's version, and downloads a release
 * only after its SHA-256 matches the one the file lists. check_update fetches the file and hands
 * its text to update_status. update_status reads the latest version, an optional download URL and
 * a checksum from the first three lines, and compares versions through version_key.
 * download_update fetches the URL within the given limits, runs verify_sha256 on the body, and
 * only then writes the bytes to the temporary directory through store_in_temp_dir.
 */
#include "update/update.hpp"

#include <fcntl.h>
#include <openssl/evp.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fmt/format.h>
#include <vector>

#include "config/service_settings.hpp"
#include "shell/identity.hpp"
#include "net/get_text.hpp"
#include "text/utf8.hpp"

namespace qs::update {

using net::get_text;
using net::http_get;
using net::HttpGetOptions;
using text::trim_unicode;

namespace {

// An unsigned decimal as a version part: an optional "+", then at least one digit.
std::optional<std::uint64_t> version_number(std::string_view part) {
  // A lone "+" becomes empty here and is refused by the next check, so "+" alone is not a number.
  if (part.starts_with('+')) part.remove_prefix(1);
  if (part.empty()) return std::nullopt;
  std::uint64_t value = 0;
  for (char c : part) {
    if (c < '0' || c > '9') return std::nullopt;
    // Each digit multiplies the running value by ten and adds the digit, both checked, so a part
    // too long for 64 bits yields no number instead of a wrapped one.
    if (__builtin_mul_overflow(value, 10u, &value) || __builtin_add_overflow(value, unsigned(c - '0'), &value))
      return std::nullopt;
  }
  return value;
}

// major × 10000 + minor × 100 + patch; a sum beyond 64 bits has no key.
std::optional<std::uint64_t> combine(std::uint64_t major, std::uint64_t minor, std::uint64_t patch) {
  std::uint64_t key = 0, scaled = 0;
  // Each product and sum is checked separately, so an overflow at any step gives no key; for
  // example 35, 10, 28 gives 350000 + 1000 + 28 = 351028.
  if (__builtin_mul_overflow(major, 10000u, &key) || __builtin_mul_overflow(minor, 100u, &scaled) ||
      __builtin_add_overflow(key, scaled, &key) || __builtin_add_overflow(key, patch, &key))
    return std::nullopt;
  return key;
}

// Always returns at least one part: "" gives [""], "a..b" gives ["a", "", "b"], and a trailing
// separator adds an empty last part. The views point into `s`'s storage, so that text must outlive
// the result.
std::vector<std::string_view> split(std::string_view s, char sep) {
  std::vector<std::string_view> parts;
  while (true) {
    auto at = s.find(sep);
    parts.push_back(s.substr(0, at));
    if (at == std::string_view::npos) return parts;
    s.remove_prefix(at + 1);
  }
}

// Lowercase hex of the digest, two characters per byte, so a SHA-256 result is 64 characters long.
std::string sha256_hex(std::string_view bytes) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int len = 0;
  EVP_Digest(bytes.data(), bytes.size(), digest, &len, EVP_sha256(), nullptr);
  std::string hex;
  for (unsigned i = 0; i < len; ++i) hex += fmt::format("{:02x}", digest[i]);
  return hex;
}

bool equal_ignoring_ascii_case(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    // Only A–Z are folded, by adding 32, so no other byte changes and a non-ASCII byte must match
    // exactly.
    auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; };
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

std::string errno_text(int err) { return std::strerror(err); }

// The temporary directory is shared with other users: a fixed name there could
// already be a link or a file someone else controls. Write a fresh private file
// and rename it over the name, which replaces whatever sits there without
// following it.
std::expected<std::filesystem::path, std::string> store_in_temp_dir(const std::string& name, std::string_view bytes) {
  std::error_code ec;
  auto dir = std::filesystem::temp_directory_path(ec);
  if (ec) return std::unexpected(ec.message());
  auto target = dir / name;
  // mkstemp replaces the six X's with a unique suffix and creates the file itself, readable and
  // writable by the owner only. The leading dot hides the staging file. Keeping it in the same
  // directory as the target lets the rename below stay within one filesystem.
  std::string staging = (dir / ("." + name + ".XXXXXX")).string();
  int fd = mkstemp(staging.data());
  if (fd < 0) return std::unexpected(errno_text(errno));
  // Every failure after the file exists closes and removes it, so a failed store leaves no staging
  // file behind.
  auto abandon = [&](int err) {
    close(fd);
    unlink(staging.c_str());
    return std::unexpected(errno_text(err));
  };
  for (std::size_t done = 0; done < bytes.size();) {
    ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0) {
      // A write interrupted by a signal is retried. A short write only advances `done`, and the
      // loop keeps writing the rest.
      if (errno == EINTR) continue;
      return abandon(errno);
    }
    done += static_cast<std::size_t>(n);
  }
  // Widened to 0644 only after the bytes are complete, so others can read the finished package
  // once it takes the final name.
  if (fchmod(fd, 0644) != 0) return abandon(errno);
  // Close is checked because a deferred write error can show up only here.
  if (close(fd) != 0) {
    int err = errno;
    unlink(staging.c_str());
    return std::unexpected(errno_text(err));
  }
  // The rename is the last step, so the target name refers either to the previous entry or to the
  // complete new file.
  if (std::rename(staging.c_str(), target.c_str()) != 0) {
    int err = errno;
    unlink(staging.c_str());
    return std::unexpected(errno_text(err));
  }
  return target;
}

}  // namespace

Json to_json(const UpdateStatus& status) {
  Json j = Json::object();
  j["available"] = status.available;
  j["current"] = status.current;
  j["latest"] = status.latest;
  j["url"] = status.url;
  j["sha256"] = status.sha256;
  return j;
}

// Leading and trailing whitespace is trimmed first. Three dotted numbers map directly, and the
// two-part form takes its four-digit second part as minor and patch: "35.1028" is 35, 10, 28,
// which gives 351028, the same key as "35.10.28".
std::optional<std::uint64_t> version_key(std::string_view version) {
  auto parts = split(trim_unicode(version), '.');
  if (parts.size() == 3) {
    auto a = version_number(parts[0]), b = version_number(parts[1]), c = version_number(parts[2]);
    if (!a || !b || !c) return std::nullopt;
    return combine(*a, *b, *c);
  }
  if (parts.size() == 2 && parts[1].size() == 4) {
    auto a = version_number(parts[0]);
    // Every one of the four characters must be a digit, because the arithmetic below reads each
    // character as a digit with no further checks.
    for (char ch : parts[1])
      if (ch < '0' || ch > '9') return std::nullopt;
    if (!a) return std::nullopt;
    auto b = static_cast<std::uint64_t>((parts[1][0] - '0') * 10 + (parts[1][1] - '0'));
    auto c = static_cast<std::uint64_t>((parts[1][2] - '0') * 10 + (parts[1][3] - '0'));
    return combine(*a, b, c);
  }
  return std::nullopt;
}

// Without a file, or with an unreadable latest version on either side, `available` stays false.
// The default URL remains unless line two has text.
UpdateStatus update_status(const std::optional<std::string>& version_file, std::string_view current,
                           std::string_view default_url) {
  UpdateStatus status;
  status.current = std::string(current);
  status.url = std::string(default_url);
  if (version_file) {
    auto lines = split(*version_file, '\n');
    auto line = [&](std::size_t i) -> std::string {
      if (i >= lines.size()) return {};
      auto l = lines[i];
      // Strips a Windows line ending, so files written with CRLF read the same as LF files.
      if (l.ends_with('\r')) l.remove_suffix(1);
      return std::string(trim_unicode(l));
    };
    status.latest = line(0);
    if (auto url = line(1); !url.empty()) status.url = url;
    status.sha256 = line(2);
  }
  auto latest = version_key(status.latest), mine = version_key(status.current);
  // An update is offered only when both versions parse and the current key is strictly lower.
  // Equal versions and a newer local build give false.
  status.available = latest && mine && *mine < *latest;
  return status;
}

UpdateStatus check_update() {
  auto base = config::update_base_url();
  // Without a configured server there is nothing to read and nowhere to download from.
  if (!base) return update_status(std::nullopt, shell::kAppVersion, "");
  // The file's location is the configured base URL followed by the channel path. A failed fetch
  // reaches update_status as no file text.
  auto text = get_text(*base + std::string(kVersionFilePath));
  return update_status(text, shell::kAppVersion, *base + std::string(kDefaultDownloadPath));
}

std::expected<void, std::string> verify_sha256(std::string_view bytes, std::string_view expected) {
  auto want = trim_unicode(expected);
  // An empty or whitespace-only checksum is an error, so a version file without line three cannot
  // lead to an unverified download.
  if (want.empty())
    return std::unexpected(std::string("update has no SHA-256 in version.txt — integrity not verified"));
  auto got = sha256_hex(bytes);
  if (!equal_ignoring_ascii_case(want, got))
    return std::unexpected(fmt::format("checksum mismatch: expected {}, got {}", want, got));
  return {};
}

std::string download_file_name(std::string_view url) {
  auto slash = url.rfind('/');
  auto name = slash == std::string_view::npos ? url : url.substr(slash + 1);
  // "." and ".." would name the directory itself or its parent.
  if (name.empty() || name.find('?') != std::string_view::npos || name == "." || name == "..")
    return std::string(kFallbackFileName);
  return std::string(name);
}

std::expected<std::filesystem::path, std::string> download_update(const std::string& url, const std::string& sha256,
                                                                  const DownloadLimits& limits) {
  if (!url.starts_with("http://") && !url.starts_with("https://"))
    return std::unexpected(std::string("update URL must be http(s)://"));
  HttpGetOptions options;
  options.timeout = limits.timeout;
  options.max_body = limits.max_body;
  auto answer = http_get(url, options);
  if (!answer) return std::unexpected(answer.error().reason);
  // The checksum is checked against the body in memory before anything touches the disk.
  if (auto ok = verify_sha256(answer->body, sha256); !ok) return std::unexpected(ok.error());
  return store_in_temp_dir(download_file_name(url), answer->body);
}

}  // namespace qs::update
