/*
 * Sends the GET through http_get with no User-Agent header and drops every HttpError, so callers
 * learn only that it failed.
 */
#include "net/get_text.hpp"

#include "net/http_fetch.hpp"
#include "text/utf8.hpp"

namespace qs::net {

std::optional<std::string> get_text(const std::string& url) {
  HttpGetOptions options;
  options.timeout = std::chrono::seconds(5);
  options.max_body = 10 * kMiB;
  auto answer = http_get(url, options);
  if (!answer) return std::nullopt;
  return text::utf8_lossy(answer->body);
}

}  // namespace qs::net
