// A message from the page as the bridge receives it, {"cmd": NAME, "args": {...}},
// bound to its command's typed arguments. Nothing runs: binding alone must hold.
#include "fuzz/fuzz_support.hpp"
#include "json/parse.hpp"
#include "shell/registry.hpp"
#include "text/utf8.hpp"

namespace {

const qs::shell::Registry& registry() {
  static const qs::shell::Registry reg = [] {
    qs::shell::Registry r;
    qs::shell::register_all_commands(r, true);
    return r;
  }();
  return reg;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  auto msg = qs::json::parse(qs::fuzz::as_text(data, size));
  if (!msg || !msg->is_object()) return 0;
  auto cmd = msg->find("cmd");
  if (cmd == msg->end() || !cmd->is_string()) return 0;
  const qs::Json args = msg->contains("args") ? (*msg)["args"] : qs::Json::object();
  auto prepared = registry().prepare(cmd->get<std::string>(), args);
  // The page shows this text as it is: it must be UTF-8.
  if (!prepared) QS_FUZZ_CHECK(qs::text::utf8_lossy(prepared.error()) == prepared.error());
  return 0;
}
