#pragma once
// HTTP digest access authentication (RFC 7616, compatible with RFC 2617 and the
// RFC 2069 form without qop). Pure functions: the client nonce and the nonce
// count are inputs, so a computation can be repeated exactly.
#include <cstdint>
#include <expected>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace qs::dws {

// A request body as consecutive pieces, so large uploads are framed without copying.
using BodyParts = std::vector<std::span<const std::uint8_t>>;

// One digest challenge as a server sent it; values are unquoted and unescaped.
struct DigestChallenge {
  std::string realm;
  std::string nonce;
  std::optional<std::string> opaque;
  // The algorithm token exactly as sent; absent means MD5.
  std::optional<std::string> algorithm;
  // The qop list; absent means the server predates qop (RFC 2069 responses).
  std::optional<std::vector<std::string>> qop;
  bool userhash = false;
  bool stale = false;
};

// Finds the Digest challenge in a WWW-Authenticate value (which may list
// challenges of several schemes) and parses it. The error is the reason only.
std::expected<DigestChallenge, std::string> parse_digest_challenge(std::string_view header_value);

struct DigestInput {
  std::string_view username;
  std::string_view password;
  std::string_view method;  // any case; upper-cased for the hash
  std::string_view uri;     // the digest URI, exactly as it is to be sent
  BodyParts body;            // hashed only for qop auth-int
  std::uint32_t nc = 1;
  std::string_view cnonce;
};

// The value of an Authorization header answering `challenge`. Fails (reason only)
// for an algorithm or a qop list this client cannot serve.
std::expected<std::string, std::string> compute_digest_authorization(const DigestChallenge& challenge,
                                                                     const DigestInput& input);

// A fresh, unpredictable client nonce: 32 lower-case hex digits from the system's CSPRNG.
std::expected<std::string, std::string> make_cnonce();

// Lower-case hex digest of `data` with a digest algorithm name ("MD5", "SHA-256",
// "SHA-512-256", any case, without "-sess"); fails for an unknown name.
std::expected<std::string, std::string> digest_hex(std::string_view algorithm, std::span<const std::uint8_t> data);

}  // namespace qs::dws
