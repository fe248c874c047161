/*
 * Tests the layer that turns a design background into image bytes. parse_hex_color is checked
 * against a table of good and bad colour texts with their exact error messages.
 * resolve_background_image is checked for colour backgrounds, which must yield a one-pixel PNG;
 * for image backgrounds, which must come back unchanged from disk; and for the failures of each
 * kind. Colour output is written under a TempHome and read back by two outside decoders, a Python
 * script and the identify tool, so the PNG is judged by readers other than the code that wrote it.
 */
#include "assets/background_image.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/test_support.hpp"

namespace qs::assets {
namespace {

namespace fs = std::filesystem;

// The errors fall into two classes. A wrong length or prefix gives the "expected #RRGGBB or
// #RRGGBBAA" message, while the right length with a non-hex character gives the digit message. For
// example, "#fff" fails on length before any digit is read, but " #000000" is eight bytes with no
// '#', so all eight are taken as RRGGBBAA digits and the space fails.
TEST(ParseHexColor, Cases) {
  struct Case {
    std::string text;
    std::expected<Rgba, std::string> want;
  };
  // Wraps a message in std::unexpected so failure rows compare equal to the parser's std::expected
  // result.
  auto bad = [](std::string msg) { return std::unexpected(std::move(msg)); };
  const Case cases[] = {
      {"#ff0000", Rgba{255, 0, 0, 255}},
      {"#FF000080", Rgba{255, 0, 0, 128}},
      {"00ff00", Rgba{0, 255, 0, 255}},
      {"#aBcDeF", Rgba{0xab, 0xcd, 0xef, 255}},
      {"#00000000", Rgba{0, 0, 0, 0}},
      {"#fff", bad("invalid color '#fff': expected #RRGGBB or #RRGGBBAA")},
      {"", bad("invalid color '': expected #RRGGBB or #RRGGBBAA")},
      {"#", bad("invalid color '#': expected #RRGGBB or #RRGGBBAA")},
      {"##ff0000", bad("invalid color '##ff0000': expected #RRGGBB or #RRGGBBAA")},
      {"#ff0000 ", bad("invalid color '#ff0000 ': expected #RRGGBB or #RRGGBBAA")},
      {"#ff00000", bad("invalid color '#ff00000': expected #RRGGBB or #RRGGBBAA")},
      {"#gg0000", bad("invalid color '#gg0000': invalid digit found in string")},
      {" #000000", bad("invalid color ' #000000': invalid digit found in string")},
      {"#ff00zz", bad("invalid color '#ff00zz': invalid digit found in string")},
      {"#ff0000z1", bad("invalid color '#ff0000z1': invalid digit found in string")},
      {"#+f0000", bad("invalid color '#+f0000': invalid digit found in string")},
      {"#0x0000", bad("invalid color '#0x0000': invalid digit found in string")},
      // A two-byte character straddling a pair boundary, and one that fills a pair on its own.
      {"a\xc3\xa9"
       "000",
       bad("invalid color 'a\xc3\xa9"
           "000': expected #RRGGBB or #RRGGBBAA")},
      {"#\xc3\xa9"
       "0000",
       bad("invalid color '#\xc3\xa9"
           "0000': invalid digit found in string")},
  };
  for (const auto& c : cases) {
    // Tags a failure with the input text, since the loop's failures would otherwise look alike.
    SCOPED_TRACE(c.text);
    EXPECT_EQ(parse_hex_color(c.text), c.want);
  }
}

// The Python decoder's outcome: its exit status, its stdout line, and its stderr for the failure
// message.
struct Decoded {
  int status = -1;
  std::string line;
  std::string error;
};

Decoded decode_with_python(const fs::path& png) {
  auto r = test::run_process(
      {"/usr/bin/python3", (test::source_dir() / "tests/unit/assets/decode_png.py").string(), png.string()});
  return {r.status, r.out, r.err};
}

std::string identify_rgba(const fs::path& png) {
  // Channels come back as 0-1 fractions and are scaled with int(255*x+.5). For example, alpha 128
  // gives 255*(128/255)+.5 = 128.5, which becomes 128. The output has the same "W H R G B A" shape
  // as the Python line, without the chunk list or newline.
  auto r = test::run_process({"identify", "-format",
                              "%w %h %[fx:int(255*r+.5)] %[fx:int(255*g+.5)] %[fx:int(255*b+.5)] "
                              "%[fx:int(255*a+.5)]",
                              png.string()});
  // EXPECT rather than ASSERT, because ASSERT cannot be used in a function that returns a value.
  // The output is still returned and compared by the caller.
  EXPECT_EQ(r.status, 0) << r.err;
  return r.out;
}

TEST(ResolveBackgroundImage, ColourBecomesOnePixelPngReadableByOtherDecoders) {
  test::TempHome home;
  struct Case {
    std::string color;
    std::string pixel;  // "R G B A"
  };
  // The last row checks per-channel hex reading: 0x12, 0x34, 0x56 and 0x78 are 18, 52, 86 and 120.
  const Case cases[] = {
      {"#ff0000", "255 0 0 255"},
      {"#FF000080", "255 0 0 128"},
      {"00ff00", "0 255 0 255"},
      {"#12345678", "18 52 86 120"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.color);
    model::Background bg;
    bg.kind = model::BackgroundKind::Color;
    bg.color = c.color;
    // A colour background must not touch imagePath, so a path that does not exist must not cause a
    // failure.
    bg.imagePath = "/does/not/matter.jpg";
    auto bytes = resolve_background_image(bg);
    ASSERT_TRUE(bytes.has_value()) << bytes.error();
    // Each case overwrites the same bg.png before both decoders read it.
    const fs::path file = home.path() / "bg.png";
    test::write_file(file, std::string(bytes->begin(), bytes->end()));

    const auto d = decode_with_python(file);
    ASSERT_EQ(d.status, 0) << d.error;
    EXPECT_EQ(d.line, "1 1 " + c.pixel + " IHDR,IDAT,IEND\n");
    EXPECT_EQ(identify_rgba(file), "1 1 " + c.pixel);
  }
}

TEST(ResolveBackgroundImage, ImageFileIsReturnedByteForByte) {
  test::TempHome home;
  // Not an image at all, with NULs and high bytes: nothing is checked or converted.
  std::string content("\xff\xd8\xff\0\0\x89PNG\r\n\x1a\n", 13);
  // Since 7 and 256 share no factor, i*7 cycles through every byte value, giving 200013 bytes in
  // total.
  for (int i = 0; i < 200000; ++i) content.push_back(static_cast<char>(i * 7));
  const fs::path file = home.path() / "photo.jpg";
  test::write_file(file, content);

  model::Background bg;
  bg.kind = model::BackgroundKind::Image;
  // An image background must ignore the colour, so an unparsable one must not cause a failure.
  bg.color = "not a colour";
  bg.imagePath = file.string();
  auto bytes = resolve_background_image(bg);
  ASSERT_TRUE(bytes.has_value()) << bytes.error();
  EXPECT_EQ(std::string(bytes->begin(), bytes->end()), content);

  // Only the signature its name promises is looked at: an empty ".png" is no image.
  test::write_file(home.path() / "empty.png", "");
  bg.imagePath = (home.path() / "empty.png").string();
  bytes = resolve_background_image(bg);
  ASSERT_FALSE(bytes.has_value());
  // Read failures use the form "read background image '<path>': <reason>".
  EXPECT_EQ(bytes.error(), "read background image '" + bg.imagePath + "': not a PNG image");
}

TEST(ResolveBackgroundImage, Failures) {
  test::TempHome home;
  const std::string dir = home.path().string();
  test::write_file(home.path() / "a.jpg", "jpeg");
  struct Case {
    model::BackgroundKind kind;
    std::string color;
    std::string imagePath;
    std::string error;
  };
  // The image paths are not trimmed or defaulted: an empty path and a directory fail as the
  // filesystem reports them. Colour errors are passed through exactly as parse_hex_color words
  // them, with no "read background image" prefix. An Html kind is refused whatever its other
  // fields hold.
  const Case cases[] = {
      {model::BackgroundKind::Image, "#000000", dir + "/missing.jpg",
       "read background image '" + dir + "/missing.jpg': No such file or directory"},
      // The path is used as given: a trailing space names another file.
      {model::BackgroundKind::Image, "#000000", dir + "/a.jpg ",
       "read background image '" + dir + "/a.jpg ': No such file or directory"},
      {model::BackgroundKind::Image, "#000000", dir, "read background image '" + dir + "': Is a directory"},
      {model::BackgroundKind::Image, "#000000", "", "read background image '': No such file or directory"},
      {model::BackgroundKind::Color, "#fff", dir + "/a.jpg", "invalid color '#fff': expected #RRGGBB or #RRGGBBAA"},
      {model::BackgroundKind::Color, "#gg0000", "", "invalid color '#gg0000': invalid digit found in string"},
      {model::BackgroundKind::Html, "#000000", dir + "/a.jpg", "HTML backgrounds have no image asset to resolve"},
  };
  for (const auto& c : cases) {
    // The expected error is unique per row, so it is used to identify the failing case.
    SCOPED_TRACE(c.error);
    model::Background bg;
    bg.kind = c.kind;
    bg.color = c.color;
    bg.imagePath = c.imagePath;
    auto r = resolve_background_image(bg);
    ASSERT_FALSE(r.has_value());
    EXPECT_EQ(r.error(), c.error);
  }
}

}  // namespace
}  // namespace qs::assets
