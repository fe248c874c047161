#pragma once
// Deploying one design to several players at once, a bounded number at a time,
// through the same upload pipeline as the window's Upload button.
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "model/model.hpp"
#include "upload/upload.hpp"

namespace qs::cli {

struct DeployResult {
  model::Player player;
  bool ok = false;
  std::string error;                // the core's message when not ok
  upload::PlayerDeviceInfo device;  // when ok
  double seconds = 0;
};

// Told about every player's progress, from the worker threads; implementations
// serialise for themselves. `index` is the player's place in the list.
class DeployObserver {
 public:
  virtual ~DeployObserver() = default;
  virtual void stage(std::size_t index, std::string_view stage, std::string_view message) = 0;
  // Called once per player, after a success has been recorded.
  virtual void finished(std::size_t index, const DeployResult& result) = 0;
};

// Called on a worker thread after each successful upload, before `finished`.
using RecordFn = std::function<void(std::size_t index, const DeployResult& result)>;

// Runs the uploads with at most `jobs` at once, players taken in list order,
// all sending the same images from memory.
std::vector<DeployResult> run_deploys(const model::Design& design, const upload::DesignImages& images,
                                      const std::vector<model::Player>& players, std::size_t jobs,
                                      DeployObserver& observer, const RecordFn& record);

}  // namespace qs::cli
