/*
 * Produces the bytes of a design's background file. Image backgrounds are read from disk. Colour
 * backgrounds are parsed from hex text and encoded as a one-pixel RGBA PNG, built by hand from the
 * signature and IHDR, IDAT and IEND chunks, with zlib supplying the compression and CRCs. put_u32
 * and put_chunk write PNG's big-endian lengths and checksums. HTML backgrounds yield an error.
 */
#include "assets/background_image.hpp"

#include <zlib.h>

#include <array>

#include "files/read_file.hpp"

#include <fmt/format.h>

namespace qs::assets {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Most significant byte first, as PNG requires: 13 becomes 00 00 00 0D.
void put_u32(Bytes& out, std::uint32_t v) {
  out.push_back(static_cast<std::uint8_t>(v >> 24));
  out.push_back(static_cast<std::uint8_t>(v >> 16));
  out.push_back(static_cast<std::uint8_t>(v >> 8));
  out.push_back(static_cast<std::uint8_t>(v));
}

// The chunk layout is length, four-byte type, data, then CRC; the length counts the data alone, so
// IEND writes 0. type_at marks where the type starts so the CRC spans only the type and data. The
// type array's fifth char is its terminator and is not copied.
void put_chunk(Bytes& out, const char (&type)[5], const Bytes& data) {
  put_u32(out, static_cast<std::uint32_t>(data.size()));
  const std::size_t type_at = out.size();
  out.insert(out.end(), type, type + 4);
  out.insert(out.end(), data.begin(), data.end());
  // The CRC covers the chunk type and data, not the length.
  uLong crc = crc32(0L, Z_NULL, 0);
  crc = crc32(crc, out.data() + type_at, static_cast<uInt>(out.size() - type_at));
  put_u32(out, static_cast<std::uint32_t>(crc));
}

int hex_digit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

bool is_utf8_continuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

}  // namespace

std::expected<Rgba, std::string> parse_hex_color(std::string_view text) {
  std::string_view hex = text;
  if (!hex.empty() && hex.front() == '#') hex.remove_prefix(1);
  // The length is counted in bytes. A text of 6 or 8 bytes in which a multi-byte UTF-8 character
  // is split across a pair, leaving a continuation byte at an even offset, gets the format message
  // instead of the digit one.
  bool well_formed = hex.size() == 6 || hex.size() == 8;
  for (std::size_t i = 0; well_formed && i < hex.size(); i += 2) {
    if (is_utf8_continuation(hex[i])) well_formed = false;
  }
  if (!well_formed) return std::unexpected(fmt::format("invalid color '{}': expected #RRGGBB or #RRGGBBAA", text));

  // Alpha starts at 255, so six digits give an opaque colour; "#ff000080" gives {255, 0, 0, 128}.
  std::array<std::uint8_t, 4> channels{0, 0, 0, 255};
  for (std::size_t i = 0; i < hex.size(); i += 2) {
    const int hi = hex_digit(hex[i]);
    const int lo = hex_digit(hex[i + 1]);
    if (hi < 0 || lo < 0) return std::unexpected(fmt::format("invalid color '{}': invalid digit found in string", text));
    // Pairs at offsets 0, 2, 4 and 6 fill channels 0 to 3; "1A" is 1*16 + 10 = 26.
    channels[i / 2] = static_cast<std::uint8_t>(hi * 16 + lo);
  }
  return Rgba{channels[0], channels[1], channels[2], channels[3]};
}

std::expected<std::vector<std::uint8_t>, std::string> encode_pixel_png(Rgba color) {
  static constexpr std::array<std::uint8_t, 8> kSignature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  Bytes png(kSignature.begin(), kSignature.end());

  Bytes ihdr;
  put_u32(ihdr, 1);  // width
  put_u32(ihdr, 1);  // height
  ihdr.insert(ihdr.end(), {8, 6, 0, 0, 0});  // bit depth, RGBA, deflate, adaptive filtering, no interlace
  put_chunk(png, "IHDR", ihdr);

  const Bytes scanline{0 /* filter: none */, color.r, color.g, color.b, color.a};
  // compressBound sizes the buffer for the worst case; compress2 sets packed_size to the real
  // length, which the resize then keeps.
  uLongf packed_size = compressBound(static_cast<uLong>(scanline.size()));
  Bytes packed(packed_size);
  const int rc = compress2(packed.data(), &packed_size, scanline.data(), static_cast<uLong>(scanline.size()),
                           Z_BEST_COMPRESSION);
  if (rc != Z_OK) return std::unexpected(fmt::format("png data: {}", zError(rc)));
  packed.resize(packed_size);
  put_chunk(png, "IDAT", packed);

  put_chunk(png, "IEND", {});
  return png;
}

// HTML, and any kind value not listed, falls out of the switch to the error below.
std::expected<std::vector<std::uint8_t>, std::string> resolve_background_image(const model::Background& bg) {
  switch (bg.kind) {
    case model::BackgroundKind::Image: {
      auto bytes = files::read_image_file(bg.imagePath, files::image_type_of(bg.imagePath));
      if (!bytes) return std::unexpected(fmt::format("read background image '{}': {}", bg.imagePath, bytes.error()));
      return bytes;
    }
    case model::BackgroundKind::Color: {
      auto color = parse_hex_color(bg.color);
      if (!color) return std::unexpected(color.error());
      return encode_pixel_png(*color);
    }
    case model::BackgroundKind::Html:
      break;
  }
  return std::unexpected(std::string("HTML backgrounds have no image asset to resolve"));
}

}  // namespace qs::assets
