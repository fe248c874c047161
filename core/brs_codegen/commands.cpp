#include "shell/module_commands.hpp"
#include "shell/registry.hpp"

namespace qs::brs_codegen {

void register_commands(shell::Registry& reg) { (void)reg; }

}  // namespace qs::brs_codegen
