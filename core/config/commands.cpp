#include "shell/module_commands.hpp"
#include "shell/registry.hpp"

namespace qs::config {

void register_commands(shell::Registry& reg) { (void)reg; }

}  // namespace qs::config
