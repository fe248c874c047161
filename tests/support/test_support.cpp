/*
 * Process and file helpers for tests. TempHome points HOME at a fresh temporary directory and
 * unsets XDG_CONFIG_HOME for its lifetime, restoring both when destroyed. run_process spawns a
 * command with extra environment variables, feeds it stdin and collects its stdout, stderr and
 * exit status, and invoke runs the app binary's invoke subcommand through it.
 */
#include "support/test_support.hpp"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <random>
#include <sstream>
#include <stdexcept>

extern char** environ;

namespace qs::test {
namespace {

// Keeps an unset variable apart from an empty one, so restore can put back exactly the earlier
// state.
std::optional<std::string> getenv_opt(const char* n) {
  const char* v = std::getenv(n);
  return v ? std::optional<std::string>(v) : std::nullopt;
}
void restore(const char* n, const std::optional<std::string>& v) {
  if (v) setenv(n, v->c_str(), 1);
  else unsetenv(n);
}

}  // namespace

TempHome::TempHome() {
  std::string tmpl = (std::filesystem::temp_directory_path() / "qs-home-XXXXXX").string();
  if (mkdtemp(tmpl.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  path_ = tmpl;
  old_home_ = getenv_opt("HOME");
  old_xdg_ = getenv_opt("XDG_CONFIG_HOME");
  setenv("HOME", path_.c_str(), 1);
  // With XDG_CONFIG_HOME unset, configuration falls back to .config under the new HOME, which is
  // where config_dir points.
  unsetenv("XDG_CONFIG_HOME");
}

TempHome::~TempHome() {
  restore("HOME", old_home_);
  restore("XDG_CONFIG_HOME", old_xdg_);
  std::error_code ec;
  // Owner permissions on the top directory are added back first in case a test removed them, so
  // remove_all can enter it.
  std::filesystem::permissions(path_, std::filesystem::perms::owner_all, std::filesystem::perm_options::add, ec);
  std::filesystem::remove_all(path_, ec);
}

std::filesystem::path TempHome::config_dir() const {
  return path_ / ".config" / "Orbelwerks" / "Quorvanta" / "Signage";
}

ProcessResult run_process(const std::vector<std::string>& argv, const std::map<std::string, std::string>& env,
                          const std::string& input) {
  int in[2], out[2], err[2];
  // All ends are close-on-exec; only the three ends duplicated onto the child's descriptors 0, 1
  // and 2 survive into it.
  if (pipe2(in, O_CLOEXEC) || pipe2(out, O_CLOEXEC) || pipe2(err, O_CLOEXEC)) throw std::runtime_error("pipe");
  posix_spawn_file_actions_t fa;
  posix_spawn_file_actions_init(&fa);
  posix_spawn_file_actions_adddup2(&fa, in[0], 0);
  posix_spawn_file_actions_adddup2(&fa, out[1], 1);
  posix_spawn_file_actions_adddup2(&fa, err[1], 2);

  // Starts from this process's environment; keys in env override or add to it.
  std::map<std::string, std::string> merged;
  for (char** e = environ; *e; ++e) {
    std::string kv = *e;
    auto eq = kv.find('=');
    if (eq != std::string::npos) merged[kv.substr(0, eq)] = kv.substr(eq + 1);
  }
  for (auto& [k, v] : env) merged[k] = v;
  std::vector<std::string> envs;
  for (auto& [k, v] : merged) envs.push_back(k + "=" + v);
  std::vector<char*> envp, args;
  for (auto& e : envs) envp.push_back(e.data());
  envp.push_back(nullptr);
  // Copied because posix_spawnp takes non-const char pointers.
  std::vector<std::string> argv_copy = argv;
  for (auto& a : argv_copy) args.push_back(a.data());
  args.push_back(nullptr);

  pid_t pid;
  int rc = posix_spawnp(&pid, args[0], &fa, nullptr, args.data(), envp.data());
  posix_spawn_file_actions_destroy(&fa);
  // The parent closes the child's ends so that its reads see end-of-file once the child is done.
  close(in[0]);
  close(out[1]);
  close(err[1]);
  if (rc != 0) throw std::runtime_error("spawn failed: " + argv[0]);
  if (!input.empty()) (void)!write(in[1], input.data(), input.size());
  // Closing the write end gives the child end-of-file on stdin, including when input is empty.
  close(in[1]);

  ProcessResult r;
  pollfd fds[2] = {{out[0], POLLIN, 0}, {err[0], POLLIN, 0}};
  int open_fds = 2;
  char buf[65536];
  // Both pipes are drained together so the child never stalls on a full pipe that nobody reads; a
  // descriptor is dropped on end-of-file or read error, and the loop ends once both are gone.
  while (open_fds > 0) {
    if (poll(fds, 2, -1) < 0) break;
    for (int i = 0; i < 2; ++i) {
      if (fds[i].fd < 0 || !(fds[i].revents & (POLLIN | POLLHUP))) continue;
      ssize_t n = read(fds[i].fd, buf, sizeof buf);
      if (n <= 0) {
        close(fds[i].fd);
        fds[i].fd = -1;
        --open_fds;
      } else {
        (i == 0 ? r.out : r.err).append(buf, static_cast<size_t>(n));
      }
    }
  }
  int status = 0;
  waitpid(pid, &status, 0);
  // A death by signal is reported shell-style, e.g. SIGKILL (9) gives 137.
  r.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  return r;
}

ProcessResult invoke(const std::string& name, const std::string& json_args,
                     const std::map<std::string, std::string>& env) {
  return run_process({app_binary().string(), "invoke", name, json_args}, env);
}

int unused_port() {
  int fd = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // Binding port 0 lets the kernel pick a free loopback port, read back with getsockname; after
  // close, another process may take that port before the caller binds it.
  bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
  socklen_t len = sizeof a;
  getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len);
  close(fd);
  return ntohs(a.sin_port);
}

std::filesystem::path source_dir() { return QS_SOURCE_DIR; }
std::filesystem::path app_binary() { return QS_APP_BINARY; }

std::string read_file(const std::filesystem::path& p) {
  std::ifstream f(p, std::ios::binary);
  std::stringstream ss;
  ss << f.rdbuf();
  return ss.str();
}

void write_file(const std::filesystem::path& p, const std::string& content) {
  // Missing parent directories are created, and an existing file is overwritten.
  std::filesystem::create_directories(p.parent_path());
  std::ofstream f(p, std::ios::binary | std::ios::trunc);
  f << content;
}

}  // namespace qs::test
