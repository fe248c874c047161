/*
 * Runs the program's command line. It parses argv without the program name, and on a usage error
 * prints the message with a hint and returns exit status 2. Otherwise it hands the request to a
 * visitor that maps each request type to its action and exit status; nullopt tells the caller to
 * open the window.
 */
#include <cstdio>
#include <string_view>
#include <vector>

#include "cli/commands.hpp"
#include "shell/identity.hpp"
#include "shell/invoke_cli.hpp"

namespace qs::cli {

std::optional<int> run_command_line(int argc, char** argv) {
  std::vector<std::string_view> args(argv + 1, argv + argc);
  auto request = parse_command_line(args);
  if (!request) {
    std::fprintf(stderr, "quorvanta-signage: %s\nTry 'quorvanta-signage --help' for more information.\n",
                 request.error().message.c_str());
    return 2;
  }
  struct Dispatch {
    std::optional<int> operator()(const StartWindow&) const { return std::nullopt; }
    std::optional<int> operator()(const ShowHelp& h) const {
      std::fputs(h.text.c_str(), stdout);
      return 0;
    }
    std::optional<int> operator()(const ShowVersion&) const {
      std::printf("%s %s\n", shell::kShortName, shell::kAppVersion);
      return 0;
    }
    std::optional<int> operator()(const InvokeRequest& r) const {
      std::vector<char*> words;
      // The pointers point into the request's own strings, which live until run_command_line
      // returns and so outlast the call; the runner gets only the words after "invoke", with no
      // program name in front.
      for (const auto& w : r.words) words.push_back(const_cast<char*>(w.c_str()));
      return shell::run_invoke(static_cast<int>(words.size()), words.data());
    }
    std::optional<int> operator()(const CompileRequest& r) const { return run_compile(r); }
    std::optional<int> operator()(const DeployRequest& r) const { return run_deploy(r); }
  };
  return std::visit(Dispatch{}, *request);
}

}  // namespace qs::cli
