#include "shell/module_commands.hpp"
#include "shell/os.hpp"
#include "shell/registry.hpp"
#include "update/update.hpp"

namespace qs::update {
namespace {

shell::Result cmd_check_update(shell::CommandContext&) { return to_json(check_update()); }

shell::Result cmd_run_update(shell::CommandContext& ctx, std::string url, std::string sha256) {
  auto file = download_update(url, sha256);
  if (!file) return std::unexpected(file.error());
  // The system's opener hands the package to its installer; the user installs from there.
  if (auto started = os::spawn_detached({os::url_opener(), file->string()}); !started)
    return std::unexpected(started.error());
  ctx.platform.exit_app(0);
  return Json(nullptr);
}

}  // namespace

void register_commands(shell::Registry& reg) {
  reg.add("check_update", shell::Runs::Inline, &cmd_check_update);
  reg.add("run_update", shell::Runs::Inline, &cmd_run_update, {"url", "sha256"});
}

}  // namespace qs::update
