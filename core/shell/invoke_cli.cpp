/*
 * Runs one registry command from the command line without a window. The arguments are parsed as
 * one JSON text, bound through Registry::prepare and run through run_guarded on the calling
 * thread. Events go to stderr as JSON lines, the result goes to stdout, and errors go to stderr.
 * The exit status is 2 for usage errors, 1 for bad JSON, a failed prepare or a failed command, and
 * otherwise whatever the command passed to exit_app, or 0.
 */
#include "shell/invoke_cli.hpp"
#include "json/parse.hpp"

#include <algorithm>
#include <cstdio>
#include <string_view>
#include <iostream>
#include <mutex>
#include <optional>

#include "shell/registry.hpp"

namespace qs::shell {
namespace {

constexpr const char* kNoWindow = "this command needs the application window, which invoke mode does not have";
constexpr const char* kNoDialog = "this command needs a file dialog, which invoke mode does not have";

// Window and dialog requests fail with fixed texts. exit_app only records the status, which
// run_invoke returns after the command ends.
class HeadlessPlatform final : public Platform {
 public:
  std::expected<void, std::string> show_main_window() override { return std::unexpected(std::string(kNoWindow)); }
  DialogAnswer open_file_dialog(const FileDialogRequest&) override { return std::unexpected(std::string(kNoDialog)); }
  DialogAnswer save_file_dialog(const FileDialogRequest&) override { return std::unexpected(std::string(kNoDialog)); }
  void exit_app(int status) override { exit_status = status; }
  std::optional<int> exit_status;
};

// `invoke --list`: every command with its argument keys and their kinds.
int list_commands() {
  Registry reg;
  register_all_commands(reg, false);
  auto commands = reg.describe();
  // The column is at least 4 wide so the "NAME" header fits; otherwise it is padded to the longest
  // command name.
  std::size_t width = 4;
  for (const auto& c : commands) width = std::max(width, c.name.size());
  std::cout << fmt::format("{:<{}}  ARGUMENTS\n", "NAME", width);
  for (const auto& c : commands) {
    std::string arguments;
    for (const auto& a : c.arguments) arguments += fmt::format("{}{} ({})", arguments.empty() ? "" : ", ", a.key, a.kind);
    std::cout << fmt::format("{:<{}}  {}\n", c.name, width, arguments.empty() ? "-" : arguments);
  }
  return 0;
}

}  // namespace

int run_invoke(int argc, char** argv) {
  // argv starts at NAME. "--list" followed by anything more counts as a usage error.
  if (argc < 1 || (argc > 1 && std::string_view(argv[0]) == "--list")) {
    std::cerr << "usage: quorvanta-signage invoke NAME [JSON-ARGS] | invoke --list\n";
    return 2;
  }
  if (std::string_view(argv[0]) == "--list") return list_commands();
  if (argc > 2) {
    std::cerr << "usage: quorvanta-signage invoke NAME [JSON-ARGS]: the arguments are one JSON text\n";
    return 2;
  }
  std::string name = argv[0];
  // With no JSON text, commands without arguments still bind, while any command with keys fails on
  // its first missing key.
  Json args = Json::object();
  if (argc >= 2) {
    auto parsed = json::parse(argv[1]);
    if (!parsed) {
      std::cerr << "invalid JSON arguments: " << parsed.error() << "\n";
      return 1;
    }
    args = std::move(*parsed);
  }
  Registry reg;
  register_all_commands(reg, false);
  auto prepared = reg.prepare(name, args);
  if (!prepared) {
    std::cerr << prepared.error() << "\n";
    return 1;
  }
  HeadlessPlatform platform;
  std::mutex out_mutex;
  // The lock keeps event lines from concurrent emits whole. Sending events to stderr leaves stdout
  // holding only the result.
  CommandContext ctx{platform, [&](std::string_view event, Json payload) {
                       Json line = {{"event", std::string(event)}, {"payload", std::move(payload)}};
                       std::lock_guard lock(out_mutex);
                       std::cerr << line.dump() << std::endl;
                     }};
  // Background commands run on this thread too: there is nothing else to keep responsive.
  auto result = run_guarded(name, prepared->run, ctx);
  if (!result) {
    std::cerr << result.error() << "\n";
    return 1;
  }
  std::cout << result->dump() << std::endl;
  // A command that called exit_app sets the status here, even though it succeeded.
  return platform.exit_status.value_or(0);
}

}  // namespace qs::shell
