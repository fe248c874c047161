#include "shell/module_commands.hpp"
#include "shell/registry.hpp"

namespace qs::rss {

void register_commands(shell::Registry& reg) { (void)reg; }

}  // namespace qs::rss
