#include "config/settings.hpp"

#include "files/write_file.hpp"
#include "json/parse.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fmt/format.h>
#include <set>
#include <system_error>

#include "config/paths.hpp"
#include "config/text.hpp"

namespace qs::config {
namespace {

// Information-level diagnostics have no destination by default; QS_LOG=info
// sends them to standard error for whoever is looking.
void log_info(const std::string& line) {
  const char* level = std::getenv("QS_LOG");
  if (level != nullptr && std::string_view(level) == "info") std::fprintf(stderr, "[info] %s\n", line.c_str());
}

// nlohmann::json keeps object members in a std::map, whose std::string keys
// compare as unsigned bytes: exactly the ascending byte order of the file.
nlohmann::json sorted(const Json& j) {
  switch (j.type()) {
    case Json::value_t::object: {
      nlohmann::json out = nlohmann::json::object();
      for (auto it = j.begin(); it != j.end(); ++it) out[it.key()] = sorted(it.value());
      return out;
    }
    case Json::value_t::array: {
      nlohmann::json out = nlohmann::json::array();
      for (const auto& v : j) out.push_back(sorted(v));
      return out;
    }
    case Json::value_t::string:
      return j.get<std::string>();
    case Json::value_t::boolean:
      return j.get<bool>();
    case Json::value_t::number_integer:
      return j.get<std::int64_t>();
    case Json::value_t::number_unsigned:
      return j.get<std::uint64_t>();
    case Json::value_t::number_float:
      return j.get<double>();
    default:
      return nullptr;
  }
}

// Calls `fn(record)` for every player record: an object entry of the
// top-level `players` array that has a string `id`.
template <typename J, typename F>
void for_each_player(J& settings, F&& fn) {
  if (!settings.is_object()) return;
  auto players = settings.find("players");
  if (players == settings.end() || !players->is_array()) return;
  for (auto& entry : *players) {
    if (!entry.is_object()) continue;
    auto id = entry.find("id");
    if (id == entry.end() || !id->is_string()) continue;
    fn(entry, id->template get<std::string>());
  }
}

std::string errno_text(int e) { return std::strerror(e); }


}  // namespace

std::filesystem::path settings_file() { return config_dir() / kSettingsFile; }

Json read_settings_on_disk() {
  auto bytes = read_file_bytes(settings_file());
  if (!bytes) return Json::object();
  // The parser refuses text that is not UTF-8 and anything after the value.
  auto doc = json::parse(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()));
  if (!doc) return Json::object();
  return std::move(*doc);
}

std::string settings_disk_text(const Json& settings) { return sorted(settings).dump(2); }

Json load_settings(SecretStore& store) {
  Json doc = read_settings_on_disk();
  bool store_reachable = true;
  for_each_player(doc, [&](Json& record, const std::string& id) {
    // A password still in the file wins; the next save moves it to the store.
    if (!store_reachable || record.contains("dwsPassword")) return;
    auto password = store.lookup(id);
    if (!password) {
      // One refusal is enough to know: spare the page a wait per player.
      store_reachable = false;
      return;
    }
    if (*password) record["dwsPassword"] = **password;
  });
  return doc;
}

Json load_settings() {
  auto store = open_platform_secret_store(config_dir());
  return load_settings(*store);
}

std::expected<void, std::string> save_settings(const Json& settings, SecretStore& store) {
  const auto dir = config_dir();
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  if (ec) return std::unexpected(fmt::format("create {}: {}", dir.string(), ec.message()));

  // Asking for the stored ids first tells whether the store can be reached at all.
  auto stored = store.player_ids();
  Json on_disk = settings;
  std::set<std::string> ids;
  std::expected<void, std::string> failure;
  for_each_player(on_disk, [&](Json& record, const std::string& id) {
    ids.insert(id);
    auto pw = record.find("dwsPassword");
    if (pw == record.end()) return;
    if (pw->is_string() && failure) {
      if (!stored) {
        // Without a store a password has nowhere to go (never a file); an empty one needs no place.
        if (!pw->get_ref<const std::string&>().empty())
          failure = std::unexpected(fmt::format(
              "store the password of player '{}' in the credential store: no secret service is running or "
              "reachable ({})",
              id, stored.error()));
      } else if (auto r = store.store(id, pw->get<std::string>()); !r) {
        failure = std::unexpected(fmt::format("store the password of player '{}' in the credential store: {}", id, r.error()));
      }
    }
    // Whatever its type, the member is the password's place: never on disk.
    record.erase(pw);
  });
  if (!failure) return failure;

  // Entries of players that are gone are removed when the store answers; a save
  // without one still keeps the rest of the document, and the next save that
  // reaches the store does the clean-up.
  if (stored) {
    for (const auto& id : *stored) {
      if (ids.contains(id)) continue;
      if (auto r = store.remove(id); !r)
        return std::unexpected(
            fmt::format("remove the password of player '{}' from the credential store: {}", id, r.error()));
    }
  }

  std::string text;
  try {
    text = settings_disk_text(on_disk);
  } catch (const nlohmann::json::exception& e) {
    return std::unexpected(fmt::format("serialize settings: {}", e.what()));
  }

  const auto target = dir / kSettingsFile;
  const auto tmp = dir / fmt::format("settings.json.{}.tmp", ::getpid());
  const std::span<const std::uint8_t> bytes(reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
  if (auto r = files::write_durably(tmp, bytes, 0644, files::Create::Truncating); !r)
    return std::unexpected(fmt::format("write {}: {}", tmp.string(), r.error()));
  if (::rename(tmp.c_str(), target.c_str()) != 0)
    return std::unexpected(fmt::format("rename to {}: {}", target.string(), errno_text(errno)));
  log_info(fmt::format("settings saved to {}", target.string()));
  return {};
}

std::expected<void, std::string> save_settings(const Json& settings) {
  auto store = open_platform_secret_store(config_dir());
  return save_settings(settings, *store);
}

}  // namespace qs::config
