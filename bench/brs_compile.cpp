// Compiles a large design (2 video windows, 200 widgets, half of them RSS) over
// and over; prints the time per compile, the program's size and the throughput.
// Run: build/bench/brs_compile [iterations]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "brs_codegen/compiler.hpp"

namespace {

// Builds one fixed design so every compile gets identical input: 200 widgets alternating HTML
// (even i) and RSS (odd i), two video windows, and an HTML background and overlay.
qs::model::Design big_design() {
  using namespace qs::model;
  Design d;
  d.id = "d-bench";
  d.name = "bench";
  d.targetWidth = 2160;
  d.targetHeight = 3840;
  d.rotationDirection = "90";
  d.background.kind = BackgroundKind::Html;
  d.background.htmlUrl = "https://signage.example/background";
  d.layoutMode = LayoutMode::Background;
  for (int i = 0; i < 200; ++i) {
    Widget w;
    w.id = "w-" + std::to_string(i);
    w.kind = i % 2 ? WidgetKind::Rss : WidgetKind::Html;
    // Widgets sit on a 10-column grid of 200x180 cells. For example, i=37 lands at
    // x=(37%10)*200=1400 and y=(37/10)*180=540, drawn 190x170 inside its cell.
    w.x = (i % 10) * 200;
    w.y = (i / 10) * 180;
    w.width = 190;
    w.height = 170;
    w.url = "https://content.example/item/" + std::to_string(i);
    // The flags and picture location vary with i, so the generator meets every mix of them. The
    // location cast walks enum values 0..4.
    w.suppressPopups = i % 4 == 0;
    w.autoReload = i % 3 == 0;
    w.pictureLocation = static_cast<RssPictureLocation>(i % 5);
    d.widgets.push_back(std::move(w));
  }
  for (int i = 0; i < 2; ++i) {
    VideoWindow v;
    v.id = "v-" + std::to_string(i);
    v.x = 100 + 1000 * i;
    v.y = 200;
    v.width = 960;
    v.height = 540;
    v.sourceUrl = "rtsp://cam.example/" + std::to_string(i);
    d.videos.push_back(std::move(v));
  }
  d.overlay.kind = OverlayKind::Html;
  d.overlay.htmlUrl = "https://signage.example/overlay";
  return d;
}

}  // namespace

int main(int argc, char** argv) {
  const int iterations = argc > 1 ? std::atoi(argv[1]) : 200;
  const auto design = big_design();
  // This one untimed compile, with the limits 2 and 15 passed as they stand, stops the run when
  // the design does not compile. It also supplies the program whose size and line count are
  // printed.
  auto first = qs::brs_codegen::compile_with_max_videos(design, 2, 15);
  if (!first) {
    std::fprintf(stderr, "compile failed: %s\n", first.error().c_str());
    return 1;
  }
  std::size_t bytes = 0;
  const auto start = std::chrono::steady_clock::now();
  // Sums the generated bytes over every timed compile, so throughput is program bytes produced per
  // second of wall time.
  for (int i = 0; i < iterations; ++i) bytes += qs::brs_codegen::compile_with_max_videos(design, 2, 15)->size();
  const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
  const double per_compile_ms = elapsed.count() * 1000.0 / iterations;
  std::printf("design: 2 video windows, 200 widgets (100 RSS), portrait 2160x3840\n");
  std::printf("program size: %zu bytes (%zu lines)\n", first->size(),
              static_cast<std::size_t>(std::count(first->begin(), first->end(), '\n')));
  std::printf("time per compile: %.3f ms over %d compiles\n", per_compile_ms, iterations);
  // MB here means 1e6 bytes.
  std::printf("throughput: %.1f MB/s\n", static_cast<double>(bytes) / elapsed.count() / 1e6);
  return 0;
}
