// The injected page scripts end up inside BrightScript string literals, which cannot escape anything.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "brs_codegen/templates.hpp"

namespace qs::brs_codegen {
namespace {

// Counts non-overlapping matches by resuming after each match: "____" holds "__" twice.
std::size_t count(std::string_view text, std::string_view needle) {
  std::size_t n = 0;
  for (auto at = text.find(needle); at != std::string_view::npos; at = text.find(needle, at + needle.size())) ++n;
  return n;
}

// Resumes at the same position, so a match created by a removal is removed too; "a'+'b" loses
// "'+'" and becomes "ab".
std::string without(std::string_view text, std::string_view needle) {
  std::string out(text);
  for (auto at = out.find(needle); at != std::string::npos; at = out.find(needle, at)) out.erase(at, needle.size());
  return out;
}

// Each script must have no double quote, CR, LF or NUL, because it goes into a BrightScript string
// literal. Sizes are pinned, so any template edit fails here until the size is updated.
TEST(PageTemplates, EveryScriptIsOneLineWithoutDoubleQuotes) {
  struct Case {
    const char* name;
    std::string_view script;
    std::size_t size;
  };
  const Case cases[] = {
      {"rss", RSS_PAGE_SCRIPT, 6543},
      {"popup", POPUP_SUPPRESSION_SCRIPT, 1388},
      {"reload", RELOAD_SCRIPT, 74},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.script.size(), c.size);
    EXPECT_EQ(c.script.find('"'), std::string_view::npos);
    EXPECT_EQ(c.script.find('\r'), std::string_view::npos);
    EXPECT_EQ(c.script.find('\n'), std::string_view::npos);
    EXPECT_EQ(c.script.find('\0'), std::string_view::npos);
  }
}

// Placeholders stand bare in the template, for example FEED=__FEED_URL__, and the filled script
// shows the filler supplying the single quotes.
TEST(PageTemplates, RssScriptFrameAndPlaceholders) {
  EXPECT_TRUE(RSS_PAGE_SCRIPT.starts_with("(function(){var FEED=__FEED_URL__;var ROTATE_MS=__ROTATE_MS__;"
                                          "var REFRESH_MS=600000;var MODE=__PICTURE_LOCATION__;"));
  EXPECT_TRUE(RSS_PAGE_SCRIPT.ends_with(
      "if(document.body){init();}else{document.addEventListener('DOMContentLoaded',init);}})();"));

  const std::pair<std::string_view, std::size_t> placeholders[] = {
      {"__FEED_URL__", 1},         {"__TITLE_SIZE_VH__", 1},    {"__LEAD_SIZE_VH__", 1},
      {"__ROTATE_MS__", 1},        {"__PICTURE_LOCATION__", 1}, {"__BOTTOM_MARGIN_PX__", 1},
      {"__RSS_TEXT_JUSTIFY__", 2},
  };
  std::size_t total = 0;
  for (const auto& [name, n] : placeholders) {
    EXPECT_EQ(count(RSS_PAGE_SCRIPT, name), n) << name;
    total += n;
  }
  // No stray placeholder that nobody fills.
  EXPECT_EQ(count(RSS_PAGE_SCRIPT, "__") / 2, total);
  EXPECT_NE(RSS_PAGE_SCRIPT.find("margin-bottom:__BOTTOM_MARGIN_PX__px"), std::string_view::npos);
}

TEST(PageTemplates, RssStyleSheetRulesInOrder) {
  // Selector and declaration pairs in the exact order the sheet must have, with placeholders left
  // unfilled.
  const std::vector<std::pair<std::string, std::string>> rules = {
      {"#rss-root",
       "position:absolute;inset:0;box-sizing:border-box;overflow:hidden;margin:0;font-family:Arial,Helvetica,sans-"
       "serif;color:#fff"},
      {"#rss-img", "object-fit:cover;background:#222;display:none"},
      {"#rss-source", "display:flex;align-items:center;gap:1vh"},
      {"#rss-source-logo", "width:3.2vh;height:3.2vh;border-radius:50%;object-fit:cover;display:none"},
      {"#rss-source-name", "font-size:2vh;font-weight:600;opacity:.85"},
      {"#rss-title",
       "font-size:__TITLE_SIZE_VH__vh;font-weight:700;line-height:1.2;overflow:hidden;display:-webkit-box;-webkit-"
       "line-clamp:3;line-clamp:3;-webkit-box-orient:vertical"},
      {"#rss-lead",
       "font-size:__LEAD_SIZE_VH__vh;font-weight:400;line-height:1.35;margin-top:1.4vh;opacity:.9;overflow:hidden;"
       "display:-webkit-box;-webkit-line-clamp:4;line-clamp:4;-webkit-box-orient:vertical"},
      {".rss-none",
       "display:flex;flex-direction:column;justify-content:__RSS_TEXT_JUSTIFY__;padding:4vh 4vw;background:rgba(0,0,"
       "0,.72)"},
      {".rss-none #rss-source", "margin-top:2vh"},
      {".rss-top", "display:flex;flex-direction:column;padding:4vh 4vw;background:rgba(0,0,0,.72)"},
      {".rss-top #rss-img", "width:100%;height:46%;border-radius:1vh"},
      {".rss-top #rss-text", "display:flex;flex-direction:column;flex:1;min-height:0;margin-top:2vh"},
      {".rss-top #rss-source", "margin-top:auto;padding-top:2vh"},
      {".rss-left,.rss-right", "display:flex;padding:4vh 4vw;background:rgba(0,0,0,.72);gap:4vw"},
      {".rss-left", "flex-direction:row"},
      {".rss-right", "flex-direction:row-reverse"},
      {".rss-left #rss-img,.rss-right #rss-img", "width:42%;height:100%;border-radius:1vh;flex-shrink:0"},
      {".rss-left #rss-text,.rss-right #rss-text",
       "display:flex;flex-direction:column;flex:1;min-width:0;justify-content:__RSS_TEXT_JUSTIFY__"},
      {".rss-left #rss-source,.rss-right #rss-source", "margin-top:2vh"},
      {".rss-background", "background:#000"},
      {".rss-background #rss-img", "position:absolute;inset:0;width:100%;height:100%"},
      {".rss-background #rss-text",
       "position:absolute;left:0;right:0;bottom:0;display:flex;flex-direction:column;box-sizing:border-box;padding:"
       "4vh 4vw;background:linear-gradient(to top,rgba(0,0,0,1),rgba(0,0,0,.53) "
       "65%,transparent);backdrop-filter:blur(1.2vh);-webkit-backdrop-filter:blur(1.2vh)"},
      {".rss-background #rss-source", "margin-top:2vh"},
      {"#rss-status",
       "position:absolute;inset:0;display:none;align-items:center;justify-content:center;font-size:3vh;font-weight:"
       "700;text-align:center;padding:4vw;color:#fff;font-family:Arial,Helvetica,sans-serif"},
  };
  std::string sheet;
  for (const auto& [selector, declarations] : rules) sheet += selector + "{" + declarations + "}";
  // The sheet is written as a concatenation of single-quoted pieces, one per rule.
  const std::string joined = without(RSS_PAGE_SCRIPT, "'+'");
  EXPECT_NE(joined.find("'" + sheet + "'"), std::string::npos);
}

// 26 fixed selectors, 9 word pairs (18), three role or modal selectors and 4 more word pairs (8)
// make 55.
TEST(PageTemplates, PopupScriptHidesTheFiftyFiveSelectorsInOrder) {
  std::vector<std::string> expected = {
      "#onetrust-banner-sdk", "#onetrust-consent-sdk", ".onetrust-pc-dark-filter", "#CybotCookiebotDialog",
      "#CybotCookiebotDialogBodyUnderlay", ".qc-cmp2-container", "#qc-cmp2-container", ".qc-cmp-cleanslate",
      "#didomi-host", ".didomi-popup-open", ".didomi-consent-popup-backdrop", "[id*=usercentrics i]",
      "[class*=usercentrics i]", "#cmpwrapper", "#truste-consent-track", "#trustarc-banner-overlay",
      ".truste_overlay", ".truste_box_overlay", ".cc-window", ".cc-banner", "#cookie-law-info-bar",
      ".cli-bar-popup", "#cmplz-cookiebanner-container", ".cmplz-cookiebanner", "#BorlabsCookieBox", "#buorg"};
  // Each word gives an id and a class substring selector, matched case-insensitively by the CSS i
  // flag.
  auto add_pairs = [&](std::initializer_list<const char*> words) {
    for (const char* w : words) {
      expected.push_back(std::string("[id*=") + w + " i]");
      expected.push_back(std::string("[class*=") + w + " i]");
    }
  };
  add_pairs({"cookie-consent", "cookie-banner", "cookie-notice", "gdpr-consent", "gdpr-banner", "outdated-browser",
             "browser-warning", "unsupported-browser", "browser-update"});
  expected.insert(expected.end(), {"[role=dialog]", "[role=alertdialog]", "[aria-modal=true]"});
  add_pairs({"modal", "overlay", "popup", "lightbox"});
  ASSERT_EQ(expected.size(), 55u);

  std::string list;
  for (const auto& s : expected) list += (list.empty() ? "" : ",") + s;
  // All selectors share one hiding rule, followed by a rule that restores scrolling; together they
  // must appear exactly once as one single-quoted string.
  const std::string css = "'" + list + "{display:none!important}html,body{overflow:auto!important}'";
  EXPECT_EQ(count(POPUP_SUPPRESSION_SCRIPT, css), 1u);
  EXPECT_TRUE(POPUP_SUPPRESSION_SCRIPT.starts_with("(function(){"));
  EXPECT_TRUE(POPUP_SUPPRESSION_SCRIPT.ends_with("})();"));
  EXPECT_EQ(POPUP_SUPPRESSION_SCRIPT.find("__"), std::string_view::npos);
}

// The template holds a single placeholder, which reload_script replaces with the period in
// milliseconds.
TEST(PageTemplates, ReloadScript) {
  EXPECT_EQ(RELOAD_SCRIPT, "(function(){setTimeout(function(){location.reload();},__RELOAD_MS__);})();");
}

}  // namespace
}  // namespace qs::brs_codegen
