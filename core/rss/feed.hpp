#pragma once
// Reading RSS 2.0, RSS 1.0 (RDF) and Atom documents into the short preview the
// designer shows on its canvas. Everything here is pure: text in, values out.
#include <expected>
#include <string>
#include <string_view>
#include <vector>

#include "model/json.hpp"

namespace qs::rss {

inline constexpr std::size_t kMaxPreviewItems = 12;

struct RssPreviewItem {
  std::string title;
  std::string lead;
  std::string image;
};

struct RssPreviewResult {
  std::string source_name;
  std::string source_logo;
  std::vector<RssPreviewItem> items;
};

Json to_json(const RssPreviewItem& item);
Json to_json(const RssPreviewResult& result);

// Tags dropped, white space collapsed to single blanks; entities stay as they are.
std::string strip_tags(std::string_view text);

// Parses the feed text as UTF-8 whatever its declaration says, as namespace-aware
// XML 1.0. Fails with "not a valid feed: {}" for a document that is not
// well-formed (namespaces included) or carries a document type declaration.
std::expected<RssPreviewResult, std::string> parse_feed(std::string_view text);

}  // namespace qs::rss
