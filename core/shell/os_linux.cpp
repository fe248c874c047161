#include "shell/os.hpp"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fmt/format.h>
#include <thread>

extern char** environ;

namespace qs::os {

std::expected<void, std::string> spawn_detached(const std::vector<std::string>& argv) {
  if (argv.empty()) return std::unexpected("nothing to start");
  std::vector<char*> args;
  for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  pid_t pid = 0;
  int rc = posix_spawnp(&pid, args[0], nullptr, nullptr, args.data(), environ);
  if (rc != 0) return std::unexpected(fmt::format("failed to start {}: {}", argv[0], std::strerror(rc)));
  // Reap the child when it ends so it never lingers as a zombie; its outcome is not ours to judge.
  std::thread([pid] {
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
  }).detach();
  return {};
}

const char* url_opener() { return "xdg-open"; }

const char* web_view_runtime() { return "WebKitGTK web view (libwebkit2gtk-4.1)"; }

}  // namespace qs::os
