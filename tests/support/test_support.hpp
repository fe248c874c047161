#pragma once
// Helpers shared by the test programs.
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace qs::test {

// A fresh, empty HOME for the lifetime of the object; XDG_CONFIG_HOME is unset
// so the configuration directory falls under it. Restores the old values after.
class TempHome {
 public:
  TempHome();
  ~TempHome();
  TempHome(const TempHome&) = delete;
  TempHome& operator=(const TempHome&) = delete;
  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path config_dir() const;

 private:
  std::filesystem::path path_;
  std::optional<std::string> old_home_, old_xdg_;
};

struct ProcessResult {
  int status = -1;  // exit status, or 128+signal
  std::string out;
  std::string err;
};

// Runs a program (no shell) with extra environment variables and optional standard input.
ProcessResult run_process(const std::vector<std::string>& argv, const std::map<std::string, std::string>& env = {},
                          const std::string& input = {});

// Runs `quorvanta-signage invoke NAME ARGS` in the current environment.
ProcessResult invoke(const std::string& name, const std::string& json_args = "{}",
                     const std::map<std::string, std::string>& env = {});

// A loopback port that nothing listens on (it was free a moment ago).
int unused_port();

std::filesystem::path source_dir();
std::filesystem::path app_binary();
std::string read_file(const std::filesystem::path& p);
void write_file(const std::filesystem::path& p, const std::string& content);

}  // namespace qs::test
