#pragma once
namespace qs::shell {
class Registry;
// Commands that exist only for tests of the bridge (enabled in automation mode
// and in the test suite, never in normal use).
void register_test_commands(Registry& reg);
}  // namespace qs::shell
