// The files an operator edits in the configuration directory. Input: the main
// configuration, resolutions.cfg, frequency.cfg, services.json and
// settings.json, separated by lines "@@@".
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

#include "config/operator_config.hpp"
#include "config/paths.hpp"
#include "config/service_settings.hpp"
#include "config/settings.hpp"
#include "fuzz/fuzz_support.hpp"
#include "json/parse.hpp"

namespace {

// Readers here write too (restored images, repaired files) and sync what they
// write: on a memory file system that costs nothing, so the fuzzer keeps its pace.
std::filesystem::path scratch_root() {
  std::error_code ec;
  if (std::filesystem::is_directory("/dev/shm", ec)) return "/dev/shm";
  return std::filesystem::temp_directory_path();
}

const std::filesystem::path& config_home() {
  static const std::filesystem::path dir = [] {
    std::string tmpl = (scratch_root() / "qs-fuzz-config-XXXXXX").string();
    if (mkdtemp(tmpl.data()) == nullptr) qs::fuzz::fail("mkdtemp");
    setenv("XDG_CONFIG_HOME", tmpl.c_str(), 1);
    // Environment values would win over services.json and hide its reader.
    for (auto s : {qs::config::ServiceSetting::UpdateHost, qs::config::ServiceSetting::SmtpHost,
                   qs::config::ServiceSetting::SmtpPort, qs::config::ServiceSetting::SmtpUser,
                   qs::config::ServiceSetting::SmtpPassword, qs::config::ServiceSetting::FeedbackAddress,
                   qs::config::ServiceSetting::WebsiteHost, qs::config::ServiceSetting::NewsHost})
      unsetenv(std::string(qs::config::service_setting_env(s)).c_str());
    std::atexit([] { std::error_code ec; std::filesystem::remove_all(config_home(), ec); });
    return std::filesystem::path(tmpl);
  }();
  return dir;
}

void put(const std::filesystem::path& p, std::string_view content) {
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  out.write(content.data(), static_cast<std::streamsize>(content.size()));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  (void)config_home();
  const auto dir = qs::config::config_dir();
  static const bool made = [&] {
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    return !ec;
  }();
  QS_FUZZ_CHECK(made);
  const auto parts = qs::fuzz::split_parts(qs::fuzz::as_text(data, size), 5);
  put(dir / qs::config::kMainConfigFile, parts[0]);
  put(dir / qs::config::kResolutionsFile, parts[1]);
  put(dir / qs::config::kFrequencyFile, parts[2]);
  put(dir / "services.json", parts[3]);
  put(dir / qs::config::kSettingsFile, parts[4]);

  QS_FUZZ_CHECK(qs::config::load_max_video_player() >= 1);
  QS_FUZZ_CHECK(qs::config::load_html_reload_minutes() >= 1);
  for (const auto& r : qs::config::load_resolutions()) (void)qs::config::to_json(r).dump();
  for (const auto& f : qs::config::load_frequencies()) (void)qs::Json(f).dump(-1, ' ', false, qs::Json::error_handler_t::replace);

  (void)qs::config::mail_relay_settings();
  (void)qs::config::update_base_url();
  (void)qs::config::website_url();
  (void)qs::config::news_url();

  // Settings are written back in a fixed form that must read back the same.
  const auto settings = qs::config::read_settings_on_disk();
  const auto text = qs::config::settings_disk_text(settings);
  auto again = qs::json::parse(text);
  QS_FUZZ_CHECK(again.has_value());
  QS_FUZZ_CHECK(qs::config::settings_disk_text(*again) == text);
  return 0;
}
