/*
 * Exposes the frame check and the URL probe to the shell as two background commands. Each takes
 * one `url` argument and answers in JSON.
 */
#include "frame_check/frame_check.hpp"
#include "shell/module_commands.hpp"
#include "shell/registry.hpp"

namespace qs::frame_check {
namespace {

shell::Result cmd_check_frame_embeddable(shell::CommandContext&, std::string url) {
  return to_json(check_frame_embeddable(url));
}

// The answer is a bare JSON boolean.
shell::Result cmd_probe_url(shell::CommandContext&, std::string url) { return Json(probe_url(url)); }

}  // namespace

void register_commands(shell::Registry& reg) {
  reg.add("check_frame_embeddable", shell::Runs::Background, &cmd_check_frame_embeddable, {"url"});
  reg.add("probe_url", shell::Runs::Background, &cmd_probe_url, {"url"});
}

}  // namespace qs::frame_check
