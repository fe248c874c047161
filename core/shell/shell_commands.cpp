/*
 * Defines the shell's own commands and register_all_commands, which adds them, then every module's
 * commands, and the test commands only when test_hooks is set. Command names map to plain
 * functions through Registry::add.
 */
#include <string>

#include "shell/identity.hpp"
#include "shell/module_commands.hpp"
#include "shell/os.hpp"
#include "shell/registry.hpp"
#include "shell/startup_guard.hpp"
#include "shell/test_commands.hpp"

namespace qs::shell {
namespace {

Result app_version(CommandContext&) { return Json(kAppVersion); }

Result show_main_window(CommandContext& ctx) {
  if (auto r = ctx.platform.show_main_window(); !r) return std::unexpected(r.error());
  // The watchdog is disarmed only after the platform reports success, so a failing window still
  // lets it end the process.
  startup_guard::mark_shown();
  return Json(nullptr);
}

Result open_url(CommandContext&, std::string url) {
  // Any scheme other than http or https, such as file:, is refused before the opener is started.
  if (!url.starts_with("http://") && !url.starts_with("https://"))
    return std::unexpected(std::string("only http(s) URLs are allowed"));
  if (auto r = os::spawn_detached({os::url_opener(), url}); !r) return std::unexpected(r.error());
  return Json(nullptr);
}

}  // namespace

void register_all_commands(Registry& reg, bool test_hooks) {
  reg.add("app_version", Runs::Inline, &app_version);
  reg.add("show_main_window", Runs::Inline, &show_main_window);
  reg.add("open_url", Runs::Inline, &open_url, {"url"});
  config::register_commands(reg);
  machine_info::register_commands(reg);
  project_file::register_commands(reg);
  brs_codegen::register_commands(reg);
  upload::register_commands(reg);
  rss::register_commands(reg);
  frame_check::register_commands(reg);
  feedback::register_commands(reg);
  update::register_commands(reg);
  if (test_hooks) register_test_commands(reg);
}

}  // namespace qs::shell
