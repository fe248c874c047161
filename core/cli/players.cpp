/*
 * Reads players from the settings JSON, picks the ones a deploy names, and completes their
 * passwords. players_of skips malformed records. select_players resolves each selector by id
 * first, then by a name that only one player has. fill_passwords keeps a password already in the
 * settings and otherwise asks the credential store by player id, stopping at the first player it
 * cannot complete.
 */
#include "cli/players.hpp"

#include <fmt/format.h>

#include <set>

namespace qs::cli {
namespace {

std::string text_member(const Json& record, const char* key, std::string fallback = {}) {
  auto it = record.find(key);
  // A missing or null member gives the fallback, but a member of another type gives an empty
  // string: a missing dwsUsername becomes "admin", a numeric one "".
  if (it == record.end() || it->is_null()) return fallback;
  return it->is_string() ? it->get<std::string>() : std::string();
}

// How a player is named in messages: its name and id, or the id alone.
std::string label(const model::Player& p) {
  return p.name.empty() ? fmt::format("'{}'", p.id) : fmt::format("'{}' ({})", p.name, p.id);
}

}  // namespace

std::vector<model::Player> players_of(const Json& settings) {
  std::vector<model::Player> out;
  if (!settings.is_object()) return out;
  auto list = settings.find("players");
  if (list == settings.end() || !list->is_array()) return out;
  for (const auto& record : *list) {
    if (!record.is_object()) continue;
    auto id = record.find("id");
    // Records without a string id are dropped, because selection and the credential store both go
    // by id.
    if (id == record.end() || !id->is_string()) continue;
    model::Player p;
    p.id = id->get<std::string>();
    p.name = text_member(record, "name");
    p.ip = text_member(record, "ip");
    auto https = record.find("https");
    p.https = https != record.end() && https->is_boolean() && https->get<bool>();
    p.dwsUsername = text_member(record, "dwsUsername", "admin");
    p.dwsPassword = text_member(record, "dwsPassword");
    p.model = text_member(record, "model");
    p.uniqueId = text_member(record, "uniqueId");
    p.bootVersion = text_member(record, "bootVersion");
    p.osVersion = text_member(record, "osVersion");
    out.push_back(std::move(p));
  }
  return out;
}

std::expected<std::vector<model::Player>, std::string> select_players(const std::vector<model::Player>& players,
                                                                      const std::vector<std::string>& selectors,
                                                                      bool all) {
  // Checked before --all, so an empty list is an error even when every player is asked for.
  if (players.empty())
    return std::unexpected(std::string("no players configured: add them in the players list of the window"));
  if (all) return players;
  std::vector<model::Player> chosen;
  std::set<std::string> ids;
  for (const auto& s : selectors) {
    const model::Player* match = nullptr;
    for (const auto& p : players)
      if (p.id == s) match = &p;
    // A name is consulted only when no id matches, and it must match exactly one player; the error
    // lists the ids of all players with that name.
    if (match == nullptr) {
      std::vector<const model::Player*> named;
      for (const auto& p : players)
        if (p.name == s) named.push_back(&p);
      if (named.empty()) return std::unexpected(fmt::format("no player has the name or id '{}'", s));
      if (named.size() > 1) {
        std::string which;
        for (const auto* p : named) which += (which.empty() ? "" : ", ") + p->id;
        return std::unexpected(fmt::format("{} players are named '{}' ({}): name one by its id", named.size(), s, which));
      }
      match = named.front();
    }
    // Duplicates collapse by id, in order of first mention: --player Lobby --player p1, where
    // Lobby has id p1, selects one player.
    if (ids.insert(match->id).second) chosen.push_back(*match);
  }
  return chosen;
}

std::expected<void, std::string> fill_passwords(std::vector<model::Player>& players, const Json& settings,
                                                config::SecretStore& store) {
  std::set<std::string> in_file;
  for (const auto& p : players_of(settings))
    if (!p.dwsPassword.empty()) in_file.insert(p.id);
  for (auto& p : players) {
    // Whether a password is in the file is decided from the settings again, not from the player
    // passed in.
    if (in_file.contains(p.id)) continue;
    auto password = store.lookup(p.id);
    if (!password)
      return std::unexpected(
          fmt::format("read the password of player {} from the credential store: {}", label(p), password.error()));
    if (!*password || (*password)->empty())
      return std::unexpected(
          fmt::format("player {} has no password: set it in the players list of the window", label(p)));
    p.dwsPassword = **password;
  }
  return {};
}

}  // namespace qs::cli
