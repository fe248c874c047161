/*
 * Implements SecretStore over a map keyed by id, where each operation succeeds unless refuse names
 * its kind, in which case it returns the error a locked keyring would give. Tests set refuse and
 * entries directly and read lookups to see how often lookup was called.
 */
#pragma once
// A credential store in memory for tests, which can be told to refuse one kind
// of operation the way a locked keyring does.
#include <expected>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "config/secret_store.hpp"

namespace qs::test {

class MemoryStore final : public qs::config::SecretStore {
 public:
  enum class Refuse { Nothing, Lookup, Store, Remove, List };
  // Only one kind of operation can be refused at a time.
  Refuse refuse = Refuse::Nothing;
  std::map<std::string, std::string> entries;
  int lookups = 0;

  std::expected<std::optional<std::string>, std::string> lookup(const std::string& id) override {
    // Counted before the refusal check, so refused lookups count as well.
    ++lookups;
    if (refuse == Refuse::Lookup) return std::unexpected(std::string("the keyring is locked"));
    auto it = entries.find(id);
    // An unknown id is a successful lookup with no value, distinct from a refusal.
    return it == entries.end() ? std::nullopt : std::optional<std::string>(it->second);
  }
  std::expected<void, std::string> store(const std::string& id, const std::string& pw) override {
    if (refuse == Refuse::Store) return std::unexpected(std::string("the keyring is locked"));
    // Storing an existing id overwrites its password.
    entries[id] = pw;
    return {};
  }
  std::expected<void, std::string> remove(const std::string& id) override {
    if (refuse == Refuse::Remove) return std::unexpected(std::string("the keyring is locked"));
    // Removing an id that is not present still succeeds.
    entries.erase(id);
    return {};
  }
  std::expected<std::vector<std::string>, std::string> player_ids() override {
    if (refuse == Refuse::List) return std::unexpected(std::string("the keyring is locked"));
    std::vector<std::string> ids;
    // Ids come out sorted, since std::map iterates its keys in order.
    for (const auto& [id, pw] : entries) ids.push_back(id);
    return ids;
  }
};

}  // namespace qs::test
