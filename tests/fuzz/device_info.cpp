// A player's answer to GET /api/v1/info, read as the upload and the connection test read it.
#include "json/parse.hpp"
#include "fuzz/fuzz_support.hpp"
#include "upload/upload.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  auto doc = qs::json::parse(qs::fuzz::as_text(data, size));
  if (!doc) return 0;
  auto info = qs::upload::reduce_device_info(*doc);
  // Both travel to the page as JSON text.
  (void)qs::upload::to_json(info).dump(-1, ' ', false, qs::Json::error_handler_t::replace);
  (void)doc->dump(-1, ' ', false, qs::Json::error_handler_t::replace);
  return 0;
}
