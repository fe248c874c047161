#pragma once
// Text helpers shared by the network services: bodies arrive as bytes of any
// quality and the page only ever sees valid UTF-8.
#include <cstddef>
#include <string>
#include <string_view>

namespace qs::text {

// Decodes bytes as UTF-8, replacing each maximal invalid subsequence with U+FFFD
// (the replacement practice of the Unicode standard, chapter 3).
std::string utf8_lossy(std::string_view bytes);

// Whether a code point has the Unicode White_Space property.
bool is_unicode_space(char32_t cp);

// Reads one code point of UTF-8 at `pos`, advancing it; a byte that does not
// start a valid sequence counts one and reads as U+FFFD.
char32_t next_code_point(std::string_view s, std::size_t& pos);

// Removes Unicode white space from both ends.
std::string_view trim_unicode(std::string_view s);

}  // namespace qs::text
