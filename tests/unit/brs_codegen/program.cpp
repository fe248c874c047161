/*
 * Provides the shared helpers for the code-generator tests: it compiles a design to BrightScript
 * text, splits that text into lines for exact matching, and builds small designs, widgets and
 * video windows with fixed ids and names. A test usually calls design(), adds widgets or videos,
 * then calls program() or compile(). compile() forwards to brs_codegen::compile_with_max_videos
 * and hands each successful result to record(). When QS_BRS_DUMP_DIR is set, the global
 * environment empties that directory once before any test runs, and record() then writes every
 * program into it under a process-wide counter.
 */
#include "program.hpp"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fmt/format.h>

#include "brs_codegen/compiler.hpp"
#include "support/test_support.hpp"

namespace qs::test::brs {
namespace {

// Read on every call and nullptr when unset, so dumping stays off unless the variable is present.
const char* dump_dir() { return std::getenv("QS_BRS_DUMP_DIR"); }

// A fresh dump directory per run of the whole program, so stale programs of an
// earlier run are never checked in place of today's.
class DumpDirEnvironment : public ::testing::Environment {
 public:
  // Runs once before the first test; removing and recreating leaves an empty directory, and
  // nothing on disk is touched when the variable is unset.
  void SetUp() override {
    if (const char* d = dump_dir()) {
      std::filesystem::remove_all(d);
      std::filesystem::create_directories(d);
    }
  }
};
// Registration happens during static initialisation; googletest takes ownership of the
// environment, and the pointer is kept only so the call runs.
const auto* const kDumpEnv = ::testing::AddGlobalTestEnvironment(new DumpDirEnvironment);

void record(const std::string& text) {
  const char* d = dump_dir();
  if (!d) return;
  // One counter for the whole process keeps file names unique and increasing, even for several
  // programs from one test; the third compile overall in Skeleton.X writes Skeleton.X.0002.brs.
  static std::atomic<int> counter{0};
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  // With no test running, the files are named "global".
  std::string name = info ? fmt::format("{}.{}", info->test_suite_name(), info->name()) : "global";
  // Anything other than letters, digits, dots and underscores becomes an underscore, so a name
  // such as "Suite/0" gives "Suite_0".
  for (auto& c : name)
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '.' && c != '_') c = '_';
  write_file(std::filesystem::path(d) / fmt::format("{}.{:04}.brs", name, counter++), text);
}

}  // namespace

std::expected<std::string, std::string> compile(const model::Design& design, std::uint32_t max_videos,
                                                std::uint32_t reload_minutes) {
  auto r = brs_codegen::compile_with_max_videos(design, max_videos, reload_minutes);
  // Only successful compilations are dumped; an error is returned unchanged.
  if (r) record(*r);
  return r;
}

std::string program(const model::Design& design, std::uint32_t max_videos, std::uint32_t reload_minutes) {
  auto r = compile(design, max_videos, reload_minutes);
  // ADD_FAILURE marks the test failed but lets it continue, and the empty result makes later line
  // checks fail instead of indexing garbage.
  if (!r) {
    ADD_FAILURE() << "compilation failed: " << r.error();
    return {};
  }
  return *r;
}

// Splits on '\n' only, so a carriage return stays part of its line; a final newline adds no empty
// element, but blank lines do: "a\n\nb\n" gives {"a", "", "b"}, and empty text gives none.
std::vector<std::string> lines(std::string_view text) {
  std::vector<std::string> out;
  std::size_t start = 0;
  while (start < text.size()) {
    auto nl = text.find('\n', start);
    if (nl == std::string_view::npos) nl = text.size();
    out.emplace_back(text.substr(start, nl - start));
    start = nl + 1;
  }
  return out;
}

// A negative start is clamped to 0, and matching is on the whole line, so indentation must be
// exact.
long find_line(const std::vector<std::string>& ls, std::string_view line, long from) {
  for (long i = std::max(0L, from); i < static_cast<long>(ls.size()); ++i)
    if (ls[i] == line) return i;
  return -1;
}

bool has_line(std::string_view text, std::string_view line) { return count_lines(text, line) > 0; }

// Compares whole lines; has_line is this count being non-zero.
long count_lines(std::string_view text, std::string_view line) {
  long n = 0;
  for (const auto& l : lines(text)) n += l == line;
  return n;
}

model::Design design(std::uint32_t w, std::uint32_t h) {
  model::Design d;
  d.id = "d-test";
  d.name = "test";
  d.targetWidth = w;
  d.targetHeight = h;
  return d;
}

// Every HTML widget gets the same id; the tests find widgets by the generated names such as html1
// rather than by this id.
model::Widget html_widget(std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h, std::string url,
                          bool suppress_popups, bool auto_reload) {
  model::Widget wd;
  wd.id = "w-html";
  wd.kind = model::WidgetKind::Html;
  wd.x = x;
  wd.y = y;
  wd.width = w;
  wd.height = h;
  wd.url = std::move(url);
  wd.suppressPopups = suppress_popups;
  wd.autoReload = auto_reload;
  return wd;
}

// Starts from an HTML widget, so both page switches are off, then the id and kind are overwritten.
model::Widget rss_widget(std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h, std::string url) {
  auto wd = html_widget(x, y, w, h, std::move(url));
  wd.id = "w-rss";
  wd.kind = model::WidgetKind::Rss;
  return wd;
}

model::VideoWindow video(std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h, std::string url,
                         std::uint32_t volume) {
  model::VideoWindow v;
  v.id = "v-test";
  v.x = x;
  v.y = y;
  v.width = w;
  v.height = h;
  v.sourceUrl = std::move(url);
  v.volume = volume;
  return v;
}

}  // namespace qs::test::brs
