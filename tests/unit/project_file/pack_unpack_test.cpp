// Packing designs into project archives and reading them back.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>

#include <algorithm>
#include <chrono>
#include <fmt/format.h>
#include <regex>
#include <set>
#include <thread>

#include "assets/background_image.hpp"
#include "model/model_json.hpp"
#include "project_file/files.hpp"
#include "project_file/project_file.hpp"
#include "project_test_support.hpp"

namespace qs::test {
namespace {

using model::BackgroundKind;
using model::OverlayKind;
namespace pf = project_file;
namespace fs = std::filesystem;

class PackUnpack : public ::testing::Test {
 protected:
  TempHome home;
  fs::path images = home.path() / "images";
  void SetUp() override { fs::create_directories(images); }
  std::string image(const std::string& name, const std::string& content) {
    write_file(images / name, content);
    return (images / name).string();
  }
};

// Each case sets both kinds and both paths on the same sample design and lists the entries pack
// must write, in order: design.json first, then the background image if there is one, then
// overlay.png.
TEST_F(PackUnpack, EachKindOfDesignPacksExactlyItsEntriesInOrderDeflatedAndDated1980) {
  std::string png = image("photo.png", fake_image("bg-png"));
  std::string jpeg_caps = image("holiday.JPEG", fake_image("bg-jpeg"));
  std::string no_ext = image("noextension", fake_image("bg-noext"));
  std::string overlay = image("logo.png", fake_image("overlay"));

  struct Case {
    const char* what;
    BackgroundKind bg;
    std::string bg_path;
    OverlayKind ov;
    std::string ov_path;
    std::vector<std::string> entries;
    std::string bg_source;  // file whose bytes the background entry must hold; empty: generated colour image
  };
  // A colour background yields a generated bg.png. Html kinds yield no image entry, whatever path
  // they carry. An image overlay with an empty or blank path adds nothing. A JPEG source keeps a
  // .jpg entry even in capitals, and a source without an extension is packed as bg.png.
  const std::vector<Case> cases = {
      {"colour background, no overlay image", BackgroundKind::Color, "", OverlayKind::Image, "", {"design.json", "bg.png"}, ""},
      {"html background, html overlay", BackgroundKind::Html, png, OverlayKind::Html, overlay, {"design.json"}, ""},
      {"png background and overlay together", BackgroundKind::Image, png, OverlayKind::Image, overlay,
       {"design.json", "bg.png", "overlay.png"}, png},
      {"JPEG in capitals", BackgroundKind::Image, jpeg_caps, OverlayKind::Html, "", {"design.json", "bg.jpg"}, jpeg_caps},
      {"image without extension", BackgroundKind::Image, no_ext, OverlayKind::Html, "", {"design.json", "bg.png"}, no_ext},
      {"overlay path of spaces only", BackgroundKind::Html, "", OverlayKind::Image, "   ", {"design.json"}, ""},
      {"colour background and overlay image", BackgroundKind::Color, "", OverlayKind::Image, overlay,
       {"design.json", "bg.png", "overlay.png"}, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    model::Design d = sample_design();
    d.background.kind = c.bg;
    d.background.imagePath = c.bg_path;
    d.overlay.kind = c.ov;
    d.overlay.imagePath = c.ov_path;
    // The layout mode never decides what is packed.
    d.layoutMode = model::LayoutMode::Background;

    auto packed = pf::pack(d);
    ASSERT_TRUE(packed) << packed.error();
    // The raw reader exposes header fields (dates, flags, method) that the content checks below
    // never look at.
    RawArchive raw = read_raw_archive(*packed);
    EXPECT_EQ(raw.comment_length, 0);
    std::vector<std::string> names;
    for (const auto& e : raw.entries) {
      names.push_back(e.name);
      // Method 8 is deflate in the ZIP format, so no entry here may be stored uncompressed.
      EXPECT_EQ(e.method, 8) << e.name;
      // In the DOS date layout, 0x0021 is year field 0, month 1, day 1, the earliest date the
      // format can hold. With time 0 in both the central and the local headers, no clock reading
      // reaches the archive.
      EXPECT_EQ(e.dos_date, 0x0021) << e.name;
      EXPECT_EQ(e.dos_time, 0) << e.name;
      EXPECT_EQ(e.local_dos_date, 0x0021) << e.name;
      EXPECT_EQ(e.local_dos_time, 0) << e.name;
      EXPECT_EQ(e.flags & 0x1, 0) << e.name << " must not be encrypted";
      // Deflate option bits: 00 is normal compression (levels 3 to 8); the default level 9 sets 01.
      EXPECT_EQ(e.flags & 0x6, 0) << e.name;
    }
    // Comparing the whole vector checks both which entries exist and their order.
    EXPECT_EQ(names, c.entries);

    std::string json = entry_content(*packed, "design.json");
    // design.json must equal the model's own two-space dump of this very design, byte for byte.
    EXPECT_EQ(json, model::design_to_json(d).dump(2));
    // dump adds no final newline, so any newline here would have come from pack itself.
    EXPECT_NE(json.back(), '\n');
    // Only the second entry can be the background image, so this branch runs for every case whose
    // list holds bg.png or bg.jpg.
    if (names.size() > 1 && names[1].starts_with("bg.")) {
      // An empty bg_source marks a colour background; the expected bytes are whatever
      // resolve_background_image generates for that colour.
      if (c.bg_source.empty()) {
        auto expected = assets::resolve_background_image(d.background);
        ASSERT_TRUE(expected) << expected.error();
        EXPECT_EQ(entry_content(*packed, names[1]), text_of(*expected));
      } else {
        // Image backgrounds are copied unchanged, so the entry must equal the source file.
        EXPECT_EQ(entry_content(*packed, names[1]), read_file(c.bg_source));
      }
    }
    // overlay.png is always the last entry when it is present.
    if (names.back() == "overlay.png") {
      EXPECT_EQ(entry_content(*packed, "overlay.png"), read_file(c.ov_path));
    }
  }
}

TEST_F(PackUnpack, DesignJsonIsTwoSpaceIndentedInModelKeyOrder) {
  model::Design d = sample_design("Caf\xC3\xA9 \xE2\x80\x94 \"quoted\"");
  auto packed = pf::pack(d);
  ASSERT_TRUE(packed) << packed.error();
  std::string json = entry_content(*packed, "design.json");
  // The id comes first and the name second, each on its own line with two spaces of indent. The
  // quotes inside the name are escaped, while the non-ASCII bytes appear as they are.
  EXPECT_TRUE(json.starts_with("{\n  \"id\": \"d-0f6c1d7e-1111-4222-8333-944455556666\",\n  \"name\": \"Caf\xC3\xA9 \xE2\x80\x94 \\\"quoted\\\"\",\n"))
      << json.substr(0, 200);
  // The closing brace sits on its own line with nothing after it.
  EXPECT_TRUE(json.ends_with("\n}"));
}

TEST_F(PackUnpack, PackingTheSameDesignTwiceGivesTheSameBytes) {
  model::Design d = sample_design();
  d.background.kind = BackgroundKind::Image;
  d.background.imagePath = image("a.png", fake_image("a"));
  auto first = pf::pack(d);
  ASSERT_TRUE(first) << first.error();
  // Let the clock move on: a real time stamp in the entries would change the bytes.
  std::this_thread::sleep_for(std::chrono::milliseconds(1100));
  auto second = pf::pack(d);
  ASSERT_TRUE(second) << second.error();
  // Equal bytes show the entries hold nothing that changes between runs.
  EXPECT_EQ(*first, *second);
}

// Each case must fail in pack and in both saves with the same text. A failed save must neither
// alter an existing file nor create a new one.
TEST_F(PackUnpack, PackingFailsWithTheImageErrorsAndLeavesTheTargetUntouched) {
  std::string missing = (images / "gone.png").string();
  struct Case {
    const char* what;
    model::Design design;
    std::string error;
  };
  model::Design empty_image = sample_design();
  empty_image.background.kind = BackgroundKind::Image;
  empty_image.background.imagePath = "";
  model::Design vanished_bg = sample_design();
  vanished_bg.background.kind = BackgroundKind::Image;
  vanished_bg.background.imagePath = missing;
  model::Design vanished_overlay = sample_design();
  vanished_overlay.overlay.kind = OverlayKind::Image;
  vanished_overlay.overlay.imagePath = missing;
  model::Design bad_colour = sample_design();
  bad_colour.background.kind = BackgroundKind::Color;
  bad_colour.background.color = "#fff";
  // The two background errors come from resolve_background_image itself, so pack must pass that
  // error through unchanged; the overlay and colour errors are spelled out. "#fff" has three hex
  // digits, which the quoted pattern of six or eight rejects.
  const std::vector<Case> cases = {
      {"image background with empty path", empty_image, assets::resolve_background_image(empty_image.background).error()},
      {"background image vanished", vanished_bg, assets::resolve_background_image(vanished_bg.background).error()},
      {"overlay image vanished", vanished_overlay, "read overlay image '" + missing + "': No such file or directory"},
      {"unreadable colour", bad_colour, "invalid color '#fff': expected #RRGGBB or #RRGGBBAA"},
  };
  // Pins the exact wording for the empty path, so the first case is not only comparing the
  // resolver with itself.
  EXPECT_EQ(cases[0].error, "read background image '': No such file or directory");
  fs::path existing = home.path() / "existing.sig";
  write_file(existing, "previous project");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    auto packed = pf::pack(c.design);
    ASSERT_FALSE(packed);
    EXPECT_EQ(packed.error(), c.error);

    auto saved = pf::save_to_path(c.design, existing);
    ASSERT_FALSE(saved);
    EXPECT_EQ(saved.error(), c.error);
    // The earlier content survives byte for byte.
    EXPECT_EQ(read_file(existing), "previous project");
    auto fresh = pf::save_to_path(c.design, home.path() / "fresh.sig");
    ASSERT_FALSE(fresh);
    // fresh.sig did not exist before, and a failed save must not leave one behind.
    EXPECT_FALSE(fs::exists(home.path() / "fresh.sig"));
  }
}

TEST_F(PackUnpack, AFailedSaveKeepsThePreviousProject) {
  // A child process whose files may not grow past a few bytes stands in for a full disk.
  fs::path target = home.path() / "shop.sig";
  ASSERT_TRUE(pf::save_to_path(sample_design(), target));
  const std::string before = read_file(target);
  // The size limit is set only in the child, so the test process itself keeps writing normally.
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // Ignoring SIGXFSZ makes a write past the limit return an error instead of ending the process,
    // so save_to_path gets to report the failure.
    signal(SIGXFSZ, SIG_IGN);
    // 64 bytes is both the soft and the hard limit. The headers for a lone design.json entry alone
    // take 30+11 local, 46+11 central and 22 end-record bytes, 120 in all, so the save cannot
    // complete.
    rlimit limit{64, 64};
    setrlimit(RLIMIT_FSIZE, &limit);
    // _exit skips the test framework's exit handling in the child. Status 0 means the save
    // reported success, 1 that it reported failure.
    _exit(pf::save_to_path(sample_design(), target) ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 1) << "the save should have failed";
  // The target must still hold exactly what the first save wrote.
  EXPECT_EQ(read_file(target), before);
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(home.path())) names.push_back(e.path().filename().string());
  // Any name ending in .tmp in the home directory counts as a leftover.
  EXPECT_EQ(std::count_if(names.begin(), names.end(), [](const std::string& n) { return n.ends_with(".tmp"); }), 0)
      << "no side file is left behind";
}

TEST_F(PackUnpack, WriteFailureNamesTheTarget) {
  model::Design d = sample_design();
  fs::path target = home.path() / "no-such-dir" / "x.sig";
  auto saved = pf::save_to_path(d, target);
  ASSERT_FALSE(saved);
  // The message joins "write", the target path and the system's error text.
  EXPECT_EQ(saved.error(), "write " + target.string() + ": No such file or directory");
}

TEST_F(PackUnpack, UnpackRestoresImagesUnderFreshNamesAndKeepsTheKinds) {
  // Restored files are named by a prefix, a nineteen-digit number and an extension that follows
  // the archive entry.
  const std::regex bg_png(R"(background-\d{19}\.png)"), bg_jpg(R"(background-\d{19}\.jpg)"),
      ov_png(R"(overlay-\d{19}\.png)");
  struct Case {
    const char* what;
    BackgroundKind bg;
    std::string bg_file;  // name under images/, empty: none
    OverlayKind ov;
    std::string ov_file;
    const std::regex* bg_name;  // expected restored name, null: not restored
    const std::regex* ov_name;
  };
  // A colour background comes back as a png file, because pack stores a generated bg.png for it.
  // Html kinds restore nothing and keep their stored paths.
  const std::vector<Case> cases = {
      {"colour", BackgroundKind::Color, "", OverlayKind::Html, "", &bg_png, nullptr},
      {"png image and overlay", BackgroundKind::Image, "p.png", OverlayKind::Image, "o.png", &bg_png, &ov_png},
      {"JPEG in capitals", BackgroundKind::Image, "p.JPEG", OverlayKind::Html, "", &bg_jpg, nullptr},
      {"jpg", BackgroundKind::Image, "p.jpg", OverlayKind::Html, "", &bg_jpg, nullptr},
      {"html both", BackgroundKind::Html, "", OverlayKind::Html, "", nullptr, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    model::Design d = sample_design();
    d.background.kind = c.bg;
    // Cases without a file get a path under /elsewhere that does not exist; pack must ignore that
    // path for those kinds.
    d.background.imagePath = c.bg_file.empty() ? "/elsewhere/old.png" : image(c.bg_file, fake_image(c.bg_file));
    d.overlay.kind = c.ov;
    d.overlay.imagePath = c.ov_file.empty() ? "/elsewhere/overlay.png" : image(c.ov_file, fake_image(c.ov_file));
    auto packed = pf::pack(d);
    ASSERT_TRUE(packed) << packed.error();

    // A directory per case, named after its description, keeps the final file count limited to
    // this case.
    fs::path restore_dir = home.path() / "restore" / c.what;
    auto back = pf::unpack(*packed, restore_dir);
    ASSERT_TRUE(back) << back.error();
    EXPECT_EQ(back->background.kind, c.bg);
    EXPECT_EQ(back->overlay.kind, c.ov);

    fs::path bg_path = back->background.imagePath;
    if (c.bg_name) {
      EXPECT_EQ(bg_path.parent_path(), restore_dir);
      EXPECT_TRUE(std::regex_match(bg_path.filename().string(), *c.bg_name)) << bg_path;
      // Picks the entry that pack wrote: bg.png for a colour background or a .png source, bg.jpg
      // for p.JPEG and p.jpg.
      std::string bg_entry = entry_content(*packed, c.bg == BackgroundKind::Color || c.bg_file.ends_with("png") ? "bg.png" : "bg.jpg");
      EXPECT_EQ(read_file(bg_path), bg_entry);
    } else {
      EXPECT_EQ(back->background.imagePath, d.background.imagePath);
    }
    fs::path ov_path = back->overlay.imagePath;
    if (c.ov_name) {
      EXPECT_EQ(ov_path.parent_path(), restore_dir);
      EXPECT_TRUE(std::regex_match(ov_path.filename().string(), *c.ov_name)) << ov_path;
      // The restored overlay matches the original file, which pack copied unchanged.
      EXPECT_EQ(read_file(ov_path), read_file(d.overlay.imagePath));
    } else {
      EXPECT_EQ(back->overlay.imagePath, d.overlay.imagePath);
    }
    // Apart from the restored paths the design comes back as it went in.
    model::Design expect = d;
    expect.background.imagePath = back->background.imagePath;
    expect.overlay.imagePath = back->overlay.imagePath;
    // Comparing the JSON dumps checks every other field, widgets and videos included.
    EXPECT_EQ(model::design_to_json(*back).dump(), model::design_to_json(expect).dump());
    // One file per restored image, and nothing else in the directory.
    EXPECT_EQ(files_in(restore_dir).size(), (c.bg_name ? 1u : 0u) + (c.ov_name ? 1u : 0u));
  }
}

TEST_F(PackUnpack, MissingImageEntriesLeaveTheStoredPaths) {
  model::Design d = sample_design();
  d.background.kind = BackgroundKind::Color;
  d.background.imagePath = "/saved/on/another/machine.png";
  d.overlay.kind = OverlayKind::Image;
  d.overlay.imagePath = "/saved/overlay.png";
  std::string json = model::design_to_json(d).dump(2);

  struct Case {
    const char* what;
    std::vector<HandEntry> entries;
  };
  const std::vector<Case> cases = {
      {"design alone", {{"design.json", json}}},
      // Entries must match by the exact name the design computes.
      {"look-alike names", {{"design.json", json}, {"BG.PNG", "x"}, {"images/bg.png", "x"}, {"overlay.PNG", "x"}, {"sub/overlay.png", "x"}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    fs::path dir = home.path() / "restore";
    auto back = pf::unpack(make_zip(c.entries), dir);
    ASSERT_TRUE(back) << back.error();
    EXPECT_EQ(back->background.imagePath, "/saved/on/another/machine.png");
    EXPECT_EQ(back->overlay.imagePath, "/saved/overlay.png");
    // Nothing is written when there is nothing to restore.
    EXPECT_EQ(files_in(dir), std::vector<std::string>{});
  }

  // An html overlay is not restored even when the archive carries an overlay image.
  d.overlay.kind = OverlayKind::Html;
  auto back = pf::unpack(make_zip({{"design.json", model::design_to_json(d).dump(2)}, {"overlay.png", "x"}}),
                         home.path() / "restore");
  ASSERT_TRUE(back) << back.error();
  EXPECT_EQ(back->overlay.imagePath, "/saved/overlay.png");
}

TEST_F(PackUnpack, EntryNamesNeverBecomeFileNames) {
  model::Design d = sample_design();
  d.background.kind = BackgroundKind::Color;
  std::string json = model::design_to_json(d).dump(2);
  fs::path dir = home.path() / "a" / "b" / "restore";
  // Entries with parent steps and an absolute path sit around the real ones; only the exact name
  // bg.png may be read.
  Bytes zip = make_zip({{"../../escape.txt", "evil"},
                        {"/tmp/qs-absolute-entry.txt", "evil"},
                        {"design.json", json},
                        {"bg.png", "png bytes"},
                        {"../bg.png", "evil"}});
  auto back = pf::unpack(zip, dir);
  ASSERT_TRUE(back) << back.error();
  // The restored background holds the bytes of bg.png, not those of "../bg.png".
  EXPECT_EQ(read_file(back->background.imagePath), "png bytes");
  // Exactly one file, the restored background, lands in the target directory.
  EXPECT_EQ(files_in(dir).size(), 1u);
  // Nothing appeared beside restore or beside its parent either.
  EXPECT_EQ(files_in(home.path() / "a"), std::vector<std::string>{"b"});
  EXPECT_EQ(files_in(home.path() / "a" / "b"), std::vector<std::string>{"restore"});
  EXPECT_FALSE(fs::exists("/tmp/qs-absolute-entry.txt"));
}

TEST_F(PackUnpack, StoredEntriesReadAsWellAsDeflatedOnes) {
  model::Design d = sample_design();
  d.background.kind = BackgroundKind::Image;
  d.background.imagePath = "/x/y.jpg";
  // The third field, true, marks both entries as stored uncompressed.
  Bytes zip = make_zip({{"design.json", model::design_to_json(d).dump(2), true}, {"bg.jpg", "jpeg bytes", true}});
  auto back = pf::unpack(zip, home.path() / "restore");
  ASSERT_TRUE(back) << back.error();
  // The extension follows the entry name bg.jpg, not the stored path.
  EXPECT_TRUE(back->background.imagePath.ends_with(".jpg"));
  EXPECT_EQ(read_file(back->background.imagePath), "jpeg bytes");
}

TEST_F(PackUnpack, TwoLoadsOfOneProjectGiveTwoCopies) {
  model::Design d = sample_design();
  d.background.kind = BackgroundKind::Image;
  d.background.imagePath = image("p.png", fake_image("p"));
  d.overlay.kind = OverlayKind::Image;
  d.overlay.imagePath = image("o.png", fake_image("o"));
  auto packed = pf::pack(d);
  ASSERT_TRUE(packed) << packed.error();
  fs::path dir = home.path() / "restore";
  auto first = pf::unpack(*packed, dir);
  auto second = pf::unpack(*packed, dir);
  ASSERT_TRUE(first && second);
  // Each unpack writes its own files, so a second load never reuses the names from the first.
  EXPECT_NE(first->background.imagePath, second->background.imagePath);
  EXPECT_NE(first->overlay.imagePath, second->overlay.imagePath);
  // Two images per load times two loads gives four files.
  EXPECT_EQ(files_in(dir).size(), 4u);
  EXPECT_EQ(read_file(first->background.imagePath), read_file(second->background.imagePath));
}

TEST_F(PackUnpack, FreshNamesNeverRepeatEvenWithinOneClockTick) {
  fs::path dir = home.path() / "burst";
  fs::create_directories(dir);
  const Bytes content = bytes_of("x");
  std::set<std::string> names;
  // The 2000 writes run back to back, so many of them may share a clock reading. Each must still
  // get its own name and its own file.
  for (int i = 0; i < 2000; ++i) {
    auto p = pf::write_new_file(dir, "background-", "png", content);
    // A failure here carries its text in a reason field.
    ASSERT_TRUE(p) << p.error().reason;
    names.insert(p->filename().string());
  }
  EXPECT_EQ(names.size(), 2000u);
  EXPECT_EQ(files_in(dir).size(), 2000u);
}

TEST_F(PackUnpack, ExistingFilesInTheBackgroundsDirectoryAreNeverOverwritten) {
  // Another process may have taken the name this one computes: that file must survive.
  fs::path dir = home.path() / "taken";
  fs::create_directories(dir);
  write_file(dir / "overlay-5.png", "someone else's");
  // The injected clock returns 5, then 5, then 6 for every later call, because the index stops at
  // the last element.
  std::vector<std::uint64_t> ticks = {5, 5, 6};
  std::size_t i = 0;
  auto p = pf::write_new_file(dir, "overlay-", "png", bytes_of("mine"), [&] { return ticks[std::min(i++, ticks.size() - 1)]; });
  ASSERT_TRUE(p) << p.error().reason;
  // The name for tick 5 is already taken on disk, so the file that was written carries 6.
  EXPECT_EQ(*p, dir / "overlay-6.png");
  EXPECT_EQ(read_file(*p), "mine");
  EXPECT_EQ(read_file(dir / "overlay-5.png"), "someone else's");
}

TEST_F(PackUnpack, BadInputFailsWithAClearTextAndRestoresNothing) {
  model::Design d = sample_design();
  d.background.kind = BackgroundKind::Color;
  std::string good_json = model::design_to_json(d).dump(2);
  // `with` swaps the first occurrence of one snippet in the valid JSON, and flags a snippet that
  // is missing.
  auto with = [&](const std::string& from, const std::string& to) {
    std::string j = good_json;
    auto at = j.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    return j.replace(at, from.size(), to);
  };
  auto packed = pf::pack(d);
  ASSERT_TRUE(packed) << packed.error();
  // Keeping the first two thirds cuts off the end of the archive, where its end record lies.
  Bytes truncated(packed->begin(), packed->begin() + static_cast<std::ptrdiff_t>(packed->size() * 2 / 3));
  // design.json is stored uncompressed, so its text appears verbatim in the archive bytes and can
  // be edited in place.
  Bytes corrupted = make_zip({{"design.json", good_json, true}, {"bg.png", "png"}});
  {
    std::string needle = "\"name\": \"Lobby\"";
    auto at = std::search(corrupted.begin(), corrupted.end(), needle.begin(), needle.end());
    ASSERT_NE(at, corrupted.end());
    // Offset 10 of the needle falls inside the quoted name. XOR with 0x20 flips that letter's
    // case, so the JSON stays valid while the stored CRC no longer matches.
    at[10] ^= 0x20;  // "Lobby" becomes "lObby": still valid JSON, only the checksum can tell
  }

  // The zip writer refuses a repeated name, so the second entry's name is put in by hand.
  Bytes twice = make_zip({{"design.json", good_json}, {"bg.png", "x"}, {"design.jsoX", "{}"}});
  // Each pass replaces the character at offset 10 of one occurrence, in the local header and in
  // the central directory, until none remain. The name keeps its length, so the headers stay
  // consistent.
  for (std::string from = "design.jsoX";;) {
    auto at = std::search(twice.begin(), twice.end(), from.begin(), from.end());
    if (at == twice.end()) break;
    at[10] = 'n';
  }

  struct Case {
    const char* what;
    Bytes bytes;
    std::string prefix;     // the error starts with this
    std::string mentions;   // and contains this
  };
  // An empty prefix or an empty mention always matches, so such cases only check that unpack fails
  // with some text. "Design.json" and "x/design.json" do not count as design.json.
  const std::vector<Case> cases = {
      {"text file", bytes_of("{\"this is\": \"not a zip\"}\n"), "not a valid project file: ", ""},
      {"empty file", {}, "not a valid project file: ", ""},
      {"truncated archive", truncated, "not a valid project file: ", ""},
      {"archive without design.json", make_zip({{"bg.png", "x"}, {"Design.json", good_json}, {"x/design.json", good_json}}),
       "project file is missing design.json: ", ""},
      {"corrupted entry", corrupted, "read entry 'design.json': CRC", ""},
      {"entry name twice", twice, "not a valid project file: entry 'design.json' appears more than once", ""},
      {"not JSON", make_zip({{"design.json", "{ nope"}, {"bg.png", "x"}}), "", ""},
      {"duplicate key", make_zip({{"design.json", with("\"name\": \"Lobby\"", "\"name\": \"Lobby\", \"name\": \"Other\"")}, {"bg.png", "x"}}),
       "", "name"},
      {"wrong type", make_zip({{"design.json", with("\"targetWidth\": 1080", "\"targetWidth\": \"1080\"")}, {"bg.png", "x"}}),
       "", "targetWidth"},
      {"unknown enumeration spelling", make_zip({{"design.json", with("\"kind\": \"rss\"", "\"kind\": \"RSS\"")}, {"bg.png", "x"}}),
       "", "RSS"},
      {"missing background", make_zip({{"design.json", "{\"id\": \"d-1\", \"name\": \"x\"}"}, {"bg.png", "x"}}), "", "background"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    fs::path dir = home.path() / "restore";
    auto back = pf::unpack(c.bytes, dir);
    ASSERT_FALSE(back);
    EXPECT_FALSE(back.error().empty());
    EXPECT_TRUE(back.error().starts_with(c.prefix)) << back.error();
    EXPECT_NE(back.error().find(c.mentions), std::string::npos) << back.error();
    // A failure must not even create the restore directory.
    EXPECT_FALSE(fs::exists(dir));
  }
}

TEST_F(PackUnpack, EntriesLargerThanTheLimitAreRefusedAndNothingStaysRestored) {
  model::Design d = sample_design();
  d.background.kind = BackgroundKind::Color;
  d.overlay.kind = model::OverlayKind::Image;
  d.overlay.imagePath = "/elsewhere/logo.png";
  const std::string json = model::design_to_json(d).dump();
  // limit is the compact JSON size plus 100. For a 1000-byte JSON it would be 1100, and large
  // would then be 3300 bytes.
  const std::uint64_t limit = json.size() + 100;
  const std::string small(10, 'b'), large(3 * limit, 'o');
  const std::string too_large = "larger than " + std::to_string(limit) + " bytes";
  struct Case {
    const char* what;
    Bytes zip;
    std::string error;
  };
  // The overlay is stored, so its size exceeds the limit as written. The deflated background of
  // repeated letters compresses far below the limit, so only its inflated size can trip the check.
  const Case cases[] = {
      {"overlay too large, after the background was restored",
       make_zip({{"design.json", json}, {"bg.png", small}, {"overlay.png", large, true}}),
       "read entry 'overlay.png': " + too_large},
      {"deflated background that inflates too far", make_zip({{"design.json", json}, {"bg.png", large}}),
       "read entry 'bg.png': " + too_large},
      {"design.json itself", make_zip({{"design.json", json + std::string(limit, ' ')}}),
       "read entry 'design.json': " + too_large},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    fs::path dir = home.path() / "restore";
    auto back = pf::unpack(c.zip, dir, limit);
    ASSERT_FALSE(back);
    EXPECT_EQ(back.error(), c.error);
    // In the first case bg.png was already written before overlay.png failed, so unpack must not
    // leave it in the directory.
    EXPECT_TRUE(!fs::exists(dir) || fs::is_empty(dir)) << "a failed load leaves no restored file";
  }
  // The same layout with small images loads, so the limit does not reject what fits.
  EXPECT_TRUE(pf::unpack(make_zip({{"design.json", json}, {"bg.png", small}, {"overlay.png", small}}),
                         home.path() / "ok", limit));
}

TEST_F(PackUnpack, RestoreFailuresNameTheDirectory) {
  model::Design d = sample_design();
  d.background.kind = BackgroundKind::Color;
  auto packed = pf::pack(d);
  ASSERT_TRUE(packed) << packed.error();
  write_file(home.path() / "plain-file", "");
  // A path below a plain file cannot be created, whatever the archive holds.
  fs::path dir = home.path() / "plain-file" / "backgrounds";
  auto back = pf::unpack(*packed, dir);
  ASSERT_FALSE(back);
  // The message joins "create", the directory and the system's error text.
  EXPECT_EQ(back.error(), "create " + dir.string() + ": Not a directory");
}

TEST(ProposedFileName, ReplacesReservedCharactersAndTrims) {
  // Outer white space is trimmed, reserved characters become underscores, a blank name falls back
  // to design, and ".sig" is always appended, even after an existing one. Inner tabs and control
  // bytes are kept. " . " trims to ".", which gives "..sig".
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"Shop: 2/3", "Shop_ 2_3.sig"},
      {"   ", "design.sig"},
      {"", "design.sig"},
      {"\\/:*?\"<>|", "_________.sig"},
      {"  Lobby  ", "Lobby.sig"},
      {"\tLobby\n", "Lobby.sig"},
      {"a\tb", "a\tb.sig"},
      {"\x01" "ctl", "\x01" "ctl.sig"},
      {"Caf\xC3\xA9 M\xC3\xBCnchen", "Caf\xC3\xA9 M\xC3\xBCnchen.sig"},
      // No-break space and ideographic space are white space as well.
      {"\xC2\xA0Lobby\xE3\x80\x80", "Lobby.sig"},
      {"\xE3\x80\x80", "design.sig"},
      {" . ", "..sig"},
      {"report.sig", "report.sig.sig"},
  };
  for (const auto& [name, expected] : cases) EXPECT_EQ(pf::proposed_file_name(name), expected) << name;
}

TEST(LossyUtf8, ReplacesEachInvalidSequenceOnce) {
  // Valid UTF-8 passes through unchanged; the comments mark how many replacements each broken form
  // must get.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"/home/a/b.png", "/home/a/b.png"},
      {"caf\xC3\xA9", "caf\xC3\xA9"},
      {"\xF0\x9F\x98\x80", "\xF0\x9F\x98\x80"},
      {"a\xFF" "b", "a\xEF\xBF\xBD" "b"},
      {"a\xE2\x82", "a\xEF\xBF\xBD"},                                         // truncated sequence: one replacement
      {"\xE2\x82" "x", "\xEF\xBF\xBD" "x"},
      {"\xC0\xAF", "\xEF\xBF\xBD\xEF\xBF\xBD"},                               // overlong
      {"\xED\xA0\x80", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},               // surrogate
      {"\xF4\x90\x80\x80", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"}, // above U+10FFFF
  };
  for (const auto& [in, out] : cases) EXPECT_EQ(pf::lossy_utf8(in), out);
}

}  // namespace
}  // namespace qs::test
