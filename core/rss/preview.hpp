#pragma once
// Fetches one feed and reads it for the canvas preview.
#include <expected>
#include <string>

#include "rss/feed.hpp"

namespace qs::rss {

// Fails with the request builder's reason, "request failed: {}", "http {}" with
// the status and its reason phrase, the body reader's reason, or "not a valid feed: {}".
std::expected<RssPreviewResult, std::string> preview_rss_feed(const std::string& feed_url);

}  // namespace qs::rss
