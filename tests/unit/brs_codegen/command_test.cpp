// The compile_design command through the real application binary.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include "model/json.hpp"
#include "program.hpp"
#include "support/test_support.hpp"

namespace qs::test::brs {
namespace {

using namespace qs::model;

// A design as the page sends it, with an autoReload widget and `videos` video windows.
std::string design_json(int videos) {
  std::string v;
  for (int i = 0; i < videos; ++i)
    v += fmt::format(R"({}{{"id": "v-{}", "x": 0, "y": {}, "width": 640, "height": 360, "sourceUrl": "rtsp://cam/{}"}})",
                     i ? ", " : "", i, i * 400, i);
  // Doubled braces are literal braces in fmt's format syntax.
  return fmt::format(R"({{"design": {{
  "id": "d-1", "name": "Lobby", "targetWidth": 1080, "targetHeight": 1920, "rotationDirection": "270",
  "frameRate": "60p",
  "background": {{"kind": "color", "color": "#000000", "imagePath": "", "mode": 3, "htmlUrl": ""}},
  "overlay": {{"kind": "image", "imagePath": "", "htmlUrl": "", "x": 0, "y": 0, "width": 0, "height": 0}},
  "layoutMode": "neither",
  "widgets": [{{"id": "w-1", "kind": "html", "x": 10, "y": 20, "width": 300, "height": 200,
               "url": "https://example.com/", "autoReload": true}}],
  "videos": [{}]
}}}})",
                     v);
}

// Mirrors design_json in memory, so the binary's output can be compared with program() for the
// same design.
Design same_design(int videos) {
  auto d = design(1080, 1920);
  d.id = "d-1";
  d.name = "Lobby";
  d.rotationDirection = "270";
  d.layoutMode = LayoutMode::Neither;
  auto w = html_widget(10, 20, 300, 200, "https://example.com/", false, true);
  w.id = "w-1";
  d.widgets.push_back(w);
  for (int i = 0; i < videos; ++i) d.videos.push_back(video(0, i * 400, 640, 360, fmt::format("rtsp://cam/{}", i)));
  return d;
}

std::string program_of(const ProcessResult& r) {
  EXPECT_EQ(r.status, 0) << r.err;
  // The command prints its result as JSON, and the program is a JSON string. Parsing without
  // exceptions returns a non-string on bad output, so an empty text is returned and the later
  // comparison fails instead of the test aborting.
  const auto result = Json::parse(r.out, nullptr, false);
  EXPECT_TRUE(result.is_string()) << r.out.substr(0, 200);
  return result.is_string() ? result.get<std::string>() : std::string();
}

TEST(CompileDesignCommand, ReturnsTheProgramWithTheDefaultLimits) {
  TempHome home;
  const auto text = program_of(invoke("compile_design", design_json(2)));
  // With no configuration file, the limits are 2 videos and 15 reload minutes; 15 minutes is the
  // 900000 ms in the reload timer.
  EXPECT_EQ(text, program(same_design(2), 2, 15));
  EXPECT_NE(text.find("location.reload();},900000);"), std::string::npos);

  const auto refused = invoke("compile_design", design_json(3));
  // A refused design makes the binary exit with status 1 and print the check's message on stderr.
  EXPECT_EQ(refused.status, 1);
  EXPECT_NE(refused.err.find("at most 2 video windows are supported, got 3"), std::string::npos) << refused.err;
}

// The operator may edit the file while the application runs: both limits are
// read afresh for every compilation.
TEST(CompileDesignCommand, ReadsTheOperatorLimitsAtEveryCall) {
  TempHome home;
  const auto cfg = home.config_dir() / "quorvanta-signage.cfg";
  // Raising the limits to 3 videos and 2 minutes makes three videos compile, with a 120000 ms
  // reload.
  write_file(cfg, "max_video_player=3\nhtml_reload_minutes=2\n");
  const auto text = program_of(invoke("compile_design", design_json(3)));
  EXPECT_EQ(text, program(same_design(3), 3, 2));
  EXPECT_NE(text.find("location.reload();},120000);"), std::string::npos);

  // Lowering the video limit between calls must take effect at once, with no restart.
  write_file(cfg, "max_video_player=1\nhtml_reload_minutes=2\n");
  const auto refused = invoke("compile_design", design_json(3));
  EXPECT_EQ(refused.status, 1);
  EXPECT_NE(refused.err.find("at most 1 video windows are supported, got 3"), std::string::npos) << refused.err;
}

TEST(CompileDesignCommand, MissingDesignIsAnArgumentError) {
  TempHome home;
  // Arguments without a "design" key fail with status 1, and stderr names the missing key.
  const auto r = invoke("compile_design", "{}");
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("design"), std::string::npos) << r.err;
}

}  // namespace
}  // namespace qs::test::brs
