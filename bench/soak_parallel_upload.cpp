// Twenty uploads at once from one process to twenty player simulators, through
// the command registry as the window runs them, with one shared event channel.
// Each simulator has its own password and serial, each design its own widget
// address, so a request, a program or an event that reached the wrong player
// shows. Prints the times; fails when anything crossed.
//   build/bench/soak_parallel_upload [players] [rounds]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "../tests/fakes/player_sim.hpp"
#include "shell/registry.hpp"
#include "upload/upload.hpp"

namespace fs = std::filesystem;
using qs::Json;

namespace {

using Clock = std::chrono::steady_clock;

// A platform with no window: showing the window and both dialogs return errors, and exit does
// nothing, so the registered commands run headless.
class NoWindow final : public qs::shell::Platform {
 public:
  std::expected<void, std::string> show_main_window() override { return std::unexpected(std::string("no window")); }
  qs::shell::DialogAnswer open_file_dialog(const qs::shell::FileDialogRequest&) override {
    return std::unexpected(std::string("no dialog"));
  }
  qs::shell::DialogAnswer save_file_dialog(const qs::shell::FileDialogRequest&) override {
    return std::unexpected(std::string("no dialog"));
  }
  void exit_app(int) override {}
};

// The address is unique per k. The dot right after the number keeps w1 from matching inside w12
// when programs are searched.
std::string widget_url(int k) { return "https://w" + std::to_string(k) + ".example/player-" + std::to_string(k) + "/"; }

std::string read_text(const fs::path& p) {
  std::ifstream f(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

}  // namespace

int main(int argc, char** argv) {
  const int players = argc > 1 ? std::max(1, std::atoi(argv[1])) : 20;
  const int rounds = argc > 2 ? std::max(1, std::atoi(argv[2])) : 5;

  std::string tmpl = (fs::temp_directory_path() / "qs-soak-upload-XXXXXX").string();
  if (mkdtemp(tmpl.data()) == nullptr) return 1;
  // HOME and XDG_CONFIG_HOME are changed so anything the commands write under the user's
  // directories lands in the scratch folder.
  setenv("HOME", tmpl.c_str(), 1);
  unsetenv("XDG_CONFIG_HOME");

  std::vector<std::vector<std::string>> sim_args;
  for (int k = 0; k < players; ++k)
    sim_args.push_back({"--password", "PW-" + std::to_string(k), "--serial", "SER-" + std::to_string(k)});
  auto t_sims = Clock::now();
  auto sims = qs::test::PlayerSim::start_all(sim_args);
  std::printf("%d simulators up in %.2f s\n", players, std::chrono::duration<double>(Clock::now() - t_sims).count());

  qs::shell::Registry reg;
  qs::shell::register_all_commands(reg, false);
  NoWindow platform;
  std::mutex events_mutex;
  std::map<std::string, std::vector<std::string>> stages_by_player;
  std::size_t events = 0, stray = 0;
  // The event callback is shared by all upload threads, so the mutex guards the counter, the stray
  // count and the stage map. A progress event with a playerId appends its stage under that id; any
  // other event counts as stray.
  qs::shell::CommandContext ctx{platform, [&](std::string_view event, Json payload) {
                                  std::lock_guard lock(events_mutex);
                                  ++events;
                                  if (event != qs::upload::kProgressEvent || !payload.contains("playerId")) {
                                    ++stray;
                                    return;
                                  }
                                  stages_by_player[payload["playerId"].get<std::string>()].push_back(
                                      payload["stage"].get<std::string>());
                                }};

  // The exact stage sequence each player must see, in this order.
  std::vector<std::string> expected_stages;
  for (auto s : {qs::upload::Stage::Connecting, qs::upload::Stage::Compiling, qs::upload::Stage::UploadingBackground,
                 qs::upload::Stage::UploadingScript, qs::upload::Stage::Rebooting, qs::upload::Stage::Done})
    expected_stages.emplace_back(qs::upload::stage_key(s));

  int failures = 0;
  // Counts every failure but prints only the first ten.
  auto fail = [&](const std::string& why) {
    ++failures;
    if (failures <= 10) std::fprintf(stderr, "%s\n", why.c_str());
  };
  std::vector<double> round_s, upload_s;
  for (int round = 0; round < rounds; ++round) {
    // Each round clears the stage map and deletes every simulator's autorun.brs, so a program from
    // an earlier round cannot pass the check.
    stages_by_player.clear();
    for (auto& s : sims) fs::remove(s->storage() / "autorun.brs");
    std::vector<std::thread> threads;
    // Sized up front: each thread writes only index k, so no lock is needed, and the main thread
    // reads them after joining.
    std::vector<std::expected<Json, std::string>> results(players);
    std::vector<double> took(players);
    auto t0 = Clock::now();
    for (int k = 0; k < players; ++k) {
      Json design = {{"id", "d-" + std::to_string(k)},
                     {"name", "Design " + std::to_string(k)},
                     {"background", {{"kind", "color"}, {"color", fmt::format("#0000{:02x}", k)}}},
                     {"widgets", Json::array({{{"id", "w-1"}, {"x", 0}, {"y", 0}, {"width", 640}, {"height", 360},
                                               {"url", widget_url(k)}}})}};
      // Player k points at simulator k with that simulator's password, so any cross-wiring shows
      // in the checks.
      Json player = {{"id", "player-" + std::to_string(k)}, {"name", "Sim " + std::to_string(k)},
                     {"ip", sims[k]->address()}, {"https", false}, {"dwsUsername", "admin"},
                     {"dwsPassword", "PW-" + std::to_string(k)}};
      // Preparing runs on the main thread. Only the returned run callable goes to the worker.
      auto prepared = reg.prepare("upload_to_player", Json{{"design", design}, {"player", player}});
      if (!prepared) {
        fail("prepare: " + prepared.error());
        continue;
      }
      // k is copied and run moved into the thread. Everything else is captured by reference, which
      // holds because all threads are joined before this round's locals go away.
      threads.emplace_back([&, k, run = std::move(prepared->run)] {
        auto t = Clock::now();
        results[k] = qs::shell::run_guarded("upload_to_player", run, ctx);
        took[k] = std::chrono::duration<double>(Clock::now() - t).count();
      });
    }
    for (auto& t : threads) t.join();
    // Round time spans from before the first thread starts to the last join.
    round_s.push_back(std::chrono::duration<double>(Clock::now() - t0).count());
    // Per-upload times are pooled across all rounds for the median and maximum.
    upload_s.insert(upload_s.end(), took.begin(), took.end());

    for (int k = 0; k < players; ++k) {
      const std::string id = "player-" + std::to_string(k);
      if (!results[k]) {
        fail(id + ": " + results[k].error());
        continue;
      }
      // Another serial here means the device request reached the wrong simulator.
      if (results[k]->value("uniqueId", "") != "SER-" + std::to_string(k))
        fail(id + ": device information of another player: " + results[k]->dump());
      // Exact vector equality, so a missing, repeated or reordered stage fails.
      if (stages_by_player[id] != expected_stages) fail(id + ": events out of order or missing");
      const std::string program = read_text(sims[k]->storage() / "autorun.brs");
      // Each other player's address must be absent and this player's own present. For k=2, j=2
      // must be found and every other j must not.
      for (int j = 0; j < players; ++j)
        if ((program.find(widget_url(j)) != std::string::npos) != (j == k))
          fail(id + ": the program on its simulator " + (j == k ? "lacks its own" : "holds another design's") +
               " widget address");
    }
    // The lookups above add every checked id to the map, so a larger size means events arrived
    // under ids outside this round.
    if (stages_by_player.size() != static_cast<std::size_t>(players)) fail("events under unknown player ids");
  }
  std::sort(upload_s.begin(), upload_s.end());
  std::sort(round_s.begin(), round_s.end());
  // The median is the upper middle of the sorted times, and front and back are the minimum and
  // maximum.
  std::printf("%d rounds of %d uploads at once: round %.2f s median (%.2f..%.2f), one upload %.2f s median, %.2f s max\n",
              rounds, players, round_s[round_s.size() / 2], round_s.front(), round_s.back(),
              upload_s[upload_s.size() / 2], upload_s.back());
  std::printf("%zu events, %zu without a player id; %d failures\n", events, stray, failures);
  // Destroys the simulators before their scratch directory is removed.
  sims.clear();
  std::error_code ec;
  fs::remove_all(tmpl, ec);
  return failures == 0 ? 0 : 1;
}
