#pragma once
// Shared by the fuzz targets, which are built both for libFuzzer (clang) and
// for the corpus replay driver (the usual compiler), so nothing here may rely
// on either.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <vector>

namespace qs::fuzz {

inline std::string_view as_text(const std::uint8_t* data, std::size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

// Targets that read several inputs take them from one text, cut at lines that
// hold only "@@@": seed files stay readable and editable by hand. Missing
// parts are empty.
inline std::vector<std::string_view> split_parts(std::string_view text, std::size_t count) {
  constexpr std::string_view kCut = "\n@@@\n";
  std::vector<std::string_view> parts;
  while (parts.size() + 1 < count) {
    auto at = text.find(kCut);
    if (at == std::string_view::npos) break;
    parts.push_back(text.substr(0, at));
    text.remove_prefix(at + kCut.size());
  }
  parts.push_back(text);
  parts.resize(count);
  return parts;
}

// A broken invariant is a finding like a crash: abort so both libFuzzer and
// the replay driver report it.
[[noreturn]] inline void fail(const char* what) {
  std::fprintf(stderr, "fuzz invariant broken: %s\n", what);
  std::abort();
}

}  // namespace qs::fuzz

#define QS_FUZZ_CHECK(cond) \
  do {                      \
    if (!(cond)) ::qs::fuzz::fail(#cond); \
  } while (0)
