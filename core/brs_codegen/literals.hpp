#pragma once
// How texts are embedded in the player program and in the scripts it injects.
#include <expected>
#include <string>
#include <string_view>

namespace qs::brs_codegen {

// The text between double quotes. BrightScript string literals have no escape
// mechanism the player honours reliably, so a text with a double quote or a line
// break cannot be embedded and is refused.
std::expected<std::string, std::string> brs_string_literal(std::string_view text);

// The text as a JavaScript single-quoted literal, quotes included.
std::string js_single_quoted_literal(std::string_view text);

// The text in double quotes with backslash escapes, for error messages that must
// show a value unambiguously (quotes, backslashes and control characters).
std::string quoted_for_message(std::string_view text);

}  // namespace qs::brs_codegen
