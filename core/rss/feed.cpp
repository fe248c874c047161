#include "rss/feed.hpp"

#include <fmt/format.h>
#include <libxml/parser.h>
#include <libxml/tree.h>
#include <libxml/xmlerror.h>

#include <climits>
#include <memory>
#include <optional>
#include <mutex>

#include "text/utf8.hpp"

namespace qs::rss {
namespace {

// Element and attribute names are compared by local name only, whatever
// namespace or prefix they carry; libxml2 keeps the prefix apart from the name.
bool named(const xmlNode* n, std::string_view name) {
  return n->type == XML_ELEMENT_NODE && std::string_view(reinterpret_cast<const char*>(n->name)) == name;
}

// The next node after `n` in document order, staying inside `root`'s subtree.
const xmlNode* next_in_subtree(const xmlNode* n, const xmlNode* root) {
  if (n->children && n->type == XML_ELEMENT_NODE) return n->children;
  while (n && n != root) {
    if (n->next) return n->next;
    n = n->parent;
  }
  return nullptr;
}

// Elements below `root` (not `root` itself) in document order that satisfy `pred`, at most `limit`.
template <typename Pred>
std::vector<const xmlNode*> find_below(const xmlNode* root, std::size_t limit, Pred pred) {
  std::vector<const xmlNode*> found;
  for (const xmlNode* n = root->children; n && found.size() < limit; n = next_in_subtree(n, root))
    if (n->type == XML_ELEMENT_NODE && pred(n)) found.push_back(n);
  return found;
}

const xmlNode* first_below(const xmlNode* root, auto pred) {
  auto found = find_below(root, 1, pred);
  return found.empty() ? nullptr : found.front();
}

// The attribute's value by local name; nullopt when the element has none.
std::optional<std::string> attribute(const xmlNode* node, std::string_view name) {
  for (auto a = node->properties; a; a = a->next) {
    if (std::string_view(reinterpret_cast<const char*>(a->name)) != name) continue;
    std::string value;
    // Attribute values are text nodes only: the parser replaces every reference.
    for (auto t = a->children; t; t = t->next)
      if (t->content) value += reinterpret_cast<const char*>(t->content);
    return value;
  }
  return std::nullopt;
}

// First child element of `node` with this local name; null when none.
const xmlNode* child(const xmlNode* node, std::string_view name) {
  for (auto c = node->children; c; c = c->next)
    if (named(c, name)) return c;
  return nullptr;
}

// All text (character data included) below that child, trimmed; empty when none.
std::string child_text(const xmlNode* node, std::string_view name) {
  auto c = child(node, name);
  if (!c) return {};
  std::string text;
  for (const xmlNode* n = c->children; n; n = next_in_subtree(n, c))
    if ((n->type == XML_TEXT_NODE || n->type == XML_CDATA_SECTION_NODE) && n->content)
      text += reinterpret_cast<const char*>(n->content);
  return std::string(text::trim_unicode(text));
}

// The item's body as the feed carries it (HTML): description, summary, encoded or content.
std::string item_description_html(const xmlNode* item) {
  for (const char* name : {"description", "summary", "encoded", "content"})
    if (auto text = child_text(item, name); !text.empty()) return text;
  return {};
}

// One picture URL for the item: an image enclosure, a media content or
// thumbnail, or the first quoted src of an img tag in the description.
std::string item_image(const xmlNode* item, std::string_view description) {
  auto enclosure = first_below(item, [](const xmlNode* n) {
    return named(n, "enclosure") && attribute(n, "type").value_or("").starts_with("image");
  });
  if (enclosure)
    if (auto url = attribute(enclosure, "url")) return *url;
  auto media = first_below(item, [](const xmlNode* n) {
    return (named(n, "content") || named(n, "thumbnail")) && attribute(n, "url");
  });
  if (media) return *attribute(media, "url");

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

struct ContextFree {
  void operator()(xmlParserCtxt* c) const { xmlFreeParserCtxt(c); }
};
struct DocFree {
  void operator()(xmlDoc* d) const { xmlFreeDoc(d); }
};

// A document type declaration is refused the moment its name is read, before
// any of its internal subset (entity declarations) is looked at.
void refuse_doctype(void* user, const xmlChar*, const xmlChar*, const xmlChar*) {
  auto* ctxt = static_cast<xmlParserCtxt*>(user);
  ctxt->_private = ctxt;  // marks the refusal for parse_feed
  xmlStopParser(ctxt);
}

std::string parser_reason(const xmlParserCtxt* ctxt) {
  const xmlError* e = &ctxt->lastError;
  if (ctxt->_private) return "document type declarations are not allowed";
  if (!e->message) return "not well-formed";
  std::string message(text::trim_unicode(e->message));
  return e->line > 0 ? fmt::format("{} at line {}, column {}", message, e->line, e->int2) : message;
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

std::expected<RssPreviewResult, std::string> parse_feed(std::string_view text) {
  static std::once_flag init;
  std::call_once(init, [] { xmlInitParser(); });
  if (text.size() > INT_MAX) return std::unexpected(std::string("not a valid feed: document too large"));

  std::unique_ptr<xmlParserCtxt, ContextFree> ctxt(xmlNewParserCtxt());
  if (!ctxt) return std::unexpected(std::string("not a valid feed: out of memory"));
  ctxt->sax->internalSubset = refuse_doctype;
  // Nothing is ever fetched or substituted from outside the text; parser
  // messages are collected, never printed. Without XML_PARSE_HUGE the parser
  // keeps its own limits on nesting depth and text node size.
  constexpr int kOptions = XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING | XML_PARSE_IGNORE_ENC;
  std::unique_ptr<xmlDoc, DocFree> doc(
      xmlCtxtReadMemory(ctxt.get(), text.data(), static_cast<int>(text.size()), nullptr, nullptr, kOptions));
  if (!doc || !ctxt->wellFormed || !ctxt->nsWellFormed || ctxt->_private)
    return std::unexpected(fmt::format("not a valid feed: {}", parser_reason(ctxt.get())));
  const xmlNode* root = xmlDocGetRootElement(doc.get());
  if (!root) return std::unexpected(std::string("not a valid feed: no root element"));

  auto channel = child(root, "channel");
  if (!channel) channel = root;

  RssPreviewResult result;
  result.source_name = child_text(channel, "title");
  result.source_logo = child_text(channel, "icon");
  if (result.source_logo.empty()) result.source_logo = child_text(channel, "logo");
  if (result.source_logo.empty())
    if (auto image = child(channel, "image")) result.source_logo = child_text(image, "url");

  auto local = [](std::string_view name) { return [name](const xmlNode* n) { return named(n, name); }; };
  auto items = find_below(root, kMaxPreviewItems, local("item"));
  if (items.empty()) items = find_below(root, kMaxPreviewItems, local("entry"));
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
