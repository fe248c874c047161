// The design checks, the derived geometry and the refusals that end a compilation.
#include <gtest/gtest.h>

#include <functional>

#include "brs_codegen/context.hpp"
#include "program.hpp"

namespace qs::test::brs {
namespace {

using namespace qs::model;
using brs_codegen::derive_geometry;
using brs_codegen::Rect;

// The fixed prefix of every BrightScript literal refusal. Tests append the offending value as
// quoted_for_message renders it.
const std::string kRefusal =
    "value cannot be embedded in a BrightScript string literal (contains a quote or line break, and BrightScript "
    "has no string escape mechanism): ";

// One check case: a mutation applied to the default design(), the video limit passed to compile,
// and the single error expected.
struct CheckCase {
  const char* what;
  std::function<void(Design&)> change;
  std::uint32_t max_videos;
  std::string error;
};

// The rows show the checks run in this order: video count, resolution, rotation, background mode,
// frame rate. Several rows also break later checks to prove the earlier one decides. For example,
// "zero height before rotation" also sets rotation "x" but still gets the resolution error.
TEST(Checks, FirstFailingCheckDecides) {
  auto three_videos = [](Design& d) {
    for (int i = 0; i < 3; ++i) d.videos.push_back(video(0, 0, 100, 100, "rtsp://a"));
  };
  const CheckCase cases[] = {
      {"too many videos", three_videos, 2, "at most 2 video windows are supported, got 3"},
      {"too many videos beats every other fault",
       [&](Design& d) {
         three_videos(d);
         // Breaks every later check at once; the video count must still be the reported error.
         d.targetWidth = 0;
         d.rotationDirection = "180";
         d.background.mode = 9;
         d.frameRate = "";
       },
       2, "at most 2 video windows are supported, got 3"},
      {"no video allowed", [](Design& d) { d.videos.push_back(video(0, 0, 9, 9, "x")); }, 0,
       "at most 0 video windows are supported, got 1"},
      {"zero width", [](Design& d) { d.targetWidth = 0; }, 2, "target resolution must be non-zero"},
      {"zero height before rotation",
       [](Design& d) {
         d.targetHeight = 0;
         // The rotation is also invalid here, but resolution is checked first.
         d.rotationDirection = "x";
       },
       2, "target resolution must be non-zero"},
      {"rotation 180 on a landscape design", [](Design& d) { d.rotationDirection = "180"; }, 2,
       R"(rotationDirection must be "90" or "270", got "180")"},
      {"rotation with trailing space", [](Design& d) { d.rotationDirection = "90 "; }, 2,
       R"(rotationDirection must be "90" or "270", got "90 ")"},
      {"empty rotation", [](Design& d) { d.rotationDirection = ""; }, 2,
       R"(rotationDirection must be "90" or "270", got "")"},
      {"rotation with quote and line feed", [](Design& d) { d.rotationDirection = "9\"0\n"; }, 2,
       R"(rotationDirection must be "90" or "270", got "9\"0\n")"},
      {"mode 9 on a colour background",
       [](Design& d) {
         d.background.mode = 9;
         // A blank frame rate is also set here, yet the mode error wins because mode is checked
         // before frame rate.
         d.frameRate = " ";
       },
       2, "background mode must be 0-3, got 9"},
      {"mode 4 on an HTML background",
       [](Design& d) {
         // The mode range applies to HTML backgrounds too, not only to colour and image
         // backgrounds.
         d.background.kind = BackgroundKind::Html;
         d.background.mode = 4;
       },
       2, "background mode must be 0-3, got 4"},
      {"mode 255", [](Design& d) { d.background.mode = 255; }, 2, "background mode must be 0-3, got 255"},
      {"blank frame rate", [](Design& d) { d.frameRate = "  "; }, 2, "frameRate must not be empty"},
      {"empty frame rate", [](Design& d) { d.frameRate = ""; }, 2, "frameRate must not be empty"},
      {"frame rate of tabs and line feeds", [](Design& d) { d.frameRate = "\t\n"; }, 2,
       "frameRate must not be empty"},
      {"frame rate of no-break spaces", [](Design& d) { d.frameRate = "\u00a0\u3000"; }, 2,
       "frameRate must not be empty"},
  };
  for (const auto& c : cases) {
    // Each case starts from a fresh design(), so no mutation leaks into the next one.
    auto d = design();
    c.change(d);
    auto r = compile(d, c.max_videos);
    ASSERT_FALSE(r) << c.what;
    EXPECT_EQ(r.error(), c.error) << c.what;
  }
}

// Values exactly at each limit must compile: as many videos as allowed, mode 3 and "270". The
// frame rate is only tested for blankness and is copied into the mode text untrimmed, leading
// space included.
TEST(Checks, AcceptedEdgeValues) {
  auto d = design();
  d.videos.push_back(video(0, 0, 100, 100, "rtsp://a"));
  d.videos.push_back(video(0, 0, 100, 100, "rtsp://b"));
  d.background.mode = 3;
  d.rotationDirection = "270";
  d.frameRate = " 60p";
  const auto text = program(d, 2);
  EXPECT_TRUE(has_line(text, R"(    modeOk = vm.SetMode("1920x1080x 60p"))"));
  EXPECT_TRUE(has_line(text, R"(        Print "SetMode(1920x1080x 60p) failed - falling back to auto")"));
}

// One geometry case: the design size and rotation, followed by the expected portrait flag, native
// mode, scale, rotation name and SetMode text.
struct GeometryCase {
  std::uint32_t w, h;
  const char* rotation_direction;
  bool portrait;
  std::uint32_t native_w, native_h, scale;
  const char* rotation;
  const char* mode;
};

TEST(Geometry, NativeModeRotationAndScale) {
  // The native mode is the design size with portrait dimensions swapped, so 1080x1920 becomes
  // 1920x1080. Landscape and square designs get an empty rotation whatever rotationDirection says.
  // The scale is native width divided by 1920, rounded, and at least 1: 2880/1920 = 1.5 gives 2,
  // 2879 gives 1, and 640 gives 0, raised to 1.
  const GeometryCase cases[] = {
      {1920, 1080, "90", false, 1920, 1080, 1, "", "1920x1080x60p"},
      {1080, 1920, "90", true, 1920, 1080, 1, "rot90", "1920x1080x60p"},
      {1080, 1920, "270", true, 1920, 1080, 1, "rot270", "1920x1080x60p"},
      {1000, 1000, "270", false, 1000, 1000, 1, "", "1000x1000x60p"},
      {2160, 3840, "90", true, 3840, 2160, 2, "rot90", "3840x2160x60p"},
      {3840, 2160, "90", false, 3840, 2160, 2, "", "3840x2160x60p"},
      {4096, 2160, "90", false, 4096, 2160, 2, "", "4096x2160x60p"},
      {2560, 1440, "90", false, 2560, 1440, 1, "", "2560x1440x60p"},
      {2880, 1620, "90", false, 2880, 1620, 2, "", "2880x1620x60p"},  // 1.5 rounds up
      {2879, 1620, "90", false, 2879, 1620, 1, "", "2879x1620x60p"},
      {5760, 3240, "90", false, 5760, 3240, 3, "", "5760x3240x60p"},
      {7680, 4320, "90", false, 7680, 4320, 4, "", "7680x4320x60p"},
      {640, 480, "90", false, 640, 480, 1, "", "640x480x60p"},  // rounds to 0, at least 1
      {1, 1, "90", false, 1, 1, 1, "", "1x1x60p"},
  };
  for (const auto& c : cases) {
    auto d = design(c.w, c.h);
    d.rotationDirection = c.rotation_direction;
    const auto g = derive_geometry(d);
    SCOPED_TRACE(testing::Message() << c.w << "x" << c.h);
    EXPECT_EQ(g.portrait, c.portrait);
    EXPECT_EQ(g.native_width, c.native_w);
    EXPECT_EQ(g.native_height, c.native_h);
    EXPECT_EQ(g.scale, c.scale);
    EXPECT_EQ(g.rotation, c.rotation);
    EXPECT_EQ(brs_codegen::mode_text(g, d.frameRate), c.mode);
    // The compiled program must use the same mode text in its SetMode call.
    EXPECT_TRUE(has_line(program(d), std::string("    modeOk = vm.SetMode(\"") + c.mode + "\")"));
  }
}

TEST(Geometry, RectangleMapping) {
  struct Case {
    std::uint32_t w, h;
    const char* rot;
    Rect in, want;
  };
  // For portrait 1080x1920 at rot90, x' = y and y' = 1080 - x - w, with width and height swapped:
  // (101,203,305,407) becomes (203, 1080-101-305=674, 407, 305). At rot270, x' = 1920 - y - h =
  // 1310 and y' = x. Scale 2 then divides every field with truncation: 3230/2 = 1615 and 101/2 =
  // 50.
  const Case cases[] = {
      {1080, 1920, "90", {101, 203, 305, 407}, {203, 674, 407, 305}},
      {1080, 1920, "270", {101, 203, 305, 407}, {1310, 101, 407, 305}},
      {2160, 3840, "270", {101, 203, 305, 407}, {1615, 50, 203, 152}},
      {3840, 2160, "90", {101, 203, 305, 407}, {50, 101, 152, 203}},
      {1920, 1080, "270", {101, 203, 305, 407}, {101, 203, 305, 407}},
      {1080, 1920, "90", {10, 20, 300, 100}, {20, 770, 100, 300}},
      // Negative results truncate toward zero, as the player's Fix() does.
      {3840, 2160, "90", {-101, -3, 305, 407}, {-50, -1, 152, 203}},
      {2160, 3840, "90", {2000, 0, 305, 407}, {0, -72, 203, 152}},
      // Full screen always lands on the whole graphics plane.
      {2160, 3840, "90", {0, 0, 2160, 3840}, {0, 0, 1920, 1080}},
      {4096, 2160, "90", {0, 0, 4096, 2160}, {0, 0, 2048, 1080}},
  };
  for (const auto& c : cases) {
    auto d = design(c.w, c.h);
    d.rotationDirection = c.rot;
    EXPECT_EQ(derive_geometry(d).map(c.in.x, c.in.y, c.in.w, c.in.h), c.want)
        << c.w << "x" << c.h << " rot" << c.rot << " (" << c.in.x << "," << c.in.y << ")";
  }
}

TEST(Geometry, ExtremeDesignValuesDoNotWrap) {
  // 1080 - INT32_MIN does not fit 32 bits; it must not come out negative.
  auto d = design(1080, 1920);
  // The expected y is 1080 - INT32_MIN - 0 = 1080 + 2147483648, which needs 64-bit arithmetic.
  EXPECT_EQ(derive_geometry(d).map(INT32_MIN, 0, 0, 0), (Rect{0, 1080LL + 2147483648LL, 0, 0}));
  auto wide = design(UINT32_MAX, 1);
  EXPECT_EQ(derive_geometry(wide).scale, 2236962u);  // round(4294967295 / 1920)
}

// A refusal case: the mutation and the value as it appears, quoted, after kRefusal.
struct RefusalCase {
  const char* what;
  std::function<void(Design&)> change;
  std::string shown;
};

// Every text from the design goes through the literal check, in the order the
// program is written; the first refused one is reported.
TEST(Refusals, FirstRefusedTextInProgramOrderIsReported) {
  // Each row plants a bad value early and more bad values later in program order. Only the
  // earliest is reported. The frame rate is checked as the whole mode text, so the refused value
  // is "1920x1080x60\"p". Unused fields are still checked: a stale htmlUrl on a colour background,
  // and the page address of an image overlay.
  const RefusalCase cases[] = {
      {"frame rate shows the whole mode text", [](Design& d) { d.frameRate = "60\"p"; }, R"("1920x1080x60\"p")"},
      {"stale page address of a colour background",
       [](Design& d) {
         d.background.htmlUrl = "https://a/\"b";
         d.overlay.htmlUrl = "https://o/\"";
       },
       R"("https://a/\"b")"},
      {"video address",
       [](Design& d) {
         d.videos.push_back(video(0, 0, 9, 9, "rtsp://ok"));
         d.videos.push_back(video(0, 0, 9, 9, "rtsp://bad\n"));
         d.widgets.push_back(html_widget(0, 0, 9, 9, "https://\"w"));
       },
       R"("rtsp://bad\n")"},
      {"html widget address before a later widget",
       [](Design& d) {
         d.widgets.push_back(html_widget(0, 0, 9, 9, "https://x/\r"));
         d.widgets.push_back(rss_widget(0, 0, 9, 9, "https://\"feed"));
         d.overlay.htmlUrl = "\"";
       },
       R"("https://x/\r")"},
      {"overlay page address of an image overlay",
       [](Design& d) {
         d.overlay.kind = OverlayKind::Image;
         d.overlay.htmlUrl = "https://o/\"x";
       },
       R"("https://o/\"x")"},
  };
  for (const auto& c : cases) {
    auto d = design();
    c.change(d);
    auto r = compile(d);
    ASSERT_FALSE(r) << c.what;
    EXPECT_EQ(r.error(), kRefusal + c.shown) << c.what;
  }
}

TEST(Refusals, RssFeedWithDoubleQuoteRefusesTheWholePageScript) {
  auto d = design();
  d.widgets.push_back(rss_widget(0, 0, 100, 100, "https://feeds.example/\"x\""));
  auto r = compile(d);
  ASSERT_FALSE(r);
  // The feed address goes into a JavaScript single-quoted literal, where a double quote is not
  // escaped. The page script embedding it then fails the BrightScript check as a whole. The
  // refused value is the script rendered by quoted_for_message, so each raw quote shows as \".
  EXPECT_TRUE(r.error().starts_with(kRefusal + "\"(function(){var FEED='https://feeds.example/\\\"x\\\"';"))
      << r.error().substr(0, 300);
}

TEST(Refusals, RssFeedWithLineBreakIsEscapedAndCompiles) {
  auto d = design();
  d.widgets.push_back(rss_widget(0, 0, 100, 100, "https://feeds.example/a\nb"));
  // The JavaScript escaping turns the line feed into the two characters \n, leaving no raw line
  // break for the BrightScript check to refuse.
  const auto text = program(d);
  EXPECT_NE(text.find("var FEED='https://feeds.example/a\\nb';"), std::string::npos);
}

}  // namespace
}  // namespace qs::test::brs
