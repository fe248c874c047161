#pragma once
// Building test designs and compiling them. Every program compiled here is also
// written to $QS_BRS_DUMP_DIR when it is set, so the suite can parse each one
// with brighterscript (tests/brs/tests.cmake).
#include <cstdint>
#include <expected>
#include <string>
#include <string_view>
#include <vector>

#include "model/model.hpp"

namespace qs::test::brs {

std::expected<std::string, std::string> compile(const model::Design& design, std::uint32_t max_videos = 2,
                                                std::uint32_t reload_minutes = 15);
// Compiles and fails the current test (with the error) when the design is refused.
std::string program(const model::Design& design, std::uint32_t max_videos = 2, std::uint32_t reload_minutes = 15);

std::vector<std::string> lines(std::string_view text);
bool has_line(std::string_view text, std::string_view line);
// Index of the first line equal to `line` at or after `from`, or -1.
long find_line(const std::vector<std::string>& ls, std::string_view line, long from = 0);
long count_lines(std::string_view text, std::string_view line);

model::Design design(std::uint32_t w = 1920, std::uint32_t h = 1080);
model::Widget html_widget(std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h, std::string url,
                          bool suppress_popups = false, bool auto_reload = false);
model::Widget rss_widget(std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h, std::string url);
model::VideoWindow video(std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h, std::string url,
                         std::uint32_t volume = 100);

}  // namespace qs::test::brs
