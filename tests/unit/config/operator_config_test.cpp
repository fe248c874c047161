/*
 * Checks the operator's configuration files: one main file of key=value lines and two list files
 * with one entry per line, all in the configuration directory inside a fresh TempHome. The first
 * read of a missing file writes its exact default text. A key missing from the main file gets its
 * commented block appended once. List files are only read, never rewritten. Values are read both
 * through the invoke commands of the real program and by calling qs::config directly, and every
 * test or case builds its own TempHome so files never carry over.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "config/operator_config.hpp"
#include "config/paths.hpp"
#include "model/json.hpp"
#include "support/test_support.hpp"

namespace fs = std::filesystem;
using qs::Json;
using qs::test::read_file;
using qs::test::TempHome;
using qs::test::write_file;

namespace {

// The seeded main file, written out here independently of the code that seeds it.
const std::string kLines1To7 =
    "# Quorvanta Signage main configuration file.\n"
    "#\n"
    "# max_video_player: maximum number of simultaneous video windows a design can\n"
    "# use - caps both the toolbar's \"+ Add Video\" entry and how many videos\n"
    "# survive loading a design/.sig that has more. 2 is the tested default;\n"
    "# increase for larger, more capable players.\n"
    "max_video_player=2\n";
// Begins with a bare "#" line so it follows the first block; it is the block appended when
// html_reload_minutes is missing, as kLines1To7 is for max_video_player.
const std::string kLines8To13 =
    "#\n"
    "# html_reload_minutes: how often a deployed HTML widget's page reloads\n"
    "# itself from scratch, to pick up content that changed since it first\n"
    "# loaded. 15 is the tested default; raise it for slow-changing content, or\n"
    "# lower it for content that needs to stay fresher.\n"
    "html_reload_minutes=15\n";
// A freshly seeded main file is the two blocks, in this order.
const std::string kSeededMain = kLines1To7 + kLines8To13;

// Returns a null Json when the command fails, so the caller's comparison fails too, after the
// error has been reported.
Json invoke_ok(const std::string& name, const std::string& args = "{}") {
  auto r = qs::test::invoke(name, args);
  EXPECT_EQ(r.status, 0) << name << ": " << r.err;
  return r.status == 0 ? Json::parse(r.out) : Json();
}

}  // namespace

TEST(OperatorConfig, FirstStartSeedsTheThreeFilesByteForByte) {
  TempHome home;
  ASSERT_FALSE(fs::exists(home.config_dir()));
  EXPECT_EQ(invoke_ok("load_max_video_player"), Json(2));
  // Resolutions come back as width and height objects, in the order of the file.
  EXPECT_EQ(invoke_ok("load_resolutions").dump(), R"([{"width":1920,"height":1080},{"width":3840,"height":2160}])");
  EXPECT_EQ(invoke_ok("load_frequencies").dump(), R"(["25p","30p","50p","60p"])");

  EXPECT_EQ(read_file(home.config_dir() / "quorvanta-signage.cfg"), kSeededMain);
  EXPECT_EQ(read_file(home.config_dir() / "resolutions.cfg"), "1920x1080\n3840x2160\n");
  EXPECT_EQ(read_file(home.config_dir() / "frequency.cfg"), "25p\n30p\n50p\n60p\n");
  // Nothing else is left behind (no half-made seed files).
  std::vector<std::string> names;
  // Collects what the first reads left behind, sorted so the comparison does not depend on
  // directory order.
  for (const auto& e : fs::directory_iterator(home.config_dir())) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"frequency.cfg", "quorvanta-signage.cfg", "resolutions.cfg"}));

  // Reading the second key from the freshly seeded file finds it and rewrites nothing.
  EXPECT_EQ(qs::config::load_html_reload_minutes(), 15u);
  EXPECT_EQ(read_file(home.config_dir() / "quorvanta-signage.cfg"), kSeededMain);
}

TEST(OperatorConfig, MainFileValues) {
  struct Case {
    std::string content;
    std::uint32_t max_video_player;
    bool repaired;  // the key's block was appended
  };
  // Zero is raised to 1; spaces and tabs around key and value are cut, the two Unicode spaces too;
  // a leading + and leading zeros are accepted up to 4294967295. Any other malformed value gives
  // the default of 2 without a repair, since the key is present. Only when no line sets the exact
  // key is its block appended.
  const std::vector<Case> cases = {
      {"max_video_player=0\n", 1, false},
      {"max_video_player = +3\n", 3, false},
      {"  max_video_player\t=\t7  \n", 7, false},
      {"max_video_player=5\r\n", 5, false},
      {"max_video_player=\xC2\xA0" "6\xE3\x80\x80\n", 6, false},  // no-break and ideographic spaces
      {"max_video_player=4294967295\n", 4294967295u, false},
      {"max_video_player=007\n", 7, false},
      {"max_video_player=-1\n", 2, false},
      {"max_video_player=3 # remark\n", 2, false},
      {"max_video_player=4294967296\n", 2, false},
      {"max_video_player=\n", 2, false},
      {"max_video_player=+\n", 2, false},
      {"max_video_player=3.0\n", 2, false},
      {"max_video_player=0x10\n", 2, false},
      {"max_video_player=4\nmax_video_player=9\n", 4, false},    // the first occurrence counts
      {"max_video_player=x\nmax_video_player=9\n", 2, false},    // ... even when malformed
      {"other=1\nmax_video_player=8", 8, false},                 // last line without line feed
      {"max_video_player=a=b\n", 2, false},                      // split at the first "="
      {"MAX_VIDEO_PLAYER=5\n", 2, true},                         // keys are case-sensitive
      {"# max_video_player=7\n", 2, true},                       // a comment is not a setting
      {"max_video_player\n", 2, true},                           // no "="
      {"x=1 # max_video_player=7\n", 2, true},
  };
  for (const auto& c : cases) {
    TempHome home;
    const auto file = home.config_dir() / "quorvanta-signage.cfg";
    write_file(file, c.content);
    EXPECT_EQ(qs::config::load_max_video_player(), c.max_video_player) << c.content;
    std::string expected = c.content;
    // Each content that is repaired here already ends in a line feed, so the block follows
    // directly.
    if (c.repaired) expected += kLines1To7;
    EXPECT_EQ(read_file(file), expected) << c.content;
  }
}

TEST(OperatorConfig, MissingKeyIsRepairedWithItsBlockOnce) {
  TempHome home;
  const auto file = home.config_dir() / "quorvanta-signage.cfg";
  const std::string operator_text = "# my notes\nmax_video_player=4";  // no final line feed
  write_file(file, operator_text);

  // The file has no final line feed, so one is added before the block is appended.
  EXPECT_EQ(qs::config::load_html_reload_minutes(), 15u);
  const std::string repaired = operator_text + "\n" + kLines8To13;
  EXPECT_EQ(read_file(file), repaired);

  // Reading again finds the appended value and changes nothing.
  EXPECT_EQ(qs::config::load_html_reload_minutes(), 15u);
  EXPECT_EQ(qs::config::load_max_video_player(), 4u);
  EXPECT_EQ(read_file(file), repaired);

  // The operator's value in the repaired block is used from then on.
  write_file(file, operator_text + "\nhtml_reload_minutes=0\n");
  // As with max_video_player, zero is raised to 1.
  EXPECT_EQ(qs::config::load_html_reload_minutes(), 1u);
}

// An empty file gets only the block of whichever key is read first, with no leading line feed, and
// the other block follows at the next read.
TEST(OperatorConfig, EmptiedMainFileGetsTheBlockOfTheKeyReadFirst) {
  TempHome home;
  const auto file = home.config_dir() / "quorvanta-signage.cfg";
  write_file(file, "");
  EXPECT_EQ(qs::config::load_max_video_player(), 2u);
  EXPECT_EQ(read_file(file), kLines1To7);
  EXPECT_EQ(qs::config::load_html_reload_minutes(), 15u);
  EXPECT_EQ(read_file(file), kSeededMain);

  write_file(file, "\n# only comments\n");
  EXPECT_EQ(qs::config::load_html_reload_minutes(), 15u);
  // Blank and comment-only lines don't count as the key, and the text ends in a line feed, so the
  // block follows it directly.
  EXPECT_EQ(read_file(file), "\n# only comments\n" + kLines8To13);
}

TEST(OperatorConfig, UnreadableOrUnwritablePlacesGiveDefaults) {
  {
    // Not UTF-8: defaults, and the file is not touched (no repair either).
    TempHome home;
    // One invalid byte sequence discards the whole file, the valid first line included.
    const std::string bad = "max_video_player=5\n\xff\xfe\n";
    write_file(home.config_dir() / "quorvanta-signage.cfg", bad);
    write_file(home.config_dir() / "frequency.cfg", "24p\n\xc3\n");
    write_file(home.config_dir() / "resolutions.cfg", "800x600\n\xed\xa0\x80\n");  // an encoded surrogate
    EXPECT_EQ(qs::config::load_max_video_player(), 2u);
    EXPECT_EQ(qs::config::load_html_reload_minutes(), 15u);
    EXPECT_EQ(read_file(home.config_dir() / "quorvanta-signage.cfg"), bad);
    EXPECT_EQ(qs::config::load_frequencies(), (std::vector<std::string>{"25p", "30p", "50p", "60p"}));
    // Two is the number of default resolutions.
    EXPECT_EQ(qs::config::load_resolutions().size(), 2u);
    EXPECT_EQ(read_file(home.config_dir() / "frequency.cfg"), "24p\n\xc3\n");
  }
  {
    // The configuration directory cannot be created (a file is in the way).
    TempHome home;
    // A file at HOME/.config stands in the way of the configuration directory; every read still
    // succeeds with the defaults.
    write_file(home.path() / ".config", "not a directory");
    EXPECT_EQ(invoke_ok("load_max_video_player"), Json(2));
    EXPECT_EQ(invoke_ok("load_frequencies").dump(), R"(["25p","30p","50p","60p"])");
    EXPECT_EQ(invoke_ok("load_resolutions").size(), 2u);
    EXPECT_EQ(qs::config::load_html_reload_minutes(), 15u);
  }
  {
    // The main file's place is taken by a directory: defaults, nothing written.
    TempHome home;
    // A directory where the main file belongs is read as nothing, and nothing is written over it.
    fs::create_directories(home.config_dir() / "quorvanta-signage.cfg");
    EXPECT_EQ(qs::config::load_max_video_player(), 2u);
    EXPECT_TRUE(fs::is_directory(home.config_dir() / "quorvanta-signage.cfg"));
  }
}

TEST(OperatorConfig, ResolutionEntries) {
  struct Case {
    const char* entry;
    std::optional<std::pair<std::uint32_t, std::uint32_t>> expected;
  };
  // "x" or "X" splits the entry at its first occurrence; spaces around either number are cut and a
  // leading + is accepted, but a sign of -, a space inside a number, or a value above 4294967295
  // rejects the entry. Zero is accepted.
  const std::vector<Case> cases = {
      {"1920x1080", {{1920, 1080}}},
      {"1280X720", {{1280, 720}}},
      {"1920 x 1080", {{1920, 1080}}},
      {"+1024x+768", {{1024, 768}}},
      {"0x0", {{0, 0}}},
      {"4294967295x1", {{4294967295u, 1}}},
      {"4k", std::nullopt},
      {"x1080", std::nullopt},
      {"1920x", std::nullopt},
      {"1920x1080x2", std::nullopt},  // split at the first x: "1080x2" is not a number
      {"-1920x1080", std::nullopt},
      {"1920*1080", std::nullopt},
      {"4294967296x1", std::nullopt},
      {"19 20x1080", std::nullopt},
  };
  for (const auto& c : cases) {
    auto r = qs::config::parse_resolution(c.entry);
    ASSERT_EQ(r.has_value(), c.expected.has_value()) << c.entry;
    if (r) {
      EXPECT_EQ(r->width, c.expected->first) << c.entry;
      EXPECT_EQ(r->height, c.expected->second) << c.entry;
    }
  }
}

TEST(OperatorConfig, ListFiles) {
  struct Case {
    const char* file;
    std::string content;
    std::string command;
    std::string expected_json;
  };
  // Blank lines and lines starting with "#" after trimming are skipped, while "#" later in a line
  // is part of the entry. The defaults are used only when no entry line remains: "4k\n" has one,
  // which fails to parse, and gives an empty list, while "# none here" gives the defaults.
  // Duplicates are kept.
  const std::vector<Case> cases = {
      {"resolutions.cfg", "1280X720\n1920 x 1080\n4k\n#3840x2160\n", "load_resolutions",
       R"([{"width":1280,"height":720},{"width":1920,"height":1080}])"},
      {"resolutions.cfg", "4k\n", "load_resolutions", "[]"},
      {"resolutions.cfg", "# none here\n\n   \n", "load_resolutions",
       R"([{"width":1920,"height":1080},{"width":3840,"height":2160}])"},
      {"resolutions.cfg", "", "load_resolutions", R"([{"width":1920,"height":1080},{"width":3840,"height":2160}])"},
      {"frequency.cfg", "60p\n60p\n", "load_frequencies", R"(["60p","60p"])"},
      {"frequency.cfg", "  24p  \r\n\t# comment\n29.97 p # not a comment\n", "load_frequencies",
       R"(["24p","29.97 p # not a comment"])"},
      {"frequency.cfg", "\n#\n", "load_frequencies", R"(["25p","30p","50p","60p"])"},
      {"frequency.cfg", "50p", "load_frequencies", R"(["50p"])"},
  };
  for (const auto& c : cases) {
    TempHome home;
    write_file(home.config_dir() / c.file, c.content);
    EXPECT_EQ(invoke_ok(c.command).dump(), c.expected_json) << c.file << ": " << c.content;
    // Only a missing file is seeded; an existing list file is left as it is.
    EXPECT_EQ(read_file(home.config_dir() / c.file), c.content) << "a list file is never rewritten";
  }
}

// Nothing is cached: a file edited between calls is read fresh by the next call.
TEST(OperatorConfig, EditsCountFromTheNextCall) {
  TempHome home;
  EXPECT_EQ(qs::config::load_max_video_player(), 2u);
  write_file(home.config_dir() / "quorvanta-signage.cfg", "max_video_player=6\nhtml_reload_minutes=30\n");
  EXPECT_EQ(qs::config::load_max_video_player(), 6u);
  EXPECT_EQ(qs::config::load_html_reload_minutes(), 30u);
  EXPECT_EQ(qs::config::load_frequencies().size(), 4u);
  write_file(home.config_dir() / "frequency.cfg", "30p\n");
  EXPECT_EQ(qs::config::load_frequencies(), std::vector<std::string>{"30p"});
}

TEST(OperatorConfig, ConfigDirFollowsXdgConfigHome) {
  TempHome home;
  const auto xdg = home.path() / "xdg";
  // An absolute XDG_CONFIG_HOME is used, with the program's fixed subdirectories beneath it.
  setenv("XDG_CONFIG_HOME", xdg.c_str(), 1);
  EXPECT_EQ(qs::config::config_dir(), xdg / "Orbelwerks" / "Quorvanta" / "Signage");
  EXPECT_EQ(qs::config::backgrounds_dir(), xdg / "Orbelwerks" / "Quorvanta" / "Signage" / "backgrounds");
  // A relative XDG_CONFIG_HOME is ignored, and the directory under the home's .config is used
  // instead.
  setenv("XDG_CONFIG_HOME", "relative/path", 1);
  EXPECT_EQ(qs::config::config_dir(), home.config_dir());
  // Unsetting also keeps the variable from leaking into later tests.
  unsetenv("XDG_CONFIG_HOME");
  EXPECT_EQ(qs::config::config_dir(), home.config_dir());
}
