#include "rss/feed.hpp"

#include <fmt/format.h>

#include <cstring>

#include "text/utf8.hpp"

namespace qs::rss {
namespace {

using text::utf8_lossy;

// The next node after `n` in document order, staying inside `root`'s subtree.
pugi::xml_node next_in_subtree(pugi::xml_node n, pugi::xml_node root) {
  if (auto c = n.first_child()) return c;
  while (n && n != root) {
    if (auto s = n.next_sibling()) return s;
    n = n.parent();
  }
  return {};
}

// Elements below `root` (not `root` itself) in document order that satisfy `pred`, at most `limit`.
template <typename Pred>
std::vector<pugi::xml_node> find_below(pugi::xml_node root, std::size_t limit, Pred pred) {
  std::vector<pugi::xml_node> found;
  for (auto n = root.first_child(); n && found.size() < limit; n = next_in_subtree(n, root))
    if (n.type() == pugi::node_element && pred(n)) found.push_back(n);
  return found;
}

pugi::xml_node first_below(pugi::xml_node root, auto pred) {
  auto found = find_below(root, 1, pred);
  return found.empty() ? pugi::xml_node() : found.front();
}

pugi::xml_attribute attribute(pugi::xml_node node, std::string_view name) {
  for (auto a : node.attributes())
    if (local_name(a.name()) == name) return a;
  return {};
}

bool is_xml_space(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// pugixml is lenient at the top level; a feed is one document with one root element.
std::expected<pugi::xml_node, std::string> document_root(const pugi::xml_document& doc) {
  pugi::xml_node root;
  for (auto n : doc.children()) {
    switch (n.type()) {
      case pugi::node_doctype:
        return std::unexpected(std::string("document type declarations are not allowed"));
      case pugi::node_element:
        if (root) return std::unexpected(std::string("more than one root element"));
        root = n;
        break;
      case pugi::node_pcdata:
      case pugi::node_cdata: {
        const char* v = n.value();
        for (std::size_t i = 0, len = std::strlen(v); i < len; ++i)
          if (n.type() == pugi::node_cdata || !is_xml_space(v[i]))
            return std::unexpected(std::string("text outside the root element"));
        break;
      }
      default:
        break;
    }
  }
  if (!root) return std::unexpected(std::string("no root element"));
  return root;
}

}  // namespace

Json to_json(const RssPreviewItem& item) {
  Json j = Json::object();
  j["title"] = item.title;
  j["lead"] = item.lead;
  j["image"] = item.image;
  return j;
}

Json to_json(const RssPreviewResult& result) {
  Json items = Json::array();
  for (const auto& it : result.items) items.push_back(to_json(it));
  Json j = Json::object();
  j["sourceName"] = result.source_name;
  j["sourceLogo"] = result.source_logo;
  j["items"] = std::move(items);
  return j;
}

std::string_view local_name(const char* qualified) {
  std::string_view q(qualified);
  auto colon = q.rfind(':');
  return colon == std::string_view::npos ? q : q.substr(colon + 1);
}

pugi::xml_node child(pugi::xml_node node, std::string_view name) {
  for (auto c = node.first_child(); c; c = c.next_sibling())
    if (c.type() == pugi::node_element && local_name(c.name()) == name) return c;
  return {};
}

std::string child_text(pugi::xml_node node, std::string_view name) {
  auto c = child(node, name);
  if (!c) return {};
  std::string text;
  for (auto n = c.first_child(); n; n = next_in_subtree(n, c))
    if (n.type() == pugi::node_pcdata || n.type() == pugi::node_cdata) text += n.value();
  // Character references can name code points that are no valid UTF-8 (lone surrogates).
  return utf8_lossy(text::trim_unicode(text));
}

std::string item_description_html(pugi::xml_node item) {
  for (const char* name : {"description", "summary", "encoded", "content"})
    if (auto text = child_text(item, name); !text.empty()) return text;
  return {};
}

std::string strip_tags(std::string_view text) {
  std::string kept;
  kept.reserve(text.size());
  bool in_tag = false;
  for (char c : text) {
    if (c == '<') in_tag = true;
    else if (c == '>') in_tag = false;
    else if (!in_tag) kept += c;
  }
  std::string out;
  out.reserve(kept.size());
  bool pending_blank = false;
  for (std::size_t pos = 0; pos < kept.size();) {
    std::size_t start = pos;
    char32_t cp = text::next_code_point(kept, pos);
    if (text::is_unicode_space(cp)) {
      pending_blank = !out.empty();
      continue;
    }
    if (pending_blank) out += ' ';
    pending_blank = false;
    out.append(kept, start, pos - start);
  }
  return out;
}

std::string item_image(pugi::xml_node item, std::string_view description) {
  auto enclosure = first_below(item, [](pugi::xml_node n) {
    return local_name(n.name()) == "enclosure" && std::string_view(attribute(n, "type").value()).starts_with("image");
  });
  if (enclosure)
    if (auto url = attribute(enclosure, "url")) return utf8_lossy(url.value());
  auto media = first_below(item, [](pugi::xml_node n) {
    auto name = local_name(n.name());
    return (name == "content" || name == "thumbnail") && attribute(n, "url");
  });
  if (media) return utf8_lossy(attribute(media, "url").value());

  for (std::size_t from = 0;;) {
    auto open = description.find("<img", from);
    if (open == std::string_view::npos) break;
    auto close = description.find('>', open);
    auto tag = description.substr(open, close == std::string_view::npos ? std::string_view::npos : close - open);
    auto src = tag.find("src=");
    if (src != std::string_view::npos && src + 4 < tag.size()) {
      char quote = tag[src + 4];
      if (quote == '"' || quote == '\'') {
        auto end = tag.find(quote, src + 5);
        if (end != std::string_view::npos && end > src + 5) return std::string(tag.substr(src + 5, end - src - 5));
      }
    }
    if (close == std::string_view::npos) break;
    from = close + 1;
  }
  return {};
}

std::expected<RssPreviewResult, std::string> parse_feed(std::string_view text) {
  // Fragment mode keeps stray top-level text visible so it can be refused; the
  // document type node is kept so its mere presence can be refused. pugixml
  // never loads anything external and expands only the five predefined entities
  // and character references.
  constexpr unsigned kFlags =
      pugi::parse_default | pugi::parse_doctype | pugi::parse_ws_pcdata | pugi::parse_fragment;
  pugi::xml_document doc;
  auto parsed = doc.load_buffer(text.data(), text.size(), kFlags, pugi::encoding_utf8);
  if (!parsed)
    return std::unexpected(fmt::format("not a valid feed: {} at byte {}", parsed.description(), parsed.offset));
  auto root = document_root(doc);
  if (!root) return std::unexpected(fmt::format("not a valid feed: {}", root.error()));

  auto channel = child(*root, "channel");
  if (!channel) channel = *root;

  RssPreviewResult result;
  result.source_name = child_text(channel, "title");
  result.source_logo = child_text(channel, "icon");
  if (result.source_logo.empty()) result.source_logo = child_text(channel, "logo");
  if (result.source_logo.empty())
    if (auto image = child(channel, "image")) result.source_logo = child_text(image, "url");

  auto named = [](std::string_view name) {
    return [name](pugi::xml_node n) { return local_name(n.name()) == name; };
  };
  auto items = find_below(*root, kMaxPreviewItems, named("item"));
  if (items.empty()) items = find_below(*root, kMaxPreviewItems, named("entry"));
  for (auto item : items) {
    std::string description = item_description_html(item);
    RssPreviewItem out;
    out.title = child_text(item, "title");
    out.lead = strip_tags(description);
    out.image = item_image(item, description);
    result.items.push_back(std::move(out));
  }
  return result;
}

}  // namespace qs::rss
