#pragma once
// Which players a deploy from the command line goes to: read from the settings
// document the window keeps, picked by id or name, with their passwords.
#include <expected>
#include <string>
#include <vector>

#include "config/secret_store.hpp"
#include "model/json.hpp"
#include "model/model.hpp"

namespace qs::cli {

// The players list as the window reads it at start-up: every object entry of
// `players` with a string id; missing or null text members are empty, `https`
// false, `dwsUsername` "admin".
std::vector<model::Player> players_of(const Json& settings);

// The players named by `selectors` (an id, else an exact name), in the order
// given and each once, or every player for `all`. Fails for an empty list, a
// selector that matches no player, or a name that two players share.
std::expected<std::vector<model::Player>, std::string> select_players(const std::vector<model::Player>& players,
                                                                      const std::vector<std::string>& selectors,
                                                                      bool all);

// Puts each player's password in from the credential store (a password still
// in the settings file wins, as in the window). Fails, naming the player, when
// one has no password or the store cannot be asked.
std::expected<void, std::string> fill_passwords(std::vector<model::Player>& players, const Json& settings,
                                                config::SecretStore& store);

}  // namespace qs::cli
