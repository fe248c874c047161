#pragma once
// Deploying a design to a player: device information, compile, images, script,
// reboot, with a progress event before each stage.
#include <expected>
#include <functional>
#include <string>
#include <string_view>

#include "model/json.hpp"
#include "model/model.hpp"

namespace qs::upload {

struct PlayerDeviceInfo {
  std::string model;
  std::string uniqueId;
  std::string bootVersion;
  std::string osVersion;
};

Json to_json(const PlayerDeviceInfo& info);

// Players answer either {"data":{"result":{...}}} or the members flat.
PlayerDeviceInfo reduce_device_info(const Json& document);

enum class Stage { Connecting, Compiling, UploadingBackground, UploadingOverlay, UploadingScript, Rebooting, Done };

std::string_view stage_key(Stage s);
std::string_view stage_message(Stage s);

inline constexpr std::string_view kProgressEvent = "upload:progress";

// Receives (event name, payload); the upload never depends on its success.
using EmitFn = std::function<void(std::string_view event, Json payload)>;

// The UploadProgressEvent payload: playerId, stage, message, in that order.
Json progress_payload(std::string_view player_id, Stage stage);
void emit_progress(const EmitFn& emit, std::string_view player_id, Stage stage);

std::expected<PlayerDeviceInfo, std::string> upload_to_player(const model::Design& design,
                                                              const model::Player& player, const EmitFn& emit);

// The device-information document exactly as the player sent it.
std::expected<Json, std::string> test_connection(const model::Player& player);

}  // namespace qs::upload
