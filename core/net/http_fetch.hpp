#pragma once
// One HTTP(S) GET on libcurl, made for a single request: the feed preview, the
// frame check, the text fetch and the update download all go through here, each
// with its own time limit and body limit.
#include <chrono>
#include <cstddef>
#include <expected>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace qs::net {

// The browser identification that sites answer as they would answer a browser.
inline constexpr const char* kBrowserUserAgent =
    "Mozilla/5.0 (Windows NT 10.0; Win64; x64) AppleWebKit/537.36 (KHTML, like Gecko) Chrome/131.0.0.0 "
    "Safari/537.36";

inline constexpr std::size_t kMiB = 1024 * 1024;

struct HttpGetOptions {
  std::chrono::milliseconds timeout{10000};  // overall: connect, headers and body
  std::size_t max_body = 10 * kMiB;          // a longer body is an error
  std::string user_agent;                    // empty: no User-Agent header at all
  bool headers_only = false;                 // stop once the final answer's headers are in
};

struct HttpAnswer {
  long status = 0;
  // Header lines of the final answer in arrival order, values trimmed of blanks
  // and tabs but otherwise the bytes as received.
  std::vector<std::pair<std::string, std::string>> headers;
  std::string body;

  // The first header of that name (compared without regard to ASCII case).
  const std::string* header(std::string_view name) const;
};

enum class HttpStage {
  Request,   // the URL does not make a valid request
  Exchange,  // connection, TLS, redirects, time limit, 4xx/5xx status
  Body,      // the body could not be read in full, or is too long
};

struct HttpError {
  HttpStage stage;
  std::string reason;
};

// Follows up to 10 redirects, verifies certificates (with the extra CA bundle of
// config::tls_ca_bundle_override() when one is given), and treats 4xx and 5xx
// as failures. Only http and https URLs make a request.
std::expected<HttpAnswer, HttpError> http_get(const std::string& url, const HttpGetOptions& options);

// The standard reason phrase of a status, empty for one without.
std::string_view reason_phrase(long status);

}  // namespace qs::net
