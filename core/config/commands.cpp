#include "config/operator_config.hpp"
#include "config/service_settings.hpp"
#include "config/settings.hpp"
#include "shell/module_commands.hpp"
#include "shell/registry.hpp"

namespace qs::config {
namespace {

using shell::CommandContext;
using shell::Result;

Result cmd_load_settings(CommandContext&) { return load_settings(); }

Result cmd_save_settings(CommandContext&, Json settings) {
  if (auto r = save_settings(settings); !r) return std::unexpected(r.error());
  return Json(nullptr);
}

Result cmd_load_resolutions(CommandContext&) {
  Json out = Json::array();
  for (const auto& r : load_resolutions()) out.push_back(to_json(r));
  return out;
}

Result cmd_load_frequencies(CommandContext&) {
  Json out = Json::array();
  for (const auto& f : load_frequencies()) out.push_back(f);
  return out;
}

Result cmd_load_max_video_player(CommandContext&) { return Json(load_max_video_player()); }

// The maker's web site and news page for the About drawer and the News
// viewer. They are service settings, not built in; one that is not configured
// comes back empty and the page treats it as unreachable.
Result cmd_maker_addresses(CommandContext&) {
  return Json{{"website", website_url().value_or("")}, {"news", news_url().value_or("")}};
}

}  // namespace

void register_commands(shell::Registry& reg) {
  reg.add("load_settings", shell::Runs::Inline, &cmd_load_settings);
  reg.add("save_settings", shell::Runs::Inline, &cmd_save_settings, {"settings"});
  reg.add("load_resolutions", shell::Runs::Inline, &cmd_load_resolutions);
  reg.add("load_frequencies", shell::Runs::Inline, &cmd_load_frequencies);
  reg.add("load_max_video_player", shell::Runs::Inline, &cmd_load_max_video_player);
  reg.add("maker_addresses", shell::Runs::Inline, &cmd_maker_addresses);
}

}  // namespace qs::config
