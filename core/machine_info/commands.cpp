#include "shell/module_commands.hpp"
#include "shell/registry.hpp"

namespace qs::machine_info {

void register_commands(shell::Registry& reg) { (void)reg; }

}  // namespace qs::machine_info
