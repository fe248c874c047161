#pragma once
// The command registry: a command is one declarative line naming its function,
// where it runs and its argument keys. Arguments are read and checked before the
// command runs; a failure or exception inside a command becomes its error text.
#include <array>
#include <cstddef>
#include <cstdint>
#include <expected>
#include <fmt/format.h>
#include <functional>
#include <map>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "model/json.hpp"
#include "model/model.hpp"
#include "model/model_json.hpp"
#include "shell/command_context.hpp"

namespace qs::shell {

using Result = std::expected<Json, std::string>;
enum class Runs { Inline, Background };

// A command bound to its arguments, ready to run on the thread its spec asks for.
using BoundCommand = std::function<Result(CommandContext&)>;

namespace detail {

template <typename T>
struct ArgReader;

// What `invoke --list` calls an argument of this type; a module's own record
// types may give a `kind` of their own.
template <typename T>
std::string_view arg_kind() {
  if constexpr (requires { ArgReader<T>::kind; }) return ArgReader<T>::kind;
  else return "object";
}

template <>
struct ArgReader<std::string> {
  static constexpr std::string_view kind = "string";
  static std::expected<std::string, std::string> read(const Json& j) {
    if (!j.is_string()) return std::unexpected(fmt::format("expected a string, found {}", j.type_name()));
    return j.get<std::string>();
  }
};
template <>
struct ArgReader<bool> {
  static constexpr std::string_view kind = "boolean";
  static std::expected<bool, std::string> read(const Json& j) {
    if (!j.is_boolean()) return std::unexpected(fmt::format("expected a boolean, found {}", j.type_name()));
    return j.get<bool>();
  }
};
template <>
struct ArgReader<Json> {
  static constexpr std::string_view kind = "JSON";
  static std::expected<Json, std::string> read(const Json& j) { return j; }
};
template <>
struct ArgReader<model::Design> {
  static constexpr std::string_view kind = "Design";
  static std::expected<model::Design, std::string> read(const Json& j) { return model::design_from_json(j); }
};
template <>
struct ArgReader<model::Player> {
  static constexpr std::string_view kind = "Player";
  static std::expected<model::Player, std::string> read(const Json& j) { return model::player_from_json(j); }
};

}  // namespace detail

// Lets a module read its own argument records: specialise ArgReader<T> in qs::shell::detail.

class Registry {
 public:
  using Handler = std::function<std::expected<BoundCommand, std::string>(const Json& args)>;

  // add("open_url", Runs::Inline, &cmd_open_url, {"url"}) where
  // Result cmd_open_url(CommandContext&, std::string url).
  template <typename... A>
  void add(std::string name, Runs runs, Result (*fn)(CommandContext&, A...),
           std::array<const char*, sizeof...(A)> keys = {}) {
    Handler bind = [name, fn, keys](const Json& args) -> std::expected<BoundCommand, std::string> {
      return bind_args<A...>(name, fn, keys, args, std::index_sequence_for<A...>{});
    };
    std::vector<Argument> arguments;
    [[maybe_unused]] std::size_t i = 0;
    ((arguments.push_back(Argument{keys[i], std::string(detail::arg_kind<A>())}), ++i), ...);
    commands_[std::move(name)] = Entry{runs, std::move(bind), std::move(arguments)};
  }

  struct Argument {
    std::string key;
    std::string kind;
  };
  struct Description {
    std::string name;
    Runs runs;
    std::vector<Argument> arguments;
  };
  // Every command with its argument keys, by name.
  std::vector<Description> describe() const;

  struct Prepared {
    Runs runs;
    BoundCommand run;
  };
  // Finds the command and reads its arguments; fails for an unknown name or a bad argument.
  std::expected<Prepared, std::string> prepare(std::string_view name, const Json& args) const;

  bool contains(std::string_view name) const { return commands_.find(std::string(name)) != commands_.end(); }

 private:
  struct Entry {
    Runs runs;
    Handler bind;
    std::vector<Argument> arguments;
  };

  template <typename... A, std::size_t... I>
  static std::expected<BoundCommand, std::string> bind_args(const std::string& name,
                                                            Result (*fn)(CommandContext&, A...),
                                                            const std::array<const char*, sizeof...(A)>& keys,
                                                            const Json& args, std::index_sequence<I...>) {
    if constexpr (sizeof...(A) > 0) {
      if (!args.is_object())
        return std::unexpected(fmt::format("invalid args for command `{}`: expected an object of named arguments", name));
    }
    std::string error;
    [[maybe_unused]] auto read_one = [&]<typename T>(std::size_t i) -> std::optional<T> {
      if (!error.empty()) return std::nullopt;
      auto it = args.find(keys[i]);
      if (it == args.end()) {
        error = fmt::format("invalid args `{}` for command `{}`: missing required key {}", keys[i], name, keys[i]);
        return std::nullopt;
      }
      auto v = detail::ArgReader<T>::read(*it);
      if (!v) {
        error = fmt::format("invalid args `{}` for command `{}`: {}", keys[i], name, v.error());
        return std::nullopt;
      }
      return std::move(*v);
    };
    std::tuple<std::optional<A>...> values{read_one.template operator()<A>(I)...};
    if (!error.empty()) return std::unexpected(error);
    return BoundCommand{[fn, vals = std::make_tuple(std::move(*std::get<I>(values))...)](CommandContext& ctx) mutable {
      return fn(ctx, std::move(std::get<I>(vals))...);
    }};
  }

  std::map<std::string, Entry, std::less<>> commands_;
};

// Runs a bound command so that nothing it throws escapes.
Result run_guarded(std::string_view name, const BoundCommand& cmd, CommandContext& ctx);

// Every command of the application; `test_hooks` adds commands that only tests use.
void register_all_commands(Registry& reg, bool test_hooks);

}  // namespace qs::shell
