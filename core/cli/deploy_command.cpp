#include <sys/ioctl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fmt/format.h>
#include <string_view>

#include "cli/commands.hpp"
#include "cli/deploy_report.hpp"
#include "cli/deploy_run.hpp"
#include "cli/deploy_view.hpp"
#include "cli/players.hpp"
#include "cli/project.hpp"
#include "config/paths.hpp"
#include "config/settings.hpp"

namespace qs::cli {
namespace {

int fail(std::string_view message) {
  std::fprintf(stderr, "quorvanta-signage deploy: %.*s\n", static_cast<int>(message.size()), message.data());
  return 1;
}

// Live lines need a terminal that moves the cursor; its width keeps them from wrapping.
std::size_t live_columns() {
  if (!::isatty(STDERR_FILENO)) return 0;
  const char* term = std::getenv("TERM");
  if (term == nullptr || std::string_view(term) == "dumb") return 0;
  struct winsize ws {};
  if (::ioctl(STDERR_FILENO, TIOCGWINSZ, &ws) == 0 && ws.ws_col > 20) return ws.ws_col;
  return 80;
}

}  // namespace

int run_deploy(const DeployRequest& req) {
  // Everything that can be known before the first byte goes out is checked first.
  auto design = load_project(req.project);
  if (!design) return fail(design.error());
  // Read once: twenty players at once would otherwise hold twenty copies.
  auto images = upload::read_design_images(*design);
  if (!images) return fail(images.error());
  auto settings = config::read_settings_for_update();
  if (!settings) return fail(settings.error());
  auto chosen = select_players(players_of(*settings), req.players, req.all);
  if (!chosen) return fail(chosen.error());
  auto store = config::open_platform_secret_store(config::config_dir());
  if (auto r = fill_passwords(*chosen, *settings, *store); !r) return fail(r.error());

  DeployView view(*chosen, live_columns(), req.json, stdout, stderr);
  // A deploy that succeeded stays a success when its device information cannot be kept.
  std::vector<std::string> warnings(chosen->size());
  auto results = run_deploys(*design, *images, *chosen, req.jobs, view, [&](std::size_t i, const DeployResult& r) {
    auto stored = config::store_device_info(r.player.id, upload::to_json(r.device));
    if (!stored) warnings[i] = stored.error();
    else if (!*stored) warnings[i] = "the player is no longer in the players list";
  });

  if (!req.json) {
    std::string table = summary_table(results);
    std::fputs(("\n" + table).c_str(), stdout);
  }
  for (std::size_t i = 0; i < results.size(); ++i)
    if (!warnings[i].empty())
      std::fprintf(stderr, "quorvanta-signage deploy: %s: device information not recorded: %s\n",
                   display_name(results[i].player).c_str(), warnings[i].c_str());
  std::fflush(stdout);
  for (const auto& r : results)
    if (!r.ok) return 1;
  return 0;
}

}  // namespace qs::cli
