/*
 * Exposes uploading a design and testing a player connection as two commands. Both run in the
 * background, with their argument names given to the registry.
 */
#include "shell/module_commands.hpp"
#include "shell/registry.hpp"
#include "upload/upload.hpp"

namespace qs::upload {
namespace {

shell::Result cmd_upload_to_player(shell::CommandContext& ctx, model::Design design, model::Player player) {
  // Progress events go through the context's emitter. On success the answer is the player's device
  // information as JSON.
  auto info = upload_to_player(design, player, ctx.emit);
  if (!info) return std::unexpected(info.error());
  return to_json(*info);
}

shell::Result cmd_test_connection(shell::CommandContext&, model::Player player) { return test_connection(player); }

}  // namespace

void register_commands(shell::Registry& reg) {
  reg.add("upload_to_player", shell::Runs::Background, &cmd_upload_to_player, {"design", "player"});
  reg.add("test_connection", shell::Runs::Background, &cmd_test_connection, {"player"});
}

}  // namespace qs::upload
