// Prints one of the injected page scripts exactly as the generator holds it, placeholders
// included, so the browser tests run the very text that goes into autorun.brs.
#include <cstdio>
#include <string_view>

#include "brs_codegen/templates.hpp"

int main(int argc, char** argv) {
  const std::string_view which = argc == 2 ? argv[1] : "";
  std::string_view text;
  if (which == "rss") {
    text = qs::brs_codegen::RSS_PAGE_SCRIPT;
  } else if (which == "popup") {
    text = qs::brs_codegen::POPUP_SUPPRESSION_SCRIPT;
  } else if (which == "reload") {
    text = qs::brs_codegen::RELOAD_SCRIPT;
  } else {
    std::fputs("usage: print_page_template rss|popup|reload\n", stderr);
    return 2;
  }
  std::fwrite(text.data(), 1, text.size(), stdout);
  return 0;
}
