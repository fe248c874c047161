/*
 * Saves and loads ".sig" project files. pack dumps the design as JSON into a ZIP entry and adds
 * the background and overlay images under the names the design itself computes. unpack reverses
 * this: it parses the JSON, writes each matching image entry out as a new file and repoints the
 * design's image paths at those files. save_to_path and load_from_path add file I/O around pack
 * and unpack, and the dialog forms add the platform dialogs, with a cancel returned as nullopt.
 * proposed_file_name and the UTF-8 white-space trimming it relies on build the name the save
 * dialog offers.
 */
#include "project_file/project_file.hpp"

#include <fmt/format.h>

#include <system_error>
#include <utility>

#include "assets/background_image.hpp"
#include "config/paths.hpp"
#include "model/model_json.hpp"
#include "project_file/files.hpp"
#include "project_file/zip_archive.hpp"
#include "shell/command_context.hpp"

namespace qs::project_file {
namespace {

// Entry name shared by pack and unpack, so a saved design is found again on load.
constexpr std::string_view kDesignEntry = "design.json";

// One filter is used for both the save and the open dialog, so only ".sig" files are offered.
shell::FileDialogRequest project_dialog(std::string proposed_name) {
  return shell::FileDialogRequest{.title = "",
                                  .filters = {shell::FileFilter{"Quorvanta Signage Project", {"sig"}}},
                                  .proposed_name = std::move(proposed_name)};
}

// Decodes one UTF-8 code point at s[i]; false for an invalid sequence.
bool decode_at(std::string_view s, std::size_t i, char32_t& cp, std::size_t& len) {
  // Reads the byte at offset k from i. Bytes past the lead byte are read only after the bounds
  // check below.
  auto b = [&](std::size_t k) { return static_cast<unsigned char>(s[i + k]); };
  unsigned char c = b(0);
  if (c < 0x80) {
    cp = c;
    len = 1;
    return true;
  }
  // Lead-byte ranges: C2–DF starts 2 bytes, E0–EF 3 and F0–F4 4, and each keeps its payload bits
  // as the start of cp. C0, C1 and F5–FF are refused.
  if (c >= 0xC2 && c <= 0xDF) len = 2, cp = c & 0x1F;
  else if (c >= 0xE0 && c <= 0xEF) len = 3, cp = c & 0x0F;
  else if (c >= 0xF0 && c <= 0xF4) len = 4, cp = c & 0x07;
  else return false;
  // A sequence cut off by the end of the string is invalid.
  if (i + len > s.size()) return false;
  for (std::size_t k = 1; k < len; ++k) {
    // Every continuation byte must be 10xxxxxx and adds 6 bits. For "é" (C3 A9), cp starts at 3
    // and becomes (3 << 6) | 0x29 = 0xE9.
    if ((b(k) & 0xC0) != 0x80) return false;
    cp = (cp << 6) | (b(k) & 0x3F);
  }
  return true;
}

// Unicode's White_Space property.
bool is_white_space(char32_t cp) {
  return (cp >= 0x09 && cp <= 0x0D) || cp == 0x20 || cp == 0x85 || cp == 0xA0 || cp == 0x1680 ||
         (cp >= 0x2000 && cp <= 0x200A) || cp == 0x2028 || cp == 0x2029 || cp == 0x202F || cp == 0x205F ||
         cp == 0x3000;
}

std::string_view trim_white_space(std::string_view s) {
  char32_t cp;
  std::size_t len;
  while (!s.empty() && decode_at(s, 0, cp, len) && is_white_space(cp)) s.remove_prefix(len);
  while (!s.empty()) {
    std::size_t start = s.size() - 1;
    while (start > 0 && s.size() - start < 4 && (static_cast<unsigned char>(s[start]) & 0xC0) == 0x80) --start;
    // Stops unless the last sequence decodes and ends exactly at the end of s, so an invalid tail
    // is kept.
    if (!decode_at(s, start, cp, len) || start + len != s.size() || !is_white_space(cp)) break;
    s.remove_suffix(len);
  }
  return s;
}

// Writes one archive entry as a new image in the backgrounds directory.
std::expected<std::string, std::string> restore_image(const ZipReader& zip, std::uint64_t index,
                                                      const std::filesystem::path& dir, std::string_view prefix,
                                                      std::string_view ext, std::uint64_t max_entry_bytes) {
  // The entry is read, within the size limit, before the directory is created.
  auto bytes = zip.read(index, max_entry_bytes);
  if (!bytes) return std::unexpected(bytes.error());
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  if (ec) return std::unexpected(fmt::format("create {}: {}", lossy_utf8(dir.string()), ec.message()));
  // The returned path is the file actually written. On failure the error names the path involved.
  auto written = write_new_file(dir, prefix, ext, *bytes);
  if (!written) return std::unexpected(fmt::format("write {}: {}", lossy_utf8(written.error().path.string()), written.error().reason));
  return lossy_utf8(written->string());
}

}  // namespace

// The page receives the design as JSON under "design" and the file's path under "path".
Json loaded_project_to_json(const LoadedProject& p) {
  Json j = Json::object();
  j["design"] = model::design_to_json(p.design);
  j["path"] = p.path;
  return j;
}

std::expected<std::vector<std::uint8_t>, std::string> pack(const model::Design& design) {
  std::string text;
  try {
    // Any std::exception thrown while building or dumping the JSON becomes the error text instead
    // of escaping.
    text = model::design_to_json(design).dump(2);
  } catch (const std::exception& e) {
    return std::unexpected(std::string(e.what()));
  }

  auto zip = ZipWriter::create();
  if (!zip) return std::unexpected(zip.error());
  // design.json is always the first entry, and the images follow in the order background, then
  // overlay.
  if (auto r = zip->add(kDesignEntry, Bytes(text.begin(), text.end())); !r) return std::unexpected(r.error());

  // The entry name is the design's own filename(), which is what unpack looks up later. With no
  // name, no image entry is written.
  if (auto name = design.background.filename()) {
    auto image = assets::resolve_background_image(design.background);
    if (!image) return std::unexpected(image.error());
    if (auto r = zip->add(*name, std::move(*image)); !r) return std::unexpected(r.error());
  }
  if (auto name = design.overlay.filename()) {
    // The overlay is read from imagePath as a PNG file, and a failure names that path.
    auto image = files::read_image_file(design.overlay.imagePath, files::ImageType::Png);
    if (!image) return std::unexpected(fmt::format("read overlay image '{}': {}", design.overlay.imagePath, image.error()));
    if (auto r = zip->add(*name, std::move(*image)); !r) return std::unexpected(r.error());
  }
  // The archive bytes are produced only after every entry has been added.
  return zip->finish();
}

std::expected<model::Design, std::string> unpack(std::span<const std::uint8_t> bytes,
                                                 const std::filesystem::path& backgrounds_dir,
                                                 std::uint64_t max_entry_bytes) {
  auto zip = ZipReader::open(bytes);
  if (!zip) return std::unexpected(fmt::format("not a valid project file: {}", zip.error()));

  auto design_index = zip->find(kDesignEntry);
  if (!design_index) return std::unexpected(fmt::format("project file is missing {}: {}", kDesignEntry, design_index.error()));
  // design.json is capped at max_entry_bytes like every other entry.
  auto text = zip->read(*design_index, max_entry_bytes);
  if (!text) return std::unexpected(text.error());
  auto json = model::parse_json_no_duplicates(
      std::string_view(reinterpret_cast<const char*>(text->data()), text->size()));
  if (!json) return std::unexpected(json.error());
  auto design = model::design_from_json(*json);
  if (!design) return std::unexpected(design.error());

  // Remembered so that a failure with the overlay can delete the background file that was already
  // written.
  std::optional<std::string> restored_background;
  // Only the names computed from the design are ever looked up; whatever else the
  // archive carries, and the names its entries claim, never reach the file system.
  if (auto name = design->background.filename()) {
    // An image entry missing from the archive is not an error: the design then keeps the imagePath
    // it was saved with.
    if (auto index = zip->find(*name)) {
      std::string ext = std::filesystem::path(*name).extension().string();
      // The extension is taken from the entry name as stored, and a name without one defaults to
      // "png".
      ext = ext.empty() ? "png" : ext.substr(1);
      auto path = restore_image(*zip, *index, backgrounds_dir, "background-", ext, max_entry_bytes);
      if (!path) return std::unexpected(path.error());
      restored_background = *path;
      design->background.imagePath = std::move(*path);
    }
  }
  if (auto name = design->overlay.filename()) {
    if (auto index = zip->find(*name)) {
      // The overlay is always written with a "png" extension, whatever its entry is called.
      auto path = restore_image(*zip, *index, backgrounds_dir, "overlay-", "png", max_entry_bytes);
      if (!path) {
        // The background restored a moment ago belongs to a load that did not happen.
        std::error_code ignored;
        // A failed removal is ignored, so the overlay's error is the one reported.
        if (restored_background) std::filesystem::remove(*restored_background, ignored);
        return std::unexpected(path.error());
      }
      design->overlay.imagePath = std::move(*path);
    }
  }
  return design;
}

// Replaces each of the nine characters listed below with '_', then trims Unicode white space. "
// Menu: Lunch/Dinner " becomes "Menu_ Lunch_Dinner.sig", and a name that is empty after trimming
// becomes "design.sig".
std::string proposed_file_name(std::string_view design_name) {
  std::string name(design_name);
  for (char& c : name) {
    switch (c) {
      case '\\': case '/': case ':': case '*': case '?': case '"': case '<': case '>': case '|':
        c = '_';
        break;
      default:
        break;
    }
  }
  std::string trimmed(trim_white_space(name));
  if (trimmed.empty()) trimmed = "design";
  return trimmed + ".sig";
}

std::expected<void, std::string> save_to_path(const model::Design& design, const std::filesystem::path& path) {
  // The whole archive is built in memory before anything is written, so write_file_bytes is
  // reached only with complete bytes.
  auto bytes = pack(design);
  if (!bytes) return std::unexpected(bytes.error());
  if (auto r = write_file_bytes(path, *bytes); !r) return std::unexpected(fmt::format("write {}: {}", lossy_utf8(path.string()), r.error()));
  return {};
}

std::expected<model::Design, std::string> load_from_path(const std::filesystem::path& path) {
  auto bytes = files::read_regular_file(path);
  if (!bytes) return std::unexpected(fmt::format("read {}: {}", lossy_utf8(path.string()), bytes.error()));
  // Uses unpack's default per-entry limit and the configured backgrounds directory.
  return unpack(*bytes, config::backgrounds_dir());
}

std::expected<std::optional<std::string>, std::string> save_with_dialog(shell::Platform& platform,
                                                                        const model::Design& design) {
  auto answer = platform.save_file_dialog(project_dialog(proposed_file_name(design.name)));
  if (!answer) return std::unexpected(answer.error());
  if (!answer->has_value()) return std::nullopt;
  const std::string& path = **answer;
  if (auto r = save_to_path(design, path); !r) return std::unexpected(r.error());
  // On success the result is the path the user chose, and a cancel is nullopt.
  return lossy_utf8(path);
}

std::expected<std::optional<LoadedProject>, std::string> load_with_dialog(shell::Platform& platform) {
  auto answer = platform.open_file_dialog(project_dialog(""));
  if (!answer) return std::unexpected(answer.error());
  if (!answer->has_value()) return std::nullopt;
  const std::string& path = **answer;
  auto design = load_from_path(path);
  if (!design) return std::unexpected(design.error());
  // The path returned is the one the user chose in the dialog.
  return LoadedProject{std::move(*design), lossy_utf8(path)};
}

}  // namespace qs::project_file
