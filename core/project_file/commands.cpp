#include "shell/module_commands.hpp"
#include "shell/registry.hpp"

namespace qs::project_file {

void register_commands(shell::Registry& reg) { (void)reg; }

}  // namespace qs::project_file
