/*
 * Deploys to several players from a small pool. Each worker, the calling thread included, takes
 * the next index from a shared atomic counter and uploads to that player. It fills only that
 * player's slot, so the results need no lock and stay in list order. Progress goes to the
 * observer, and the optional record callback runs on successes just before finished.
 */
#include "cli/deploy_run.hpp"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <exception>
#include <thread>

namespace qs::cli {

std::vector<DeployResult> run_deploys(const model::Design& design, const upload::DesignImages& images,
                                      const std::vector<model::Player>& players, std::size_t jobs,
                                      DeployObserver& observer, const RecordFn& record) {
  std::vector<DeployResult> results(players.size());
  std::atomic<std::size_t> next{0};
  auto work = [&] {
    for (std::size_t i; (i = next.fetch_add(1)) < players.size();) {
      DeployResult& r = results[i];
      r.player = players[i];
      const auto t0 = std::chrono::steady_clock::now();
      // Events carry the player's id; the worker knows its player without it.
      auto emit = [&](std::string_view, Json payload) {
        observer.stage(i, payload.value("stage", ""), payload.value("message", ""));
      };
      std::expected<upload::PlayerDeviceInfo, std::string> info;
      try {
        info = upload::upload_to_player(design, players[i], emit, images);
      } catch (const std::exception& e) {
        // As the window's command runner does: one player's fault is that player's error.
        info = std::unexpected(std::string("upload failed: ") + e.what());
      }
      r.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
      if (info) {
        r.ok = true;
        r.device = *info;
        if (record) record(i, r);
      } else {
        r.error = info.error();
      }
      observer.finished(i, r);
    }
  };
  // At most one worker per player: jobs 4 with two players runs two workers, the caller and one
  // extra thread. With no players, only the caller runs and finds nothing to take.
  const std::size_t threads = std::clamp<std::size_t>(jobs, 1, std::max<std::size_t>(1, players.size()));
  std::vector<std::jthread> pool;
  for (std::size_t t = 1; t < threads; ++t) pool.emplace_back(work);
  work();
  // Destroying the jthreads joins them, so every slot is filled before the results are returned.
  pool.clear();
  return results;
}

}  // namespace qs::cli
