#include "rss/preview.hpp"

#include <fmt/format.h>

#include "update/http_fetch.hpp"
#include "update/text.hpp"

namespace qs::rss {

std::expected<RssPreviewResult, std::string> preview_rss_feed(const std::string& feed_url) {
  update::HttpGetOptions options;
  options.timeout = std::chrono::seconds(10);
  options.max_body = 10 * update::kMiB;
  options.user_agent = update::kBrowserUserAgent;
  auto answer = update::http_get(feed_url, options);
  if (!answer) {
    const auto& e = answer.error();
    if (e.stage == update::HttpStage::Exchange) return std::unexpected(fmt::format("request failed: {}", e.reason));
    return std::unexpected(e.reason);
  }
  if (answer->status < 200 || answer->status > 299) {
    auto phrase = update::reason_phrase(answer->status);
    return std::unexpected(phrase.empty() ? fmt::format("http {}", answer->status)
                                          : fmt::format("http {} {}", answer->status, phrase));
  }
  // The declared charset is deliberately not consulted: feeds are read as UTF-8.
  return parse_feed(update::utf8_lossy(answer->body));
}

}  // namespace qs::rss
