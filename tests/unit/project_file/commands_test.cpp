// The six commands through the registry, with dialogs answered from a script.
#include <gtest/gtest.h>

#include <regex>

#include "model/model_json.hpp"
#include "project_file/project_file.hpp"
#include "project_test_support.hpp"
#include "scripted_platform.hpp"
#include "shell/module_commands.hpp"

namespace qs::test {
namespace {

namespace fs = std::filesystem;
using shell::FileFilter;

// Order matters: filters and their extensions must match position by position, and a size
// difference returns false before any element is looked at.
bool same_filters(const std::vector<FileFilter>& a, const std::vector<FileFilter>& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (a[i].name != b[i].name || a[i].extensions != b[i].extensions) return false;
  return true;
}

// The one filter that both the save dialog and the load dialog must offer.
const std::vector<FileFilter> kProjectFilter = {{"Quorvanta Signage Project", {"sig"}}};

// Each test gets a fresh home and a scripted platform; the platform answers dialogs from queued
// answers and records every request it receives.
class Commands : public ::testing::Test {
 protected:
  TempHome home;
  ScriptedPlatform platform;
  // The default name holds ':' and '/', which the save dialog's proposed file name must not keep.
  Json design_json(const std::string& name = "Shop: 2/3") { return model::design_to_json(sample_design(name)); }
};

// Every command must prepare to run in the background. Where a case names a required key,
// preparing without that key must fail with an error that mentions the key.
TEST_F(Commands, AllSixRunInTheBackgroundWithTheirArgumentKeys) {
  shell::Registry reg;
  project_file::register_commands(reg);
  const Json design = design_json();
  struct Case {
    const char* name;
    Json args;
    const char* missing;  // a key whose absence is refused, or null
  };
  const std::vector<Case> cases = {
      {"save_project", {{"design", design}}, "design"},
      {"save_project_to", {{"design", design}, {"path", "/x.sig"}}, "path"},
      {"load_project", Json::object(), nullptr},
      {"load_project_from", {{"path", "/x.sig"}}, "path"},
      {"pick_background_image", Json::object(), nullptr},
      {"pick_overlay_image", Json::object(), nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto prepared = reg.prepare(c.name, c.args);
    ASSERT_TRUE(prepared) << prepared.error();
    EXPECT_EQ(prepared->runs, shell::Runs::Background);
    // Commands with a null key take no required arguments, so only the happy path is checked for
    // them.
    if (c.missing) {
      Json partial = c.args;
      partial.erase(c.missing);
      auto refused = reg.prepare(c.name, partial);
      ASSERT_FALSE(refused);
      EXPECT_NE(refused.error().find(c.missing), std::string::npos) << refused.error();
    }
  }
}

// The chosen path is returned as a JSON string. The dialog proposes the design name with ':' and
// '/' each turned into '_' plus ".sig", for example "Shop: 2/3" becomes "Shop_ 2_3.sig". The
// written file must unpack to the original name.
TEST_F(Commands, SaveProjectProposesTheNameAndWritesTheChosenPath) {
  fs::path target = home.path() / "chosen.sig";
  platform.answer_save(std::optional<std::string>(target.string()));
  auto result = run_command(platform, "save_project", {{"design", design_json("Shop: 2/3")}});
  ASSERT_TRUE(result) << result.error();
  EXPECT_EQ(*result, Json(target.string()));

  ASSERT_EQ(platform.save_requests.size(), 1u);
  const auto& req = platform.save_requests[0];
  EXPECT_EQ(req.title, "");
  EXPECT_TRUE(same_filters(req.filters, kProjectFilter));
  EXPECT_EQ(req.proposed_name, "Shop_ 2_3.sig");
  // Saving must not open a load dialog.
  EXPECT_TRUE(platform.open_requests.empty());

  auto back = project_file::unpack(bytes_of(read_file(target)), home.path() / "restore");
  ASSERT_TRUE(back) << back.error();
  EXPECT_EQ(back->name, "Shop: 2/3");
}

// A 100000-byte junk file already at the target must be fully replaced, or unpacking would fail.
TEST_F(Commands, SaveProjectReplacesAnExistingFile) {
  fs::path target = home.path() / "chosen.sig";
  write_file(target, std::string(100000, 'x'));
  platform.answer_save(std::optional<std::string>(target.string()));
  auto result = run_command(platform, "save_project", {{"design", design_json()}});
  ASSERT_TRUE(result) << result.error();
  auto back = project_file::unpack(bytes_of(read_file(target)), home.path() / "restore");
  EXPECT_TRUE(back) << back.error();
}

TEST_F(Commands, CancelOrDialogErrorWritesNothing) {
  // A design that cannot be packed shows whether packing was attempted before the dialog.
  model::Design unpackable = sample_design();
  unpackable.overlay.kind = model::OverlayKind::Image;
  unpackable.overlay.imagePath = "/no/such/overlay.png";
  const Json args = {{"design", model::design_to_json(unpackable)}};

  platform.answer_save(std::optional<std::string>());
  auto cancelled = run_command(platform, "save_project", args);
  // Cancelling returns null rather than the overlay read error, so no packing error is reported
  // before the dialog answers.
  ASSERT_TRUE(cancelled) << cancelled.error();
  EXPECT_EQ(*cancelled, Json(nullptr));

  // A dialog error is passed through word for word as the command's error.
  platform.answer_save(std::unexpected(std::string("the chosen location is not a local file")));
  auto refused = run_command(platform, "save_project", args);
  ASSERT_FALSE(refused);
  EXPECT_EQ(refused.error(), "the chosen location is not a local file");

  platform.answer_open(std::optional<std::string>());
  auto load_cancelled = run_command(platform, "load_project", Json::object());
  ASSERT_TRUE(load_cancelled) << load_cancelled.error();
  EXPECT_EQ(*load_cancelled, Json(nullptr));

  platform.answer_open(std::unexpected(std::string("not a local path")));
  auto load_refused = run_command(platform, "load_project", Json::object());
  ASSERT_FALSE(load_refused);
  EXPECT_EQ(load_refused.error(), "not a local path");

  // No cancel or dialog failure may leave any file anywhere under home.
  EXPECT_EQ(files_in(home.path()), std::vector<std::string>{});
}

// Packing fails after the path is chosen, and the earlier contents at that path must survive
// unchanged.
TEST_F(Commands, SaveProjectThatCannotPackLeavesTheChosenFileUntouched) {
  model::Design unpackable = sample_design();
  unpackable.overlay.kind = model::OverlayKind::Image;
  unpackable.overlay.imagePath = "/no/such/overlay.png";
  fs::path target = home.path() / "chosen.sig";
  write_file(target, "old project");
  platform.answer_save(std::optional<std::string>(target.string()));
  auto result = run_command(platform, "save_project", {{"design", model::design_to_json(unpackable)}});
  ASSERT_FALSE(result);
  EXPECT_EQ(result.error(), "read overlay image '/no/such/overlay.png': No such file or directory");
  EXPECT_EQ(read_file(target), "old project");
}

// A colour background still comes back with a generated background-<digits>.png in the backgrounds
// folder, while its kind stays color. The result must hold exactly design then path, in that
// order, and the dialog must have no title and no proposed name.
TEST_F(Commands, LoadProjectAsksForOneProjectFileAndReturnsDesignThenPath) {
  model::Design d = sample_design();
  d.background.kind = model::BackgroundKind::Color;
  d.background.color = "#336699";
  fs::path file = home.path() / "saved.sig";
  ASSERT_TRUE(project_file::save_to_path(d, file));

  platform.answer_open(std::optional<std::string>(file.string()));
  auto result = run_command(platform, "load_project", Json::object());
  ASSERT_TRUE(result) << result.error();
  ASSERT_TRUE(result->is_object());
  std::vector<std::string> keys;
  for (auto it = result->begin(); it != result->end(); ++it) keys.push_back(it.key());
  EXPECT_EQ(keys, (std::vector<std::string>{"design", "path"}));
  EXPECT_EQ((*result)["path"], Json(file.string()));
  const std::string restored = (*result)["design"]["background"]["imagePath"].get<std::string>();
  EXPECT_EQ(fs::path(restored).parent_path(), backgrounds_dir());
  EXPECT_TRUE(std::regex_match(fs::path(restored).filename().string(), std::regex(R"(background-\d+\.png)")));
  EXPECT_EQ((*result)["design"]["background"]["kind"], "color");

  ASSERT_EQ(platform.open_requests.size(), 1u);
  EXPECT_EQ(platform.open_requests[0].title, "");
  EXPECT_EQ(platform.open_requests[0].proposed_name, "");
  EXPECT_TRUE(same_filters(platform.open_requests[0].filters, kProjectFilter));
}

// A missing file gives the same "read <path>: ..." error from load_project_from and through the
// dialog. A file that is not a project gives a "not a valid project file: " error and must not
// even create the backgrounds folder.
TEST_F(Commands, LoadFailuresNameTheFile) {
  fs::path missing = home.path() / "missing.sig";
  auto from = run_command(platform, "load_project_from", {{"path", missing.string()}});
  ASSERT_FALSE(from);
  EXPECT_EQ(from.error(), "read " + missing.string() + ": No such file or directory");

  platform.answer_open(std::optional<std::string>(missing.string()));
  auto dialog = run_command(platform, "load_project", Json::object());
  ASSERT_FALSE(dialog);
  EXPECT_EQ(dialog.error(), from.error());

  fs::path text = home.path() / "notes.sig";
  write_file(text, "just some notes\n");
  auto not_zip = run_command(platform, "load_project_from", {{"path", text.string()}});
  ASSERT_FALSE(not_zip);
  EXPECT_TRUE(not_zip.error().starts_with("not a valid project file: ")) << not_zip.error();
  EXPECT_FALSE(fs::exists(backgrounds_dir()));
}

// The returned path is the string that came in, even with "sub/.." in it.
TEST_F(Commands, LoadProjectFromReturnsThePathAsGiven) {
  fs::create_directories(home.path() / "sub");
  ASSERT_TRUE(project_file::save_to_path(sample_design(), home.path() / "p.sig"));
  // Not normalised: the page keeps exactly what it asked for.
  std::string given = (home.path() / "sub" / ".." / "p.sig").string();
  auto result = run_command(platform, "load_project_from", {{"path", given}});
  ASSERT_TRUE(result) << result.error();
  EXPECT_EQ((*result)["path"], Json(given));
}

TEST_F(Commands, PickersShowTheirFilterAndCheckTheExtension) {
  fs::path picks = home.path() / "picks";
  fs::create_directories(picks);
  const std::string bg_error = "unsupported image file type (expected .png, .jpg, or .jpeg)";
  const std::string ov_error = "unsupported image file type (expected .png)";
  struct Case {
    const char* command;
    const char* file;
    std::string copy_pattern;  // empty: refused with `error`
    std::string error;
  };
  const std::vector<Case> cases = {
      {"pick_background_image", "a.png", R"(background-\d+\.png)", ""},
      {"pick_background_image", "a.jpg", R"(background-\d+\.jpg)", ""},
      {"pick_background_image", "a.JPEG", R"(background-\d+\.jpeg)", ""},
      {"pick_background_image", "a.Png", R"(background-\d+\.png)", ""},
      {"pick_background_image", "archive.tar.jpg", R"(background-\d+\.jpg)", ""},
      {"pick_background_image", "a.gif", "", bg_error},
      {"pick_background_image", "pngfile", "", bg_error},
      {"pick_background_image", "a.png.txt", "", bg_error},
      {"pick_background_image", "a.", "", bg_error},
      {"pick_background_image", "a.p\xFFg", "", bg_error},
      {"pick_overlay_image", "o.png", R"(overlay-\d+\.png)", ""},
      {"pick_overlay_image", "o.PNG", R"(overlay-\d+\.png)", ""},
      {"pick_overlay_image", "o.jpg", "", ov_error},
      {"pick_overlay_image", "o.jpeg", "", ov_error},
      {"pick_overlay_image", "o", "", ov_error},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.command) + " " + c.file);
    fs::path chosen = picks / c.file;
    // Real PNG bytes in a file without extension must still be refused: the name decides.
    const std::string content = "\x89PNG\r\n\x1a\n" + std::string(c.file);
    write_file(chosen, content);
    // Snapshot taken so a refused pick can be shown to add no file.
    auto before = files_in(backgrounds_dir());
    platform.answer_open(std::optional<std::string>(chosen.string()));
    auto result = run_command(platform, c.command, Json::object());
    if (c.copy_pattern.empty()) {
      ASSERT_FALSE(result);
      EXPECT_EQ(result.error(), c.error);
      EXPECT_EQ(files_in(backgrounds_dir()), before);
    } else {
      ASSERT_TRUE(result) << result.error();
      fs::path copy = result->get<std::string>();
      EXPECT_EQ(copy.parent_path(), backgrounds_dir());
      EXPECT_TRUE(std::regex_match(copy.filename().string(), std::regex(c.copy_pattern))) << copy;
      EXPECT_EQ(read_file(copy), content);
      EXPECT_EQ(read_file(chosen), content);
    }
  }
  // Each case, refused ones included, opened exactly one dialog, so the extension is checked after
  // the user chooses. Each dialog has no title or proposed name and offers only its picker's
  // filter.
  ASSERT_EQ(platform.open_requests.size(), cases.size());
  for (std::size_t i = 0; i < cases.size(); ++i) {
    const auto& req = platform.open_requests[i];
    EXPECT_EQ(req.title, "");
    EXPECT_EQ(req.proposed_name, "");
    const bool overlay = std::string(cases[i].command) == "pick_overlay_image";
    EXPECT_TRUE(same_filters(req.filters, overlay ? std::vector<FileFilter>{{"PNG Image", {"png"}}}
                                                  : std::vector<FileFilter>{{"Image (PNG, JPG)", {"png", "jpg", "jpeg"}}}))
        << cases[i].command;
  }
}

// A cancelled pick returns null and does not create the backgrounds folder. Picking the same file
// twice gives two different paths and two copies, so copies never overwrite each other.
TEST_F(Commands, PickingTwiceGivesTwoCopiesAndCancelCopiesNothing) {
  fs::path chosen = home.path() / "logo.png";
  write_file(chosen, fake_image("logo"));

  platform.answer_open(std::optional<std::string>());
  auto cancelled = run_command(platform, "pick_overlay_image", Json::object());
  ASSERT_TRUE(cancelled) << cancelled.error();
  EXPECT_EQ(*cancelled, Json(nullptr));
  EXPECT_FALSE(fs::exists(backgrounds_dir()));

  platform.answer_open(std::optional<std::string>(chosen.string()));
  platform.answer_open(std::optional<std::string>(chosen.string()));
  auto first = run_command(platform, "pick_overlay_image", Json::object());
  auto second = run_command(platform, "pick_overlay_image", Json::object());
  ASSERT_TRUE(first && second);
  EXPECT_NE(*first, *second);
  EXPECT_EQ(files_in(backgrounds_dir()).size(), 2u);

  platform.answer_open(std::unexpected(std::string("not a local path")));
  auto refused = run_command(platform, "pick_background_image", Json::object());
  ASSERT_FALSE(refused);
  EXPECT_EQ(refused.error(), "not a local path");
}

// Copy failures are reported as "copy background image: " or "copy overlay image: " followed by
// the system's error text. A folder named like a PNG passes the name check but fails at the copy
// and leaves nothing behind.
TEST_F(Commands, PickerFailuresSayWhatWasBeingDone) {
  platform.answer_open(std::optional<std::string>((home.path() / "vanished.jpg").string()));
  auto bg = run_command(platform, "pick_background_image", Json::object());
  ASSERT_FALSE(bg);
  EXPECT_EQ(bg.error(), "copy background image: No such file or directory");

  fs::create_directories(home.path() / "folder.png");
  platform.answer_open(std::optional<std::string>((home.path() / "folder.png").string()));
  auto ov = run_command(platform, "pick_overlay_image", Json::object());
  ASSERT_FALSE(ov);
  EXPECT_EQ(ov.error(), "copy overlay image: Is a directory");
  EXPECT_EQ(files_in(backgrounds_dir()), std::vector<std::string>{});

  // The configuration directory cannot be made when a file sits where a folder must go.
  fs::path chosen = home.path() / "ok.png";
  write_file(chosen, "png");
  // A plain file named .config replaces the folder, so creating the backgrounds folder must fail
  // with "create <dir>: Not a directory".
  fs::remove_all(home.path() / ".config");
  write_file(home.path() / ".config", "not a directory");
  platform.answer_open(std::optional<std::string>(chosen.string()));
  auto blocked = run_command(platform, "pick_background_image", Json::object());
  ASSERT_FALSE(blocked);
  EXPECT_EQ(blocked.error(), "create " + backgrounds_dir().string() + ": Not a directory");
}

}  // namespace
}  // namespace qs::test
