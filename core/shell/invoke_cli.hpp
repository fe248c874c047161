#pragma once
// Headless mode: runs one command of the registry without a window or display.
namespace qs::shell {
// argv holds "NAME [JSON-ARGS]". Returns the process exit status.
int run_invoke(int argc, char** argv);
}  // namespace qs::shell
