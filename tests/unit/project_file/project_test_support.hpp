#pragma once
// Helpers for the project file tests: designs, image files, a raw reader of ZIP
// headers (to see exactly what was written) and archives built by hand.
#include <zip.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "model/model.hpp"
#include "shell/registry.hpp"
#include "support/test_support.hpp"

namespace qs::test {

using Bytes = std::vector<std::uint8_t>;

inline Bytes bytes_of(const std::string& s) { return Bytes(s.begin(), s.end()); }
inline std::string text_of(const Bytes& b) { return std::string(b.begin(), b.end()); }

// A design with every field away from its default, so a lost field shows.
inline model::Design sample_design(std::string name = "Lobby") {
  model::Design d;
  d.id = "d-0f6c1d7e-1111-4222-8333-944455556666";
  d.name = std::move(name);
  d.targetWidth = 1080;
  d.targetHeight = 1920;
  d.rotationDirection = "270";
  d.frameRate = "50p";
  d.background.kind = model::BackgroundKind::Html;
  d.background.color = "#102030";
  d.background.mode = 1;
  d.background.htmlUrl = "https://example.test/bg";
  d.overlay.kind = model::OverlayKind::Html;
  d.overlay.htmlUrl = "https://example.test/ov";
  d.overlay.x = 10;
  d.overlay.y = 20;
  d.overlay.width = 300;
  d.overlay.height = 200;
  d.layoutMode = model::LayoutMode::Neither;
  model::Widget w;
  w.id = "w-1";
  w.kind = model::WidgetKind::Rss;
  w.x = 1;
  w.y = 2;
  w.width = 300;
  w.height = 400;
  w.url = "https://example.test/feed.xml";
  w.titleFontSize = model::RssFontSize::ExtraLarge;
  w.pictureLocation = model::RssPictureLocation::Background;
  w.bottomMarginPx = -1;
  d.widgets.push_back(w);
  model::VideoWindow v;
  v.id = "v-1";
  v.x = 5;
  v.y = 6;
  v.width = 640;
  v.height = 360;
  v.sourceUrl = "rtsp://camera.test/stream";
  v.volume = 40;
  v.aspectRatio = model::AspectRatioLock::R16x9;
  d.videos.push_back(v);
  return d;
}

// Distinct, barely compressible bytes standing in for an image file, behind the
// signature of the type the tag names (JPEG when it mentions jpg or jpeg, else PNG).
inline std::string fake_image(std::string_view tag, std::size_t size = 4096) {
  std::string lower(tag);
  for (char& c : lower) c = (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c;
  std::string s = lower.find("jpg") != std::string::npos || lower.find("jpeg") != std::string::npos
                      ? std::string("\xFF\xD8\xFF", 3)
                      : std::string("\x89PNG\r\n\x1A\n", 8);
  s += tag;
  std::uint32_t x = 2463534242u;
  for (char c : tag) x = x * 31 + static_cast<unsigned char>(c);
  while (s.size() < size) {
    x ^= x << 13;
    x ^= x >> 17;
    x ^= x << 5;
    s.push_back(static_cast<char>(x & 0xFF));
  }
  return s;
}

// One entry as the archive's headers describe it.
struct RawEntry {
  std::string name;
  std::uint16_t flags = 0, method = 0;
  std::uint16_t dos_time = 0, dos_date = 0;              // central directory
  std::uint16_t local_dos_time = 0, local_dos_date = 0;  // local header
};

struct RawArchive {
  std::vector<RawEntry> entries;
  std::uint16_t comment_length = 0;
};

// Reads the central directory and each entry's local header; throws on a malformed archive.
RawArchive read_raw_archive(const Bytes& zip);

// Entries of an archive built by hand: name, content and whether it is stored uncompressed.
struct HandEntry {
  std::string name;
  std::string content;
  bool stored = false;
};
Bytes make_zip(const std::vector<HandEntry>& entries);

// The content of one named entry, read with libzip.
std::string entry_content(const Bytes& zip, const std::string& name);

// Files directly in a directory, by name (empty when it does not exist).
std::vector<std::string> files_in(const std::filesystem::path& dir);

// Runs one command of the project file module with the given platform.
shell::Result run_command(shell::Platform& platform, const std::string& name, const Json& args);

// The backgrounds directory under the current HOME.
std::filesystem::path backgrounds_dir();

}  // namespace qs::test
