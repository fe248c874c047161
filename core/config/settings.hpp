#pragma once
// The page's settings document, settings.json in the configuration directory.
// The core interprets only the players' passwords in it: they go to the
// credential store on save and come back on load, so no password is ever
// written to the file.
#include <array>
#include <expected>
#include <filesystem>
#include <string>

#include "config/secret_store.hpp"
#include "model/json.hpp"

namespace qs::config {

inline constexpr std::string_view kSettingsFile = "settings.json";

// config_dir()/"settings.json".
std::filesystem::path settings_file();

// The document as stored on disk, without anything from the credential store:
// an empty object when the file is missing, unreadable or not one JSON value.
Json read_settings_on_disk();

// The on-disk form: two-space indentation, object keys in ascending byte
// order, no line feed after the last closing brace.
std::string settings_disk_text(const Json& settings);

// The stored document with the players' passwords put back from `store`.
Json load_settings(SecretStore& store);
Json load_settings();

// The document on disk for a writer that must not lose it: an empty object when
// there is no file yet, an error when there is one that cannot be read.
std::expected<Json, std::string> read_settings_for_update();

// The four members a deploy reads from a player.
inline constexpr std::array<std::string_view, 4> kDeviceInfoKeys = {"model", "uniqueId", "bootVersion", "osVersion"};

// Another process (a deploy from the command line) may have written device
// information into player records since `base` was read. Those values win
// over `ours` wherever `ours` still holds what `base` held.
Json keep_device_info_written_since(const Json& base, Json ours, const Json& theirs);

// Moves the passwords into `store`, then replaces settings.json in one step.
// The file is read again first, so device information written by another
// process since this one last read or wrote it is kept (see above).
// On failure settings.json is left as it was.
std::expected<void, std::string> save_settings(const Json& settings, SecretStore& store);
std::expected<void, std::string> save_settings(const Json& settings);

// Writes `device_info` (the members of kDeviceInfoKeys) into the record of
// `player_id` in settings.json, reading the file again just before and leaving
// everything else as it is; the credential store is not touched. False when
// no record has that id (any longer).
std::expected<bool, std::string> store_device_info(const std::string& player_id, const Json& device_info);

}  // namespace qs::config
