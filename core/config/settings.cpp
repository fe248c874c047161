#include "config/settings.hpp"

#include "files/write_file.hpp"
#include "json/parse.hpp"

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fmt/format.h>
#include <map>
#include <mutex>
#include <optional>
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

constexpr std::string_view kLockFile = "settings.lock";

// Every writer of settings.json, in any process of the user, holds this lock
// from reading the file again to renaming the new one into place, so a window's
// save and a deploy from the terminal never interleave. Where the lock file
// cannot be made the write goes ahead unlocked, as before there was one.
class SettingsLock {
 public:
  explicit SettingsLock(const std::filesystem::path& dir)
      : fd_(::open((dir / kLockFile).c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600)) {
    if (fd_ >= 0)
      while (::flock(fd_, LOCK_EX) != 0 && errno == EINTR) {
      }
  }
  ~SettingsLock() {
    if (fd_ >= 0) ::close(fd_);
  }
  SettingsLock(const SettingsLock&) = delete;
  SettingsLock& operator=(const SettingsLock&) = delete;

 private:
  int fd_;
};

// The document as the page last had it from load_settings or handed it to
// save_settings, per settings file: what a later save compares the file with
// to see what was written since by others (a deploy from the terminal).
std::mutex g_seen_mutex;
std::map<std::string, Json> g_seen;

void remember_seen(const std::filesystem::path& file, const Json& doc) {
  std::lock_guard lock(g_seen_mutex);
  g_seen[file.string()] = doc;
}

std::optional<Json> last_seen(const std::filesystem::path& file) {
  std::lock_guard lock(g_seen_mutex);
  auto it = g_seen.find(file.string());
  if (it == g_seen.end()) return std::nullopt;
  return it->second;
}

const Json* member(const Json& record, std::string_view key) {
  auto it = record.find(key);
  return it == record.end() ? nullptr : &*it;
}

bool same(const Json* a, const Json* b) { return (a == nullptr || b == nullptr) ? a == b : *a == *b; }

std::map<std::string, const Json*> players_by_id(const Json& settings) {
  std::map<std::string, const Json*> out;
  for_each_player(settings, [&](const Json& record, const std::string& id) { out.emplace(id, &record); });
  return out;
}

// A save killed between writing its temporary file and renaming it leaves that
// file behind, and its process is gone, so nobody else would ever remove it.
void remove_orphaned_temporaries(const std::filesystem::path& dir) {
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(dir, ec)) {
    const std::string name = entry.path().filename().string();
    constexpr std::string_view kPrefix = "settings.json.", kSuffix = ".tmp";
    if (!name.starts_with(kPrefix) || !name.ends_with(kSuffix)) continue;
    const std::string digits = name.substr(kPrefix.size(), name.size() - kPrefix.size() - kSuffix.size());
    if (digits.empty() || digits.size() > 9 || digits.find_first_not_of("0123456789") != std::string::npos) continue;
    const pid_t pid = static_cast<pid_t>(std::stol(digits));
    if (pid != ::getpid() && ::kill(pid, 0) != 0 && errno == ESRCH) std::filesystem::remove(entry.path(), ec);
  }
}

// Writes the text beside settings.json and renames it into place.
std::expected<void, std::string> replace_settings_file(const std::filesystem::path& dir, std::string_view text) {
  const auto target = dir / kSettingsFile;
  const auto tmp = dir / fmt::format("settings.json.{}.tmp", ::getpid());
  const std::span<const std::uint8_t> bytes(reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
  if (auto r = files::write_durably(tmp, bytes, 0644, files::Create::Truncating); !r)
    return std::unexpected(fmt::format("write {}: {}", tmp.string(), r.error()));
  if (::rename(tmp.c_str(), target.c_str()) != 0) {
    int err = errno;
    ::unlink(tmp.c_str());
    return std::unexpected(fmt::format("rename to {}: {}", target.string(), errno_text(err)));
  }
  log_info(fmt::format("settings saved to {}", target.string()));
  return {};
}

std::expected<void, std::string> write_settings_file(const std::filesystem::path& dir, const Json& on_disk) {
  std::string text;
  try {
    text = settings_disk_text(on_disk);
  } catch (const nlohmann::json::exception& e) {
    return std::unexpected(fmt::format("serialize settings: {}", e.what()));
  }
  return replace_settings_file(dir, text);
}

// The file's bytes; none when there is no file (a first save).
std::expected<std::optional<std::string>, std::string> read_settings_bytes(
    const std::filesystem::path& file) {
  std::error_code ec;
  if (!std::filesystem::exists(std::filesystem::symlink_status(file, ec))) return std::nullopt;
  auto bytes = read_file_bytes(file);
  if (!bytes) return std::unexpected(fmt::format("read {}: {}", file.string(), bytes.error()));
  return std::move(*bytes);
}

std::expected<Json, std::string> parse_settings_bytes(const std::filesystem::path& file,
                                                      const std::string& bytes) {
  auto doc = json::parse(bytes);
  if (!doc) return std::unexpected(fmt::format("read {}: {}", file.string(), doc.error()));
  if (!doc->is_object()) return std::unexpected(fmt::format("read {}: not a JSON object", file.string()));
  return std::move(*doc);
}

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

std::expected<Json, std::string> read_settings_for_update() {
  const auto file = settings_file();
  auto bytes = read_settings_bytes(file);
  if (!bytes) return std::unexpected(bytes.error());
  if (!*bytes) return Json::object();
  return parse_settings_bytes(file, **bytes);
}

Json keep_device_info_written_since(const Json& base, Json ours, const Json& theirs) {
  const auto base_players = players_by_id(base);
  const auto their_players = players_by_id(theirs);
  for_each_player(ours, [&](Json& record, const std::string& id) {
    auto t = their_players.find(id);
    if (t == their_players.end()) return;
    auto b = base_players.find(id);
    for (auto key : kDeviceInfoKeys) {
      const Json* before = b == base_players.end() ? nullptr : member(*b->second, key);
      const Json* theirs_now = member(*t->second, key);
      // Unchanged by them, or changed here as well (a newer upload from this window): ours stays.
      if (theirs_now == nullptr || same(theirs_now, before) || !same(member(record, key), before)) continue;
      record[std::string(key)] = *theirs_now;
    }
  });
  return ours;
}

Json load_settings(SecretStore& store) {
  Json doc = read_settings_on_disk();
  remember_seen(settings_file(), doc);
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

  SettingsLock lock(dir);
  const auto file = dir / kSettingsFile;
  // One read serves both: what others wrote since, and the file to put back
  // should the store refuse a removal below.
  std::optional<std::string> previous;
  if (auto bytes = read_settings_bytes(file); bytes) previous = std::move(*bytes);
  if (auto seen = last_seen(file); seen && previous)
    if (auto now = parse_settings_bytes(file, *previous); now && *now != *seen)
      on_disk = keep_device_info_written_since(*seen, std::move(on_disk), *now);
  remove_orphaned_temporaries(dir);
  // The new file goes into place before stale entries leave the store: a save
  // cut short in between leaves at worst an entry too many, never a player in
  // the file without its password. A refused removal puts the old file back.
  auto written = write_settings_file(dir, on_disk);
  if (!written) return written;

  // Entries of players that are gone are removed when the store answers; a save
  // without one still keeps the rest of the document, and the next save that
  // reaches the store does the clean-up.
  if (stored) {
    for (const auto& id : *stored) {
      if (ids.contains(id)) continue;
      if (auto r = store.remove(id); !r) {
        if (previous) (void)replace_settings_file(dir, *previous);
        else ::unlink(file.c_str());
        return std::unexpected(
            fmt::format("remove the password of player '{}' from the credential store: {}", id, r.error()));
      }
    }
  }
  remember_seen(file, on_disk);
  return {};
}

std::expected<void, std::string> save_settings(const Json& settings) {
  auto store = open_platform_secret_store(config_dir());
  return save_settings(settings, *store);
}

}  // namespace qs::config

namespace qs::config {

std::expected<bool, std::string> store_device_info(const std::string& player_id, const Json& device_info) {
  const auto dir = config_dir();
  SettingsLock lock(dir);
  auto doc = read_settings_for_update();
  if (!doc) return std::unexpected(doc.error());
  bool found = false;
  for_each_player(*doc, [&](Json& record, const std::string& id) {
    if (found || id != player_id) return;
    found = true;
    for (auto key : kDeviceInfoKeys)
      if (auto v = device_info.find(key); v != device_info.end() && v->is_string()) record[std::string(key)] = *v;
  });
  if (!found) return false;
  if (auto r = write_settings_file(dir, *doc); !r) return std::unexpected(r.error());
  return true;
}

}  // namespace qs::config
