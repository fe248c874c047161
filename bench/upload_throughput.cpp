// Deploys a design with a 50 MB background image to the player simulator over
// loopback, uploads the same file with the curl command-line tool to the same
// simulator, and prints both throughputs and their ratio.
//
//   build-dir/upload_throughput [--https] [--runs N] [--megabytes M]
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fmt/format.h>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "../tests/fakes/player_sim.hpp"
#include "dws/dws_client.hpp"
#include "upload/upload.hpp"

namespace {

using Clock = std::chrono::steady_clock;

// Runs a command found on PATH with its standard output sent to /dev/null, waits for it, and
// returns its exit status, or -1 when it could not be spawned or did not exit normally (for
// example, it was killed by a signal).
int run(const std::vector<std::string>& argv) {
  std::vector<char*> args;
  std::vector<std::string> copy = argv;
  // posix_spawnp wants mutable char pointers, so they come from a private copy of the strings, and
  // the list must end with nullptr.
  for (auto& a : copy) args.push_back(a.data());
  args.push_back(nullptr);
  posix_spawn_file_actions_t fa;
  posix_spawn_file_actions_init(&fa);
  // Only stdout is discarded, so curl's response body stays out of the printed results while its
  // --show-error messages still reach stderr.
  posix_spawn_file_actions_addopen(&fa, 1, "/dev/null", O_WRONLY, 0);
  pid_t pid;
  // environ is passed on, so the child sees the private HOME that main has set.
  int rc = posix_spawnp(&pid, args[0], &fa, nullptr, args.data(), environ);
  posix_spawn_file_actions_destroy(&fa);
  if (rc != 0) return -1;
  int status = 0;
  waitpid(pid, &status, 0);
  // A signal-terminated child and a spawn failure both come back as -1, which the caller treats
  // like any non-zero exit.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Takes the samples by value so sorting leaves the caller's order alone; with an even count it
// takes the upper middle value, e.g. {1,2,3,4} gives v[2] = 3. It needs at least one sample, which
// runs >= 1 provides.
double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

double seconds_since(Clock::time_point t0) { return std::chrono::duration<double>(Clock::now() - t0).count(); }

}  // namespace

int main(int argc, char** argv) {
  bool https = false;
  int runs = 3;
  std::size_t megabytes = 50;
  // A flag that is unknown or lacks its value prints usage and exits 2; std::max(1, atoi) turns a
  // non-numeric or negative count (atoi gives 0 or less) into 1.
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "--https") https = true;
    else if (a == "--runs" && i + 1 < argc) runs = std::max(1, std::atoi(argv[++i]));
    else if (a == "--megabytes" && i + 1 < argc) megabytes = std::max(1, std::atoi(argv[++i]));
    else {
      std::fprintf(stderr, "usage: %s [--https] [--runs N] [--megabytes M]\n", argv[0]);
      return 2;
    }
  }

  // A private HOME, so the operator files the upload reads are seeded there, not in the user's.
  std::string tmpl = (std::filesystem::temp_directory_path() / "qs-bench-upload-XXXXXX").string();
  // mkdtemp rewrites the XXXXXX in tmpl's own buffer, so tmpl then names the created directory.
  if (mkdtemp(tmpl.data()) == nullptr) return 1;
  std::filesystem::path dir = tmpl;
  setenv("HOME", dir.c_str(), 1);
  // A lookup that honours XDG_CONFIG_HOME then falls back to the private HOME.
  unsetenv("XDG_CONFIG_HOME");

  // Decimal megabytes: 50 gives 50,000,000 bytes, and the MB/s figures divide by the same 1e6.
  const std::size_t size = megabytes * 1000 * 1000;
  auto image = dir / "background.jpg";
  {
    std::vector<char> data(size);
    std::mt19937_64 rng(7);
    // The fixed seed gives the same content on every run of the bench; since size is a multiple of
    // 1,000,000 and thus of 8, the 8-byte words cover every byte.
    for (std::size_t i = 0; i + 8 <= size; i += 8) {
      auto r = rng();
      std::memcpy(data.data() + i, &r, 8);
    }
    // Images are uploaded only when they begin as their name promises.
    const unsigned char jpeg_start[] = {0xFF, 0xD8, 0xFF, 0xE0};
    // Done after the fill, so the random words cannot overwrite the marker.
    std::memcpy(data.data(), jpeg_start, sizeof jpeg_start);
    // The temporary stream is closed at the end of this statement, so the file is complete before
    // any upload reads it.
    std::ofstream(image, std::ios::binary).write(data.data(), static_cast<std::streamsize>(size));
  }

  // curl's digest sends the full request path as the digest URI, so this simulator accepts any.
  qs::test::PlayerSim sim(https ? std::vector<std::string>{"--digest-uri", "any", "--https"}
                                : std::vector<std::string>{"--digest-uri", "any"});
  qs::model::Player player;
  player.id = "player-bench";
  player.ip = sim.address();
  player.https = https;
  player.dwsUsername = "admin";
  // These credentials must match the -u argument given to curl below.
  player.dwsPassword = "SIM0000001";
  qs::model::Design design;
  design.id = "d-bench";
  design.background.kind = qs::model::BackgroundKind::Image;
  design.background.imagePath = image.string();

  std::vector<double> deploy_s, client_s, curl_s;
  for (int r = 0; r < runs; ++r) {
    auto t0 = Clock::now();
    std::vector<std::pair<std::string, double>> stages;
    // The callback records each progress event's stage name and the time since t0 at which it
    // arrived.
    auto info = qs::upload::upload_to_player(design, player, [&](std::string_view, qs::Json payload) {
      stages.emplace_back(payload["stage"].get<std::string>(), seconds_since(t0));
    });
    double t = seconds_since(t0);
    if (r == 0) {
      // Where one deploy spends its time: each stage lasts until the next one's event.
      std::printf("stages of the first deploy:");
      for (std::size_t i = 0; i < stages.size(); ++i) {
        // A stage ends at the next event's time, and the last one at t; e.g. events at 0.010 s and
        // 0.300 s with t = 1.2 s print 290 ms and 900 ms.
        double end = i + 1 < stages.size() ? stages[i + 1].second : t;
        std::printf(" %s %.0f ms%s", stages[i].first.c_str(), (end - stages[i].second) * 1000,
                    i + 1 < stages.size() ? "," : "\n");
      }
    }
    if (!info) {
      std::fprintf(stderr, "deploy failed: %s\n", info.error().c_str());
      return 1;
    }
    // Checking the stored size means a timing counts only when the whole file arrived.
    if (std::filesystem::file_size(sim.storage() / "bg.jpg") != size) {
      std::fprintf(stderr, "deploy stored a wrong bg.jpg\n");
      return 1;
    }
    deploy_s.push_back(t);

    // The same 50 MB through the client alone, after the digest handshake.
    std::ifstream f(image, std::ios::binary);
    // The file is read into memory before the timer starts, so the client figure excludes the disk
    // read.
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    qs::dws::DwsClient client(player.ip, player.dwsUsername, player.dwsPassword, https);
    // A failed get_info exits 1 with no message.
    if (!client.get_info()) return 1;
    t0 = Clock::now();
    if (auto up = client.upload_file("bg-client.jpg", bytes); !up) {
      std::fprintf(stderr, "client upload failed: %s\n", up.error().c_str());
      return 1;
    }
    client_s.push_back(seconds_since(t0));

    std::string url = fmt::format("{}://{}/api/v1/files/sd", https ? "https" : "http", sim.address());
    t0 = Clock::now();
    // --fail makes HTTP errors a non-zero exit, --insecure accepts the simulator's certificate
    // under --https, the empty "Expect:" header stops curl waiting for 100-continue, and -X PUT
    // replaces the POST that -F implies. The timed span includes starting the process.
    int rc = run({"curl", "--silent", "--show-error", "--fail", "--insecure", "--digest", "-u", "admin:SIM0000001",
                  "-H", "Expect:", "-X", "PUT", "-F", "file=@" + image.string() + ";filename=bg-curl.jpg", url});
    double tc = seconds_since(t0);
    // Because rc is tested first, file_size is only read when curl exited 0.
    if (rc != 0 || std::filesystem::file_size(sim.storage() / "bg-curl.jpg") != size) {
      std::fprintf(stderr, "curl upload failed (status %d)\n", rc);
      return 1;
    }
    curl_s.push_back(tc);
  }

  double mb = static_cast<double>(size) / 1e6;
  // Throughput is megabytes over median seconds: 50 MB in a 0.5 s median gives 100 MB/s.
  double deploy = mb / median(deploy_s), client = mb / median(client_s), curl = mb / median(curl_s);
  std::printf("upload_throughput: %zu MB background image, %s over loopback, median of %d runs\n", megabytes,
              https ? "HTTPS" : "HTTP", runs);
  std::printf("  upload_to_player (info, compile, bg.jpg, autorun.brs, reboot): %8.1f MB/s  (%.3f s)\n", deploy,
              median(deploy_s));
  std::printf("  DwsClient::upload_file alone:                                  %8.1f MB/s  (%.3f s)\n", client,
              median(client_s));
  std::printf("  curl --digest -F (whole process, both exchanges):              %8.1f MB/s  (%.3f s)\n", curl,
              median(curl_s));
  // A ratio above 1 means the path was faster than curl.
  std::printf("  ratio upload_to_player / curl: %.2f\n", deploy / curl);
  std::printf("  ratio upload_file / curl:      %.2f\n", client / curl);

  sim.stop();
  std::error_code ec;
  // The error_code overload reports a failed removal in ec instead of throwing.
  std::filesystem::remove_all(dir, ec);
  return 0;
}
