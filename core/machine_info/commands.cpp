/*
 * Registers `machine_serial`, a background shell command without arguments that returns this
 * machine's serial as a JSON string.
 */
#include "machine_info/machine_serial.hpp"
#include "shell/module_commands.hpp"
#include "shell/registry.hpp"

namespace qs::machine_info {
namespace {

shell::Result cmd_machine_serial(shell::CommandContext&) { return Json(machine_serial()); }

}  // namespace

void register_commands(shell::Registry& reg) {
  reg.add("machine_serial", shell::Runs::Background, &cmd_machine_serial);
}

}  // namespace qs::machine_info
