/*
 * Compiles a saved project into its player program with the video-player limit and HTML reload
 * period from configuration. It writes the result to standard output or to a file, and each
 * failure prints one message and returns exit status 1.
 */
#include <unistd.h>

#include <cstdio>
#include <fmt/format.h>
#include <system_error>

#include "brs_codegen/compiler.hpp"
#include "cli/commands.hpp"
#include "cli/project.hpp"
#include "config/operator_config.hpp"
#include "files/write_file.hpp"

namespace qs::cli {

int run_compile(const CompileRequest& req) {
  auto design = load_project(req.project);
  if (!design) {
    std::fprintf(stderr, "quorvanta-signage compile: %s\n", design.error().c_str());
    return 1;
  }
  auto program =
      brs_codegen::compile_with_max_videos(*design, config::load_max_video_player(), config::load_html_reload_minutes());
  if (!program) {
    std::fprintf(stderr, "quorvanta-signage compile: %s\n", program.error().c_str());
    return 1;
  }
  if (!req.output) {
    std::fwrite(program->data(), 1, program->size(), stdout);
    // A failed flush of standard output turns into exit status 1.
    return std::fflush(stdout) == 0 ? 0 : 1;
  }
  // Written beside the target and renamed, so a failure never leaves half a program.
  const std::filesystem::path target = *req.output;
  // The temporary file sits in the target's directory, so the rename stays within one file system.
  // For "out/autorun.brs" and process 4711 it is "out/.autorun.brs.4711.tmp"; a bare file name
  // gives a bare temporary name in the working directory.
  const auto tmp = target.parent_path() / fmt::format(".{}.{}.tmp", target.filename().string(), ::getpid());
  std::span<const std::uint8_t> bytes(reinterpret_cast<const std::uint8_t*>(program->data()), program->size());
  if (auto r = files::write_durably(tmp, bytes, 0644, files::Create::Exclusive); !r) {
    std::fprintf(stderr, "quorvanta-signage compile: write %s: %s\n", target.c_str(), r.error().c_str());
    return 1;
  }
  std::error_code ec;
  std::filesystem::rename(tmp, target, ec);
  if (ec) {
    std::filesystem::remove(tmp, ec);
    std::fprintf(stderr, "quorvanta-signage compile: write %s: %s\n", target.c_str(), ec.message().c_str());
    return 1;
  }
  return 0;
}

}  // namespace qs::cli
