// Credential store backend for Linux desktops: the Secret Service (GNOME
// Keyring, KWallet) through libsecret. The only file that includes libsecret.
#include <libsecret/secret.h>

#include <fmt/format.h>

#include "config/secret_store.hpp"

namespace qs::config {
namespace {

// Every lookup, store and removal matches on both string attributes; the entry whose name is a
// null pointer ends the attribute list.
const SecretSchema* schema() {
  static const SecretSchema s = {
      "com.orbelwerks.quorvanta.signage.player",
      SECRET_SCHEMA_NONE,
      {
          {"player-id", SECRET_SCHEMA_ATTRIBUTE_STRING},
          {"settings-dir", SECRET_SCHEMA_ATTRIBUTE_STRING},
          {nullptr, SECRET_SCHEMA_ATTRIBUTE_STRING},
      },
  };
  return &s;
}

// Owns the GError that a libsecret call fills in and frees it when it goes out of scope, so every
// return path releases it.
struct ErrorHolder {
  GError* error = nullptr;
  ~ErrorHolder() {
    if (error) g_error_free(error);
  }
  std::string text() const { return error && error->message ? error->message : "unknown credential store error"; }
};

class LibsecretStore final : public SecretStore {
 public:
  explicit LibsecretStore(std::string dir) : dir_(std::move(dir)) {}

  std::expected<std::optional<std::string>, std::string> lookup(const std::string& player_id) override {
    ErrorHolder e;
    // The binary lookup returns the stored bytes along with their length, so the password is
    // copied byte for byte; a null value with no error means there is no entry.
    SecretValue* value = secret_password_lookup_binary_sync(schema(), nullptr, &e.error, "player-id", player_id.c_str(),
                                                            "settings-dir", dir_.c_str(), nullptr);
    if (e.error) return std::unexpected(e.text());
    if (value == nullptr) return std::optional<std::string>();
    gsize len = 0;
    const gchar* data = secret_value_get(value, &len);
    std::string password(data, len);
    // The value is released only after its bytes have been copied into `password`.
    secret_value_unref(value);
    return std::optional<std::string>(std::move(password));
  }

  std::expected<void, std::string> store(const std::string& player_id, const std::string& password) override {
    ErrorHolder e;
    // Wraps the password with its explicit length; the value is released after the store call
    // whether or not that call succeeded.
    SecretValue* value = secret_value_new(password.data(), static_cast<gssize>(password.size()), "text/plain");
    const std::string label = fmt::format("Quorvanta Signage player {}", player_id);
    // Goes to the default collection under a label such as "Quorvanta Signage player p1"; an item
    // with the same two attributes is replaced instead of duplicated.
    gboolean ok = secret_password_store_binary_sync(schema(), SECRET_COLLECTION_DEFAULT, label.c_str(), value, nullptr,
                                                    &e.error, "player-id", player_id.c_str(), "settings-dir",
                                                    dir_.c_str(), nullptr);
    secret_value_unref(value);
    if (!ok || e.error) return std::unexpected(e.text());
    return {};
  }

  std::expected<void, std::string> remove(const std::string& player_id) override {
    ErrorHolder e;
    // The return value is ignored because it is also false when nothing matched; only a set error
    // counts as a failure.
    secret_password_clear_sync(schema(), nullptr, &e.error, "player-id", player_id.c_str(), "settings-dir",
                               dir_.c_str(), nullptr);
    if (e.error) return std::unexpected(e.text());
    return {};
  }

  std::expected<std::vector<std::string>, std::string> player_ids() override {
    ErrorHolder e;
    // Matches on the settings directory alone, so it finds every player of this settings document,
    // and SECRET_SEARCH_ALL returns all matches, not just the first.
    GList* items = secret_password_search_sync(schema(), SECRET_SEARCH_ALL, nullptr, &e.error, "settings-dir",
                                               dir_.c_str(), nullptr);
    if (e.error) {
      g_list_free_full(items, g_object_unref);
      return std::unexpected(e.text());
    }
    std::vector<std::string> ids;
    for (GList* l = items; l != nullptr; l = l->next) {
      // The returned table is owned by this code and released after use; items without a player-id
      // attribute are skipped.
      GHashTable* attrs = secret_retrievable_get_attributes(SECRET_RETRIEVABLE(l->data));
      if (attrs == nullptr) continue;
      if (auto* id = static_cast<const char*>(g_hash_table_lookup(attrs, "player-id"))) ids.emplace_back(id);
      g_hash_table_unref(attrs);
    }
    g_list_free_full(items, g_object_unref);
    return ids;
  }

 private:
  std::string dir_;
};

}  // namespace

std::unique_ptr<SecretStore> open_platform_secret_store(const std::filesystem::path& settings_dir) {
  // Each store is bound to one settings directory, held as its string form.
  return std::make_unique<LibsecretStore>(settings_dir.string());
}

}  // namespace qs::config
