// Picking the players of a deploy from the settings document, with their passwords.
#include <gtest/gtest.h>

#include <map>

#include "cli/players.hpp"
#include "support/memory_store.hpp"

using qs::Json;
using qs::cli::fill_passwords;
using qs::cli::players_of;
using qs::cli::select_players;
using qs::test::MemoryStore;

namespace {

// Two players share the name Bar, p-4 has an empty name and its password stored in the file
// itself, and the last two entries, one without an id and one not an object, are not players at
// all.
const Json kSettings = Json::parse(R"({"players":[
  {"id":"p-1","name":"Lobby","ip":"10.0.0.1","https":true},
  {"id":"p-2","name":"Bar","ip":"10.0.0.2","dwsUsername":null},
  {"id":"p-3","name":"Bar","ip":"10.0.0.3","dwsUsername":""},
  {"id":"p-4","name":"","ip":"10.0.0.4","dwsPassword":"in-the-file"},
  {"name":"no id"}, 7]})");

std::vector<std::string> ids(const std::vector<qs::model::Player>& players) {
  std::vector<std::string> out;
  for (const auto& p : players) out.push_back(p.id);
  return out;
}

}  // namespace

TEST(Players, ReadAsTheWindowReadsThem) {
  auto players = players_of(kSettings);
  // Entries without an id, and entries that are not objects, are left out.
  ASSERT_EQ(ids(players), (std::vector<std::string>{"p-1", "p-2", "p-3", "p-4"}));
  EXPECT_TRUE(players[0].https);
  // A missing or null dwsUsername becomes "admin", but an empty one is kept.
  EXPECT_EQ(players[0].dwsUsername, "admin");  // missing
  EXPECT_EQ(players[1].dwsUsername, "admin");  // null
  EXPECT_EQ(players[2].dwsUsername, "");       // empty stays empty
  // A players value that is not an array yields no players.
  EXPECT_TRUE(players_of(Json::parse(R"({"players":{}})")).empty());
}

// Names and ids match exactly, case included; a repeated selector counts once, and a name shared
// by several players is refused with their ids listed.
TEST(Players, Selection) {
  auto players = players_of(kSettings);
  struct Case {
    std::vector<std::string> selectors;
    bool all;
    std::vector<std::string> ids;
    const char* error;
  } cases[] = {
      {{"Lobby", "p-4"}, false, {"p-1", "p-4"}, nullptr},
      {{"p-2", "p-2", "p-3"}, false, {"p-2", "p-3"}, nullptr},  // each once, in the order given
      {{}, true, {"p-1", "p-2", "p-3", "p-4"}, nullptr},
      {{"Bar"}, false, {}, "2 players are named 'Bar' (p-2, p-3): name one by its id"},
      {{"Lobby", "Kitchen"}, false, {}, "no player has the name or id 'Kitchen'"},
      {{"lobby"}, false, {}, "no player has the name or id 'lobby'"},
  };
  for (const auto& c : cases) {
    auto r = select_players(players, c.selectors, c.all);
    if (c.error) {
      ASSERT_FALSE(r.has_value());
      EXPECT_EQ(r.error(), c.error);
    } else {
      ASSERT_TRUE(r.has_value()) << r.error();
      EXPECT_EQ(ids(*r), c.ids);
    }
  }
  // With no players at all, even --all fails and points the user to the window.
  auto none = select_players({}, {}, true);
  ASSERT_FALSE(none.has_value());
  EXPECT_EQ(none.error(), "no players configured: add them in the players list of the window");
}

// The credential store is asked first, and the dwsPassword in the settings file is the fallback.
TEST(Players, PasswordsFromTheStoreOrTheFile) {
  MemoryStore store;
  store.entries = {{"p-1", "secret-1"}, {"p-2", ""}};
  auto players = players_of(kSettings);
  std::vector<qs::model::Player> chosen{players[0], players[3]};
  // p-1 gets its password from the store; p-4 has no store entry and falls back to the file.
  ASSERT_TRUE(fill_passwords(chosen, kSettings, store));
  EXPECT_EQ(chosen[0].dwsPassword, "secret-1");
  EXPECT_EQ(chosen[1].dwsPassword, "in-the-file");

  // p-2's store entry is empty, which counts as no password, and its entry in the file has none
  // either.
  std::vector<qs::model::Player> empty{players[1]};
  EXPECT_EQ(fill_passwords(empty, kSettings, store).error(),
            "player 'Bar' (p-2) has no password: set it in the players list of the window");
  std::vector<qs::model::Player> missing{players[2]};
  // p-3 has neither a store entry nor a password in the file.
  EXPECT_FALSE(fill_passwords(missing, kSettings, store).has_value());
  // When the store refuses a lookup, the error names the player and ends with the store's own
  // message.
  store.refuse = MemoryStore::Refuse::Lookup;
  std::vector<qs::model::Player> locked{players[0]};
  EXPECT_EQ(fill_passwords(locked, kSettings, store).error(),
            "read the password of player 'Lobby' (p-1) from the credential store: the keyring is locked");
}
