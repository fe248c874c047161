#include "shell/module_commands.hpp"
#include "shell/registry.hpp"

namespace qs::feedback {

void register_commands(shell::Registry& reg) { (void)reg; }

}  // namespace qs::feedback
