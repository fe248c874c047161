// Saves and loads a project 200 times in a row, each save taking the design the
// previous load gave back (its images then come from the backgrounds directory,
// as after File > Open in the window). Afterwards the backgrounds directory must
// hold exactly the images the loads restored, byte for byte the originals, and
// nothing else; memory and open descriptors must not have grown with the count.
//   build/bench/soak_project_cycle [cycles] [image-kilobytes]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "config/paths.hpp"
#include "model/model_json.hpp"
#include "project_file/project_file.hpp"

namespace fs = std::filesystem;

namespace {

using Clock = std::chrono::steady_clock;

long rss_kib() {
  std::ifstream f("/proc/self/status");
  std::string line;
  while (std::getline(f, line))
    if (line.rfind("VmRSS:", 0) == 0) return std::atol(line.c_str() + 6);
  return -1;
}

std::size_t open_fds() {
  std::size_t n = 0;
  for ([[maybe_unused]] const auto& e : fs::directory_iterator("/proc/self/fd")) ++n;
  return n;
}

std::string read_bytes(const fs::path& p) {
  std::ifstream f(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

// Noise after the signature its name promises: it barely compresses, like a photo.
std::string image(std::string_view signature, std::size_t size, unsigned seed) {
  std::string out(signature);
  std::mt19937 rng(seed);
  while (out.size() < size) out.push_back(static_cast<char>(rng()));
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  const int cycles = argc > 1 ? std::max(1, std::atoi(argv[1])) : 200;
  const std::size_t kib = argc > 2 ? static_cast<std::size_t>(std::max(1, std::atoi(argv[2]))) : 512;

  std::string tmpl = (fs::temp_directory_path() / "qs-soak-project-XXXXXX").string();
  if (mkdtemp(tmpl.data()) == nullptr) return 1;
  const fs::path home = tmpl;
  setenv("XDG_CONFIG_HOME", tmpl.c_str(), 1);
  const fs::path backgrounds = qs::config::backgrounds_dir();

  const std::string bg = image("\xFF\xD8\xFF\xE0", kib * 1024, 1);
  const std::string ov = image("\x89PNG\r\n\x1A\n", kib * 1024, 2);
  std::ofstream(home / "photo.jpg", std::ios::binary) << bg;
  std::ofstream(home / "logo.png", std::ios::binary) << ov;

  qs::model::Design design;
  design.id = "d-soak";
  design.name = "Soak";
  design.background.kind = qs::model::BackgroundKind::Image;
  design.background.imagePath = (home / "photo.jpg").string();
  design.overlay.imagePath = (home / "logo.png").string();
  design.overlay.width = 480;
  design.overlay.height = 270;
  design.layoutMode = qs::model::LayoutMode::Overlay;
  design.widgets.push_back({.id = "w-1", .width = 100, .height = 100, .url = "https://a.example/"});
  const auto strip_paths = [](qs::model::Design d) {
    d.background.imagePath.clear();
    d.overlay.imagePath.clear();
    return qs::model::design_to_json(d);
  };
  const qs::Json original = strip_paths(design);

  const fs::path sig = home / "soak.sig";
  int failures = 0;
  auto fail = [&](const std::string& why) {
    ++failures;
    if (failures <= 10) std::fprintf(stderr, "%s\n", why.c_str());
  };
  long rss_warm = 0;
  std::size_t fds_warm = 0;
  std::vector<double> save_ms, load_ms;
  const long rss_start = rss_kib();
  for (int i = 0; i < cycles; ++i) {
    auto t0 = Clock::now();
    if (auto r = qs::project_file::save_to_path(design, sig); !r) {
      fail("save " + std::to_string(i) + ": " + r.error());
      break;
    }
    auto t1 = Clock::now();
    auto loaded = qs::project_file::load_from_path(sig);
    auto t2 = Clock::now();
    if (!loaded) {
      fail("load " + std::to_string(i) + ": " + loaded.error());
      break;
    }
    save_ms.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
    load_ms.push_back(std::chrono::duration<double, std::milli>(t2 - t1).count());
    if (strip_paths(*loaded) != original) fail("load " + std::to_string(i) + " gave another design");
    design = std::move(*loaded);
    // Warm-up over: allocator pools and the libraries' caches have settled by now.
    if (i == 9) {
      rss_warm = rss_kib();
      fds_warm = open_fds();
    }
  }
  const long rss_end = rss_kib();
  const std::size_t fds_end = open_fds();

  std::size_t restored = 0, other = 0;
  for (const auto& e : fs::directory_iterator(backgrounds)) {
    const auto name = e.path().filename().string();
    const bool is_bg = name.rfind("background-", 0) == 0, is_ov = name.rfind("overlay-", 0) == 0;
    if (!is_bg && !is_ov) {
      ++other;
      fail("unexpected file in the backgrounds directory: " + name);
      continue;
    }
    ++restored;
    if (read_bytes(e.path()) != (is_bg ? bg : ov)) fail("restored image differs from its original: " + name);
  }
  if (restored != static_cast<std::size_t>(2 * cycles))
    fail("backgrounds directory holds " + std::to_string(restored) + " restored images, want " +
         std::to_string(2 * cycles));

  std::sort(save_ms.begin(), save_ms.end());
  std::sort(load_ms.begin(), load_ms.end());
  if (!save_ms.empty())
    std::printf("%d cycles with two %zu KiB images: save %.1f ms median (max %.1f), load %.1f ms median (max %.1f)\n",
                cycles, kib, save_ms[save_ms.size() / 2], save_ms.back(), load_ms[load_ms.size() / 2], load_ms.back());
  std::printf("backgrounds directory: %zu restored images, %zu other files\n", restored, other);
  std::printf("resident memory: %ld KiB at start, %ld KiB after 10 cycles, %ld KiB after %d (%+ld KiB)\n", rss_start,
              rss_warm, rss_end, cycles, rss_end - rss_warm);
  std::printf("open descriptors: %zu after 10 cycles, %zu after %d\n", fds_warm, fds_end, cycles);
  // More than one image's worth of growth after the warm-up means something is kept per cycle.
  if (cycles > 20 && rss_end - rss_warm > static_cast<long>(2 * kib)) fail("resident memory grew with the cycles");
  if (cycles > 20 && fds_end != fds_warm) fail("open descriptors grew with the cycles");
  std::printf("%d failures\n", failures);
  std::error_code ec;
  fs::remove_all(home, ec);
  return failures == 0 ? 0 : 1;
}
