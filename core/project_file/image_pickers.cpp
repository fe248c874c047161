/*
 * Checks that a user's chosen image is of a type its slot accepts and copies it into the
 * backgrounds directory, returning the copy's path. rules_for gives each slot one SlotRules value
 * that supplies both the open dialog's filter for pick_image and the extension list and error
 * wording that import_image enforces. pick_image shows the dialog, treats a cancel as an empty
 * result and passes the chosen path to import_image.
 */
#include "project_file/image_pickers.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <span>
#include <string_view>
#include <system_error>

#include "config/paths.hpp"
#include "project_file/files.hpp"
#include "shell/command_context.hpp"

namespace qs::project_file {
namespace {

// Per-slot policy. accepted views one of the namespace-scope constexpr arrays below, which outlive
// every SlotRules returned.
struct SlotRules {
  shell::FileFilter filter;
  std::span<const std::string_view> accepted;
  std::string_view unsupported_message;
  std::string_view copy_prefix;
  std::string_view copy_what;
};

constexpr std::array<std::string_view, 3> kBackgroundExtensions{"png", "jpg", "jpeg"};
// The overlay is drawn over everything else and relies on transparency, which JPEG lacks.
constexpr std::array<std::string_view, 1> kOverlayExtensions{"png"};

// Any slot other than Background gets the PNG-only overlay rules.
SlotRules rules_for(ImageSlot slot) {
  if (slot == ImageSlot::Background)
    return {{"Image (PNG, JPG)", {"png", "jpg", "jpeg"}},
            kBackgroundExtensions,
            "unsupported image file type (expected .png, .jpg, or .jpeg)",
            "background-",
            "background"};
  return {{"PNG Image", {"png"}}, kOverlayExtensions, "unsupported image file type (expected .png)", "overlay-", "overlay"};
}

// Lowers only ASCII A–Z and leaves every other byte as it is, so UTF-8 sequences in the name pass
// through unchanged.
std::string ascii_lower(std::string s) {
  for (char& c : s)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return s;
}

}  // namespace

std::expected<std::string, std::string> import_image(ImageSlot slot, const std::filesystem::path& chosen,
                                                     const std::filesystem::path& backgrounds_dir) {
  SlotRules rules = rules_for(slot);
  // Only the name decides: the content is the player's to interpret.
  std::string ext = chosen.filename().extension().string();
  // Drops the leading dot and lowers the rest: "Photo.JPG" gives "jpg", which is accepted. A name
  // with no extension, or a bare dotfile such as ".png" whose extension is empty, gives "", which
  // no list contains.
  ext = ext.empty() ? std::string() : ascii_lower(ext.substr(1));
  if (std::find(rules.accepted.begin(), rules.accepted.end(), ext) == rules.accepted.end())
    return std::unexpected(std::string(rules.unsupported_message));

  std::error_code ec;
  // An existing directory is not an error; ec is set only when creation really fails.
  std::filesystem::create_directories(backgrounds_dir, ec);
  if (ec) return std::unexpected(fmt::format("create {}: {}", lossy_utf8(backgrounds_dir.string()), ec.message()));

  // The lowered extension is passed on, so the copy carries it rather than the case the user's
  // file had.
  auto copy = copy_to_new_file(chosen, backgrounds_dir, rules.copy_prefix, ext);
  if (!copy) return std::unexpected(fmt::format("copy {} image: {}", rules.copy_what, copy.error()));
  return lossy_utf8(copy->string());
}

std::expected<std::optional<std::string>, std::string> pick_image(shell::Platform& platform, ImageSlot slot) {
  shell::FileDialogRequest req{.title = "", .filters = {rules_for(slot).filter}, .proposed_name = ""};
  auto answer = platform.open_file_dialog(req);
  // A failed dialog is an error, while a cancel at the next step is an empty optional, so callers
  // can tell the two apart.
  if (!answer) return std::unexpected(answer.error());
  if (!answer->has_value()) return std::nullopt;
  // The copy always goes to the configured backgrounds directory.
  auto copy = import_image(slot, **answer, config::backgrounds_dir());
  if (!copy) return std::unexpected(copy.error());
  return std::move(*copy);
}

}  // namespace qs::project_file
