#include "shell/module_commands.hpp"
#include "shell/registry.hpp"

namespace qs::frame_check {

void register_commands(shell::Registry& reg) { (void)reg; }

}  // namespace qs::frame_check
