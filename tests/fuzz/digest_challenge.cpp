// A player's WWW-Authenticate value: found, parsed, and answered.
#include <optional>
#include <string>

#include "dws/digest.hpp"
#include "dws/protocol.hpp"
#include "fuzz/fuzz_support.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string raw(qs::fuzz::as_text(data, size));
  // The client only ever parses what the header filter lets through, but the
  // parser must survive anything on its own.
  (void)qs::dws::parse_digest_challenge(raw);
  const auto usable = qs::dws::usable_challenge_header(raw);
  if (!usable) return 0;
  auto challenge = qs::dws::parse_digest_challenge(*usable);
  if (!challenge) return 0;
  const std::uint8_t body[] = {'x', 'y'};
  qs::dws::DigestInput input{.username = "admin",
                             .password = "SIM0000001",
                             .method = "PUT",
                             .uri = "/api/v1/files/sd",
                             .body = {std::span<const std::uint8_t>(body)},
                             .nc = 7,
                             .cnonce = "0123456789abcdef0123456789abcdef"};
  auto header = qs::dws::compute_digest_authorization(*challenge, input);
  // Whatever the challenge held, the answer is one header line.
  if (header) QS_FUZZ_CHECK(header->find_first_of("\r\n") == std::string::npos);
  return 0;
}
