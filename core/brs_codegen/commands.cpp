#include "brs_codegen/compiler.hpp"
#include "config/operator_config.hpp"
#include "shell/module_commands.hpp"
#include "shell/registry.hpp"

namespace qs::brs_codegen {
namespace {

// The operator may edit the limits while the application runs: read them every time.
shell::Result cmd_compile_design(shell::CommandContext&, model::Design design) {
  auto program = compile_with_max_videos(design, config::load_max_video_player(), config::load_html_reload_minutes());
  if (!program) return std::unexpected(program.error());
  return Json(std::move(*program));
}

}  // namespace

void register_commands(shell::Registry& reg) {
  reg.add("compile_design", shell::Runs::Inline, &cmd_compile_design, {"design"});
}

}  // namespace qs::brs_codegen
