#include "app.hpp"
#include "cli/commands.hpp"

int main(int argc, char** argv) {
  // Subcommands, --help and --version never need a display.
  if (auto status = qs::cli::run_command_line(argc, argv)) return *status;
  return qs::gtk::run_app(argc, argv);
}
