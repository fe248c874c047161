#pragma once
// Reading the program's own command line: which subcommand, with which
// options. Pure: the words in, a request or a usage error out.
#include <cstddef>
#include <expected>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace qs::cli {

struct StartWindow {
  bool automation = false;
};
struct ShowHelp {
  std::string text;  // the usage to print on standard output
};
struct ShowVersion {};
struct InvokeRequest {
  std::vector<std::string> words;  // everything after "invoke"
};
struct CompileRequest {
  std::string project;
  std::optional<std::string> output;  // standard output when absent
};

inline constexpr std::size_t kDefaultJobs = 4;

struct DeployRequest {
  std::string project;
  std::vector<std::string> players;  // names or ids, as given
  bool all = false;
  std::size_t jobs = kDefaultJobs;
  bool json = false;
};

using Request = std::variant<StartWindow, ShowHelp, ShowVersion, InvokeRequest, CompileRequest, DeployRequest>;

// The message for standard error; the exit status is 2.
struct UsageError {
  std::string message;
};

std::expected<Request, UsageError> parse_command_line(std::span<const std::string_view> args);

std::string_view program_usage();
std::string_view compile_usage();
std::string_view deploy_usage();
std::string_view invoke_usage();

}  // namespace qs::cli
