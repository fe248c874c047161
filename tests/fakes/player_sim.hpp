/*
 * Runs the Python player simulator as a child process for tests. Each simulator gets a fresh
 * temporary directory holding its storage folder and its JSON-lines request log, and the class
 * reads the port the simulator reports on stdout. Construction spawns the child and then waits for
 * that ready line. start_all spawns every simulator before waiting on any, so their start-ups
 * overlap. The log accessors re-read the log file on each call, and destruction terminates the
 * child and deletes the directory.
 */
#pragma once
// Starts tests/fakes/player_sim.py as a child process on a port the system picks,
// and stops it when the object goes away. Header-only, so benchmarks can use it too.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "model/json.hpp"

// Handed to posix_spawn so the child inherits this process's environment.
extern char** environ;

namespace qs::test {

class PlayerSim {
 public:
  explicit PlayerSim(std::vector<std::string> args = {}) {
    spawn(std::move(args));
    wait_ready();
  }

  // Starts several simulators side by side, which is quicker than one after the other.
  static std::vector<std::unique_ptr<PlayerSim>> start_all(const std::vector<std::vector<std::string>>& args) {
    std::vector<std::unique_ptr<PlayerSim>> sims;
    for (const auto& a : args) {
      // The Deferred constructor does nothing, so spawn and wait_ready can run as separate passes;
      // if a later wait_ready throws, the unique_ptrs already in sims are destroyed and stop their
      // simulators.
      sims.push_back(std::unique_ptr<PlayerSim>(new PlayerSim(Deferred{})));
      sims.back()->spawn(a);
    }
    for (auto& s : sims) s->wait_ready();
    return sims;
  }

  // stop runs first so the child is no longer writing into the directory when it is removed;
  // removal errors are swallowed through ec.
  ~PlayerSim() {
    stop();
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }
  PlayerSim(const PlayerSim&) = delete;
  PlayerSim& operator=(const PlayerSim&) = delete;

  int port() const { return port_; }
  // What a Player record's `ip` holds for this simulator.
  std::string address() const { return "127.0.0.1:" + std::to_string(port_); }
  std::filesystem::path storage() const { return dir_ / "sd"; }
  std::filesystem::path dir() const { return dir_; }

  // Every logged request so far, in order.
  std::vector<Json> log() const {
    std::vector<Json> out;
    std::ifstream f(dir_ / "log.jsonl");
    std::string line;
    while (std::getline(f, line))
      if (!line.empty()) out.push_back(Json::parse(line));
    return out;
  }
  // Only the logged requests (not connection events), optionally for one path.
  std::vector<Json> requests(const std::string& path = {}) const {
    std::vector<Json> out;
    for (auto& e : log())
      if (e.contains("path") && (path.empty() || e["path"] == path)) out.push_back(e);
    return out;
  }

  // Without QS_SOURCE_DIR the relative path resolves only when the current directory is the source
  // root.
  static std::string script_path() {
#ifdef QS_SOURCE_DIR
    return std::string(QS_SOURCE_DIR) + "/tests/fakes/player_sim.py";
#else
    return "tests/fakes/player_sim.py";
#endif
  }

  // Each resource is reset to -1 after release, so a second call, such as the destructor's after
  // wait_ready's failure path, does nothing; waitpid blocks until the child has exited and reaps
  // it.
  void stop() {
    if (out_fd_ >= 0) {
      close(out_fd_);
      out_fd_ = -1;
    }
    if (pid_ > 0) {
      kill(pid_, SIGTERM);
      int status = 0;
      waitpid(pid_, &status, 0);
      pid_ = -1;
    }
  }

 private:
  struct Deferred {};
  explicit PlayerSim(Deferred) {}

  void spawn(std::vector<std::string> args) {
    // mkdtemp rewrites the trailing XXXXXX in place, so the template must be a mutable buffer.
    std::string tmpl = (std::filesystem::temp_directory_path() / "qs-player-sim-XXXXXX").string();
    if (mkdtemp(tmpl.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    dir_ = tmpl;
    std::filesystem::create_directories(dir_ / "sd");

    // posix_spawn does not search PATH, hence the absolute interpreter path; caller arguments come
    // after the fixed storage and log options.
    std::vector<std::string> argv = {"/usr/bin/python3", script_path(), "--storage", (dir_ / "sd").string(),
                                     "--log", (dir_ / "log.jsonl").string()};
    argv.insert(argv.end(), args.begin(), args.end());
    std::vector<char*> cargv;
    // cargv points into argv's strings, so argv must stay alive until posix_spawn returns.
    for (auto& a : argv) cargv.push_back(a.data());
    cargv.push_back(nullptr);

    int out[2];
    // Both ends are close-on-exec; the child still gets the write end as stdout because dup2
    // clears that flag on the new descriptor.
    if (pipe2(out, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    posix_spawn_file_actions_adddup2(&fa, out[1], 1);
    int rc = posix_spawn(&pid_, cargv[0], &fa, nullptr, cargv.data(), environ);
    posix_spawn_file_actions_destroy(&fa);
    // The parent drops its write end at once, so read reports end-of-file when the child exits or
    // closes stdout.
    close(out[1]);
    if (rc != 0) {
      close(out[0]);
      throw std::runtime_error("cannot start the player simulator");
    }
    out_fd_ = out[0];
  }

  void wait_ready() {
    // The simulator prints one JSON line once it listens, and nothing after it.
    std::string line;
    // One 30-second deadline covers the whole loop, and each poll waits only for the time left; a
    // timeout, poll error, end-of-file or read error ends the loop with whatever text has arrived.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (line.find('\n') == std::string::npos) {
      auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
      pollfd p{out_fd_, POLLIN, 0};
      if (left.count() <= 0 || poll(&p, 1, static_cast<int>(left.count())) <= 0) break;
      char buf[512];
      ssize_t n = read(out_fd_, buf, sizeof buf);
      if (n <= 0) break;
      line.append(buf, static_cast<std::size_t>(n));
    }
    // The pipe is closed here whether or not a full line arrived.
    close(out_fd_);
    out_fd_ = -1;
    try {
      // Only text before the first newline is parsed, e.g. {"port": 41234} followed by a newline
      // sets port_ to 41234; with no newline, find gives npos and substr takes the whole buffer.
      ready_ = Json::parse(line.substr(0, line.find('\n')));
      port_ = ready_.at("port").get<int>();
    } catch (const std::exception&) {
      // A throwing constructor never runs the destructor, so this block does its cleanup itself.
      stop();
      std::error_code ec;
      std::filesystem::remove_all(dir_, ec);
      throw std::runtime_error("player simulator did not report its port: " + line);
    }
  }

  std::filesystem::path dir_;
  int out_fd_ = -1;
  pid_t pid_ = -1;
  int port_ = 0;
  Json ready_;
};

}  // namespace qs::test
