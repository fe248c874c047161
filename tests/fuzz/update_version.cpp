// The update server's version file and the versions it compares. Input: the
// running version, a line "@@@", then the version file's text.
#include <string>

#include "fuzz/fuzz_support.hpp"
#include "text/utf8.hpp"
#include "update/update.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto parts = qs::fuzz::split_parts(qs::fuzz::as_text(data, size), 2);
  (void)qs::update::version_key(parts[0]);
  (void)qs::update::version_key(parts[1]);
  // The fetcher hands the file over as UTF-8 with invalid bytes replaced.
  const std::string file = qs::text::utf8_lossy(parts[1]);
  auto status = qs::update::update_status(file, parts[0], "https://updates.example/default.deb");
  if (status.available) {
    auto latest = qs::update::version_key(status.latest);
    auto mine = qs::update::version_key(status.current);
    QS_FUZZ_CHECK(latest && mine && *mine < *latest);
  }
  (void)qs::update::to_json(status).dump(-1, ' ', false, qs::Json::error_handler_t::replace);
  (void)qs::update::download_file_name(status.url);
  return 0;
}
