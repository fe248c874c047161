// Saving and loading a project with two 20 MB images, beside Info-ZIP's zip -6
// and unzip on the same files. Prints the times and their ratio.
//   build-dir/bench/project_file_pack [repetitions]
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fmt/format.h>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "model/model.hpp"
#include "project_file/project_file.hpp"

// The current environment goes to posix_spawnp, so zip and unzip see the HOME that main sets.
extern char** environ;

namespace fs = std::filesystem;

namespace {

// Entropy-coded image data barely compresses: mostly noise, with the short runs
// and repeated markers a real JPEG or PNG stream still has.
std::string image_like_bytes(std::size_t size, std::uint32_t seed) {
  std::string s;
  s.reserve(size);
  // The seed is mixed into a fixed start state so the two images differ.
  std::uint64_t x = 0x9E3779B97F4A7C15ull ^ seed;
  while (s.size() < size) {
    // Three shift-xor steps advance the 64-bit state once per byte or run.
    x ^= x << 13;
    x ^= x >> 7;
    x ^= x << 17;
    // When the low 10 bits are all zero (about one step in 1024), this appends a run of 0xFF bytes
    // 8 plus the top 4 bits long, so 8..23 bytes. Otherwise it appends one byte from bits 24..31.
    if ((x & 0x3FF) == 0) s.append(8 + (x >> 60), static_cast<char>(0xFF));
    else s.push_back(static_cast<char>(x >> 24));
  }
  // A run appended near the end can overshoot, so the string is trimmed to exactly size.
  s.resize(size);
  return s;
}

void write(const fs::path& p, const std::string& data) {
  std::ofstream f(p, std::ios::binary | std::ios::trunc);
  f.write(data.data(), static_cast<std::streamsize>(data.size()));
}

// Spawns argv[0], looked up on PATH, with the child's stdout sent to /dev/null while stderr stays
// visible. It waits for the child and returns its exit status, or -1 when spawning failed or the
// child did not exit normally.
int run(const std::vector<std::string>& argv) {
  std::vector<char*> args;
  for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  // posix_spawnp needs a null-terminated argument array. The pointers stay valid because argv
  // outlives the call.
  args.push_back(nullptr);
  posix_spawn_file_actions_t fa;
  posix_spawn_file_actions_init(&fa);
  posix_spawn_file_actions_addopen(&fa, 1, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  int rc = posix_spawnp(&pid, args[0], &fa, nullptr, args.data(), environ);
  posix_spawn_file_actions_destroy(&fa);
  if (rc != 0) return -1;
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Times a single call of f. ok only ever drops to false, and since f() is evaluated before ok,
// every step still runs after an earlier failure.
double seconds(const std::function<bool()>& f, bool& ok) {
  auto t0 = std::chrono::steady_clock::now();
  ok = f() && ok;
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  // With an even count this takes the upper middle: for 4 samples, index 2 of the sorted copy.
  return v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  // reps is at least 1, so every median has a sample.
  const int reps = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;
  std::string tmpl = (fs::temp_directory_path() / "qs-bench-XXXXXX").string();
  // mkdtemp replaces the XXXXXX in the string's own buffer, so tmpl then names the created
  // directory.
  if (mkdtemp(tmpl.data()) == nullptr) return 1;
  const fs::path root = tmpl;
  // Restored images go to the backgrounds directory under HOME: keep them in the scratch folder.
  setenv("HOME", root.c_str(), 1);
  // An inherited XDG_CONFIG_HOME is removed so it cannot point anywhere outside this scratch tree.
  unsetenv("XDG_CONFIG_HOME");

  const fs::path src = root / "src";
  fs::create_directories(src);
  // 20u << 20 is 20 MiB, 20,971,520 bytes per image.
  constexpr std::size_t kImage = 20u << 20;
  write(src / "bg.jpg", image_like_bytes(kImage, 1));
  write(src / "overlay.png", image_like_bytes(kImage, 2));

  qs::model::Design d;
  d.id = "d-bench";
  d.name = "Benchmark";
  d.background.kind = qs::model::BackgroundKind::Image;
  d.background.imagePath = (src / "bg.jpg").string();
  d.overlay.kind = qs::model::OverlayKind::Image;
  d.overlay.imagePath = (src / "overlay.png").string();
  d.overlay.width = 480;
  d.overlay.height = 270;
  {
    // This untimed pack reports a packing error with its message. The timed saves below only
    // record success or failure.
    auto probe = qs::project_file::pack(d);
    if (!probe) {
      fmt::print(stderr, "packing failed: {}\n", probe.error());
      return 1;
    }
    // The same design.json beside the images, so Info-ZIP compresses what we compress.
    const fs::path sig = root / "probe.sig";
    if (!qs::project_file::save_to_path(d, sig)) return 1;
    // Extracting design.json from our own archive into src lets zip pack exactly the three inputs
    // we pack.
    if (run({"unzip", "-q", "-o", sig.string(), "design.json", "-d", src.string()}) != 0) {
      fmt::print(stderr, "unzip failed: are zip and unzip installed?\n");
      return 1;
    }
  }

  bool ok = true;
  std::vector<double> pack_s, unpack_s, zip_s, unzip_s;
  std::uintmax_t ours_size = 0, theirs_size = 0;
  for (int i = 0; i < reps; ++i) {
    const fs::path sig = root / "ours.sig";
    const fs::path zip = root / "theirs.zip";
    const fs::path out = root / "unzipped";
    // Each repetition starts clean: old archives, the unzip output and root/.config are removed,
    // so no run meets files left by the one before.
    fs::remove(sig);
    fs::remove(zip);
    fs::remove_all(out);
    fs::remove_all(root / ".config");
    // Our save and load run in this process, while the zip and unzip timings below also include
    // process start.
    pack_s.push_back(seconds([&] { return bool(qs::project_file::save_to_path(d, sig)); }, ok));
    unpack_s.push_back(seconds([&] { return bool(qs::project_file::load_from_path(sig)); }, ok));
    zip_s.push_back(seconds(
        [&] { return run({"env", "-C", src.string(), "zip", "-q", "-6", zip.string(), "design.json", "bg.jpg", "overlay.png"}) == 0; },
        ok));
    unzip_s.push_back(seconds([&] { return run({"unzip", "-q", "-o", zip.string(), "-d", out.string()}) == 0; }, ok));
    // The sizes reported are those of the last repetition.
    ours_size = fs::file_size(sig);
    theirs_size = fs::file_size(zip);
  }
  if (!ok) {
    fmt::print(stderr, "a step failed\n");
    return 1;
  }

  // A ratio above 1 means ours took longer than Info-ZIP.
  const double p = median(pack_s), u = median(unpack_s), z = median(zip_s), uz = median(unzip_s);
  fmt::print("project with two {} MiB images, median of {} runs\n", kImage >> 20, reps);
  fmt::print("  save (read images, pack, write):     {:7.3f} s   Info-ZIP zip -6: {:7.3f} s   ratio {:.2f}\n", p, z, p / z);
  fmt::print("  load (read, unpack, restore images): {:7.3f} s   Info-ZIP unzip:  {:7.3f} s   ratio {:.2f}\n", u, uz, u / uz);
  fmt::print("  archive size: ours {} bytes, Info-ZIP {} bytes (inputs {} bytes)\n", ours_size, theirs_size,
             2 * kImage + fs::file_size(src / "design.json"));
  std::error_code ec;
  // The error_code overload keeps a failed cleanup from throwing at exit.
  fs::remove_all(root, ec);
  return 0;
}
