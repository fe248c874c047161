/*
 * Fetches a URL with a 5-second timeout and a 10 MiB cap, discards any error reason, and returns
 * the body decoded as lossy UTF-8.
 */
#include "update/get_text.hpp"

#include "update/http_fetch.hpp"
#include "update/text.hpp"

namespace qs::update {

std::optional<std::string> get_text(const std::string& url) {
  HttpGetOptions options;
  options.timeout = std::chrono::seconds(5);
  options.max_body = 10 * kMiB;
  auto answer = http_get(url, options);
  if (!answer) return std::nullopt;
  return utf8_lossy(answer->body);
}

}  // namespace qs::update
