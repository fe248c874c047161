// Behaviour of the program's sections that the goldens do not pin on their own:
// what exists, what is visible at start, and which handlers a design gets.
#include <gtest/gtest.h>

#include "program.hpp"

namespace qs::test::brs {
namespace {

using namespace qs::model;

// Pins the outer frame: one Sub Main, line feeds only, no blank line before End Sub, and the event
// loop closing the sub.
TEST(Skeleton, EveryLineEndsWithOneLineFeedAndTheProgramIsOneSub) {
  auto d = design();
  d.widgets.push_back(rss_widget(0, 0, 100, 100, "https://f.example/rss"));
  const auto text = program(d);
  // ASSERT stops here, because the remaining tail checks assume the program ends with End Sub.
  ASSERT_TRUE(text.ends_with("\nEnd Sub\n"));
  EXPECT_FALSE(text.ends_with("\n\nEnd Sub\n"));
  EXPECT_TRUE(text.starts_with("Sub Main()\n    msgPort = CreateObject(\"roMessagePort\")\n\n"));
  EXPECT_EQ(text.find('\r'), std::string::npos);
  EXPECT_EQ(count_lines(text, "Sub Main()"), 1);
  EXPECT_EQ(count_lines(text, "End Sub"), 1);
  EXPECT_TRUE(text.ends_with("        End If\n    End While\nEnd Sub\n"));
}

// The stacking line appears only when there are videos; both Background and Neither layouts put
// graphics at the back, and only Overlay puts them in front.
TEST(Skeleton, StackingLineFollowsVideosAndLayoutMode) {
  struct Case {
    LayoutMode mode;
    int videos;
    const char* line;  // nullptr: no stacking line at all
  };
  const Case cases[] = {
      {LayoutMode::Background, 0, nullptr},      {LayoutMode::Overlay, 0, nullptr},
      {LayoutMode::Neither, 0, nullptr},         {LayoutMode::Background, 1, "    vm.SetGraphicsZorder(\"back\")"},
      {LayoutMode::Neither, 2, "    vm.SetGraphicsZorder(\"back\")"},
      {LayoutMode::Overlay, 1, "    vm.SetGraphicsZorder(\"front\")"},
  };
  for (const auto& c : cases) {
    auto d = design();
    d.layoutMode = c.mode;
    for (int i = 0; i < c.videos; ++i) d.videos.push_back(video(0, 0, 100, 100, "rtsp://a"));
    const auto text = program(d);
    const auto ls = lines(text);
    long z = -1;
    for (long i = 0; i < static_cast<long>(ls.size()); ++i)
      if (ls[i].find("SetGraphicsZorder") != std::string::npos) z = z < 0 ? i : -2;
    if (!c.line) {
      EXPECT_EQ(z, -1);
      continue;
    }
    ASSERT_GE(z, 0) << "exactly one stacking line";
    EXPECT_EQ(ls[z], c.line);
    // Right after the display start-up, followed by an empty line.
    EXPECT_EQ(ls[z - 2], "    End If");
    EXPECT_EQ(ls[z + 1], "");
    EXPECT_EQ(ls[z + 2], "    ' Background (image)");
  }
}

// The UDP section and the datagram branch exist only when some HTML object can take the variables:
// the HTML background and HTML widgets. The HTML overlay is never a receiver, even when the
// overlay kind is Html.
TEST(Skeleton, LiveVariablesOnlyWithReceivers) {
  struct Case {
    BackgroundKind bg;
    bool widget;
    OverlayKind overlay;
    std::vector<std::string> receivers;
  };
  const Case cases[] = {
      {BackgroundKind::Color, false, OverlayKind::Html, {}},
      {BackgroundKind::Image, false, OverlayKind::Html, {}},
      {BackgroundKind::Html, false, OverlayKind::Image, {"bgHtml"}},
      {BackgroundKind::Color, true, OverlayKind::Image, {"html1"}},
      {BackgroundKind::Html, true, OverlayKind::Html, {"html1", "bgHtml"}},
  };
  for (const auto& c : cases) {
    auto d = design();
    d.background.kind = c.bg;
    d.overlay.kind = c.overlay;
    d.overlay.htmlUrl = "https://o.example/";
    if (c.widget) d.widgets.push_back(html_widget(0, 0, 100, 100, "https://w.example/"));
    const auto text = program(d);
    const auto ls = lines(text);
    EXPECT_EQ(has_line(text, "    ' Live variables (UDP)"), !c.receivers.empty());
    EXPECT_EQ(has_line(text, "        Else If Type(msg) = \"roDatagramEvent\" then"), !c.receivers.empty());
    EXPECT_FALSE(has_line(text, "                If Type(overlayHtml) <> \"Invalid\" then overlayHtml.InjectJavaScript(varsPayload)"));
    // The receivers follow the payload line, one line each, in order.
    long at = find_line(ls, "            If Type(varsData) = \"roAssociativeArray\" then") + 1;
    for (const auto& r : c.receivers) {
      const auto l = "                If Type(" + r + ") <> \"Invalid\" then " + r + ".InjectJavaScript(varsPayload)";
      EXPECT_EQ(find_line(ls, l), ++at) << r;
    }
    // Checked only with receivers, because otherwise the block is absent and at falls back to 0.
    if (!c.receivers.empty()) {
      EXPECT_EQ(ls[at + 1], "            End If");
    }
  }
}

// A bare colour design has neither video nor datagram branches. Its known keys are exactly these
// five in this order, followed directly by the parameter loop, and its reply lists background,
// overlay and display.
TEST(EventLoop, ColourBackgroundAloneHasPageAndRequestBranchesOnly) {
  auto d = design();
  const auto text = program(d);
  EXPECT_FALSE(has_line(text, "        Else If Type(msg) = \"roVideoEvent\" then"));
  EXPECT_FALSE(has_line(text, "        Else If Type(msg) = \"roDatagramEvent\" then"));
  const auto ls = lines(text);
  const long k = find_line(ls, "                knownApiKeys = {}");
  ASSERT_GE(k, 0);
  // Slices the five lines after the reset; this is safe to index only because k was asserted
  // non-negative.
  const std::vector<std::string> keys(ls.begin() + k + 1, ls.begin() + k + 6);
  EXPECT_EQ(keys, (std::vector<std::string>{
                      "                knownApiKeys[\"display\"] = true",
                      "                knownApiKeys[\"background\"] = true",
                      "                knownApiKeys[\"background_show\"] = true",
                      "                knownApiKeys[\"overlay\"] = true",
                      "                knownApiKeys[\"overlay_show\"] = true",
                  }));
  EXPECT_EQ(ls[k + 6], "                For Each apiKey in apiParams");
  EXPECT_TRUE(has_line(text,
                       "            msg.SetResponseBodyString(FormatJson({ targets: [\"background\", \"overlay\", "
                       "\"display\"], applied: apiApplied, ignored: apiIgnored }))"));
}

// A widget's six keys, its name, _show and four geometry keys, sit between display and background.
TEST(EventLoop, KnownKeysOfOneHtmlWidgetComeBeforeTheBackground) {
  auto d = design();
  d.widgets.push_back(html_widget(0, 0, 100, 100, "https://w.example/"));
  const auto ls = lines(program(d));
  const long k = find_line(ls, "                knownApiKeys[\"display\"] = true");
  ASSERT_GE(k, 0);
  const char* want[] = {"html1", "html1_show", "html1_x", "html1_y", "html1_width", "html1_height", "background"};
  for (int i = 0; i < 7; ++i)
    EXPECT_EQ(ls[k + 1 + i], std::string("                knownApiKeys[\"") + want[i] + "\"] = true");
}

// Targets in the reply list widgets in design order with per-kind numbering, then videos, then
// background, overlay and display.
TEST(EventLoop, TargetsListWidgetsThenVideosThenBackgroundAndOverlay) {
  auto d = design();
  d.widgets.push_back(html_widget(0, 0, 100, 100, "https://a/"));
  d.widgets.push_back(rss_widget(0, 0, 100, 100, "https://b/"));
  d.videos.push_back(video(0, 0, 100, 100, "rtsp://a"));
  d.videos.push_back(video(0, 0, 100, 100, "rtsp://b"));
  EXPECT_TRUE(has_line(program(d),
                       "            msg.SetResponseBodyString(FormatJson({ targets: [\"html1\", \"rss1\", \"video1\", "
                       "\"video2\", \"background\", \"overlay\", \"display\"], applied: apiApplied, ignored: "
                       "apiIgnored }))"));
}

// Both portrait windows share one end-of-media test (event code 8); the second window's check
// starts 11 lines after the first, and its restart carries the rot270 transform and noloop.
TEST(EventLoop, TwoVideoWindowsRestartInOrderInsideOneEndOfMediaTest) {
  auto d = design(1080, 1920);
  d.rotationDirection = "270";
  d.videos.push_back(video(0, 0, 100, 100, "rtsp://a"));
  d.videos.push_back(video(0, 0, 100, 100, "rtsp://b"));
  const auto text = program(d);
  const auto ls = lines(text);
  EXPECT_EQ(count_lines(text, "            If msg.GetInt() = 8 then"), 1);
  const long v1 = find_line(ls, "                    If videoEndedSourceId = video1.GetIdentity() then");
  const long v2 = find_line(ls, "                    If videoEndedSourceId = video2.GetIdentity() then");
  // ASSERT, because v1 is used below to index the lines.
  ASSERT_GT(v1, 0);
  EXPECT_EQ(v2, v1 + 11);  // right after the first window's block
  EXPECT_EQ(ls[v2 + 4],
            "                            video2.PlayFile({ rtsp: video2RestartStream, transform: \"rot270\", loopmode: "
            "\"noloop\" })");
}

// Numbering is counted per kind in design order. Each search starts at the previous hit, and
// ASSERT_GT forces strictly increasing positions, so html1, rss1, html2, rss2 must appear in that
// order.
TEST(Objects, WidgetsAreNamedPerKindInDesignOrder) {
  auto d = design();
  d.widgets.push_back(html_widget(1, 0, 10, 10, "https://h1/"));
  d.widgets.push_back(rss_widget(2, 0, 10, 10, "https://r1/"));
  d.widgets.push_back(html_widget(3, 0, 10, 10, "https://h2/"));
  d.widgets.push_back(rss_widget(4, 0, 10, 10, "https://r2/"));
  const auto ls = lines(program(d));
  long at = 0;
  for (const char* n : {"html1", "rss1", "html2", "rss2"}) {
    const long i = find_line(ls, std::string("    ' Widget ") + n, at);
    ASSERT_GT(i, at) << n;
    at = i;
  }
  // Coordinates pass through unchanged on a 1920x1080 design, so html2 keeps x = 3.
  EXPECT_EQ(ls[find_line(ls, "    ' Widget html2") + 1], "    html2Rect = CreateObject(\"roRectangle\", 3, 0, 10, 10)");
  // An RSS widget's page starts blank; its content comes from the injected page script.
  EXPECT_EQ(ls[find_line(ls, "    ' Widget rss1") + 3], "        url: \"about:blank\"");
}

// Design inputs for one case plus the expected last line of each creation block; a Show() line
// means the object is visible at start, while a DisplayFile or Hide() line means it is not.
struct VisibilityCase {
  const char* what;
  BackgroundKind bg;
  OverlayKind overlay;
  const char* overlay_image;
  const char* overlay_url;
  LayoutMode mode;
  // The last line inside each object's creation block; nullptr: no such section.
  const char* bg_img;
  const char* bg_html;
  const char* overlay_img;
  const char* overlay_html;
};

// A colour background still gets an image section, which is shown only in background mode. Overlay
// mode shows the overlay, and Neither hides both. An HTML background has no image sections. A
// blank overlay address keeps the HTML overlay hidden, and a blank image path drops the overlay
// image section.
TEST(Objects, VisibilityAtStart) {
  const char* kBgImgShow = "        bgImg.Show()";
  const char* kBgImgHidden = "        bgImg.DisplayFile({ filename: \"sd:/bg.png\", mode: 3 })";
  const char* kBgHtmlShow = "        bgHtml.Show()";
  const char* kBgHtmlHide = "        bgHtml.Hide()";
  const char* kOvImgShow = "        overlayImg.Show()";
  const char* kOvImgHidden = "        overlayImg.DisplayFile({ filename: \"sd:/overlay.png\", mode: 3 })";
  const char* kOvHtmlShow = "        overlayHtml.Show()";
  const char* kOvHtmlHide = "        overlayHtml.Hide()";
  const VisibilityCase cases[] = {
      {"colour bg, background mode", BackgroundKind::Color, OverlayKind::Image, "/o.png", "", LayoutMode::Background,
       kBgImgShow, kBgHtmlHide, kOvImgHidden, kOvHtmlHide},
      {"colour bg, neither mode", BackgroundKind::Color, OverlayKind::Image, "/o.png", "", LayoutMode::Neither,
       kBgImgHidden, kBgHtmlHide, kOvImgHidden, kOvHtmlHide},
      {"image bg, overlay mode, image overlay", BackgroundKind::Image, OverlayKind::Image, "/o.png", "https://x/",
       LayoutMode::Overlay, kBgImgHidden, kBgHtmlHide, kOvImgShow, kOvHtmlHide},
      {"html bg with blank address, background mode", BackgroundKind::Html, OverlayKind::Html, "", "https://x/",
       LayoutMode::Background, nullptr, kBgHtmlShow, nullptr, kOvHtmlHide},
      {"html bg, overlay mode", BackgroundKind::Html, OverlayKind::Html, "", "https://x/", LayoutMode::Overlay, nullptr,
       kBgHtmlHide, nullptr, kOvHtmlShow},
      {"html bg, neither mode", BackgroundKind::Html, OverlayKind::Html, "", "https://x/", LayoutMode::Neither, nullptr,
       kBgHtmlHide, nullptr, kOvHtmlHide},
      {"html overlay with blank address stays hidden", BackgroundKind::Color, OverlayKind::Html, "/o.png", " \t",
       LayoutMode::Overlay, kBgImgHidden, kBgHtmlHide, nullptr, kOvHtmlHide},
      {"image overlay with blank path: no image section", BackgroundKind::Color, OverlayKind::Image, "   ",
       "https://x/", LayoutMode::Overlay, kBgImgHidden, kBgHtmlHide, nullptr, kOvHtmlHide},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    auto d = design();
    d.background.kind = c.bg;
    d.overlay.kind = c.overlay;
    d.overlay.imagePath = c.overlay_image;
    d.overlay.htmlUrl = c.overlay_url;
    d.layoutMode = c.mode;
    const auto ls = lines(program(d));
    // Takes the line just before the first four-space End If after the header; a missing header
    // yields "<no section>".
    const auto last_inside = [&](const char* header) -> std::string {
      const long h = find_line(ls, header);
      if (h < 0) return "<no section>";
      return ls[find_line(ls, "    End If", h) - 1];
    };
    const auto want = [](const char* l) { return std::string(l ? l : "<no section>"); };
    EXPECT_EQ(last_inside("    ' Background (image)"), want(c.bg_img));
    EXPECT_EQ(last_inside("    ' Background (HTML)"), want(c.bg_html));
    EXPECT_EQ(last_inside("    ' Overlay (image, always on top)"), want(c.overlay_img));
    EXPECT_EQ(last_inside("    ' Overlay (HTML, always on top)"), want(c.overlay_html));
  }
}

// A colour background always uses sd:/bg.png. With an image background, a JPEG path in any letter
// case maps to bg.jpg, while PNG and an empty path map to bg.png. The mode is written as given.
TEST(Objects, BackgroundImageFileNameAndMode) {
  struct Case {
    BackgroundKind kind;
    const char* path;
    std::uint8_t mode;
    const char* line;
  };
  const Case cases[] = {
      {BackgroundKind::Color, "/x.jpg", 3, "        bgImg.DisplayFile({ filename: \"sd:/bg.png\", mode: 3 })"},
      {BackgroundKind::Image, "/p/Beach.JPEG", 0, "        bgImg.DisplayFile({ filename: \"sd:/bg.jpg\", mode: 0 })"},
      {BackgroundKind::Image, "/p/a.jpg", 1, "        bgImg.DisplayFile({ filename: \"sd:/bg.jpg\", mode: 1 })"},
      {BackgroundKind::Image, "/p/a.png", 2, "        bgImg.DisplayFile({ filename: \"sd:/bg.png\", mode: 2 })"},
      {BackgroundKind::Image, "", 3, "        bgImg.DisplayFile({ filename: \"sd:/bg.png\", mode: 3 })"},
  };
  for (const auto& c : cases) {
    auto d = design();
    d.background.kind = c.kind;
    d.background.imagePath = c.path;
    d.background.mode = c.mode;
    EXPECT_TRUE(has_line(program(d), c.line)) << c.path;
  }
}

// On a 3840x2160 design the rectangle is halved with truncation, so (11, 13, 640, 360) becomes (5,
// 6, 320, 180), while CurX keeps the design value 11. A volume of 120 is written as 100 in both
// places, and 0 is kept.
TEST(Objects, VideoVolumeAboveHundredIsWrittenAsHundred) {
  auto d = design(3840, 2160);
  d.videos.push_back(video(0, 0, 100, 100, "rtsp://a", 0));
  d.videos.push_back(video(11, 13, 640, 360, "rtsp://b", 120));
  const auto text = program(d);
  EXPECT_TRUE(has_line(text, "            video1.SetVolume(0)"));
  EXPECT_TRUE(has_line(text, "            video2.SetVolume(100)"));
  EXPECT_TRUE(has_line(text, "    video2CurrentVolume = 100"));
  EXPECT_TRUE(has_line(text, "    video2Rect = CreateObject(\"roRectangle\", 5, 6, 320, 180)"));
  EXPECT_TRUE(has_line(text, "    video2CurX = 11"));
  EXPECT_TRUE(has_line(text, "    video2CurrentUrl = \"rtsp://b\""));
}

// For the portrait design, (10, 20, 300, 100) maps to x = 20 (the old y) and y = 1080 - 10 - 300 =
// 770, with width and height swapped. The rotation follows four lines after the rectangle, and the
// HTML overlay gets the same rectangle even for an image overlay.
TEST(Objects, PortraitOverlayImageIsRotatedAndTransformed) {
  auto d = design(1080, 1920);
  d.overlay.kind = OverlayKind::Image;
  d.overlay.imagePath = "/o.png";
  d.overlay.x = 10;
  d.overlay.y = 20;
  d.overlay.width = 300;
  d.overlay.height = 100;
  const auto ls = lines(program(d));
  const long r = find_line(ls, "    overlayImgRect = CreateObject(\"roRectangle\", 20, 770, 100, 300)");
  ASSERT_GE(r, 0);
  EXPECT_EQ(find_line(ls, "        overlayImg.SetTransform(\"rot90\")", r), r + 4);
  EXPECT_GE(find_line(ls, "    overlayHtmlRect = CreateObject(\"roRectangle\", 20, 770, 100, 300)", r), 0);
}

// Which lines handle overlay_show=true: an HTML overlay just shows. An image overlay shows its
// image, guarded by a type test, and hides the HTML overlay. A blank image path ignores the
// request.
TEST(Dispatch, OverlayShowDependsOnWhatTheOverlayHas) {
  struct Case {
    OverlayKind kind;
    const char* image;
    std::vector<std::string> show;  // the lines between the "true" test and the "false" test
  };
  const Case cases[] = {
      {OverlayKind::Html, "/ignored.png",
       {"                        overlayHtml.Show()", "                        apiApplied.Push(\"overlay_show\")"}},
      {OverlayKind::Image, "/o.png",
       {"                        If Type(overlayImg) <> \"Invalid\" then overlayImg.Show()",
        "                        overlayHtml.Hide()", "                        apiApplied.Push(\"overlay_show\")"}},
      {OverlayKind::Image, " ", {"                        apiIgnored.Push(\"overlay_show\")"}},
  };
  for (const auto& c : cases) {
    auto d = design();
    d.overlay.kind = c.kind;
    d.overlay.imagePath = c.image;
    const auto ls = lines(program(d));
    const long t = find_line(ls, "                    If apiParams[\"overlay_show\"] = \"true\" then");
    const long f = find_line(ls, "                    Else If apiParams[\"overlay_show\"] = \"false\" then", t);
    ASSERT_GT(t, 0);
    // f is searched from t, so the slice holds only the true branch.
    EXPECT_EQ(std::vector<std::string>(ls.begin() + t + 1, ls.begin() + f), c.show) << c.image;
  }
}

// The divisor is the scale: 1 for 1920-wide and 2 for 3840-wide designs. Portrait swaps the axes:
// at 90 degrees X comes from CurY and Y from (1080 - CurX - CurW); at 270 degrees X comes from
// (3840 - CurY - CurH) and Y from CurX. Fix truncates the result.
TEST(Dispatch, NativeExpressionsUseTheCompilersRotationAndScale) {
  struct Case {
    std::uint32_t w, h;
    const char* rot;
    bool rss;
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {1920, 1080, "90", false,
       {"                    html1NativeX = Fix(html1CurX / 1)", "                    html1NativeY = Fix(html1CurY / 1)",
        "                    html1NativeW = Fix(html1CurW / 1)", "                    html1NativeH = Fix(html1CurH / 1)"}},
      {3840, 2160, "90", false,
       {"                    html1NativeX = Fix(html1CurX / 2)", "                    html1NativeY = Fix(html1CurY / 2)",
        "                    html1NativeW = Fix(html1CurW / 2)", "                    html1NativeH = Fix(html1CurH / 2)"}},
      {1080, 1920, "90", false,
       {"                    html1NativeX = Fix(html1CurY / 1)",
        "                    html1NativeY = Fix((1080 - html1CurX - html1CurW) / 1)",
        "                    html1NativeW = Fix(html1CurH / 1)", "                    html1NativeH = Fix(html1CurW / 1)"}},
      {2160, 3840, "270", true,
       {"                    rss1NativeX = Fix((3840 - rss1CurY - rss1CurH) / 2)",
        "                    rss1NativeY = Fix(rss1CurX / 2)", "                    rss1NativeW = Fix(rss1CurH / 2)",
        "                    rss1NativeH = Fix(rss1CurW / 2)"}},
  };
  for (const auto& c : cases) {
    auto d = design(c.w, c.h);
    d.rotationDirection = c.rot;
    d.widgets.push_back(c.rss ? rss_widget(0, 0, 100, 100, "https://f/") : html_widget(0, 0, 100, 100, "https://h/"));
    const auto ls = lines(program(d));
    const long at = find_line(ls, c.lines[0]);
    ASSERT_GT(at, 0) << c.lines[0];
    // The four lines must be consecutive, starting at the first one found.
    EXPECT_EQ(std::vector<std::string>(ls.begin() + at, ls.begin() + at + 4), c.lines);
  }
}

// Searches for the quoted key strings anywhere, so neither a known key nor a dispatch test may
// name them.
TEST(Dispatch, BackgroundAndOverlayHaveNoGeometryKeys) {
  auto d = design();
  const auto text = program(d);
  for (const char* t : {"background", "overlay"})
    for (const char* k : {"_x", "_y", "_width", "_height"})
      EXPECT_EQ(text.find(std::string("\"") + t + k + "\""), std::string::npos) << t << k;
}

TEST(Dispatch, HtmlBackgroundHasNoImageLinesAnywhere) {
  auto d = design();
  d.background.kind = BackgroundKind::Html;
  d.overlay.kind = OverlayKind::Html;
  const auto text = program(d);
  EXPECT_EQ(text.find("bgImg"), std::string::npos);
  EXPECT_EQ(text.find("overlayImg"), std::string::npos);
  const auto ls = lines(text);
  const long f = find_line(ls, "                    Else If Left(apiParams[\"background\"], 7) = \"file://\" then");
  ASSERT_GT(f, 0);
  EXPECT_EQ(ls[f + 1], "                        apiIgnored.Push(\"background\")");
  EXPECT_EQ(ls[f + 2], "                    Else");
}

}  // namespace
}  // namespace qs::test::brs
