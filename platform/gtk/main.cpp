#include <string_view>

#include "app.hpp"
#include "shell/invoke_cli.hpp"

int main(int argc, char** argv) {
  if (argc >= 2 && std::string_view(argv[1]) == "invoke") return qs::shell::run_invoke(argc - 2, argv + 2);
  return qs::gtk::run_app(argc, argv);
}
