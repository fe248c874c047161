// Kills a process that saves the settings over and over, at random moments,
// and checks after each kill what a restart would find: settings.json parses,
// and every player it lists has in the credential store the password of the
// last save that completed (or of the save the kill cut short, which may have
// reached the store first). Needs a secret service, e.g.
//   dbus-run-session -- sh -c 'printf pw | gnome-keyring-daemon --unlock --components=secrets >/dev/null;
//                               build/bench/soak_settings_kill [kills]'
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <thread>

#include "config/paths.hpp"
#include "config/secret_store.hpp"
#include "config/settings.hpp"
#include "json/parse.hpp"

namespace fs = std::filesystem;

namespace {

using Clock = std::chrono::steady_clock;

// Save n lists players p1..p3, and p4 only when n is odd: a kill then also
// catches the moment a player leaves the list. Passwords change with every save.
qs::Json settings_of(long n) {
  qs::Json players = qs::Json::array();
  for (int k = 1; k <= (n % 2 ? 4 : 3); ++k)
    players.push_back({{"id", "p" + std::to_string(k)}, {"name", "Player"}, {"ip", "10.0.0." + std::to_string(k)},
                       {"dwsPassword", "pw-" + std::to_string(n) + "-" + std::to_string(k)}});
  return {{"theme", "dark"}, {"save", n}, {"players", players}};
}

// The child: saves forever, announcing on fd 1 each save that returned.
[[noreturn]] void saver(long first) {
  for (long n = first;; ++n) {
    if (auto r = qs::config::save_settings(settings_of(n)); !r) {
      std::fprintf(stderr, "save %ld failed: %s\n", n, r.error().c_str());
      _exit(3);
    }
    std::string line = std::to_string(n) + "\n";
    if (write(1, line.data(), line.size()) < 0) _exit(4);
  }
}

long last_number(const std::string& text) {
  auto end = text.find_last_of('\n');
  if (end == std::string::npos) return -1;
  auto start = text.find_last_of('\n', end - 1);
  start = start == std::string::npos ? 0 : start + 1;
  return std::stol(text.substr(start, end - start));
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 3 && std::string(argv[1]) == "--saver") saver(std::atol(argv[2]));
  const int kills = argc > 1 ? std::max(1, std::atoi(argv[1])) : 1000;
  std::string tmpl = (fs::temp_directory_path() / "qs-soak-settings-XXXXXX").string();
  if (mkdtemp(tmpl.data()) == nullptr) return 1;
  setenv("XDG_CONFIG_HOME", tmpl.c_str(), 1);
  const auto dir = qs::config::config_dir();
  auto store = qs::config::open_platform_secret_store(dir);
  if (!store->player_ids()) {
    std::fprintf(stderr, "no secret service: run inside dbus-run-session with an unlocked keyring\n");
    return 2;
  }

  // Calibration: how long a saver takes to its first save and per save after
  // it; the kills then fall uniformly over its start and its next two saves.
  auto start_saver = [](long first, int& fd) {
    int out[2];
    if (pipe(out) != 0) std::exit(1);
    // A fresh program, not a fork: this process already talks to the secret
    // service from GLib's threads.
    const std::string from = std::to_string(first);
    pid_t pid = fork();
    if (pid == 0) {
      dup2(out[1], 1);
      close(out[0]);
      close(out[1]);
      execl("/proc/self/exe", "soak_settings_kill", "--saver", from.c_str(), static_cast<char*>(nullptr));
      _exit(127);
    }
    close(out[1]);
    fd = out[0];
    return pid;
  };
  double first_s = 0, per_save_s = 0;
  {
    int fd = -1;
    auto t = Clock::now();
    pid_t pid = start_saver(1000000, fd);
    std::string said;
    char b[256];
    int lines = 0;
    for (ssize_t n; lines < 6 && (n = read(fd, b, sizeof b)) > 0;) {
      for (ssize_t i = 0; i < n; ++i)
        if (b[i] == '\n') {
          ++lines;
          double at = std::chrono::duration<double>(Clock::now() - t).count();
          if (lines == 1) first_s = at;
          if (lines == 6) per_save_s = (at - first_s) / 5;
        }
    }
    kill(pid, SIGKILL);
    close(fd);
    waitpid(pid, nullptr, 0);
    if (lines < 6) {
      std::fprintf(stderr, "the saver did not save\n");
      return 1;
    }
    fs::remove(dir / "settings.json");
    for (const auto& id : store->player_ids().value_or(std::vector<std::string>{})) (void)store->remove(id);
  }
  const int window_us = static_cast<int>((first_s + 2 * per_save_s) * 1e6);
  std::printf("a saver takes %.0f ms to its first save, %.0f ms per save after it\n", first_s * 1000,
              per_save_s * 1000);

  std::mt19937 rng(17);
  long next = 1, last_complete = 0, saves = 0;
  int failures = 0, cut_short_in_store = 0, during_first = 0;
  char buf[4096];
  auto t0 = Clock::now();
  for (int kill_no = 0; kill_no < kills; ++kill_no) {
    int fd = -1;
    pid_t pid = start_saver(next, fd);
    std::this_thread::sleep_for(std::chrono::microseconds(std::uniform_int_distribution<int>(0, window_us)(rng)));
    kill(pid, SIGKILL);
    std::string said;
    for (ssize_t n; (n = read(fd, buf, sizeof buf)) > 0;) said.append(buf, static_cast<std::size_t>(n));
    close(fd);
    int status = 0;
    waitpid(pid, &status, 0);
    if (!WIFSIGNALED(status)) {
      std::fprintf(stderr, "kill %d: the saver ended by itself (status %d)\n", kill_no, status);
      return 1;
    }
    if (long n = last_number(said); n >= 0) {
      saves += n - next + 1;
      last_complete = n;
    } else {
      ++during_first;
    }
    const long cut_short = (last_number(said) >= 0 ? last_number(said) : next - 1) + 1;
    next = cut_short + 1;
    if (last_complete == 0) continue;  // nothing completed yet: nothing to hold

    auto fail = [&](const std::string& why) {
      ++failures;
      if (failures <= 10) std::fprintf(stderr, "kill %d (last complete save %ld): %s\n", kill_no, last_complete, why.c_str());
    };
    auto text = qs::config::read_settings_on_disk();
    auto bytes_ok = qs::json::parse([&] {
      std::FILE* f = std::fopen((dir / "settings.json").c_str(), "rb");
      std::string s;
      if (!f) return s;
      for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, f)) > 0;) s.append(buf, n);
      std::fclose(f);
      return s;
    }());
    if (!bytes_ok) {
      fail("settings.json does not parse: " + bytes_ok.error());
      continue;
    }
    // A save that renamed its file into place but was killed before it could
    // say so counts as complete: it is what a restart sees.
    const long on_disk = text.value("save", -1L);
    if (on_disk < last_complete || on_disk > cut_short) {
      fail("settings.json holds save " + std::to_string(on_disk));
      continue;
    }
    for (const auto& p : text["players"]) {
      const std::string id = p["id"];
      auto pw = store->lookup(id);
      if (!pw) {
        fail("store unreachable: " + pw.error());
        continue;
      }
      if (!*pw) {
        fail("player " + id + " listed in settings.json has no password in the store");
        continue;
      }
      // "pw-N-K": from save N; saves cut short after it may have reached the store first.
      const long from = std::atol(pw->value().c_str() + 3);
      if (from == on_disk) continue;
      if (from > on_disk && from <= cut_short) ++cut_short_in_store;
      else fail("player " + id + " has password " + **pw + " in the store; settings.json is save " + std::to_string(on_disk));
    }
  }
  const double secs = std::chrono::duration<double>(Clock::now() - t0).count();
  std::size_t leftovers = 0;
  for (const auto& e : fs::directory_iterator(dir))
    if (e.path().extension() == ".tmp") ++leftovers;
  std::printf("%d kills in %.1f s, %ld saves completed, %d kills before the first save of a run completed\n", kills,
              secs, saves, during_first);
  std::printf("passwords of a save cut short already in the store: %d times\n", cut_short_in_store);
  std::printf("temporary files left beside settings.json: %zu\n", leftovers);
  std::printf("%d failures\n", failures);
  for (const auto& id : store->player_ids().value_or(std::vector<std::string>{})) (void)store->remove(id);
  std::error_code ec;
  fs::remove_all(tmpl, ec);
  return failures == 0 ? 0 : 1;
}
