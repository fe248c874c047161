/*
 * Checks that reads of user-chosen paths accept only regular files within a byte limit. Image
 * reads must also carry the signature that the file name's image type promises. Background images,
 * overlays and project loading must hit these same checks. Each table case is flattened by text_of
 * into one string, so a success and an error are compared the same way. Every test works under a
 * TempHome, so the files it writes are its own.
 */
#include "files/read_file.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>

#include "assets/background_image.hpp"
#include "model/model.hpp"
#include "project_file/project_file.hpp"
#include "support/test_support.hpp"

namespace qs::files {
namespace {

namespace fs = std::filesystem;

// Gives "ok: " followed by the bytes as text, or the bare error text, so that one EXPECT_EQ covers
// both outcomes.
std::string text_of(const std::expected<std::vector<std::uint8_t>, std::string>& r) {
  return r ? "ok: " + std::string(r->begin(), r->end()) : r.error();
}

TEST(ReadRegularFile, OnlyRegularFilesUpToTheLimit) {
  test::TempHome home;
  const fs::path dir = home.path();
  test::write_file(dir / "ten.txt", "0123456789");
  const fs::path fifo = dir / "pipe";
  // A named pipe, whose open would wait for a writer. Its creation must succeed, or the fifo case
  // proves nothing.
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  struct Case {
    fs::path path;
    std::size_t limit;
    std::string want;
  };
  // A limit equal to the ten-byte size passes and 9 fails. A missing path and a directory give the
  // system's own error wording.
  const Case cases[] = {
      {dir / "ten.txt", 10, "ok: 0123456789"},
      {dir / "ten.txt", 9, "larger than 9 bytes"},
      {dir / "missing", 10, "No such file or directory"},
      {dir, 10, "Is a directory"},
      // Neither grows without end nor waits for a writer.
      {"/dev/zero", kMaxUserFileBytes, "not a regular file"},
      {fifo, kMaxUserFileBytes, "not a regular file"},
  };
  for (const auto& c : cases) EXPECT_EQ(text_of(read_regular_file(c.path, c.limit)), c.want) << c.path;
}

TEST(ReadImageFile, OnlyTheSignatureTheNamePromises) {
  test::TempHome home;
  const fs::path dir = home.path();
  // Built with explicit lengths: a PNG signature and a JPEG signature, each followed by four bytes
  // of "rest".
  const std::string png("\x89PNG\r\n\x1A\nrest", 12), jpeg("\xFF\xD8\xFFrest", 7);
  test::write_file(dir / "a.png", png);
  test::write_file(dir / "a.JPEG", jpeg);
  test::write_file(dir / "jpeg-named.png", jpeg);
  test::write_file(dir / "secrets.png", "QS_SMTP_PASSWORD=hunter2");
  struct Case {
    fs::path path;
    std::string want;
  };
  // The extension decides which signature is required, regardless of case, as a.JPEG shows. So a
  // JPEG body named .png, a text file named .png and the process environment file are all refused.
  // /dev/zero is stopped by the regular-file check instead.
  const Case cases[] = {
      {dir / "a.png", "ok: " + png},
      {dir / "a.JPEG", "ok: " + jpeg},
      {dir / "jpeg-named.png", "not a PNG image"},
      {dir / "secrets.png", "not a PNG image"},
      {"/proc/self/environ", "not a PNG image"},
      {"/dev/zero", "not a regular file"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(text_of(read_image_file(c.path, image_type_of(c.path.string()))), c.want) << c.path;
}

TEST(ReadImageFile, AHostileProjectCannotCarryLocalFilesAway) {
  // A design that names a local file as its overlay, as a hand-made project can.
  model::Design d;
  d.background.kind = model::BackgroundKind::Color;
  d.background.color = "#000000";
  d.overlay.kind = model::OverlayKind::Image;
  d.overlay.imagePath = "/proc/self/environ";
  // pack must fail on the overlay read instead of packing the file's bytes. Its error names both
  // the role and the path.
  auto packed = project_file::pack(d);
  ASSERT_FALSE(packed);
  EXPECT_EQ(packed.error(), "read overlay image '/proc/self/environ': not a PNG image");
}

TEST(ReadRegularFile, ImagesAndProjectsAreReadThroughIt) {
  test::TempHome home;
  model::Design d;
  d.background.kind = model::BackgroundKind::Image;
  d.background.imagePath = "/dev/zero";
  // The background resolver and the project loader both refuse /dev/zero with the regular-file
  // text, so both end in that check.
  auto bg = assets::resolve_background_image(d.background);
  ASSERT_FALSE(bg);
  EXPECT_EQ(bg.error(), "read background image '/dev/zero': not a regular file");
  auto loaded = project_file::load_from_path("/dev/zero");
  ASSERT_FALSE(loaded);
  EXPECT_NE(loaded.error().find("not a regular file"), std::string::npos) << loaded.error();
}

}  // namespace
}  // namespace qs::files
