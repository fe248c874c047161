/*
 * Builds an HTTP Digest authorization header value from a server's challenge header, hashing with
 * OpenSSL. parse_digest_challenge runs the header through ChallengeLexer, which splits it into
 * schemes, each carrying either a token68 or lower-cased parameters. It then picks the first
 * Digest challenge and copies its realm, nonce and optional fields into a DigestChallenge.
 * compute_digest_authorization takes that challenge with the caller's credentials, method, uri,
 * nonce count, body and client nonce (from make_cnonce), and computes HA1, HA2 and the response in
 * lower-case hex. digest_hex applies the same hashing to other data by algorithm name.
 */
#include "dws/digest.hpp"

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <algorithm>
#include <array>
#include <fmt/format.h>
#include <map>

namespace qs::dws {
namespace {

char ascii_lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

// Case is ignored for ASCII letters only; other bytes must match exactly.
bool iequals(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return ascii_lower(x) == ascii_lower(y);
         });
}

std::string lower(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = ascii_lower(c);
  return out;
}

bool is_tchar(char c) {
  if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) return true;
  return std::string_view("!#$%&'*+-.^_`|~").find(c) != std::string_view::npos;
}

bool is_token68_char(char c) {
  if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) return true;
  return std::string_view("-._~+/").find(c) != std::string_view::npos;
}

// token68 is only a flag: the token68 text itself is not kept, and params stays empty in that
// case.
struct Challenge {
  std::string scheme;
  std::map<std::string, std::string> params;  // names lower-cased
  bool token68 = false;
};

// The challenge list of RFC 9110 section 11.6.1: `scheme [ token68 / #auth-param ]`,
// challenges and parameters alike separated by commas.
class ChallengeLexer {
 public:
  explicit ChallengeLexer(std::string_view s) : s_(s) {}

  // Commas and white space between elements are skipped, so empty list items are allowed. A header
  // holding nothing but separators ends with the "empty challenge" error.
  std::expected<std::vector<Challenge>, std::string> parse() {
    std::vector<Challenge> out;
    for (;;) {
      skip_separators();
      if (at_end()) break;
      std::string scheme = token();
      if (scheme.empty()) return unexpected_char();
      Challenge ch{scheme, {}, false};
      // A token68 is only tried after white space. `Basic abc=` therefore yields a token68, while
      // `Digest realm=x` does not, because `x` follows `realm=` instead of a comma or the end.
      bool had_space = skip_ows();
      if (had_space && try_token68()) {
        ch.token68 = true;
        out.push_back(std::move(ch));
        continue;
      }
      // Parameters follow until an element that is not `name=`.
      for (;;) {
        skip_separators();
        if (at_end()) break;
        std::size_t mark = pos_;
        std::string name = token();
        if (name.empty()) return unexpected_char();
        skip_ows();
        // A name without `=` belongs to the next challenge. At the end or before a comma it is a
        // bare scheme (`..., Negotiate`); after white space it is a scheme with its own parameters
        // (`..., Basic realm=x`). Rewinding to mark lets the outer loop read it as a scheme.
        // Anything else, such as `realm;`, is an error.
        if (at_end() || peek() != '=') {
          if (at_end() || peek() == ',') {
            pos_ = mark;  // the next challenge's scheme
            break;
          }
          if (pos_ > mark + name.size()) {  // `scheme param=...` of the next challenge
            pos_ = mark;
            break;
          }
          return unexpected_char();
        }
        ++pos_;
        skip_ows();
        std::string value;
        if (!at_end() && peek() == '"') {
          auto q = quoted_string();
          if (!q) return std::unexpected(q.error());
          value = std::move(*q);
        } else {
          value = token();
          // An unquoted value must be a non-empty token, so `realm=` followed by a comma is
          // refused.
          if (value.empty()) return std::unexpected(fmt::format("parameter '{}' has no value", name));
        }
        std::string key = lower(name);
        // Names are compared lower-cased, so `Realm` and `realm` in one challenge count as a
        // duplicate.
        if (!ch.params.emplace(key, std::move(value)).second)
          return std::unexpected(fmt::format("parameter '{}' appears twice", key));
        skip_ows();
        // After a value, only a comma or the end of the header may follow.
        if (!at_end() && peek() != ',') return unexpected_char();
      }
      out.push_back(std::move(ch));
    }
    if (out.empty()) return std::unexpected(std::string("empty challenge"));
    return out;
  }

 private:
  bool at_end() const { return pos_ >= s_.size(); }
  char peek() const { return s_[pos_]; }

  bool skip_ows() {
    std::size_t start = pos_;
    while (!at_end() && (peek() == ' ' || peek() == '\t')) ++pos_;
    return pos_ > start;
  }
  void skip_separators() {
    while (!at_end() && (peek() == ' ' || peek() == '\t' || peek() == ',')) ++pos_;
  }
  std::string token() {
    std::size_t start = pos_;
    while (!at_end() && is_tchar(peek())) ++pos_;
    return std::string(s_.substr(start, pos_ - start));
  }
  // token68 = 1*( ALPHA / DIGIT / "-" / "." / "_" / "~" / "+" / "/" ) *"=", standing alone.
  bool try_token68() {
    std::size_t p = pos_;
    while (p < s_.size() && is_token68_char(s_[p])) ++p;
    if (p == pos_) return false;
    while (p < s_.size() && s_[p] == '=') ++p;
    std::size_t q = p;
    while (q < s_.size() && (s_[q] == ' ' || s_[q] == '\t')) ++q;
    if (q < s_.size() && s_[q] != ',') return false;
    pos_ = q;
    return true;
  }
  // Called on the opening quote. A backslash takes the next character literally, and the result
  // holds the unescaped text; the error offset is that of the opening quote.
  std::expected<std::string, std::string> quoted_string() {
    std::size_t open = pos_;
    ++pos_;
    std::string out;
    while (!at_end()) {
      char c = peek();
      ++pos_;
      if (c == '"') return out;
      if (c == '\\') {
        if (at_end()) break;
        out.push_back(peek());
        ++pos_;
      } else {
        out.push_back(c);
      }
    }
    return std::unexpected(fmt::format("unterminated quoted string at offset {}", open));
  }
  std::unexpected<std::string> unexpected_char() const {
    if (at_end()) return std::unexpected(std::string("unexpected end of header"));
    // Offsets count bytes from the start of the header value, beginning at 0.
    return std::unexpected(fmt::format("unexpected character '{}' at offset {}", s_[pos_], pos_));
  }

  std::string_view s_;
  std::size_t pos_ = 0;
};

// Splits a comma list and trims spaces and tabs, dropping empty items: ` auth , ,auth-int` gives
// auth and auth-int. Testing start <= size lets the item after the last comma be read once.
std::vector<std::string> split_list(std::string_view s) {
  std::vector<std::string> out;
  std::size_t start = 0;
  while (start <= s.size()) {
    std::size_t comma = s.find(',', start);
    if (comma == std::string_view::npos) comma = s.size();
    std::string_view item = s.substr(start, comma - start);
    while (!item.empty() && (item.front() == ' ' || item.front() == '\t')) item.remove_prefix(1);
    while (!item.empty() && (item.back() == ' ' || item.back() == '\t')) item.remove_suffix(1);
    if (!item.empty()) out.emplace_back(item);
    start = comma + 1;
  }
  return out;
}

// Names match without regard to ASCII case; any other name gives null, which callers turn into an
// unsupported-algorithm error.
const EVP_MD* evp_for(std::string_view base) {
  if (iequals(base, "MD5")) return EVP_md5();
  if (iequals(base, "SHA-256")) return EVP_sha256();
  if (iequals(base, "SHA-512-256")) return EVP_sha512_256();
  return nullptr;
}

std::string to_hex(const unsigned char* p, std::size_t n) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string out(n * 2, '0');
  for (std::size_t i = 0; i < n; ++i) {
    out[2 * i] = kDigits[p[i] >> 4];
    out[2 * i + 1] = kDigits[p[i] & 0xF];
  }
  return out;
}

// Feeds every part in order into one context, so the result equals the hash of their
// concatenation. The ok chain skips the remaining steps after the first failure, and the context
// is freed either way.
std::expected<std::string, std::string> hash_hex(const EVP_MD* md, const BodyParts& parts) {
  std::array<unsigned char, EVP_MAX_MD_SIZE> out{};
  unsigned int len = 0;
  EVP_MD_CTX* ctx = EVP_MD_CTX_new();
  bool ok = ctx != nullptr && EVP_DigestInit_ex(ctx, md, nullptr) == 1;
  for (const auto& p : parts) ok = ok && EVP_DigestUpdate(ctx, p.data(), p.size()) == 1;
  ok = ok && EVP_DigestFinal_ex(ctx, out.data(), &len) == 1;
  EVP_MD_CTX_free(ctx);
  if (!ok) return std::unexpected(std::string("hash computation failed"));
  return to_hex(out.data(), len);
}

std::expected<std::string, std::string> hash_hex(const EVP_MD* md, std::span<const std::uint8_t> data) {
  return hash_hex(md, BodyParts{data});
}

std::expected<std::string, std::string> hash_hex(const EVP_MD* md, std::string_view text) {
  return hash_hex(md, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

// Only the double quote and the backslash are escaped, mirroring what quoted_string in the lexer
// unescapes.
std::string quoted(std::string_view v) {
  std::string out = "\"";
  for (char c : v) {
    if (c == '"' || c == '\\') out.push_back('\\');
    out.push_back(c);
  }
  out.push_back('"');
  return out;
}

// Only tab and printable ASCII go into a quoted user name. Any other byte, UTF-8 included, sends
// the name to `username*` instead.
bool fits_quoted_string(std::string_view v) {
  return std::all_of(v.begin(), v.end(), [](char c) {
    auto u = static_cast<unsigned char>(c);
    return u == '\t' || (u >= 0x20 && u <= 0x7E);
  });
}

// RFC 8187 ext-value with the UTF-8 charset, for user names a quoted string cannot carry.
std::string ext_value(std::string_view v) {
  // Each byte outside attr-char is percent-encoded in upper-case hex, so the UTF-8 "é" (C3 A9)
  // becomes UTF-8''%C3%A9.
  std::string out = "UTF-8''";
  for (char c : v) {
    auto u = static_cast<unsigned char>(c);
    bool attr_char = (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9') ||
                     std::string_view("!#$&+-.^_`|~").find(c) != std::string_view::npos;
    if (attr_char) out.push_back(c);
    else out += fmt::format("%{:02X}", u);
  }
  return out;
}

}  // namespace

std::expected<DigestChallenge, std::string> parse_digest_challenge(std::string_view header_value) {
  auto challenges = ChallengeLexer(header_value).parse();
  if (!challenges) return std::unexpected(challenges.error());
  // When several Digest challenges are offered, only the first is used. The error case lists every
  // scheme seen.
  auto it = std::find_if(challenges->begin(), challenges->end(),
                         [](const Challenge& c) { return iequals(c.scheme, "Digest"); });
  if (it == challenges->end()) {
    std::string schemes;
    for (const auto& c : *challenges) schemes += (schemes.empty() ? "" : ", ") + c.scheme;
    return std::unexpected(fmt::format("no Digest challenge (offered: {})", schemes));
  }
  if (it->token68) return std::unexpected(std::string("Digest challenge carries no parameters"));
  auto& p = it->params;
  DigestChallenge out;
  auto realm = p.find("realm");
  if (realm == p.end()) return std::unexpected(std::string("Digest challenge has no realm"));
  out.realm = realm->second;
  auto nonce = p.find("nonce");
  if (nonce == p.end()) return std::unexpected(std::string("Digest challenge has no nonce"));
  out.nonce = nonce->second;
  if (auto o = p.find("opaque"); o != p.end()) out.opaque = o->second;
  if (auto a = p.find("algorithm"); a != p.end()) out.algorithm = a->second;
  // qop arrives as one comma list and is split into its options. userhash and stale are true only
  // for a case-insensitive "true".
  if (auto q = p.find("qop"); q != p.end()) out.qop = split_list(q->second);
  if (auto u = p.find("userhash"); u != p.end()) out.userhash = iequals(u->second, "true");
  if (auto s = p.find("stale"); s != p.end()) out.stale = iequals(s->second, "true");
  return out;
}

std::expected<std::string, std::string> digest_hex(std::string_view algorithm, std::span<const std::uint8_t> data) {
  const EVP_MD* md = evp_for(algorithm);
  if (md == nullptr) return std::unexpected(fmt::format("unsupported digest algorithm '{}'", algorithm));
  return hash_hex(md, data);
}

std::expected<std::string, std::string> compute_digest_authorization(const DigestChallenge& ch,
                                                                     const DigestInput& in) {
  // A challenge without an algorithm means MD5. A `-sess` suffix, matched without regard to case,
  // selects the session variant: `SHA-256-sess` gives SHA-256 with sess set. The size test keeps a
  // bare `-sess` from leaving an empty base.
  std::string algorithm = ch.algorithm.value_or("MD5");
  std::string_view base = algorithm;
  bool sess = false;
  if (base.size() > 5 && iequals(base.substr(base.size() - 5), "-sess")) {
    sess = true;
    base.remove_suffix(5);
  }
  const EVP_MD* md = evp_for(base);
  if (md == nullptr) return std::unexpected(fmt::format("unsupported digest algorithm '{}'", algorithm));

  std::string qop;  // empty: the RFC 2069 form
  if (ch.qop) {
    auto offers = [&](std::string_view want) {
      return std::any_of(ch.qop->begin(), ch.qop->end(), [&](const std::string& q) { return iequals(q, want); });
    };
    // auth-int wins when both are offered. A qop list with neither option is refused rather than
    // falling back to the form without qop.
    if (offers("auth-int")) qop = "auth-int";
    else if (offers("auth")) qop = "auth";
    else {
      std::string listed;
      for (const auto& q : *ch.qop) listed += (listed.empty() ? "" : ", ") + q;
      return std::unexpected(fmt::format("no supported qop in challenge (offered: {})", listed));
    }
  }
  // The session key mixes in the client nonce, which only a qop response carries.
  if (sess && qop.empty())
    return std::unexpected(fmt::format("algorithm '{}' needs qop auth or auth-int", algorithm));

  std::string method(in.method);
  for (char& c : method)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  // nc is written as eight lower-case hex digits, so 1 becomes 00000001, and the same text goes
  // into the response hash and the header.
  std::string nc = fmt::format("{:08x}", in.nc);

  // HA1 = H(username:realm:password); the session variant rehashes it as H(HA1:nonce:cnonce).
  auto ha1 = hash_hex(md, fmt::format("{}:{}:{}", in.username, ch.realm, in.password));
  if (!ha1) return ha1;
  if (sess) {
    ha1 = hash_hex(md, fmt::format("{}:{}:{}", *ha1, ch.nonce, in.cnonce));
    if (!ha1) return ha1;
  }
  std::expected<std::string, std::string> ha2;
  // HA2 is H(method:uri), or H(method:uri:H(body)) under auth-int, with the method upper-cased
  // above.
  if (qop == "auth-int") {
    auto body_hash = hash_hex(md, in.body);
    if (!body_hash) return body_hash;
    ha2 = hash_hex(md, fmt::format("{}:{}:{}", method, in.uri, *body_hash));
  } else {
    ha2 = hash_hex(md, fmt::format("{}:{}", method, in.uri));
  }
  if (!ha2) return ha2;
  // response = H(HA1:nonce:HA2) without qop, otherwise H(HA1:nonce:nc:cnonce:qop:HA2).
  auto response = qop.empty() ? hash_hex(md, fmt::format("{}:{}:{}", *ha1, ch.nonce, *ha2))
                              : hash_hex(md, fmt::format("{}:{}:{}:{}:{}:{}", *ha1, ch.nonce, nc, in.cnonce, qop, *ha2));
  if (!response) return response;

  std::string out = "Digest ";
  // With userhash, the header carries H(username:realm) in place of the name.
  if (ch.userhash) {
    auto uh = hash_hex(md, fmt::format("{}:{}", in.username, ch.realm));
    if (!uh) return uh;
    out += "username=" + quoted(*uh);
  } else if (fits_quoted_string(in.username)) {
    out += "username=" + quoted(in.username);
  } else {
    out += "username*=" + ext_value(in.username);
  }
  out += ", realm=" + quoted(ch.realm);
  out += ", nonce=" + quoted(ch.nonce);
  out += ", uri=" + quoted(in.uri);
  out += ", response=" + quoted(*response);
  // qop and nc are sent as bare tokens, while cnonce is quoted.
  if (!qop.empty()) {
    out += ", qop=" + qop;
    out += ", nc=" + nc;
    out += ", cnonce=" + quoted(in.cnonce);
  }
  if (ch.opaque) out += ", opaque=" + quoted(*ch.opaque);
  // The algorithm is echoed only when the challenge named it, unquoted and in the spelling
  // received.
  if (ch.algorithm) out += ", algorithm=" + *ch.algorithm;
  if (ch.userhash) out += ", userhash=true";
  return out;
}

std::expected<std::string, std::string> make_cnonce() {
  // 16 random bytes give a 32-character lower-case hex client nonce; if the generator fails, an
  // error is returned.
  std::array<unsigned char, 16> bytes{};
  if (RAND_bytes(bytes.data(), static_cast<int>(bytes.size())) != 1)
    return std::unexpected(std::string("no random bytes for the client nonce"));
  return to_hex(bytes.data(), bytes.size());
}

}  // namespace qs::dws
