/*
 * Turns the words after the program name into one request: no words opens the window, and
 * otherwise the first word picks a subcommand whose own loop parses the rest. The compile and
 * deploy loops share small helpers. option_name strips an attached value so that "--jobs=4" and
 * "--jobs 4" both match. option_value fetches the value and moves the index past it, and
 * take_project claims any leftover word as the single project file. A help flag returns its usage
 * at once, but only if it comes before any error in the same loop.
 */
#include "cli/arguments.hpp"

#include <charconv>
#include <fmt/format.h>

namespace qs::cli {
namespace {

// These texts are returned unchanged both by ShowHelp and by the usage accessors at the end, so
// the two always agree.
constexpr std::string_view kProgramUsage =
    "Usage: quorvanta-signage [COMMAND [OPTIONS]]\n"
    "\n"
    "Without a command, opens the designer window.\n"
    "\n"
    "Commands:\n"
    "  compile PROJECT.sig [-o FILE]   write the player program (autorun.brs) of a saved project\n"
    "  deploy PROJECT.sig [--player NAME-OR-ID]... [--all] [--jobs N] [--json]\n"
    "                                  deploy a saved project to players of the players list\n"
    "  invoke NAME [JSON-ARGS]         run one command of the application without a window\n"
    "  invoke --list                   list the commands that invoke accepts\n"
    "\n"
    "Options:\n"
    "  -h, --help                      show this help; COMMAND --help shows the command's\n"
    "  --version                       show the version\n";

constexpr std::string_view kCompileUsage =
    "Usage: quorvanta-signage compile PROJECT.sig [-o FILE]\n"
    "\n"
    "Loads the project as the File menu does (its images are restored into the\n"
    "backgrounds directory) and writes its player program, with the operator\n"
    "limits of the configuration directory.\n"
    "\n"
    "Options:\n"
    "  -o, --output FILE   write the program to FILE instead of standard output\n"
    "  -h, --help          show this help\n";

constexpr std::string_view kDeployUsage =
    "Usage: quorvanta-signage deploy PROJECT.sig [--player NAME-OR-ID]... [--all] [--jobs N] [--json]\n"
    "\n"
    "Deploys a saved project to players of the players list, with the passwords\n"
    "kept in the credential store: device information, compile, images, program,\n"
    "reboot, as the Upload button of the window does.\n"
    "\n"
    "Options:\n"
    "  -p, --player NAME-OR-ID   a player by id or by name (repeat for more)\n"
    "  -a, --all                 every player of the list\n"
    "  -j, --jobs N              deploy to at most N players at once (default 4)\n"
    "      --json                one JSON object per player result on standard output\n"
    "  -h, --help                show this help\n"
    "\n"
    "Exit status: 0 when every player succeeded, 1 when any failed or nothing\n"
    "could be sent, 2 for a usage error.\n";

constexpr std::string_view kInvokeUsage =
    "Usage: quorvanta-signage invoke NAME [JSON-ARGS]\n"
    "       quorvanta-signage invoke --list\n"
    "\n"
    "Runs one command of the application without a window or display. The JSON\n"
    "result goes to standard output (exit status 0), an error text to standard\n"
    "error (exit status 1); events are written to standard error as JSON lines.\n"
    "\n"
    "Options:\n"
    "  --list       list the commands with their argument keys\n"
    "  -h, --help   show this help\n";

bool is_help(std::string_view a) { return a == "-h" || a == "--help"; }

// "--jobs=4" and "--jobs 4" alike; `i` moves past a separate value.
std::expected<std::string_view, UsageError> option_value(std::span<const std::string_view> args, std::size_t& i,
                                                         std::string_view name) {
  // An '=' anywhere in the word supplies the value, even an empty one: "--output=" yields "",
  // which the callers reject. Otherwise the next word is taken as it stands, so "-o --help" names
  // an output file called "--help".
  std::string_view a = args[i];
  if (auto eq = a.find('='); eq != std::string_view::npos) return a.substr(eq + 1);
  if (i + 1 >= args.size()) return std::unexpected(UsageError{fmt::format("option '{}' needs a value", name)});
  return args[++i];
}

// The option's name without an attached "=value".
std::string_view option_name(std::string_view a) {
  // Only long options lose an attached value, so "-o=out.brs" is not recognised as -o and reaches
  // take_project as an unknown option.
  if (!a.starts_with("--")) return a;
  auto eq = a.find('=');
  return eq == std::string_view::npos ? a : a.substr(0, eq);
}

// A word that no option of `command` took: the project file, once, or an
// unknown option.
std::expected<void, UsageError> take_project(std::string_view command, std::string_view a, std::string& project) {
  // A lone "-" passes this test and becomes the project name; any longer word starting with '-' is
  // an option that no branch of the caller matched.
  if (a.size() > 1 && a.starts_with('-'))
    return std::unexpected(UsageError{fmt::format("{}: unknown option '{}'", command, a)});
  if (!project.empty())
    return std::unexpected(UsageError{fmt::format("{}: one project only ('{}' is one too many)", command, a)});
  if (a.empty()) return std::unexpected(UsageError{fmt::format("{}: the project file name is empty", command)});
  project = std::string(a);
  return {};
}

UsageError missing_project(std::string_view command) {
  return UsageError{fmt::format("{}: name the project file (PROJECT.sig)", command)};
}

std::expected<Request, UsageError> parse_compile(std::span<const std::string_view> args) {
  CompileRequest req;
  for (std::size_t i = 0; i < args.size(); ++i) {
    std::string_view a = args[i];
    std::string_view name = option_name(a);
    // Help is matched on the whole word and wins only when reached first: "compile --help" shows
    // help without a project, while "compile --bogus --help" stops at the unknown option.
    if (is_help(a)) return ShowHelp{std::string(kCompileUsage)};
    if (name == "-o" || name == "--output") {
      auto v = option_value(args, i, name);
      if (!v) return std::unexpected(v.error());
      // An empty value, as from "--output=", is refused before it reaches the request.
      if (v->empty()) return std::unexpected(UsageError{"compile: the output file name is empty"});
      req.output = std::string(*v);
    } else if (auto taken = take_project("compile", a, req.project); !taken) {
      return std::unexpected(taken.error());
    }
  }
  if (req.project.empty()) return std::unexpected(missing_project("compile"));
  return req;
}

std::expected<Request, UsageError> parse_deploy(std::span<const std::string_view> args) {
  DeployRequest req;
  for (std::size_t i = 0; i < args.size(); ++i) {
    std::string_view a = args[i];
    std::string_view name = option_name(a);
    if (is_help(a)) return ShowHelp{std::string(kDeployUsage)};
    if (name == "-p" || name == "--player") {
      auto v = option_value(args, i, name);
      if (!v) return std::unexpected(v.error());
      if (v->empty()) return std::unexpected(UsageError{"deploy: --player needs a name or an id"});
      req.players.emplace_back(*v);
    } else if (a == "-a" || a == "--all") {
      req.all = true;
    } else if (a == "--json") {
      req.json = true;
    } else if (name == "-j" || name == "--jobs") {
      auto v = option_value(args, i, name);
      if (!v) return std::unexpected(v.error());
      std::size_t n = 0;
      // from_chars must consume the whole value, and the number must lie from 1 to 256: "8" is
      // taken, while "8x", "+8", "0" and "300" are refused.
      auto [end, ec] = std::from_chars(v->data(), v->data() + v->size(), n);
      if (ec != std::errc() || end != v->data() + v->size() || n < 1 || n > 256)
        return std::unexpected(UsageError{fmt::format("deploy: --jobs takes a number from 1 to 256, not '{}'", *v)});
      req.jobs = n;
    } else if (auto taken = take_project("deploy", a, req.project); !taken) {
      return std::unexpected(taken.error());
    }
  }
  if (req.project.empty()) return std::unexpected(missing_project("deploy"));
  // These cross-option checks wait until the loop ends, so the order of --all and --player does
  // not matter; exactly one of the two ways of choosing players must be used.
  if (req.all && !req.players.empty())
    return std::unexpected(UsageError{"deploy: --all and --player exclude each other"});
  if (!req.all && req.players.empty())
    return std::unexpected(UsageError{"deploy: name players with --player NAME-OR-ID, or use --all"});
  return req;
}

}  // namespace

std::expected<Request, UsageError> parse_command_line(std::span<const std::string_view> args) {
  if (args.empty()) return StartWindow{};
  std::string_view first = args.front();
  auto rest = args.subspan(1);
  if (first == "compile") return parse_compile(rest);
  if (first == "deploy") return parse_deploy(rest);
  if (first == "invoke") {
    // Only a leading help flag is handled here; every other word, later help flags included, goes
    // unparsed to the invoke runner.
    if (!rest.empty() && is_help(rest.front())) return ShowHelp{std::string(kInvokeUsage)};
    return InvokeRequest{std::vector<std::string>(rest.begin(), rest.end())};
  }
  if (is_help(first)) return ShowHelp{std::string(kProgramUsage)};
  if (first == "--version" || first == "-V") return ShowVersion{};
  // The end-to-end tests' WebDriver starts the window with this one option.
  if (first == "--automation" && args.size() == 1) return StartWindow{true};
  if (first.starts_with('-')) return std::unexpected(UsageError{fmt::format("unknown option '{}'", first)});
  return std::unexpected(UsageError{fmt::format("unknown command '{}'", first)});
}

std::string_view program_usage() { return kProgramUsage; }
std::string_view compile_usage() { return kCompileUsage; }
std::string_view deploy_usage() { return kDeployUsage; }
std::string_view invoke_usage() { return kInvokeUsage; }

}  // namespace qs::cli
