// Whole programs, byte for byte. Set QS_UPDATE_GOLDEN=1 to rewrite the files
// (then read the diff line by line before keeping it).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>

#include "program.hpp"
#include "support/test_support.hpp"

namespace qs::test::brs {
namespace {

using namespace qs::model;

struct GoldenCase {
  const char* name;
  std::function<Design()> make;
  friend void PrintTo(const GoldenCase& c, std::ostream* os) { *os << c.name; }
};

// 1920x1080, colour background in background mode, nothing else: the smallest program.
Design minimal_color_background() {
  auto d = design(1920, 1080);
  d.background.kind = BackgroundKind::Color;
  d.background.color = "#112233";
  d.layoutMode = LayoutMode::Background;
  return d;
}

// Landscape, "neither" mode, JPEG background, every widget switch, two video
// windows (one too loud), an image overlay with a file.
Design landscape_neither_everything() {
  auto d = design(1920, 1080);
  d.frameRate = "50p";
  d.rotationDirection = "270";  // ignored on a landscape panel
  d.background.kind = BackgroundKind::Image;
  d.background.imagePath = "/home/ada/Pictures/Beach.JPEG";
  d.background.mode = 2;
  d.background.htmlUrl = "https://stale.example/bg";
  d.layoutMode = LayoutMode::Neither;
  d.widgets.push_back(html_widget(10, 20, 640, 360, "https://news.example/board?x=1&y=2", true, true));
  auto rss1 = rss_widget(700, 20, 600, 400, "https://feeds.example/o'neil\\rss.xml");
  rss1.titleFontSize = RssFontSize::ExtraLarge;
  rss1.leadFontSize = RssFontSize::ExtraSmall;
  rss1.pictureLocation = RssPictureLocation::Left;
  rss1.bottomMarginPx = -1;
  rss1.intervalSeconds = 0;
  rss1.autoReload = true;
  rss1.suppressPopups = true;
  d.widgets.push_back(rss1);
  d.widgets.push_back(html_widget(-30, 900, 400, 200, "https://menu.example/", true, false));
  auto rss2 = rss_widget(1300, 500, 600, 500, "https://feeds.example/atom");
  rss2.titleFontSize = RssFontSize::Large;
  rss2.leadFontSize = RssFontSize::Small;
  rss2.pictureLocation = RssPictureLocation::Top;
  rss2.bottomMarginPx = 25;
  rss2.intervalSeconds = 12;
  d.widgets.push_back(rss2);
  d.widgets.push_back(html_widget(500, 600, 300, 300, "http://intranet.local/clock", false, true));
  d.widgets.push_back(html_widget(0, 0, 20, 20, ""));
  d.videos.push_back(video(0, 400, 640, 360, "rtsp://10.0.0.5:554/stream1", 35));
  d.videos.push_back(video(660, 400, 640, 360, "https://cdn.example/live.m3u8", 120));
  d.overlay.kind = OverlayKind::Image;
  d.overlay.imagePath = "/home/ada/logo.png";
  d.overlay.htmlUrl = "https://stale.example/overlay";
  d.overlay.x = 1600;
  d.overlay.y = 40;
  d.overlay.width = 280;
  d.overlay.height = 120;
  return d;
}

// Portrait 1080x1920 turned 90 degrees, overlay mode with an HTML overlay, one
// video window behind the graphics.
Design portrait_rot90_overlay_html() {
  auto d = design(1080, 1920);
  d.rotationDirection = "90";
  d.frameRate = "60p";
  d.background.kind = BackgroundKind::Color;
  d.background.mode = 1;
  d.layoutMode = LayoutMode::Overlay;
  d.widgets.push_back(html_widget(101, 203, 305, 407, "https://portrait.example/"));
  auto rss = rss_widget(0, 1400, 1080, 500, "https://feeds.example/rss");
  rss.pictureLocation = RssPictureLocation::Background;
  rss.bottomMarginPx = -1;
  d.widgets.push_back(rss);
  d.videos.push_back(video(0, 0, 1080, 608, "rtsp://cam.local/live"));
  d.overlay.kind = OverlayKind::Html;
  d.overlay.htmlUrl = "https://ticker.example/overlay";
  d.overlay.x = 10;
  d.overlay.y = 20;
  d.overlay.width = 300;
  d.overlay.height = 100;
  return d;
}

// Portrait 2160x3840 turned 270 degrees: scale 2. HTML background shown, an image
// overlay that stays hidden, two video windows, an RSS widget on the right.
Design portrait_rot270_4k_html_background() {
  auto d = design(2160, 3840);
  d.rotationDirection = "270";
  d.frameRate = "30p";
  d.background.kind = BackgroundKind::Html;
  d.background.htmlUrl = "https://signage.example/background";
  d.background.imagePath = "/home/ada/old.jpg";
  d.layoutMode = LayoutMode::Background;
  auto rss = rss_widget(101, 203, 305, 407, "https://feeds.example/tall");
  rss.pictureLocation = RssPictureLocation::Right;
  rss.bottomMarginPx = -5;
  rss.titleFontSize = RssFontSize::Small;
  rss.leadFontSize = RssFontSize::Large;
  d.widgets.push_back(rss);
  d.videos.push_back(video(0, 0, 2160, 1215, "rtsp://cam.local/a", 0));
  d.videos.push_back(video(11, 1301, 999, 563, "rtsp://cam.local/b", 100));
  d.overlay.kind = OverlayKind::Image;
  d.overlay.imagePath = "/home/ada/frame.png";
  d.overlay.x = 101;
  d.overlay.y = 203;
  d.overlay.width = 305;
  d.overlay.height = 407;
  return d;
}

// 4096x2160 landscape (scale 2), overlay mode whose image overlay has no file:
// the image section is left out, the page is still written.
Design landscape_4096_overlay_without_image() {
  auto d = design(4096, 2160);
  d.frameRate = "24p";
  d.background.kind = BackgroundKind::Image;
  d.background.imagePath = "/srv/images/wall.png";
  d.background.mode = 0;
  d.layoutMode = LayoutMode::Overlay;
  d.widgets.push_back(html_widget(1001, 501, 1200, 700, "https://dash.example/", false, true));
  d.videos.push_back(video(11, 13, 641, 361, "rtsp://cam.local/wide"));
  d.overlay.kind = OverlayKind::Image;
  d.overlay.imagePath = "  \t ";
  d.overlay.htmlUrl = "";
  d.overlay.x = 720;
  d.overlay.y = 405;
  d.overlay.width = 480;
  d.overlay.height = 270;
  return d;
}

// 3840x2160 landscape (scale 2), HTML background shown, an HTML overlay that stays
// hidden outside overlay mode.
Design landscape_3840_html_background() {
  auto d = design(3840, 2160);
  d.background.kind = BackgroundKind::Html;
  d.background.htmlUrl = "https://signage.example/uhd";
  d.layoutMode = LayoutMode::Background;
  d.widgets.push_back(html_widget(101, 203, 305, 407, "https://uhd.example/panel", true, false));
  d.videos.push_back(video(11, 13, 640, 360, "rtsp://cam.local/uhd"));
  d.overlay.kind = OverlayKind::Html;
  d.overlay.htmlUrl = "https://uhd.example/overlay";
  d.overlay.x = 3000;
  d.overlay.y = 100;
  d.overlay.width = 700;
  d.overlay.height = 300;
  return d;
}

const GoldenCase kGoldens[] = {
    {"minimal_color_background", minimal_color_background},
    {"landscape_neither_everything", landscape_neither_everything},
    {"portrait_rot90_overlay_html", portrait_rot90_overlay_html},
    {"portrait_rot270_4k_html_background", portrait_rot270_4k_html_background},
    {"landscape_4096_overlay_without_image", landscape_4096_overlay_without_image},
    {"landscape_3840_html_background", landscape_3840_html_background},
};

class Golden : public ::testing::TestWithParam<GoldenCase> {};

TEST_P(Golden, MatchesFileByteForByte) {
  const auto& c = GetParam();
  const auto text = program(c.make());
  ASSERT_FALSE(text.empty());
  const auto path = source_dir() / "tests/unit/brs_codegen/golden" / (std::string(c.name) + ".brs");
  if (const char* u = std::getenv("QS_UPDATE_GOLDEN"); u && std::string(u) == "1") {
    write_file(path, text);
    GTEST_SKIP() << "rewrote " << path;
  }
  ASSERT_TRUE(std::filesystem::exists(path)) << path << " is missing; run with QS_UPDATE_GOLDEN=1";
  const auto expected = read_file(path);
  if (text == expected) return;
  // Point at the first differing line rather than dumping two large texts.
  const auto got = lines(text), want = lines(expected);
  std::size_t i = 0;
  while (i < got.size() && i < want.size() && got[i] == want[i]) ++i;
  FAIL() << c.name << ": first difference at line " << i + 1 << "\n  expected: "
         << (i < want.size() ? want[i] : "<end>") << "\n  actual:   " << (i < got.size() ? got[i] : "<end>");
}

INSTANTIATE_TEST_SUITE_P(Programs, Golden, ::testing::ValuesIn(kGoldens),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace qs::test::brs
