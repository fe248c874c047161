#pragma once
// The client of a BrightSign player's Local Diagnostic Web Server (REST under
// /api/v1, digest authentication). One client serves one operation: it learns the
// digest challenge from the player's first 401 and answers every later request
// of the operation with it. Blocking; used by one thread at a time.
#include <chrono>
#include <cstdint>
#include <expected>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "dws/digest.hpp"
#include "model/json.hpp"

namespace qs::dws {

class HttpTransport;

class DwsClient {
 public:
  static constexpr std::chrono::milliseconds kExchangeTimeout{30000};

  // Never fails: a host that does not make a URL shows up at the first request.
  DwsClient(std::string host, std::string username, std::string password, bool https,
            std::chrono::milliseconds exchange_timeout = kExchangeTimeout);
  ~DwsClient();
  DwsClient(DwsClient&&) noexcept;
  DwsClient& operator=(DwsClient&&) noexcept;

  const std::string& base_url() const { return base_url_; }

  // `path` is relative to the base URL and begins with a slash; it is also the digest URI.
  std::expected<std::vector<std::uint8_t>, std::string> request(std::string_view method, std::string_view path,
                                                                std::optional<std::string_view> content_type,
                                                                std::span<const std::uint8_t> body);

  // The device-information document, any JSON shape.
  std::expected<Json, std::string> get_info();

  // Stores one file in the root of the player's SD card, replacing one of the same name.
  std::expected<void, std::string> upload_file(std::string_view file_name, std::span<const std::uint8_t> bytes);

 private:
  struct RawAnswer {
    std::uint16_t status = 0;
    std::vector<std::uint8_t> body;
    std::optional<std::string> www_authenticate;
  };
  struct StoredChallenge {
    DigestChallenge challenge;
    std::uint32_t nc = 0;
  };

  std::expected<std::vector<std::uint8_t>, std::string> request_parts(std::string_view method, std::string_view path,
                                                                      std::optional<std::string_view> content_type,
                                                                      const BodyParts& body);
  std::expected<RawAnswer, std::string> send_once(std::string_view method, std::string_view path,
                                                  std::optional<std::string_view> content_type, const BodyParts& body,
                                                  const std::optional<std::string>& authorization);
  std::expected<std::string, std::string> compute_authorization(std::string_view method, std::string_view path,
                                                                const BodyParts& body);

  std::string base_url_;
  std::string username_;
  std::string password_;
  std::optional<StoredChallenge> challenge_;
  std::unique_ptr<HttpTransport> http_;
};

}  // namespace qs::dws
