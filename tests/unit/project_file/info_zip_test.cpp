// Project files against Info-ZIP's zip and unzip: ours must pass their checks,
// and theirs must open here.
#include <gtest/gtest.h>

#include "model/model_json.hpp"
#include "project_file/files.hpp"
#include "project_file/project_file.hpp"
#include "project_test_support.hpp"

namespace qs::test {
namespace {

namespace fs = std::filesystem;
namespace pf = project_file;

// Each test gets a temporary home with a work folder. SetUp stops the test at once when the zip or
// unzip tool is absent.
class InfoZip : public ::testing::Test {
 protected:
  TempHome home;
  fs::path work = home.path() / "work";
  void SetUp() override {
    for (const char* tool : {"/usr/bin/zip", "/usr/bin/unzip"})
      ASSERT_TRUE(fs::exists(tool)) << tool << " is needed: install the Debian packages zip and unzip";
    fs::create_directories(work);
  }
};

// A project saved with a JPEG background and a PNG overlay must pass "unzip -t". Listed, it must
// show design.json, bg.jpg and overlay.png in that order, each with the fixed date. Once
// extracted, each entry must match its source, and design.json must equal the design's
// two-space-indented JSON.
TEST_F(InfoZip, OurProjectPassesUnzipTestAndListsOurEntries) {
  write_file(work / "photo.jpg", fake_image("photo.jpg", 300000));
  write_file(work / "logo.png", fake_image("logo", 50000));
  model::Design d = sample_design();
  d.background.kind = model::BackgroundKind::Image;
  d.background.imagePath = (work / "photo.jpg").string();
  d.overlay.kind = model::OverlayKind::Image;
  d.overlay.imagePath = (work / "logo.png").string();
  fs::path sig = work / "project.sig";
  ASSERT_TRUE(pf::save_to_path(d, sig));

  auto tested = run_process({"unzip", "-t", sig.string()});
  EXPECT_EQ(tested.status, 0) << tested.out << tested.err;
  EXPECT_NE(tested.out.find("No errors detected"), std::string::npos) << tested.out;

  auto listed = run_process({"unzip", "-l", sig.string()});
  ASSERT_EQ(listed.status, 0) << listed.err;
  // The listing shows entries in archive order, each dated 1980-01-01 00:00.
  std::vector<std::string> names;
  std::istringstream lines(listed.out);
  for (std::string line; std::getline(lines, line);) {
    // Matching on a space plus the name at the end of the line keeps a name that is only a suffix,
    // or a header line, from counting.
    for (const char* n : {"design.json", "bg.jpg", "overlay.png"}) {
      if (line.ends_with(std::string(" ") + n)) {
        names.push_back(n);
        // unzip may print the date in either order, so both layouts are accepted.
        EXPECT_TRUE(line.find("1980-01-01 00:00") != std::string::npos || line.find("01-01-1980 00:00") != std::string::npos)
            << line;
      }
    }
  }
  EXPECT_EQ(names, (std::vector<std::string>{"design.json", "bg.jpg", "overlay.png"}));

  // What unzip extracts is what we put in.
  fs::path out = work / "extracted";
  auto extracted = run_process({"unzip", "-q", sig.string(), "-d", out.string()});
  ASSERT_EQ(extracted.status, 0) << extracted.err;
  EXPECT_EQ(read_file(out / "bg.jpg"), read_file(work / "photo.jpg"));
  EXPECT_EQ(read_file(out / "overlay.png"), read_file(work / "logo.png"));
  EXPECT_EQ(read_file(out / "design.json"), model::design_to_json(d).dump(2));
}

// Archives built by zip must load whatever the entry order, compression or streaming. A README and
// an extra/bg.png decoy are also present. The loader must use only the top-level bg.jpg and
// overlay.png and restore both into the backgrounds folder.
TEST_F(InfoZip, ProjectsZippedByInfoZipOpen) {
  fs::path src = work / "src";
  fs::create_directories(src / "extra");
  model::Design d = sample_design();
  d.background.kind = model::BackgroundKind::Image;
  d.background.imagePath = "/Users/someone/Pictures/Photo.JPG";
  d.overlay.kind = model::OverlayKind::Image;
  d.overlay.imagePath = "/Users/someone/Pictures/logo.png";
  write_file(src / "design.json", model::design_to_json(d).dump(2));
  write_file(src / "bg.jpg", fake_image("jpg", 200000));
  write_file(src / "overlay.png", std::string(100000, 'o'));  // compresses well: deflate really runs
  write_file(src / "README.txt", "made by hand\n");
  write_file(src / "extra" / "bg.png", "a decoy in a folder");

  struct Case {
    const char* what;
    std::vector<std::string> zip_args;  // after "zip"
    bool to_stdout;                      // streamed: sizes travel in data descriptors
  };
  const std::vector<Case> cases = {
      {"deflated level 6", {"-q", "-6", "-r", "p.sig", "README.txt", "extra", "overlay.png", "bg.jpg", "design.json"}, false},
      {"stored", {"-q", "-0", "-r", "p.sig", "design.json", "bg.jpg", "overlay.png", "extra"}, false},
      {"level 9 with extra attributes off", {"-q", "-9", "-X", "p.sig", "design.json", "bg.jpg", "overlay.png"}, false},
      {"streamed to a pipe", {"-q", "-6", "-", "design.json", "bg.jpg", "overlay.png", "README.txt"}, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Removes the previous case's archive so zip builds a new one instead of adding to the old.
    fs::remove(src / "p.sig");
    // Runs zip from inside src, so entries are stored under relative names such as design.json
    // rather than full paths.
    std::vector<std::string> argv = {"env", "-C", src.string(), "zip"};
    argv.insert(argv.end(), c.zip_args.begin(), c.zip_args.end());
    auto zipped = run_process(argv);
    ASSERT_EQ(zipped.status, 0) << zipped.err;
    fs::path sig = work / "p.sig";
    // With "-" as the archive name, zip writes the archive to standard output, so the captured
    // output is saved as the project file.
    if (c.to_stdout) write_file(sig, zipped.out);
    else fs::rename(src / "p.sig", sig);

    auto loaded = pf::load_from_path(sig);
    ASSERT_TRUE(loaded) << loaded.error();
    EXPECT_EQ(loaded->name, d.name);
    // Loading must bring back a .jpg copy of the background, held in the backgrounds folder rather
    // than at the path stored in the design.
    EXPECT_TRUE(loaded->background.imagePath.ends_with(".jpg")) << loaded->background.imagePath;
    EXPECT_EQ(fs::path(loaded->background.imagePath).parent_path(), backgrounds_dir());
    EXPECT_EQ(read_file(loaded->background.imagePath), read_file(src / "bg.jpg"));
    EXPECT_EQ(read_file(loaded->overlay.imagePath), read_file(src / "overlay.png"));
  }
  // Two restored images per load, nothing else: the decoys were never written anywhere.
  EXPECT_EQ(files_in(backgrounds_dir()).size(), 2 * cases.size());
}

}  // namespace
}  // namespace qs::test
