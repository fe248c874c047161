/*
 * Exposes saving, loading and image picking as shell commands, each registered to run in the
 * background. Each command calls the matching project_file function and turns the result into a
 * shell::Result: an error string passes through as the unexpected value, and a success becomes
 * JSON.
 */
#include "model/model_json.hpp"
#include "project_file/image_pickers.hpp"
#include "project_file/project_file.hpp"
#include "shell/module_commands.hpp"
#include "shell/registry.hpp"

namespace qs::project_file {
namespace {

// A returned path becomes its JSON form, while an empty optional becomes JSON null, which is not
// an error.
shell::Result cmd_save_project(shell::CommandContext& ctx, model::Design design) {
  auto path = save_with_dialog(ctx.platform, design);
  if (!path) return std::unexpected(path.error());
  return *path ? Json(**path) : Json(nullptr);
}

shell::Result cmd_save_project_to(shell::CommandContext&, model::Design design, std::string path) {
  if (auto r = save_to_path(design, path); !r) return std::unexpected(r.error());
  return Json(nullptr);
}

shell::Result cmd_load_project(shell::CommandContext& ctx) {
  auto loaded = load_with_dialog(ctx.platform);
  if (!loaded) return std::unexpected(loaded.error());
  return *loaded ? loaded_project_to_json(**loaded) : Json(nullptr);
}

shell::Result cmd_load_project_from(shell::CommandContext&, std::string path) {
  auto design = load_from_path(path);
  if (!design) return std::unexpected(design.error());
  // The path argument is moved into LoadedProject, so the answer carries the path the design was
  // read from, as the dialog's result does.
  return loaded_project_to_json(LoadedProject{std::move(*design), std::move(path)});
}

shell::Result pick(shell::CommandContext& ctx, ImageSlot slot) {
  auto path = pick_image(ctx.platform, slot);
  if (!path) return std::unexpected(path.error());
  return *path ? Json(**path) : Json(nullptr);
}

shell::Result cmd_pick_background_image(shell::CommandContext& ctx) { return pick(ctx, ImageSlot::Background); }
shell::Result cmd_pick_overlay_image(shell::CommandContext& ctx) { return pick(ctx, ImageSlot::Overlay); }

}  // namespace

// Each name list gives the argument names in the order of the parameters after the context;
// commands without arguments have no list.
void register_commands(shell::Registry& reg) {
  using shell::Runs;
  reg.add("save_project", Runs::Background, &cmd_save_project, {"design"});
  reg.add("save_project_to", Runs::Background, &cmd_save_project_to, {"design", "path"});
  reg.add("load_project", Runs::Background, &cmd_load_project);
  reg.add("load_project_from", Runs::Background, &cmd_load_project_from, {"path"});
  reg.add("pick_background_image", Runs::Background, &cmd_pick_background_image);
  reg.add("pick_overlay_image", Runs::Background, &cmd_pick_overlay_image);
}

}  // namespace qs::project_file
