/*
 * Tests how settings are loaded and saved. Each test creates a TempHome, and the code under test
 * reads and writes settings.json in its config_dir, as the checks on settings_path show. The
 * functions are called either directly with an in-memory MemoryStore or through qs::test::invoke,
 * which uses the platform credential store. Player passwords must live only in the store, keyed by
 * player id. The file must be replaced through a pid-named .tmp file and a rename. Device
 * information written by store_device_info must survive a later save of an older copy.
 */
#include <gtest/gtest.h>
#include <iostream>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fmt/format.h>
#include <filesystem>
#include <map>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "config/paths.hpp"
#include "config/secret_store.hpp"
#include "config/settings.hpp"
#include "model/json.hpp"
#include "support/memory_store.hpp"
#include "support/test_support.hpp"

namespace fs = std::filesystem;
using qs::Json;
using qs::test::read_file;
using qs::test::TempHome;
using qs::test::write_file;

namespace {

using qs::test::MemoryStore;

// The path the tests expect the code under test to use; OnDiskReaderSkipsTheCredentialStore checks
// it against qs::config::settings_file.
fs::path settings_path(const TempHome& home) { return home.config_dir() / "settings.json"; }

// Runs a command by name with the arguments serialized as JSON, records a failure carrying stderr
// when the status is not 0, and parses stdout. On failure it returns a null Json, so a caller's
// comparison fails instead of parsing unusable output.
Json invoke_ok(const std::string& name, const Json& args = Json::object()) {
  auto r = qs::test::invoke(name, args.dump());
  EXPECT_EQ(r.status, 0) << name << ": " << r.err;
  return r.status == 0 ? Json::parse(r.out) : Json();
}

// Every file under `dir`, as one text, to look for secrets in.
std::string all_file_contents(const fs::path& dir) {
  std::string all;
  // Recursive, so a secret written into any subdirectory is found too; directories and other
  // non-regular entries add nothing.
  for (const auto& e : fs::recursive_directory_iterator(dir))
    if (e.is_regular_file()) all += read_file(e.path());
  return all;
}

}  // namespace

// Each case writes a file, or none, then loads through a MemoryStore and compares the compact
// dump. Content that is not exactly one valid UTF-8 JSON value, trailing text included, loads as
// {}. A valid non-object value such as an array, a string or null comes back as it is.
TEST(Settings, LoadReturnsWhatTheFileHoldsOrAnEmptyObject) {
  struct Case {
    std::optional<std::string> content;  // nullopt: no file
    std::string expected;
  };
  const std::vector<Case> cases = {
      {std::nullopt, "{}"},
      {"[1, 2]", "[1,2]"},
      {"{", "{}"},
      {"", "{}"},
      {"{} {}", "{}"},            // trailing content
      {"{\"a\":1} x", "{}"},
      {"\"just text\"", "\"just text\""},
      {"  {\"b\": true, \"a\": null}\n", R"({"b":true,"a":null})"},
      {"{\"a\":\"\xff\"}", "{}"},  // not UTF-8
      {"null", "null"},
  };
  // A fresh TempHome for each case, so no file from an earlier case is read.
  for (const auto& c : cases) {
    TempHome home;
    if (c.content) write_file(settings_path(home), *c.content);
    MemoryStore store;
    EXPECT_EQ(qs::config::load_settings(store).dump(), c.expected) << c.content.value_or("<none>");
    if (c.content) {
      EXPECT_EQ(read_file(settings_path(home)), *c.content) << "a corrupt file stays until the next save";
    }
  }
  // A directory where settings.json should be cannot be read as a file; through the command it
  // still loads as an empty object with status 0.
  TempHome home;
  fs::create_directories(settings_path(home));  // unreadable as a file
  EXPECT_EQ(invoke_ok("load_settings"), Json::object());
}

// Object keys are sorted bytewise, so "" and "Z" come before "a" and the non-ASCII key comes after
// "z". Indentation is two spaces, empty containers stay {} and [], and nothing follows the closing
// brace.
TEST(Settings, DiskFormIsSortedTwoSpaceJsonWithoutFinalLineFeed) {
  TempHome home;
  MemoryStore store;
  Json doc = Json::parse(R"({"z":1,"a":{"y":[],"b":{},"B":[1,"x"]},"\u00e9":2.5,"Z":false,"":null})");
  ASSERT_TRUE(qs::config::save_settings(doc, store));
  EXPECT_EQ(read_file(settings_path(home)),
            "{\n"
            "  \"\": null,\n"
            "  \"Z\": false,\n"
            "  \"a\": {\n"
            "    \"B\": [\n"
            "      1,\n"
            "      \"x\"\n"
            "    ],\n"
            "    \"b\": {},\n"
            "    \"y\": []\n"
            "  },\n"
            "  \"z\": 1,\n"
            "  \"\u00e9\": 2.5\n"
            "}");

  // Through the command as well, with a value of any type.
  auto r = qs::test::invoke("save_settings", R"({"settings":{"z":"last","a":"first"}})");
  ASSERT_EQ(r.status, 0) << r.err;
  // Success prints null followed by a line feed.
  EXPECT_EQ(r.out, "null\n");
  EXPECT_EQ(read_file(settings_path(home)), "{\n  \"a\": \"first\",\n  \"z\": \"last\"\n}");
  // A top-level array is saved and loaded back unchanged, so the document need not be an object.
  ASSERT_EQ(qs::test::invoke("save_settings", R"({"settings":[3,"x"]})").status, 0);
  EXPECT_EQ(read_file(settings_path(home)), "[\n  3,\n  \"x\"\n]");
  EXPECT_EQ(invoke_ok("load_settings").dump(), R"([3,"x"])");

  // No temporary file is left behind after a successful save.
  for (const auto& e : fs::directory_iterator(home.config_dir()))
    EXPECT_EQ(e.path().filename().string().find(".tmp"), std::string::npos) << e.path();

  // Arguments without a settings member fail with status 1, and the error names the missing
  // member.
  auto missing = qs::test::invoke("save_settings", "{}");
  EXPECT_EQ(missing.status, 1);
  EXPECT_NE(missing.err.find("settings"), std::string::npos) << missing.err;
}

// Goes through the command, so the platform store of this configuration directory is used. The
// second password holds quotes, a backslash and a non-ASCII character. Both passwords must be
// absent from every file yet come back on load.
TEST(Settings, PasswordsGoToTheCredentialStoreAndComeBack) {
  TempHome home;
  const Json players = Json::parse(R"([
    {"id": "player-a", "name": "Hall", "ip": "10.0.0.5", "https": false, "dwsUsername": "admin",
     "dwsPassword": "first-Secret-7731", "model": "XT1144"},
    {"id": "player-b", "name": "Shop", "ip": "10.0.0.6", "https": true, "dwsUsername": "admin",
     "dwsPassword": "second \u00fc Secret\"'\\ 4410"}
  ])");
  Json doc = {{"theme", "dark"}, {"players", players}};
  ASSERT_EQ(invoke_ok("save_settings", Json{{"settings", doc}}), Json(nullptr));

  // Not in any file of the configuration directory, in any spelling.
  const std::string files = all_file_contents(home.config_dir());
  // Searches for the exact value, for a fragment that both passwords share, and for the field
  // name, so neither the value nor an empty dwsPassword key may be written.
  for (const char* needle : {"first-Secret-7731", "Secret", "dwsPassword"})
    EXPECT_EQ(files.find(needle), std::string::npos) << needle;
  Json on_disk = Json::parse(read_file(settings_path(home)));
  EXPECT_EQ(on_disk["players"].size(), 2u);
  EXPECT_EQ(on_disk["players"][1]["name"], "Shop");

  // Loading puts them back.
  Json loaded = invoke_ok("load_settings");
  ASSERT_EQ(loaded["players"].size(), 2u);
  EXPECT_EQ(loaded["players"][0]["dwsPassword"], players[0]["dwsPassword"]);
  EXPECT_EQ(loaded["players"][1]["dwsPassword"], players[1]["dwsPassword"]);
  EXPECT_EQ(loaded["players"][0]["model"], "XT1144");
  EXPECT_EQ(loaded["theme"], "dark");

  // A record without a password keeps its stored one; a removed player loses its entry.
  Json only_b = {{"players", Json::array({players[1]})}};
  only_b["players"][0].erase("dwsPassword");
  ASSERT_EQ(invoke_ok("save_settings", Json{{"settings", only_b}}), Json(nullptr));
  // Opens the store for this configuration directory to inspect its entries. lookup gives an
  // expected holding an optional, so each check first asserts success, then presence.
  auto store = qs::config::open_platform_secret_store(home.config_dir());
  auto a = store->lookup("player-a");
  ASSERT_TRUE(a) << a.error();
  EXPECT_FALSE(a->has_value()) << "the removed player's password is still stored";
  auto b = store->lookup("player-b");
  ASSERT_TRUE(b && b->has_value());
  EXPECT_EQ(**b, players[1]["dwsPassword"].get<std::string>());
  loaded = invoke_ok("load_settings");
  ASSERT_EQ(loaded["players"].size(), 1u);
  EXPECT_EQ(loaded["players"][0]["dwsPassword"], players[1]["dwsPassword"]);

  // Another configuration directory of the same user is a separate set of entries.
  {
    // Inside this block the command saves under another home. An empty document there must not
    // touch this directory's entries.
    TempHome other;
    ASSERT_EQ(invoke_ok("save_settings", Json{{"settings", Json::object()}}), Json(nullptr));
  }
  b = store->lookup("player-b");
  ASSERT_TRUE(b && b->has_value()) << "saving another directory's settings removed this one's password";

  // An empty player list clears the store.
  ASSERT_EQ(invoke_ok("save_settings", Json{{"settings", {{"players", Json::array()}}}}), Json(nullptr));
  auto ids = store->player_ids();
  ASSERT_TRUE(ids) << ids.error();
  EXPECT_TRUE(ids->empty());
}

// On load, a password already in the file wins over the store, and player-new, which has none in
// the file, gets the stored one. The next save moves the file's password into the store in place
// of from-the-store and strips it from disk.
TEST(Settings, PlainTextPasswordInTheFileIsKeptOnLoadAndMovedOnSave) {
  TempHome home;
  write_file(settings_path(home),
             R"({"players":[{"id":"player-old","name":"Old","dwsPassword":"from-the-file"},{"id":"player-new"}]})");
  MemoryStore store;
  store.entries = {{"player-old", "from-the-store"}, {"player-new", "stored-new"}};
  Json loaded = qs::config::load_settings(store);
  EXPECT_EQ(loaded["players"][0]["dwsPassword"], "from-the-file");
  EXPECT_EQ(loaded["players"][1]["dwsPassword"], "stored-new");

  ASSERT_TRUE(qs::config::save_settings(loaded, store));
  EXPECT_EQ(read_file(settings_path(home)).find("from-the-file"), std::string::npos);
  EXPECT_EQ(store.entries["player-old"], "from-the-file");
  EXPECT_EQ(store.entries["player-new"], "stored-new");
}

// Only objects with a string id, found directly in the top-level players array, count as players;
// any other element is written back unchanged. A dwsPassword that is not a string is still removed
// from disk but is not stored. A players list nested elsewhere is left alone.
TEST(Settings, OnlyPlayerRecordsAreInterpreted) {
  TempHome home;
  MemoryStore store;
  store.entries = {{"player-keep", "kept"}};
  Json doc = Json::parse(R"({
    "players": [
      7, "player-keep", {"name": "no id"}, {"id": 42, "name": "number id"},
      {"id": "player-keep", "dwsPassword": 12345},
      {"id": "player-x", "dwsPassword": "x-pw"}
    ],
    "other": {"players": [{"id": "nested", "dwsPassword": "not a player list"}]}
  })");
  ASSERT_TRUE(qs::config::save_settings(doc, store));
  Json on_disk = Json::parse(read_file(settings_path(home)));
  EXPECT_EQ(on_disk["players"][0], 7);
  EXPECT_EQ(on_disk["players"][1], "player-keep");
  EXPECT_EQ(on_disk["players"][2], Json::parse(R"({"name":"no id"})"));
  EXPECT_EQ(on_disk["players"][3], Json::parse(R"({"id":42,"name":"number id"})"));
  EXPECT_EQ(on_disk["players"][4], Json::parse(R"({"id":"player-keep"})"));  // never on disk, whatever its type
  EXPECT_EQ(on_disk["players"][5], Json::parse(R"({"id":"player-x"})"));
  EXPECT_EQ(on_disk["other"]["players"][0]["dwsPassword"], "not a player list");
  // No entry for nested, and player-keep still holds kept rather than anything derived from 12345.
  EXPECT_EQ(store.entries, (std::map<std::string, std::string>{{"player-keep", "kept"}, {"player-x", "x-pw"}}));

  // A document that is not an object has no players: the store is emptied.
  ASSERT_TRUE(qs::config::save_settings(Json::array({1}), store));
  EXPECT_TRUE(store.entries.empty());
}

// Each refusal mode of the store makes save_settings fail with an error that names the player
// concerned and the store's message, and the old file stays byte for byte. With Refuse::List the
// message also says that no secret service is reachable.
TEST(Settings, RefusingStoreFailsTheSaveAndLeavesTheFile) {
  using Refuse = MemoryStore::Refuse;
  struct Case {
    Refuse refuse;
    std::vector<const char*> expected_parts;
  };
  const std::vector<Case> cases = {
      {Refuse::Store, {"player-new", "the keyring is locked"}},
      {Refuse::Remove, {"player-gone", "the keyring is locked"}},
      {Refuse::List, {"player-new", "no secret service is running or reachable (the keyring is locked)"}},
  };
  for (const auto& c : cases) {
    TempHome home;
    const std::string before = "{\n  \"players\": []\n}";
    write_file(settings_path(home), before);
    MemoryStore store;
    // player-gone is stored but absent from the document, so the save has to remove it;
    // Refuse::Remove fails at that step.
    store.entries = {{"player-gone", "old"}};
    store.refuse = c.refuse;
    Json doc = Json::parse(R"({"players":[{"id":"player-new","dwsPassword":"pw"}]})");
    auto r = qs::config::save_settings(doc, store);
    ASSERT_FALSE(r);
    for (const char* part : c.expected_parts) EXPECT_NE(r.error().find(part), std::string::npos) << r.error();
    EXPECT_EQ(read_file(settings_path(home)), before);
  }

  // A store that cannot be asked while loading: records without passwords, asked once.
  TempHome home;
  write_file(settings_path(home), R"({"players":[{"id":"p1"},{"id":"p2"},{"id":"p3","dwsPassword":"in-file"}]})");
  MemoryStore store;
  store.entries = {{"p1", "one"}};
  store.refuse = Refuse::Lookup;
  Json loaded = qs::config::load_settings(store);
  EXPECT_FALSE(loaded["players"][0].contains("dwsPassword"));
  EXPECT_FALSE(loaded["players"][1].contains("dwsPassword"));
  EXPECT_EQ(loaded["players"][2]["dwsPassword"], "in-file");
  EXPECT_EQ(store.lookups, 1);
}

TEST(Settings, UnavailableSecretServiceThroughTheCommands) {
  TempHome home;
  const std::string before = R"({"players":[{"id":"player-1","name":"Hall"}],"theme":"light"})";
  write_file(settings_path(home), before);
  // The D-Bus session address points at a socket path that does not exist, so the platform store
  // cannot be reached from the commands.
  const std::map<std::string, std::string> no_bus = {
      {"DBUS_SESSION_BUS_ADDRESS", "unix:path=" + (home.path() / "no-such-bus").string()}};

  auto saved = qs::test::invoke(
      "save_settings", R"({"settings":{"players":[{"id":"player-1","name":"Hall","dwsPassword":"pw-9"}]}})", no_bus);
  // Status 1 with the player's id and the reason; the file keeps its old bytes and no file holds
  // the password.
  EXPECT_EQ(saved.status, 1);
  EXPECT_NE(saved.err.find("player-1"), std::string::npos) << saved.err;
  EXPECT_NE(saved.err.find("no secret service is running"), std::string::npos) << saved.err;
  EXPECT_EQ(read_file(settings_path(home)), before);
  EXPECT_EQ(all_file_contents(home.config_dir()).find("pw-9"), std::string::npos);

  // Load still succeeds and returns the file's content unchanged.
  auto loaded = qs::test::invoke("load_settings", "{}", no_bus);
  ASSERT_EQ(loaded.status, 0) << loaded.err;
  EXPECT_EQ(Json::parse(loaded.out), Json::parse(before));

  // A theme change on such a desktop is kept all the same.
  auto theme = qs::test::invoke("save_settings", R"({"settings":{"theme":"dark","players":[]}})", no_bus);
  // The list is empty and carries no password, so the save needs nothing from the store and
  // succeeds.
  EXPECT_EQ(theme.status, 0) << theme.err;
  EXPECT_EQ(Json::parse(read_file(settings_path(home)))["theme"], "dark");
}

// Listing is refused while a player carries an empty password. The save still succeeds and writes
// everything except dwsPassword, and player-gone stays in the store. Once the store lists again,
// the same save stores p1's empty password and removes player-gone.
TEST(Settings, WithoutASecretServiceEverythingButPasswordsIsStillSaved) {
  TempHome home;
  MemoryStore store;
  store.entries = {{"player-gone", "old"}};
  store.refuse = MemoryStore::Refuse::List;
  // No password to keep: the document is saved, the stale entry waits for a store that answers.
  Json doc = Json::parse(R"({"theme":"dark","players":[{"id":"p1","name":"Hall","dwsPassword":""}]})");
  ASSERT_TRUE(qs::config::save_settings(doc, store));
  EXPECT_EQ(Json::parse(read_file(settings_path(home))),
            Json::parse(R"({"players":[{"id":"p1","name":"Hall"}],"theme":"dark"})"));
  EXPECT_EQ(store.entries.size(), 1u);
  // The store answers again: the next save removes what is gone.
  store.refuse = MemoryStore::Refuse::Nothing;
  ASSERT_TRUE(qs::config::save_settings(doc, store));
  EXPECT_EQ(store.entries, (std::map<std::string, std::string>{{"p1", ""}}));
}

// Each failing step is reported as the operation and path, followed by the system's error text.
// The cases are creating the configuration directory, writing the temporary file and renaming onto
// settings.json.
TEST(Settings, SaveFailuresNameWhatFailed) {
  MemoryStore store;
  {
    TempHome home;
    // A plain file at .config makes creating config_dir fail with Not a directory, as the expected
    // message shows.
    write_file(home.path() / ".config", "a file where the directory should be");
    auto r = qs::config::save_settings(Json::object(), store);
    ASSERT_FALSE(r);
    EXPECT_EQ(r.error(), "create " + home.config_dir().string() + ": Not a directory");
  }
  {
    TempHome home;
    // The temporary name is settings.json.<pid>.tmp, and save_settings runs in this process, so it
    // uses this pid; a directory of that name makes the write fail.
    const auto tmp = home.config_dir() / ("settings.json." + std::to_string(getpid()) + ".tmp");
    fs::create_directories(tmp);
    write_file(settings_path(home), "{}");
    auto r = qs::config::save_settings(Json{{"a", 1}}, store);
    ASSERT_FALSE(r);
    EXPECT_EQ(r.error(), "write " + tmp.string() + ": Is a directory");
    // The failed write leaves the existing file as it was.
    EXPECT_EQ(read_file(settings_path(home)), "{}");
  }
  {
    TempHome home;
    // A non-empty directory at settings.json cannot be replaced by the rename.
    fs::create_directories(settings_path(home) / "occupied");
    auto r = qs::config::save_settings(Json{{"a", 1}}, store);
    ASSERT_FALSE(r);
    EXPECT_EQ(r.error(), "rename to " + settings_path(home).string() + ": Is a directory");
  }
}

// A process killed at any moment while saving leaves a settings.json that is
// one whole document: the old one or the new one, never a mixture.
TEST(Settings, KilledWhileSavingNeverLeavesAHalfDocument) {
  TempHome home;
  std::mt19937 rng(12345);
  // Large enough that a write takes a while, so kills land inside it.
  Json doc = Json::object();
  // 4000 keys with 40-character values make a document of more than 160000 bytes.
  for (int i = 0; i < 4000; ++i) doc[fmt::format("key{:05}", i)] = std::string(40, static_cast<char>('a' + i % 26));

  {
    // A complete first document, with generation -1, is on disk before any child runs, so every
    // check after a kill has an old whole document to find at least.
    MemoryStore store;
    Json first = doc;
    first["generation"] = -1;
    first["complete"] = true;
    ASSERT_TRUE(qs::config::save_settings(first, store));
  }
  for (int round = 0; round < 40; ++round) {
    // The child saves an ever higher generation in an endless loop. Its only way out is _exit(3)
    // on a failed save, which skips the inherited test framework's exit handlers and makes the
    // parent's WIFSIGNALED check fail.
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      MemoryStore store;
      Json mine = doc;
      for (int n = 0;; ++n) {
        mine["generation"] = n;
        mine["complete"] = true;
        if (!qs::config::save_settings(mine, store)) _exit(3);
      }
    }
    // Waits between 0 and 30 ms, drawn from the fixed-seed generator so the delays repeat, then
    // sends SIGKILL, which cannot be caught.
    std::this_thread::sleep_for(std::chrono::microseconds(std::uniform_int_distribution<int>(0, 30000)(rng)));
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the saving child stopped on its own, status " << status;

    // The false argument makes a parse error yield a discarded value instead of throwing.
    Json on_disk = Json::parse(read_file(settings_path(home)), nullptr, false);
    ASSERT_FALSE(on_disk.is_discarded()) << "round " << round << ": settings.json does not parse";
    EXPECT_EQ(on_disk.value("complete", false), true);
    // All of doc's keys plus generation and complete; a cut-off or mixed document would have a
    // different count.
    EXPECT_EQ(on_disk.size(), doc.size() + 2);
  }
  // Each child that died between writing its temporary file and renaming it
  // leaves that file behind: evidence that the kills landed mid-save.
  int interrupted = 0;
  // Only counted and printed, never asserted, because how many kills land before a rename depends
  // on timing.
  for (const auto& e : fs::directory_iterator(home.config_dir()))
    if (e.path().extension() == ".tmp") ++interrupted;
  std::cout << "saves interrupted before their rename: " << interrupted << " of 40\n";
}

// read_settings_on_disk returns what the file holds without asking any store, so the password
// stays absent.
TEST(Settings, OnDiskReaderSkipsTheCredentialStore) {
  TempHome home;
  MemoryStore store;
  ASSERT_TRUE(qs::config::save_settings(Json::parse(R"({"players":[{"id":"p","dwsPassword":"hidden"}]})"), store));
  EXPECT_EQ(qs::config::read_settings_on_disk().dump(), R"({"players":[{"id":"p"}]})");
  EXPECT_EQ(qs::config::settings_file(), settings_path(home));
}

// store_device_info merges reported fields into the listed player's record and returns false for
// an id the file does not list. A later save of an older copy keeps the reported values where the
// copy left a field empty or lacked it. A value the copy itself changed wins.
TEST(Settings, DeviceInformationWrittenByAnotherProcessSurvivesTheNextSave) {
  TempHome home;
  MemoryStore store;
  Json window = Json::parse(R"({"theme":"dark","players":[
      {"id":"p-1","name":"Lobby","ip":"10.0.0.1","model":"","osVersion":"","dwsPassword":"a"},
      {"id":"p-2","name":"Bar","ip":"10.0.0.2","model":"XT1144","osVersion":"8.5.1","dwsPassword":"b"}]})");
  ASSERT_TRUE(qs::config::save_settings(window, store));

  // A deploy from the terminal records what two players reported.
  Json lobby = {{"model", "HD224"}, {"uniqueId", "S1"}, {"bootVersion", "1.0"}, {"osVersion", "9.0.1"}};
  Json bar = {{"model", "XT1144"}, {"uniqueId", "S2"}, {"bootVersion", "2.0"}, {"osVersion", "9.0.2"}};
  EXPECT_EQ(qs::config::store_device_info("p-1", lobby), true);
  EXPECT_EQ(qs::config::store_device_info("p-2", bar), true);
  EXPECT_EQ(qs::config::store_device_info("p-gone", bar), false);

  // The window, unaware, saves its own copy: a renamed player, and for p-2 an
  // upload of its own that read a newer OS version.
  window["players"][0]["name"] = "Lobby left";
  window["players"][1]["osVersion"] = "9.1.0";
  ASSERT_TRUE(qs::config::save_settings(window, store));

  Json saved = Json::parse(read_file(qs::config::settings_file()));
  EXPECT_EQ(saved["theme"], "dark");
  const Json& p1 = saved["players"][0];
  EXPECT_EQ(p1["name"], "Lobby left");
  EXPECT_EQ(p1["model"], "HD224");
  EXPECT_EQ(p1["uniqueId"], "S1");
  EXPECT_EQ(p1["osVersion"], "9.0.1");
  const Json& p2 = saved["players"][1];
  EXPECT_EQ(p2["osVersion"], "9.1.0");  // the window's own newer value wins
  EXPECT_EQ(p2["uniqueId"], "S2");
  // The merge does not bring the password back onto disk, while the store still holds p-1's.
  EXPECT_FALSE(p1.contains("dwsPassword"));
  EXPECT_EQ(store.entries["p-1"], "a");
}

// A cut-off settings.json makes store_device_info fail with an error naming the file, and the
// bytes stay exactly as written.
TEST(Settings, DeviceInformationIsNeverWrittenOverAnUnreadableFile) {
  TempHome home;
  fs::create_directories(qs::config::config_dir());
  write_file(qs::config::settings_file(), "{\"players\":[{\"id\":\"p-1\"");
  auto r = qs::config::store_device_info("p-1", Json{{"model", "HD224"}});
  ASSERT_FALSE(r.has_value());
  EXPECT_NE(r.error().find("settings.json"), std::string::npos) << r.error();
  EXPECT_EQ(read_file(qs::config::settings_file()), "{\"players\":[{\"id\":\"p-1\"");
}

// A save can be killed at any moment; what a restart finds must still fit
// together. Entries of removed players therefore leave the store only once
// settings.json no longer lists them, and temporary files of dead savers go.
TEST(Settings, ASaveCutShortNeverLeavesAListedPlayerWithoutItsPassword) {
  // Asks the file, at the moment of each removal, whether it still lists the player.
  class WatchingStore final : public qs::config::SecretStore {
   public:
    // Every call is passed to this MemoryStore; only remove adds a check.
    MemoryStore inner;
    // Ids whose entry was removed while settings.json still listed them; must stay empty.
    std::vector<std::string> removed_while_listed;
    std::expected<std::optional<std::string>, std::string> lookup(const std::string& id) override {
      return inner.lookup(id);
    }
    std::expected<void, std::string> store(const std::string& id, const std::string& pw) override {
      return inner.store(id, pw);
    }
    // Reads the file at the moment of removal. If the id is still listed there, the entry went
    // before the rename made the new document visible.
    std::expected<void, std::string> remove(const std::string& id) override {
      for (const auto& p : qs::config::read_settings_on_disk().value("players", Json::array()))
        if (p.value("id", "") == id) removed_while_listed.push_back(id);
      return inner.remove(id);
    }
    std::expected<std::vector<std::string>, std::string> player_ids() override { return inner.player_ids(); }
  };
  TempHome home;
  WatchingStore store;
  ASSERT_TRUE(qs::config::save_settings(
      Json::parse(R"({"players":[{"id":"p1","dwsPassword":"a"},{"id":"p2","dwsPassword":"b"}]})"), store));
  // Saves of two dead processes were killed before their rename; one of a live process is under way.
  const fs::path dead1 = home.config_dir() / "settings.json.999999998.tmp";
  // 999999998 and 999999999 exceed any Linux pid, so no process has them, while pid 1 always
  // exists.
  const fs::path dead2 = home.config_dir() / "settings.json.999999999.tmp";
  const fs::path live = home.config_dir() / "settings.json.1.tmp";
  // Each holds a cut-off document, as a killed save leaves behind.
  for (const auto& p : {dead1, dead2, live}) write_file(p, "{");

  // Dropping p2 must remove its entry only after the new file is in place, and must delete the
  // leftovers of the absent pids while keeping pid 1's.
  ASSERT_TRUE(qs::config::save_settings(Json::parse(R"({"players":[{"id":"p1","dwsPassword":"a"}]})"), store));
  EXPECT_EQ(store.inner.entries, (std::map<std::string, std::string>{{"p1", "a"}}));
  EXPECT_TRUE(store.removed_while_listed.empty());
  EXPECT_FALSE(fs::exists(dead1));
  EXPECT_FALSE(fs::exists(dead2));
  EXPECT_TRUE(fs::exists(live));
}
