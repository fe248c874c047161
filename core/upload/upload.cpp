/*
 * Deploys a design to a player over its DWS interface in a fixed order: device information, script
 * compilation, background and overlay images, autorun.brs, then a reboot request. A progress event
 * comes before each stage. The first failure returns its error, and no later stage runs. Images
 * come either from a DesignImages read once beforehand or are read by deploy just before each is
 * sent.
 */
#include "upload/upload.hpp"

#include <cstdint>
#include <fmt/format.h>
#include <vector>

#include "files/read_file.hpp"

#include "assets/background_image.hpp"
#include "brs_codegen/compiler.hpp"
#include "config/operator_config.hpp"
#include "dws/dws_client.hpp"

namespace qs::upload {
namespace {

// Any absent member, non-string member or non-object document yields an empty string rather than
// an error.
std::string string_member(const Json& obj, const char* key) {
  if (!obj.is_object()) return {};
  auto it = obj.find(key);
  if (it == obj.end() || !it->is_string()) return {};
  return it->get<std::string>();
}

std::span<const std::uint8_t> as_bytes(const std::string& s) {
  return {reinterpret_cast<const std::uint8_t*>(s.data()), s.size()};
}

}  // namespace

Json to_json(const PlayerDeviceInfo& info) {
  Json j = Json::object();
  j["model"] = info.model;
  j["uniqueId"] = info.uniqueId;
  j["bootVersion"] = info.bootVersion;
  j["osVersion"] = info.osVersion;
  return j;
}

// "data.result" is used whenever it exists, whatever its type. A non-object there gives all-empty
// fields. The device's "serial" becomes uniqueId and "FWVersion" becomes osVersion.
PlayerDeviceInfo reduce_device_info(const Json& document) {
  const Json* info = &document;
  if (document.is_object()) {
    auto data = document.find("data");
    if (data != document.end() && data->is_object()) {
      auto result = data->find("result");
      if (result != data->end()) info = &*result;
    }
  }
  return PlayerDeviceInfo{string_member(*info, "model"), string_member(*info, "serial"),
                          string_member(*info, "bootVersion"), string_member(*info, "FWVersion")};
}

std::string_view stage_key(Stage s) {
  switch (s) {
    case Stage::Connecting: return "connecting";
    case Stage::Compiling: return "compiling";
    case Stage::UploadingBackground: return "uploading-background";
    case Stage::UploadingOverlay: return "uploading-overlay";
    case Stage::UploadingScript: return "uploading-script";
    case Stage::Rebooting: return "rebooting";
    case Stage::Done: return "done";
  }
  // Reached only for a value outside the enumerators, which gives an empty key.
  return "";
}

std::string_view stage_message(Stage s) {
  switch (s) {
    case Stage::Connecting: return "Connecting to player...";
    case Stage::Compiling: return "Compiling BrightScript...";
    case Stage::UploadingBackground: return "Uploading background image...";
    case Stage::UploadingOverlay: return "Uploading overlay image...";
    case Stage::UploadingScript: return "Uploading autorun.brs...";
    case Stage::Rebooting: return "Rebooting player...";
    case Stage::Done: return "Upload complete.";
  }
  return "";
}

Json progress_payload(std::string_view player_id, Stage stage) {
  Json j = Json::object();
  j["playerId"] = std::string(player_id);
  j["stage"] = std::string(stage_key(stage));
  j["message"] = std::string(stage_message(stage));
  return j;
}

// Without an emitter no event is sent. Any exception from the emitter is swallowed.
void emit_progress(const EmitFn& emit, std::string_view player_id, Stage stage) {
  if (!emit) return;
  try {
    emit(kProgressEvent, progress_payload(player_id, stage));
  } catch (...) {
    // A page that cannot be told about progress does not stop the deployment.
  }
}

namespace {

std::expected<std::vector<std::uint8_t>, std::string> read_background(const model::Design& design) {
  return assets::resolve_background_image(design.background);
}

std::expected<std::vector<std::uint8_t>, std::string> read_overlay(const model::Design& design) {
  auto bytes = files::read_image_file(design.overlay.imagePath, files::ImageType::Png);
  if (!bytes) return std::unexpected(fmt::format("read overlay image '{}': {}", design.overlay.imagePath, bytes.error()));
  return bytes;
}

std::expected<PlayerDeviceInfo, std::string> deploy(const model::Design& design, const model::Player& player,
                                                    const EmitFn& emit, const DesignImages* images) {
  // One client serves every request of this deployment: info, uploads and reboot.
  dws::DwsClient client(player.ip, player.dwsUsername, player.dwsPassword, player.https);

  emit_progress(emit, player.id, Stage::Connecting);
  auto document = client.get_info();
  // The player is contacted before compiling or reading any file, so an unreachable player is
  // reported first.
  if (!document) return std::unexpected(document.error());
  PlayerDeviceInfo info = reduce_device_info(*document);

  emit_progress(emit, player.id, Stage::Compiling);
  // Read at every upload: the operator may have edited the file since the last one.
  std::uint32_t max_videos = config::load_max_video_player();
  std::uint32_t reload_minutes = config::load_html_reload_minutes();
  auto script = brs_codegen::compile_with_max_videos(design, max_videos, reload_minutes);
  if (!script) return std::unexpected(script.error());

  // An image read beforehand goes as it is; any other is read just before it is sent.
  auto send_image = [&](const std::string& name, Stage stage, const std::optional<std::vector<std::uint8_t>>& ready,
                        auto read) -> std::expected<void, std::string> {
    // Filled only when no prepared bytes exist. The upload then sends either the prepared bytes or
    // these, and the progress event comes after a successful read.
    std::expected<std::vector<std::uint8_t>, std::string> own;
    if (!ready) {
      own = read(design);
      if (!own) return std::unexpected(own.error());
    }
    emit_progress(emit, player.id, stage);
    return client.upload_file(name, ready ? *ready : *own);
  };
  // An empty DesignImages makes every image absent, so a call without prepared images reads each
  // one on demand.
  static const DesignImages kNotRead;
  const DesignImages& ready = images != nullptr ? *images : kNotRead;
  // An image is sent only when the design names a file for it, and the background always goes
  // before the overlay.
  if (auto name = design.background.filename())
    if (auto r = send_image(*name, Stage::UploadingBackground, ready.background, read_background); !r)
      return std::unexpected(r.error());
  if (auto name = design.overlay.filename())
    if (auto r = send_image(*name, Stage::UploadingOverlay, ready.overlay, read_overlay); !r)
      return std::unexpected(r.error());

  emit_progress(emit, player.id, Stage::UploadingScript);
  // The script goes after the images, under the fixed name autorun.brs.
  if (auto r = client.upload_file("autorun.brs", as_bytes(*script)); !r) return std::unexpected(r.error());

  emit_progress(emit, player.id, Stage::Rebooting);
  // Done is reported only after the reboot request succeeds. A failure at any stage leaves earlier
  // uploads on the player as they are.
  if (auto r = client.request("PUT", "/control/reboot", std::nullopt, {}); !r) return std::unexpected(r.error());

  emit_progress(emit, player.id, Stage::Done);
  return info;
}

}  // namespace

// Stops at the first image that cannot be read. An image the design does not name stays absent.
std::expected<DesignImages, std::string> read_design_images(const model::Design& design) {
  DesignImages images;
  if (design.background.filename()) {
    auto bytes = read_background(design);
    if (!bytes) return std::unexpected(bytes.error());
    images.background = std::move(*bytes);
  }
  if (design.overlay.filename()) {
    auto bytes = read_overlay(design);
    if (!bytes) return std::unexpected(bytes.error());
    images.overlay = std::move(*bytes);
  }
  return images;
}

std::expected<PlayerDeviceInfo, std::string> upload_to_player(const model::Design& design,
                                                              const model::Player& player, const EmitFn& emit) {
  return deploy(design, player, emit, nullptr);
}

std::expected<PlayerDeviceInfo, std::string> upload_to_player(const model::Design& design,
                                                              const model::Player& player, const EmitFn& emit,
                                                              const DesignImages& images) {
  return deploy(design, player, emit, &images);
}

// Returns the player's device information unreduced, or the client's error.
std::expected<Json, std::string> test_connection(const model::Player& player) {
  dws::DwsClient client(player.ip, player.dwsUsername, player.dwsPassword, player.https);
  return client.get_info();
}

}  // namespace qs::upload
