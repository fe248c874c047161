// A feed as a server sends it: RSS 2.0, RSS 1.0 or Atom, or anything else.
#include "fuzz/fuzz_support.hpp"
#include "rss/feed.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto text = qs::fuzz::as_text(data, size);
  auto feed = qs::rss::parse_feed(text);
  if (feed) {
    QS_FUZZ_CHECK(feed->items.size() <= qs::rss::kMaxPreviewItems);
    // The page receives the preview as JSON text; the parser promises UTF-8.
    (void)qs::rss::to_json(*feed).dump();
  }
  (void)qs::rss::strip_tags(text);
  return 0;
}
