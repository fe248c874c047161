// The compile and deploy subcommands of the real program, against player
// simulators, with the passwords in the real credential store.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "fakes/player_sim.hpp"
#include "model/json.hpp"
#include "support/test_support.hpp"

namespace fs = std::filesystem;
using qs::Json;
using qs::test::PlayerSim;
using qs::test::ProcessResult;
using qs::test::TempHome;

namespace {

// Only a solid color background, yet the deploy test expects a bg.png on each player next to
// autorun.brs.
const char* kDesign = R"({"id":"d-cli","name":"Shop","background":{"kind":"color","color":"#1e90ff"}})";

// Puts the real binary's path in front of the arguments; with both display variables emptied a
// window cannot open, so each command run here must work without one.
ProcessResult app(std::vector<std::string> args) {
  args.insert(args.begin(), qs::test::app_binary().string());
  // No display: none of this may need one.
  return qs::test::run_process(args, {{"DISPLAY", ""}, {"WAYLAND_DISPLAY", ""}});
}

// A saved project, written through the same command the File menu uses.
fs::path save_project(const TempHome& home) {
  fs::path path = home.path() / "Shop.sig";
  // Going through invoke gives a project file in exactly the format the window writes.
  auto r = qs::test::invoke("save_project_to",
                            Json{{"design", Json::parse(kDesign)}, {"path", path.string()}}.dump());
  EXPECT_EQ(r.status, 0) << r.err;
  return path;
}

// One settings entry as the window stores it, pointing at a simulator over plain HTTP; the device
// fields start empty so the test can see whether deploy filled them in.
Json player(const std::string& id, const std::string& name, const PlayerSim& sim, const std::string& password) {
  return Json{{"id", id},        {"name", name},          {"ip", sim.address()}, {"https", false},
              {"dwsUsername", "admin"}, {"dwsPassword", password}, {"model", ""},  {"uniqueId", ""},
              {"bootVersion", ""},      {"osVersion", ""}};
}

void save_players(const Json& players) {
  // The theme is saved alongside the players so the test can later check that deploy left it
  // untouched.
  auto r = qs::test::invoke("save_settings", Json{{"settings", {{"theme", "alaro"}, {"players", players}}}}.dump());
  ASSERT_EQ(r.status, 0) << r.err;
}

// With --json each result is one JSON object on its own line; blank lines are skipped, and any
// other line that is not JSON makes Json::parse throw and fails the test.
std::vector<Json> json_lines(const std::string& out) {
  std::vector<Json> lines;
  std::istringstream in(out);
  for (std::string line; std::getline(in, line);)
    if (!line.empty()) lines.push_back(Json::parse(line));
  return lines;
}

}  // namespace

TEST(Deploy, ThreePlayersAtOnceOneSlowOneRefusing) {
  TempHome home;
  // The third simulator expects a different password from the one saved for it, so only its
  // authentication fails.
  auto sims = PlayerSim::start_all({{}, {"--slow", "0.4"}, {"--password", "NOT-THE-ONE"}});
  save_players(Json::array({player("p-fast", "Lobby", *sims[0], "SIM0000001"),
                            player("p-slow", "Bar", *sims[1], "SIM0000001"),
                            player("p-bad", "Kitchen", *sims[2], "SIM0000001")}));
  auto project = save_project(home);

  auto r = app({"deploy", project.string(), "--all"});
  // One failure makes the exit status 1, yet the other players are still deployed in full, with
  // one reboot request each.
  EXPECT_EQ(r.status, 1) << r.out << r.err;
  for (int i : {0, 1}) {
    EXPECT_TRUE(fs::exists(sims[i]->storage() / "autorun.brs")) << i;
    EXPECT_TRUE(fs::exists(sims[i]->storage() / "bg.png")) << i;
    EXPECT_EQ(sims[i]->requests("/api/v1/control/reboot").size(), 1u) << i;
  }
  // The refusing player receives no files at all.
  EXPECT_FALSE(fs::exists(sims[2]->storage() / "autorun.brs"));
  // The summary names every player and the core's own message for the failure.
  EXPECT_NE(r.out.find("Lobby"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("Kitchen (" + sims[2]->address() + "): authentication failed (invalid DWS username or password)"),
            std::string::npos)
      << r.out;
  // The closing line counts the successes against every player selected.
  EXPECT_NE(r.out.find("2 of 3 players deployed."), std::string::npos) << r.out;

  // The device information of the good ones is kept, the rest of the document untouched.
  Json settings = Json::parse(qs::test::read_file(home.config_dir() / "settings.json"));
  EXPECT_EQ(settings["theme"], "alaro");
  for (int i : {0, 1}) {
    EXPECT_FALSE(settings["players"][i]["model"].get<std::string>().empty()) << settings.dump();
    EXPECT_FALSE(settings["players"][i]["osVersion"].get<std::string>().empty()) << settings.dump();
    // The rewritten entries carry no dwsPassword key, although save_players wrote one into each.
    EXPECT_FALSE(settings["players"][i].contains("dwsPassword"));
  }
  // The failed player's device fields stay as they were saved.
  EXPECT_EQ(settings["players"][2]["model"], "");
}

TEST(Deploy, JsonResultsOneAfterAnotherWithOneJob) {
  TempHome home;
  auto sims = PlayerSim::start_all({{"--slow", "0.3"}, {}, {}});
  save_players(Json::array({player("p-a", "A", *sims[0], "SIM0000001"), player("p-b", "B", *sims[1], "SIM0000001"),
                            player("p-c", "C", *sims[2], "SIM0000001")}));
  auto project = save_project(home);

  // Players are named by name or by id, mixed, and in an order that differs from the settings.
  auto r = app({"deploy", project.string(), "--player", "C", "--player", "p-a", "--player", "B", "--jobs", "1",
                "--json"});
  ASSERT_EQ(r.status, 0) << r.out << r.err;
  auto results = json_lines(r.out);
  ASSERT_EQ(results.size(), 3u) << r.out;
  // One job: each player finishes before the next starts, in the order named,
  // though the slow one would have finished last if they had run side by side.
  std::vector<std::string> order;
  for (const auto& j : results) {
    order.push_back(j["id"]);
    EXPECT_EQ(j["ok"], true);
    EXPECT_EQ(j["error"], "");
    EXPECT_TRUE(j["seconds"].is_number());
    EXPECT_FALSE(j["model"].get<std::string>().empty());
  }
  // The order of the output lines follows the order of the --player options, not the order of the
  // settings.
  EXPECT_EQ(order, (std::vector<std::string>{"p-c", "p-a", "p-b"}));
  // results[1] is p-a, which runs on sims[0], so the address field names where that player was
  // reached.
  EXPECT_EQ(results[1]["address"], sims[0]->address());
}

// Every case here must stop before a single request reaches the simulator, which the last line
// checks.
TEST(Deploy, NothingIsSentWhenTheRequestCannotBeMet) {
  TempHome home;
  PlayerSim sim;
  auto project = save_project(home);
  fs::path corrupt = home.path() / "corrupt.sig";
  // Starts like a zip archive but is not one, so loading fails after the file has been read.
  qs::test::write_file(corrupt, "PK\x03\x04 not really a zip");

  struct Case {
    std::vector<std::string> args;
    int status;
    const char* message;
  } before_players[] = {
      {{"deploy", (home.path() / "missing.sig").string(), "--all"}, 1, "cannot load the project: read "},
      {{"deploy", corrupt.string(), "--all"}, 1, "cannot load the project: "},
      {{"deploy", project.string(), "--all"}, 1, "no players configured"},
      {{"deploy", project.string()}, 2, "name players with --player"},
      {{"deploy", project.string(), "--all", "--jobs", "none"}, 2, "--jobs takes a number"},
  };
  // Usage errors exit with 2; a project that won't load or an empty player list exits with 1, and
  // each message goes to standard error.
  for (const auto& c : before_players) {
    auto r = app(c.args);
    EXPECT_EQ(r.status, c.status) << c.message << "\n" << r.err;
    EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
  }

  // Both entries point at the same simulator; Bar is saved with an empty password, so --all must
  // fail before even Lobby is contacted.
  save_players(Json::array({player("p-1", "Lobby", sim, "SIM0000001"), player("p-2", "Bar", sim, "")}));
  struct Case2 {
    std::vector<std::string> args;
    const char* message;
  } with_players[] = {
      {{"deploy", project.string(), "--player", "Kitchen"}, "no player has the name or id 'Kitchen'"},
      {{"deploy", project.string(), "--all"}, "player 'Bar' (p-2) has no password"},
  };
  for (const auto& c : with_players) {
    auto r = app(c.args);
    EXPECT_EQ(r.status, 1) << r.err;
    EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
  }
  // No case in either table reached the simulator.
  EXPECT_TRUE(sim.requests().empty());
}

TEST(Deploy, CompileWritesWhatTheCompileCommandMakesOfTheProject) {
  TempHome home;
  auto project = save_project(home);
  auto loaded = qs::test::invoke("load_project_from", Json{{"path", project.string()}}.dump());
  ASSERT_EQ(loaded.status, 0) << loaded.err;
  // The expected program is what compile_design makes of the design as load_project_from reads it
  // back.
  auto expected = qs::test::invoke("compile_design", Json{{"design", Json::parse(loaded.out)["design"]}}.dump());
  ASSERT_EQ(expected.status, 0) << expected.err;
  // compile_design answers with a JSON string holding the program text.
  const std::string program = Json::parse(expected.out).get<std::string>();

  auto to_stdout = app({"compile", project.string()});
  ASSERT_EQ(to_stdout.status, 0) << to_stdout.err;
  // Without -o the program is written to standard output with nothing added before or after it.
  EXPECT_EQ(to_stdout.out, program);
  fs::path out = home.path() / "autorun.brs";
  auto to_file = app({"compile", project.string(), "-o", out.string()});
  ASSERT_EQ(to_file.status, 0) << to_file.err;
  EXPECT_EQ(qs::test::read_file(out), program);
  // A missing project file makes compile exit with 1.
  EXPECT_EQ(app({"compile", (home.path() / "nope.sig").string()}).status, 1);
}

TEST(Deploy, HelpVersionAndTheCommandListNeedNoDisplay) {
  auto help = app({"--help"});
  EXPECT_EQ(help.status, 0);
  for (const char* word : {"compile PROJECT.sig", "deploy PROJECT.sig", "invoke NAME", "--version"})
    EXPECT_NE(help.out.find(word), std::string::npos) << word;
  auto version = app({"--version"});
  EXPECT_EQ(version.status, 0);
  auto app_version = qs::test::invoke("app_version");
  // The version line is the program name, a space, the version app_version reports, and one line
  // feed.
  EXPECT_EQ(version.out, "quorvanta-signage " + Json::parse(app_version.out).get<std::string>() + "\n");
  EXPECT_EQ(app({"deploy", "--help"}).status, 0);

  // invoke --list shows each command with its parameters and their types, and leaves out
  // test_throw.
  auto list = app({"invoke", "--list"});
  EXPECT_EQ(list.status, 0);
  EXPECT_NE(list.out.find("upload_to_player"), std::string::npos);
  EXPECT_NE(list.out.find("design (Design), player (Player)"), std::string::npos) << list.out;
  EXPECT_EQ(list.out.find("test_throw"), std::string::npos);

  // An unknown option never starts the window.
  auto unknown = app({"--no-such-option"});
  // An unknown option exits with 2 and reports on standard error instead of opening the window.
  EXPECT_EQ(unknown.status, 2);
  EXPECT_NE(unknown.err.find("unknown option '--no-such-option'"), std::string::npos) << unknown.err;
}
