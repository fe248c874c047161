#pragma once
// The page's settings document, settings.json in the configuration directory.
// The core interprets only the players' passwords in it: they go to the
// credential store on save and come back on load, so no password is ever
// written to the file.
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

// Moves the passwords into `store`, then replaces settings.json in one step.
// On failure settings.json is left as it was.
std::expected<void, std::string> save_settings(const Json& settings, SecretStore& store);
std::expected<void, std::string> save_settings(const Json& settings);

}  // namespace qs::config
