/*
 * Registers two background commands for bridge tests: one emits numbered progress events and then
 * answers, the other always throws so run_guarded's error path can be exercised.
 */
#include "shell/test_commands.hpp"

#include <chrono>
#include <cstdint>
#include <stdexcept>
#include <thread>

#include "shell/registry.hpp"

namespace qs::shell {
namespace {

// Emits `count` numbered events from the worker, then answers with `tag`.
Result test_background_echo(CommandContext& ctx, Json args) {
  // Each missing field defaults, so an empty object emits nothing and answers with tag "" and
  // count 0.
  auto count = args.value("count", 0);
  auto delay = args.value("delayMs", 0);
  auto tag = args.value("tag", std::string());
  for (int i = 0; i < count; ++i) {
    ctx.emit("test:progress", Json{{"tag", tag}, {"index", i}});
    if (delay > 0) std::this_thread::sleep_for(std::chrono::milliseconds(delay));
  }
  return Json{{"tag", tag}, {"count", count}};
}

Result test_throw(CommandContext&) { throw std::runtime_error("deliberate failure"); }

}  // namespace

void register_test_commands(Registry& reg) {
  // The whole object sits under the key "args", e.g. {"args":{"count":2,"tag":"a"}}.
  reg.add("test_background_echo", Runs::Background, &test_background_echo, {"args"});
  reg.add("test_throw", Runs::Background, &test_throw);
}

}  // namespace qs::shell
