/*
 * Fetches a feed over HTTP with a 10-second timeout, a 10 MiB body cap and a browser user agent,
 * then hands the body to parse_feed. Transport failures, non-2xx statuses and parse failures each
 * come back as error text.
 */
#include "rss/preview.hpp"

#include <fmt/format.h>

#include "net/http_fetch.hpp"
#include "text/utf8.hpp"

namespace qs::rss {

std::expected<RssPreviewResult, std::string> preview_rss_feed(const std::string& feed_url) {
  net::HttpGetOptions options;
  options.timeout = std::chrono::seconds(10);
  options.max_body = 10 * net::kMiB;
  options.user_agent = net::kBrowserUserAgent;
  auto answer = net::http_get(feed_url, options);
  if (!answer) {
    const auto& e = answer.error();
    // Only failures at the exchange stage get the "request failed:" prefix; reasons from other
    // stages pass through unchanged.
    if (e.stage == net::HttpStage::Exchange) return std::unexpected(fmt::format("request failed: {}", e.reason));
    return std::unexpected(e.reason);
  }
  // Any status outside 200–299 fails, e.g. 404 gives "http 404" followed by its reason phrase when
  // reason_phrase has one.
  if (answer->status < 200 || answer->status > 299) {
    auto phrase = net::reason_phrase(answer->status);
    return std::unexpected(phrase.empty() ? fmt::format("http {}", answer->status)
                                          : fmt::format("http {} {}", answer->status, phrase));
  }
  // The declared charset is deliberately not consulted: feeds are read as UTF-8.
  return parse_feed(text::utf8_lossy(answer->body));
}

}  // namespace qs::rss
