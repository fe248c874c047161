// Widget page lines and the filled-in page scripts.
#include <gtest/gtest.h>

#include "brs_codegen/templates.hpp"
#include "brs_codegen/widget_pages.hpp"
#include "program.hpp"

namespace qs::test::brs {
namespace {

using namespace qs::model;
using brs_codegen::rss_page_script;

// Expected only when popup suppression is on; it always comes before the script line.
const std::string kUserAgent =
    "        user_agent: \"Mozilla/5.0 (Macintosh; Intel Mac OS X 10_15_7) AppleWebKit/537.36 (KHTML, like Gecko) "
    "Chrome/150.0.0.0 Safari/537.36\"";
// 15 minutes is 15 * 60 * 1000 = 900000 ms.
const std::string kReload15 = "{ source: \"(function(){setTimeout(function(){location.reload();},900000);})();\" }";

// The lines between "security_params" and the closing brace of the widget's configuration.
std::vector<std::string> page_lines(const std::string& text, const std::string& name) {
  // Each search starts at the previous hit, so the security line and closing brace belong to this
  // widget's configuration; the result is empty when the page has no extra lines.
  const auto ls = lines(text);
  const long cfg = find_line(ls, "    " + name + "Config = {");
  const long sec = find_line(ls, "        security_params: { websecurity: false }", cfg);
  const long end = find_line(ls, "    }", sec);
  return {ls.begin() + sec + 1, ls.begin() + end};
}

// Popup suppression adds the user agent and its script. Auto reload adds the reload script. With
// both on, one document_creation array holds the popup script first, then the reload script.
TEST(WidgetPages, HtmlSwitchesGiveUserAgentAndScriptsInOrder) {
  const std::string popup = "{ source: \"" + std::string(brs_codegen::POPUP_SUPPRESSION_SCRIPT) + "\" }";
  struct Case {
    bool popups, reload;
    std::vector<std::string> want;
  };
  const Case cases[] = {
      {false, false, {}},
      {true, false, {kUserAgent, "        javascript_injection: { document_creation: [" + popup + "] }"}},
      {false, true, {"        javascript_injection: { document_creation: [" + kReload15 + "] }"}},
      {true, true, {kUserAgent, "        javascript_injection: { document_creation: [" + popup + ", " + kReload15 + "] }"}},
  };
  for (const auto& c : cases) {
    auto d = design();
    d.widgets.push_back(html_widget(0, 0, 100, 100, "https://h/", c.popups, c.reload));
    EXPECT_EQ(page_lines(program(d), "html1"), c.want) << c.popups << c.reload;
  }
}

// Milliseconds are minutes * 60000, computed without 32-bit wrap: 4294967295 minutes gives
// 257698037700000. The compile below passes 2 minutes, which gives 120000.
TEST(WidgetPages, ReloadPeriodFollowsTheOperatorSettingWithoutWrapping) {
  const std::pair<std::uint32_t, std::string> cases[] = {
      {1, "60000"}, {15, "900000"}, {1440, "86400000"}, {4294967295u, "257698037700000"}};
  for (const auto& [minutes, ms] : cases)
    EXPECT_EQ(brs_codegen::reload_script(minutes),
              "(function(){setTimeout(function(){location.reload();}," + ms + ");})();");
  auto d = design();
  d.widgets.push_back(html_widget(0, 0, 100, 100, "https://h/", false, true));
  EXPECT_EQ(page_lines(program(d, 2, 2), "html1")[0],
            "        javascript_injection: { document_creation: [{ source: "
            "\"(function(){setTimeout(function(){location.reload();},120000);})();\" }] }");
}

// Both switches are set to show that an RSS widget ignores them and gets exactly one line.
TEST(WidgetPages, RssWidgetGetsOnlyItsPageScriptWhateverItsSwitches) {
  auto rss = rss_widget(0, 0, 100, 100, "https://f.example/rss");
  rss.suppressPopups = true;
  rss.autoReload = true;
  auto d = design();
  d.widgets.push_back(rss);
  const auto got = page_lines(program(d), "rss1");
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0], "        javascript_injection: { document_creation: [{ source: \"" + rss_page_script(rss) + "\" }] }");
}

// With default settings, every placeholder is filled, and the result has no double quote or line
// break that could break the BrightScript string it is placed in.
TEST(RssPageScript, FillsEveryPlaceholder) {
  auto w = rss_widget(0, 0, 100, 100, "https://f.example/rss?a=1&b=2");
  const auto s = rss_page_script(w);
  EXPECT_EQ(s.find("__"), std::string::npos) << "no placeholder left";
  EXPECT_TRUE(s.starts_with("(function(){var FEED='https://f.example/rss?a=1&b=2';var ROTATE_MS=8000;"
                            "var REFRESH_MS=600000;var MODE='top';"));
  EXPECT_TRUE(s.ends_with("if(document.body){init();}else{document.addEventListener('DOMContentLoaded',init);}})();"));
  EXPECT_EQ(s.find_first_of("\"\r\n"), std::string::npos);
}

// Interval seconds become milliseconds: 0 and 1 both give 1000, and the 32-bit maximum gives
// 4294967295000 without wrap. Font sizes appear in vh units.
TEST(RssPageScript, SizesIntervalAndPictureLocation) {
  struct Case {
    RssFontSize title, lead;
    std::uint32_t interval;
    RssPictureLocation loc;
    std::vector<std::string> has;
  };
  const Case cases[] = {
      {RssFontSize::ExtraLarge, RssFontSize::ExtraSmall, 0, RssPictureLocation::None,
       {"#rss-title{font-size:6.66vh;", "#rss-lead{font-size:1.44vh;", "var ROTATE_MS=1000;", "var MODE='none';"}},
      {RssFontSize::Small, RssFontSize::Medium, 8, RssPictureLocation::Left,
       {"#rss-title{font-size:2.70vh;", "#rss-lead{font-size:3.96vh;", "var ROTATE_MS=8000;", "var MODE='left';"}},
      {RssFontSize::Large, RssFontSize::Large, 1, RssPictureLocation::Background,
       {"#rss-title{font-size:5.22vh;", "#rss-lead{font-size:5.22vh;", "var ROTATE_MS=1000;", "var MODE='background';"}},
      {RssFontSize::Medium, RssFontSize::Small, 4294967295u, RssPictureLocation::Right,
       {"var ROTATE_MS=4294967295000;", "var MODE='right';"}},
  };
  for (const auto& c : cases) {
    auto w = rss_widget(0, 0, 100, 100, "https://f/");
    w.titleFontSize = c.title;
    w.leadFontSize = c.lead;
    w.intervalSeconds = c.interval;
    w.pictureLocation = c.loc;
    const auto s = rss_page_script(w);
    for (const auto& h : c.has) EXPECT_NE(s.find(h), std::string::npos) << h;
  }
}

// In this table, centring happens only with margin -1 and location Left, None or Right; a margin
// of 0, -5 or a positive value, and the Top and Background locations, anchor to flex-end. Negative
// margins are written as 0px.
TEST(RssPageScript, TextAnchoring) {
  struct Case {
    RssPictureLocation loc;
    std::int32_t margin;
    const char* justify;
    const char* margin_px;
  };
  const Case cases[] = {
      {RssPictureLocation::Left, -1, "center", "0"},        {RssPictureLocation::Left, 25, "flex-end", "25"},
      {RssPictureLocation::Top, -1, "flex-end", "0"},       {RssPictureLocation::Background, -1, "flex-end", "0"},
      {RssPictureLocation::None, -1, "center", "0"},        {RssPictureLocation::Right, -1, "center", "0"},
      {RssPictureLocation::None, 0, "flex-end", "0"},       {RssPictureLocation::Right, -5, "flex-end", "0"},
      {RssPictureLocation::Background, 40, "flex-end", "40"},
  };
  for (const auto& c : cases) {
    auto w = rss_widget(0, 0, 100, 100, "https://f/");
    w.pictureLocation = c.loc;
    w.bottomMarginPx = c.margin;
    const auto s = rss_page_script(w);
    SCOPED_TRACE(testing::Message() << static_cast<int>(c.loc) << " margin " << c.margin);
    const auto count = [&](const std::string& needle) {
      int n = 0;
      // Advancing by one also counts overlapping matches.
      for (auto at = s.find(needle); at != std::string::npos; at = s.find(needle, at + 1)) ++n;
      return n;
    };
    // Two text rules carry the anchoring; the status block is always centred on its own.
    const bool centred = std::string(c.justify) == "center";
    // The two justify placeholders both get the same value, and the status block adds one fixed
    // center, so centred pages have 3 center rules and others have 1.
    EXPECT_EQ(count("justify-content:flex-end"), centred ? 0 : 2);
    EXPECT_EQ(count("justify-content:center"), centred ? 3 : 1);
    EXPECT_NE(s.find(std::string("margin-bottom:") + c.margin_px + "px"), std::string::npos);
  }
}

// Quotes and backslashes in the address are escaped for the single-quoted JavaScript string.
// Placeholder names typed into the address stay literal while the real placeholders are still
// filled, and such a design still compiles.
TEST(RssPageScript, FeedAddressIsEscapedAndNeverRescanned) {
  struct Case {
    const char* url;
    const char* feed;
  };
  const Case cases[] = {
      {"https://f/o'neil", "var FEED='https://f/o\\'neil';"},
      {"https://f/a\\b", "var FEED='https://f/a\\\\b';"},
      // A placeholder's name inside the address reaches the page as typed.
      {"https://f/?q=__ROTATE_MS__&t=__TITLE_SIZE_VH__", "var FEED='https://f/?q=__ROTATE_MS__&t=__TITLE_SIZE_VH__';"},
  };
  for (const auto& c : cases) {
    auto w = rss_widget(0, 0, 100, 100, c.url);
    const auto s = rss_page_script(w);
    EXPECT_NE(s.find(c.feed), std::string::npos) << c.url;
    EXPECT_NE(s.find("var ROTATE_MS=8000;"), std::string::npos);
    auto d = design();
    d.widgets.push_back(w);
    EXPECT_TRUE(compile(d)) << c.url;
  }
}

}  // namespace
}  // namespace qs::test::brs
