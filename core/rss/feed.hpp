#pragma once
// Reading RSS 2.0, RSS 1.0 (RDF) and Atom documents into the short preview the
// designer shows on its canvas. Everything here is pure: text in, values out.
#include <expected>
#include <string>
#include <string_view>
#include <vector>

#include <pugixml.hpp>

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

// The name without its namespace prefix: "content:encoded" -> "encoded".
std::string_view local_name(const char* qualified);

// First child element of `node` with this local name; an empty handle when none.
pugi::xml_node child(pugi::xml_node node, std::string_view name);

// All text (character data included) below that child, trimmed; empty when none.
std::string child_text(pugi::xml_node node, std::string_view name);

// The item's body as the feed carries it (HTML): description, summary, encoded or content.
std::string item_description_html(pugi::xml_node item);

// Tags dropped, white space collapsed to single blanks; entities stay as they are.
std::string strip_tags(std::string_view text);

// One picture URL for the item: an image enclosure, a media content or
// thumbnail, or the first quoted src of an img tag in the description.
std::string item_image(pugi::xml_node item, std::string_view description);

// Parses the feed text; fails with "not a valid feed: {}" for a document that is
// not well-formed or carries a document type declaration.
std::expected<RssPreviewResult, std::string> parse_feed(std::string_view text);

}  // namespace qs::rss
