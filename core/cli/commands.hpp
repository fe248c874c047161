#pragma once
// The subcommands of the program's command line; each returns the exit status.
#include "cli/arguments.hpp"

namespace qs::cli {

int run_compile(const CompileRequest& req);
int run_deploy(const DeployRequest& req);

// Dispatches the command line; nullopt when it asks for the window.
std::optional<int> run_command_line(int argc, char** argv);

}  // namespace qs::cli
