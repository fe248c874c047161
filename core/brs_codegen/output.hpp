#pragma once
// The one growing buffer the program is written into, a line at a time.
#include <fmt/format.h>

#include <iterator>
#include <string>
#include <string_view>
#include <utility>

namespace qs::brs_codegen {

class Out {
 public:
  explicit Out(std::string& buf) : buf_(buf) {}

  // A line of fixed text (no format braces to escape).
  void text(std::string_view s) {
    buf_.append(s);
    buf_.push_back('\n');
  }
  // A line with values; BrightScript's own braces are written {{ and }}.
  template <typename... A>
  void line(fmt::format_string<A...> f, A&&... args) {
    fmt::format_to(std::back_inserter(buf_), f, std::forward<A>(args)...);
    buf_.push_back('\n');
  }
  void blank() { buf_.push_back('\n'); }

 private:
  std::string& buf_;
};

}  // namespace qs::brs_codegen
