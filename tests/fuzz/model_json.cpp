// Designs and players as the page, project files and settings hand them over;
// what is read and written must read back to the same record.
#include "fuzz/fuzz_support.hpp"
#include "json/parse.hpp"
#include "model/model_json.hpp"

namespace {

template <typename Read, typename Write>
void round_trip(const qs::Json& doc, Read read, Write write) {
  auto first = read(doc);
  if (!first) return;
  const qs::Json written = write(*first);
  // Through text as well, as it travels to a file or the page and back.
  auto reparsed = qs::json::parse(written.dump());
  QS_FUZZ_CHECK(reparsed.has_value());
  auto second = read(*reparsed);
  QS_FUZZ_CHECK(second.has_value());
  QS_FUZZ_CHECK(write(*second) == written);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  auto doc = qs::json::parse(qs::fuzz::as_text(data, size));
  if (!doc) return 0;
  round_trip(*doc, qs::model::design_from_json, qs::model::design_to_json);
  round_trip(*doc, qs::model::player_from_json, qs::model::player_to_json);
  // Project files read the design with duplicate keys refused.
  (void)qs::model::parse_json_no_duplicates(qs::fuzz::as_text(data, size));
  return 0;
}
