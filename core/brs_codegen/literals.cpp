/*
 * Produces quoted text for three destinations: BrightScript source, injected JavaScript and error
 * messages. brs_string_literal refuses rather than escapes a problem character. It reports the
 * refused text through quoted_for_message, so the message shows the offending quote or line break
 * visibly. js_single_quoted_literal escapes instead of refusing.
 */
#include "brs_codegen/literals.hpp"

#include <fmt/format.h>

namespace qs::brs_codegen {

std::expected<std::string, std::string> brs_string_literal(std::string_view text) {
  // Only the double quote, CR and LF are checked; tabs and other control characters pass into the
  // literal unchanged. For example, ab"c is refused.
  if (text.find_first_of("\"\r\n") != std::string_view::npos)
    return std::unexpected(fmt::format(
        "value cannot be embedded in a BrightScript string literal (contains a quote or line break, and "
        "BrightScript has no string escape mechanism): {}",
        quoted_for_message(text)));
  std::string out;
  out.reserve(text.size() + 2);
  out.push_back('"');
  out.append(text);
  out.push_back('"');
  return out;
}

std::string js_single_quoted_literal(std::string_view text) {
  std::string out;
  out.reserve(text.size() + 2);
  out.push_back('\'');
  for (char c : text) {
    switch (c) {
      // Each character is escaped on its own, so an input backslash is doubled and cannot combine
      // with the character after it.
      case '\'': out += "\\'"; break;
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      default: out.push_back(c);
    }
  }
  out.push_back('\'');
  return out;
}

std::string quoted_for_message(std::string_view text) {
  std::string out;
  out.reserve(text.size() + 2);
  out.push_back('"');
  for (char c : text) {
    const auto u = static_cast<unsigned char>(c);
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      case '\0': out += "\\0"; break;
      default:
        if (u < 0x20 || u == 0x7f)
          fmt::format_to(std::back_inserter(out), "\\u{{{:x}}}", u);
        else
          out.push_back(c);
    }
  }
  out.push_back('"');
  return out;
}

}  // namespace qs::brs_codegen
