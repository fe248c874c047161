#pragma once
// What a deploy from the command line prints: pure text from results.
#include <string>
#include <vector>

#include "cli/deploy_run.hpp"
#include "model/json.hpp"

namespace qs::cli {

// One result as the --json output's object (one line of it).
Json result_json(const DeployResult& r);

// The table after the run: player, address, result, model, OS version and
// time, one row per player, then the error of every failed player.
std::string summary_table(const std::vector<DeployResult>& results);

// "name" of a player for the terminal: its name, or its id when it has none.
std::string display_name(const model::Player& p);

// A terminal column of `width` cells: cut with "…" or padded with blanks,
// counting code points (the names are the user's, in any script).
std::string fit_column(std::string_view text, std::size_t width);

}  // namespace qs::cli
