#pragma once
// Deploying a design to a player: device information, compile, images, script,
// reboot, with a progress event before each stage.
#include <cstdint>
#include <expected>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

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

// The files a design sends besides its script, each present when the design has one.
struct DesignImages {
  std::optional<std::vector<std::uint8_t>> background;
  std::optional<std::vector<std::uint8_t>> overlay;
};

std::expected<DesignImages, std::string> read_design_images(const model::Design& design);

// Reads the images itself, after the player has answered: a window's upload
// reports an unreachable player before a missing file.
std::expected<PlayerDeviceInfo, std::string> upload_to_player(const model::Design& design,
                                                              const model::Player& player, const EmitFn& emit);

// With images read beforehand, once for any number of players.
std::expected<PlayerDeviceInfo, std::string> upload_to_player(const model::Design& design,
                                                              const model::Player& player, const EmitFn& emit,
                                                              const DesignImages& images);

// The device-information document exactly as the player sent it.
std::expected<Json, std::string> test_connection(const model::Player& player);

}  // namespace qs::upload
