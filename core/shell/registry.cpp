#include "shell/registry.hpp"

#include <exception>

#include "text/utf8.hpp"

namespace qs::shell {

std::expected<Registry::Prepared, std::string> Registry::prepare(std::string_view name, const Json& args) const {
  auto it = commands_.find(name);
  if (it == commands_.end()) return std::unexpected(fmt::format("unknown command `{}`", name));
  auto bound = it->second.bind(args);
  // Binding errors quote the page's values: as valid UTF-8 as a command's own errors.
  if (!bound) return std::unexpected(text::utf8_lossy(bound.error()));
  return Prepared{it->second.runs, std::move(*bound)};
}

std::vector<Registry::Description> Registry::describe() const {
  std::vector<Description> out;
  for (const auto& [name, entry] : commands_) out.push_back(Description{name, entry.runs, entry.arguments});
  return out;
}

namespace {

Result run_catching(std::string_view name, const BoundCommand& cmd, CommandContext& ctx) {
  try {
    return cmd(ctx);
  } catch (const std::exception& e) {
    return std::unexpected(fmt::format("command `{}` failed: {}", name, e.what()));
  } catch (...) {
    return std::unexpected(fmt::format("command `{}` failed: unknown error", name));
  }
}

}  // namespace

Result run_guarded(std::string_view name, const BoundCommand& cmd, CommandContext& ctx) {
  Result r = run_catching(name, cmd, ctx);
  // Error texts carry bytes from files, players and servers; the page and the
  // terminal get valid UTF-8, converted here once for every command.
  if (!r) return std::unexpected(text::utf8_lossy(r.error()));
  return r;
}

std::string any_case_pattern(std::string_view extension) {
  std::string out = "*.";
  for (char c : extension) {
    const char lower = (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c;
    const char upper = (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c;
    if (lower == upper) out += c;
    else out += std::string{'[', lower, upper, ']'};
  }
  return out;
}

}  // namespace qs::shell
