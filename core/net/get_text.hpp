#pragma once
#include <optional>
#include <string>

namespace qs::net {

// The body of a GET as UTF-8 text (invalid sequences replaced), or none for any
// failure: invalid URL, no answer within 5 seconds, a 4xx/5xx status, a body
// that cannot be read or is longer than 10 MiB.
std::optional<std::string> get_text(const std::string& url);

}  // namespace qs::net
