/*
 * Registers send_feedback to run in the background, taking one argument named "payload".
 */
#include "feedback/feedback.hpp"
#include "shell/module_commands.hpp"
#include "shell/registry.hpp"

namespace qs::feedback {

void register_commands(shell::Registry& reg) {
  reg.add("send_feedback", shell::Runs::Background, &cmd_send_feedback, {"payload"});
}

}  // namespace qs::feedback
