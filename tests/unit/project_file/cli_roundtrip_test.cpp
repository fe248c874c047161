// Saving and loading through the real program, as the page's commands do.
#include <gtest/gtest.h>

#include "assets/background_image.hpp"
#include "model/model_json.hpp"
#include "project_test_support.hpp"

namespace qs::test {
namespace {

namespace fs = std::filesystem;

// Fixture giving each test its own temporary home, with source images placed in a Pictures folder
// inside it.
class CliRoundTrip : public ::testing::Test {
 protected:
  TempHome home;
  fs::path pictures = home.path() / "Pictures";
  // Writes a fake image of the given byte size under Pictures and returns its full path as a
  // string, ready to go into a design's imagePath.
  std::string picture(const std::string& name, std::size_t size) {
    write_file(pictures / name, fake_image(name, size));
    return (pictures / name).string();
  }
};

// Each case is saved with save_project_to and read back with load_project_from. The loaded design
// must equal the sent one after the model fills in defaults; only image paths may differ, and
// those must point at byte-identical copies.
TEST_F(CliRoundTrip, EveryKindOfDesignComesBackWithItsImages) {
  const std::string png = picture("back.png", 70000);
  const std::string jpg = picture("Photo.JPG", 120000);
  const std::string logo = picture("logo.png", 30000);

  struct Case {
    const char* what;
    Json design;         // as the page sends it
    std::string bg_src;  // original image bytes of the background, "color" for the generated one, empty for none
    std::string ov_src;  // original overlay image, empty for none
  };
  // Builds a full design with one widget and one video, so every field kind travels through the
  // file; only background, overlay and layoutMode vary per case.
  auto base = [](Json bg, Json overlay, const char* layout) {
    return Json{{"id", "d-1"},
                {"name", "Entrance \xE2\x80\x94 north"},
                {"targetWidth", 1080},
                {"targetHeight", 1920},
                {"rotationDirection", "270"},
                {"frameRate", "30p"},
                {"background", std::move(bg)},
                {"overlay", std::move(overlay)},
                {"layoutMode", layout},
                {"widgets", Json::array({Json{{"id", "w-1"}, {"kind", "rss"}, {"x", 0}, {"y", 0}, {"width", 500},
                                              {"height", 300}, {"url", "https://news.test/rss"},
                                              {"titleFontSize", "large"}, {"pictureLocation", "left"}}})},
                {"videos", Json::array({Json{{"id", "v-1"}, {"x", 10}, {"y", 10}, {"width", 640}, {"height", 360},
                                             {"sourceUrl", "rtsp://cam.test/1"}, {"aspectRatio", "16:9"}}})}};
  };
  // Shared by the cases without an image overlay, so only the background decides whether an
  // overlay file is expected.
  const Json html_overlay = {{"kind", "html"}, {"htmlUrl", "https://ov.test"}, {"x", 1}, {"y", 2}, {"width", 300}, {"height", 200}};
  const std::vector<Case> cases = {
      {"colour background", base({{"kind", "color"}, {"color", "#ff8800"}}, html_overlay, "background"), "color", ""},
      {"png background with png overlay",
       base({{"kind", "image"}, {"imagePath", png}, {"mode", 2}},
            {{"kind", "image"}, {"imagePath", logo}, {"x", 5}, {"y", 6}, {"width", 100}, {"height", 50}}, "overlay"),
       png, logo},
      {"JPEG background in capitals", base({{"kind", "image"}, {"imagePath", jpg}}, html_overlay, "neither"), jpg, ""},
      {"html background and overlay", base({{"kind", "html"}, {"htmlUrl", "https://bg.test"}}, html_overlay, "background"), "", ""},
      {"sparse design from an older page", Json{{"id", "d-2"}, {"name", "old"}, {"background", {{"kind", "color"}}}}, "color", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // One file per case, named after its description, so the cases never overwrite each other.
    const fs::path sig = home.path() / "projects" / (std::string(c.what) + ".sig");
    fs::create_directories(sig.parent_path());
    auto saved = invoke("save_project_to", Json{{"design", c.design}, {"path", sig.string()}}.dump());
    ASSERT_EQ(saved.status, 0) << saved.err;
    // A successful save prints a JSON null followed by a newline.
    EXPECT_EQ(saved.out, "null\n");

    auto loaded = invoke("load_project_from", Json{{"path", sig.string()}}.dump());
    ASSERT_EQ(loaded.status, 0) << loaded.err;
    Json result = Json::parse(loaded.out);
    // Checks key order as well as content: design must be the first key of the load result.
    EXPECT_EQ(result.begin().key(), "design");
    EXPECT_EQ(result["path"], sig.string());
    Json got = result["design"];

    // What went in, completed with the model's defaults; only the image paths may move.
    auto sent = model::design_from_json(c.design);
    ASSERT_TRUE(sent) << sent.error();
    // Round-tripping through the model gives the expected JSON, with the defaults filled in for
    // sparse designs.
    Json expected = model::design_to_json(*sent);
    if (!c.bg_src.empty()) {
      const std::string restored = got["background"]["imagePath"];
      EXPECT_EQ(fs::path(restored).parent_path(), backgrounds_dir());
      // Only the capitalised .JPG source becomes .jpg; every other case, the generated colour
      // image included, is expected as .png.
      const bool jpeg = c.bg_src == jpg;
      EXPECT_TRUE(fs::path(restored).filename().string().starts_with("background-"));
      EXPECT_EQ(fs::path(restored).extension(), jpeg ? ".jpg" : ".png");
      // A colour background has no source file, so the expected bytes come from the image the
      // assets code generates for that background.
      const std::string original = c.bg_src == "color" ? text_of(*assets::resolve_background_image(sent->background))
                                                       : read_file(c.bg_src);
      EXPECT_EQ(read_file(restored), original);
      // The restored path cannot be known in advance, so it is copied into expected, and the final
      // comparison then covers everything else.
      expected["background"]["imagePath"] = restored;
    }
    if (!c.ov_src.empty()) {
      const std::string restored = got["overlay"]["imagePath"];
      EXPECT_EQ(fs::path(restored).parent_path(), backgrounds_dir());
      EXPECT_TRUE(fs::path(restored).filename().string().starts_with("overlay-"));
      EXPECT_EQ(read_file(restored), read_file(c.ov_src));
      expected["overlay"]["imagePath"] = restored;
    }
    EXPECT_EQ(got.dump(2), expected.dump(2));
  }
}

// The overlay names a file that does not exist. Saving must exit with status 1 and put the
// message, ending in a newline, on standard error. It must create no file, so loading that path
// fails in turn.
TEST_F(CliRoundTrip, FailuresGoToStandardErrorWithStatusOne) {
  const Json design = {{"id", "d-1"}, {"name", "x"}, {"background", {{"kind", "html"}}},
                       {"overlay", {{"kind", "image"}, {"imagePath", "/gone/logo.png"}}}};
  const fs::path sig = home.path() / "x.sig";
  auto saved = invoke("save_project_to", Json{{"design", design}, {"path", sig.string()}}.dump());
  EXPECT_EQ(saved.status, 1);
  EXPECT_EQ(saved.err, "read overlay image '/gone/logo.png': No such file or directory\n");
  EXPECT_FALSE(fs::exists(sig));

  auto loaded = invoke("load_project_from", Json{{"path", sig.string()}}.dump());
  EXPECT_EQ(loaded.status, 1);
  EXPECT_EQ(loaded.err, "read " + sig.string() + ": No such file or directory\n");
}

}  // namespace
}  // namespace qs::test
