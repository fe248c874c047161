// A .sig project file from its bytes: archive, design.json and restored images.
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include "fuzz/fuzz_support.hpp"
#include "model/model_json.hpp"
#include "project_file/project_file.hpp"

namespace {

// Readers here write too (restored images, repaired files) and sync what they
// write: on a memory file system that costs nothing, so the fuzzer keeps its pace.
std::filesystem::path scratch_root() {
  std::error_code ec;
  if (std::filesystem::is_directory("/dev/shm", ec)) return "/dev/shm";
  return std::filesystem::temp_directory_path();
}

const std::filesystem::path& scratch_dir() {
  static const std::filesystem::path dir = [] {
    std::string tmpl = (scratch_root() / "qs-fuzz-project-XXXXXX").string();
    if (mkdtemp(tmpl.data()) == nullptr) qs::fuzz::fail("mkdtemp");
    std::filesystem::path made(tmpl);
    std::atexit([] { std::error_code ec; std::filesystem::remove_all(scratch_dir(), ec); });
    return made / "backgrounds";
  }();
  return dir;
}

bool empty_or_missing(const std::filesystem::path& dir) {
  std::error_code ec;
  return !std::filesystem::exists(dir, ec) || std::filesystem::is_empty(dir, ec);
}

bool inside(const std::filesystem::path& dir, const std::string& file) {
  return std::filesystem::path(file).parent_path() == dir;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto& dir = scratch_dir();
  // A small entry limit keeps the fuzzer's memory low; the limit's checks are
  // the same code whatever its value.
  auto design = qs::project_file::unpack({data, size}, dir, 1 << 20);
  if (!design) {
    // A load that fails leaves nothing behind.
    QS_FUZZ_CHECK(empty_or_missing(dir));
    return 0;
  }
  // Restored images land in the backgrounds directory, nowhere else.
  if (!design->background.imagePath.empty() && design->background.filename() &&
      design->background.imagePath.find("/background-") != std::string::npos)
    QS_FUZZ_CHECK(inside(dir, design->background.imagePath));
  if (design->overlay.imagePath.find("/overlay-") != std::string::npos)
    QS_FUZZ_CHECK(inside(dir, design->overlay.imagePath));
  (void)qs::project_file::loaded_project_to_json({*design, "p.sig"}).dump(-1, ' ', false,
                                                                            qs::Json::error_handler_t::replace);
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(dir, ec)) std::filesystem::remove(entry.path(), ec);
  return 0;
}
