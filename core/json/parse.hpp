#pragma once
// Reading JSON that comes from outside (project files, settings, players'
// answers, the page's arguments): in time linear in its size, never nesting
// deeper than a limit, and optionally refusing a key that appears twice.
#include <expected>
#include <string>
#include <string_view>

#include "model/json.hpp"

namespace qs::json {

// Far deeper than any document of this application; shallow enough that
// nothing that walks a document recursively can run out of stack.
inline constexpr int kMaxDepth = 128;

struct ParseRules {
  bool refuse_duplicate_keys = false;
  int max_depth = kMaxDepth;
};

// The document, or the parser's text ("duplicate key `url` in `widgets[1]`",
// "JSON nests deeper than 128 levels", or the JSON library's own words).
std::expected<Json, std::string> parse(std::string_view text, ParseRules rules = {});

}  // namespace qs::json
