#pragma once
// The players' passwords live in the platform's credential store, never in a
// file. This is the narrow seam to that store: one backend file per platform
// (libsecret here), and tests can put a store of their own behind it.
#include <expected>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qs::config {

class SecretStore {
 public:
  virtual ~SecretStore() = default;
  // The stored password, nullopt when there is none; an error when the store cannot be asked.
  virtual std::expected<std::optional<std::string>, std::string> lookup(const std::string& player_id) = 0;
  // Stores or replaces the password of a player.
  virtual std::expected<void, std::string> store(const std::string& player_id, const std::string& password) = 0;
  // Deletes the entry of a player; no entry is not an error.
  virtual std::expected<void, std::string> remove(const std::string& player_id) = 0;
  // Ids of every player that has an entry.
  virtual std::expected<std::vector<std::string>, std::string> player_ids() = 0;
};

// Name under which the entries are kept in the user's secret service.
inline constexpr std::string_view kSecretSchemaName = "com.orbelwerks.quorvanta.signage.player";

// The platform's store, holding the entries that belong to the settings
// document of `settings_dir`. Entries carry that directory as an attribute so
// that two configuration directories of one user (another HOME or
// XDG_CONFIG_HOME) never remove each other's passwords.
std::unique_ptr<SecretStore> open_platform_secret_store(const std::filesystem::path& settings_dir);

}  // namespace qs::config
