#pragma once
// The application's own update: the version file on the maker's update server,
// the comparison of versions, and the verified download of a release.
#include <chrono>
#include <cstdint>
#include <expected>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "model/json.hpp"
#include "net/http_fetch.hpp"

namespace qs::update {

// Each system's edition has its own channel on the update server and its own
// package kind, handed to the system's opener after download.
#if defined(__APPLE__)
inline constexpr std::string_view kVersionFilePath = "/updates/signage/macos_version.txt";
inline constexpr std::string_view kDefaultDownloadPath = "/updates/signage/Quorvanta_Signage_Setup.dmg";
inline constexpr std::string_view kFallbackFileName = "Quorvanta_Signage_Update.dmg";
#else
inline constexpr std::string_view kVersionFilePath = "/updates/signage/linux_version.txt";
inline constexpr std::string_view kDefaultDownloadPath = "/updates/signage/Quorvanta_Signage_Setup.deb";
inline constexpr std::string_view kFallbackFileName = "Quorvanta_Signage_Update.deb";
#endif

inline constexpr std::size_t kMaxDownload = 128 * net::kMiB;

struct UpdateStatus {
  bool available = false;
  std::string current;
  std::string latest;
  std::string url;
  std::string sha256;
};

Json to_json(const UpdateStatus& status);

// "35.10.28" and "35.1028" -> 351028; none for any other shape.
std::optional<std::uint64_t> version_key(std::string_view version);

// The status for a version file's text (none when it could not be read).
UpdateStatus update_status(const std::optional<std::string>& version_file, std::string_view current,
                           std::string_view default_url);

// Reads the version file from the configured update server. Never fails: with no
// server configured the status has no latest version and no download URL.
UpdateStatus check_update();

// "checksum mismatch: ..." or the missing-checksum text when the bytes do not
// match; `expected` is trimmed and compared without regard to letter case.
std::expected<void, std::string> verify_sha256(std::string_view bytes, std::string_view expected);

// The name the download is saved under in the temporary directory.
std::string download_file_name(std::string_view url);

struct DownloadLimits {
  std::chrono::milliseconds timeout{30000};
  std::size_t max_body = kMaxDownload;
};

// Downloads, verifies and stores the release; answers the stored file's path.
// Nothing is written unless the checksum matches.
std::expected<std::filesystem::path, std::string> download_update(const std::string& url, const std::string& sha256,
                                                                  const DownloadLimits& limits = {});

}  // namespace qs::update
