// The wire rules that need no server: URLs, result mapping, header filter, multipart body.
#include <gtest/gtest.h>

#include <regex>

#include "dws/protocol.hpp"

namespace qs::dws {
namespace {

// Converts text to a byte vector and back, byte for byte.
std::vector<std::uint8_t> v(std::string_view s) { return {s.begin(), s.end()}; }
std::string s(const std::vector<std::uint8_t>& b) { return {b.begin(), b.end()}; }

// Concatenates n copies of unit; an n of zero or less gives an empty string.
std::string repeat(std::string_view unit, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += unit;
  return out;
}

TEST(DwsProtocol, BaseUrlInsertsTheHostVerbatim) {
  EXPECT_EQ(base_url("10.0.0.5", false), "http://10.0.0.5/api/v1");
  EXPECT_EQ(base_url("10.0.0.5", true), "https://10.0.0.5/api/v1");
  EXPECT_EQ(base_url("192.168.1.20:8080", false), "http://192.168.1.20:8080/api/v1");
  // The host is neither trimmed nor checked: blanks and an empty host go into the URL as they are.
  EXPECT_EQ(base_url(" player.local ", true), "https:// player.local /api/v1");
  EXPECT_EQ(base_url("", false), "http:///api/v1");
}

TEST(DwsProtocol, StatusToResult) {
  struct Case {
    std::uint16_t status;
    std::string body;
    std::optional<std::string> error;  // nullopt: the body comes back
  };
  // Worked cuts at 300 characters: 1000 one-byte letters keep 300 bytes, 400 two-byte characters
  // keep 600, and 301 four-byte ones keep 1200.
  const std::string a1000 = repeat("a", 1000);
  const std::string e400 = repeat("\xC3\xA9", 400);  // 400 two-byte characters
  const std::string emoji = repeat("\xF0\x9F\x98\x80", 301);
  // Only statuses 200 to 299 return the body; 199 and 300, just outside that range, give errors.
  // The 401 case turns the invalid byte into the replacement sequence. The 418 case shows that the
  // cut lands after the 300th character even when that character is two bytes long.
  const Case cases[] = {
      {200, "{\"ok\":1}", std::nullopt},
      {204, "", std::nullopt},
      {299, "x", std::nullopt},
      {199, "early", "HTTP 199: early"},
      {300, "", "HTTP 300: "},
      {404, a1000, "HTTP 404: " + a1000.substr(0, 300)},
      {500, e400, "HTTP 500: " + e400.substr(0, 600)},
      {503, emoji, "HTTP 503: " + emoji.substr(0, 1200)},
      {401, "bad \xFF byte", "HTTP 401: bad \xEF\xBF\xBD byte"},
      {418, repeat("b", 299) + "\xC3\xA9" + "tail", "HTTP 418: " + repeat("b", 299) + "\xC3\xA9"},
  };
  for (const auto& c : cases) {
    auto r = status_to_result(c.status, v(c.body));
    if (!c.error) {
      ASSERT_TRUE(r) << c.status << ": " << r.error();
      EXPECT_EQ(s(*r), c.body);
    } else {
      ASSERT_FALSE(r) << c.status;
      EXPECT_EQ(r.error(), *c.error) << c.status;
    }
  }
}

TEST(DwsProtocol, LossyUtf8ReplacesEachMaximalInvalidSubpart) {
  const std::string R = "\xEF\xBF\xBD";
  // A lead byte that can never start a valid sequence is replaced on its own, and so is each byte
  // that follows it. A sequence cut short, at the end or before 'x', counts as one maximal subpart
  // and takes one replacement. NUL is valid and kept.
  const std::pair<std::string, std::string> cases[] = {
      {"plain", "plain"},
      {"\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80", "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80"},
      {"\x80", R},
      {"\xC0\x80", R + R},              // overlong lead bytes are never valid
      {"\xE0\x80\x80", R + R + R},      // overlong three-byte form
      {"\xED\xA0\x80", R + R + R},      // UTF-16 surrogate
      {"\xF4\x90\x80\x80", R + R + R + R},  // beyond U+10FFFF
      {"\xF5", R},
      {"\xE2\x82", R},                  // truncated at the end: one replacement
      {"\xE2\x82x", R + "x"},
      {"\xF0\x9F\x98", R},
      {"a\xFF\xFE" "b", "a" + R + R + "b"},
      {std::string("nul\0in", 6), std::string("nul\0in", 6)},
  };
  // Every case uses a limit of 1000, far above its length, so only the replacement rules act.
  for (const auto& [in, out] : cases)
    EXPECT_EQ(lossy_utf8_prefix(v(in), 1000), out) << in;
  // The cut counts characters, replacements included.
  EXPECT_EQ(lossy_utf8_prefix(v("\xC3\xA9\xFF" "abc"), 3), "\xC3\xA9" + R + "a");
  // In the line above, the two-byte character, one replacement and 'a' fill the limit of three, so
  // "bc" is dropped; a limit of zero gives an empty string.
  EXPECT_EQ(lossy_utf8_prefix(v("abc"), 0), "");
}

TEST(DwsProtocol, ChallengeHeaderMustBePrintableAscii) {
  // An absent header is unusable, while a tab and empty text pass. Any byte at or above 0x80, DEL,
  // other control bytes and NUL make a header unusable.
  const std::pair<std::optional<std::string>, bool> cases[] = {
      {std::nullopt, false},
      {"Digest realm=\"r\", nonce=\"n\"", true},
      {"Digest\trealm=\"r\"", true},
      {"", true},
      {"~ !", true},
      {"Digest realm=\"caf\xC3\xA9\"", false},
      {"Digest realm=\"\xE9\"", false},
      {"Digest realm=\"r\x7F\"", false},
      {"Digest realm=\"r\x1F\"", false},
      {std::string("Digest\0", 7), false},
  };
  for (const auto& [raw, usable] : cases) {
    auto kept = usable_challenge_header(raw);
    EXPECT_EQ(kept.has_value(), usable) << raw.value_or("<none>");
    if (usable) {
      // A usable header comes back unchanged.
      EXPECT_EQ(kept, raw);
    }
  }
}

TEST(DwsProtocol, MultipartBodyIsTheFivePiecesByteForByte) {
  const std::string boundary = "----DwsUploadBoundary17f0a";
  auto body = multipart_body(boundary, "autorun.brs", v("abc"));
  // The opening line is "--" plus the boundary, and the closing line adds "--" after it as well;
  // every line ends in CRLF.
  EXPECT_EQ(s(body),
            "------DwsUploadBoundary17f0a\r\n"
            "Content-Disposition: form-data; name=\"file\"; filename=\"autorun.brs\"\r\n"
            "Content-Type: application/octet-stream\r\n\r\n"
            "abc"
            "\r\n------DwsUploadBoundary17f0a--\r\n");
  // Names go in unchanged and file bytes untouched, even binary ones.
  std::string binary("\0\r\n--\xFF", 6);
  // The quote in the file name is written as is, without escaping, and the binary bytes pass
  // through untouched.
  auto odd = multipart_body("b", "we\"ird name.png", v(binary));
  EXPECT_EQ(s(odd), "--b\r\nContent-Disposition: form-data; name=\"file\"; filename=\"we\"ird name.png\"\r\n"
                    "Content-Type: application/octet-stream\r\n\r\n" +
                        binary + "\r\n--b--\r\n");
}

TEST(DwsProtocol, BoundaryIsTheTimeInLowerHex) {
  // The value is written in lowercase hex with no leading zeros; the 2^64 case shows that values
  // wider than 64 bits are kept whole, up to 32 digits for the largest 128-bit value.
  EXPECT_EQ(multipart_boundary(0), "----DwsUploadBoundary0");
  EXPECT_EQ(multipart_boundary(255), "----DwsUploadBoundaryff");
  EXPECT_EQ(multipart_boundary(1700000000123456789ULL), "----DwsUploadBoundary17979cfe3d85cd15");
  EXPECT_EQ(multipart_boundary(static_cast<unsigned __int128>(1) << 64), "----DwsUploadBoundary10000000000000000");
  EXPECT_EQ(multipart_boundary(~static_cast<unsigned __int128>(0)),
            "----DwsUploadBoundary" + repeat("f", 32));

  std::string now = multipart_boundary_now();
  std::smatch m;
  // The first digit is never 0, so the digit count measures the value.
  ASSERT_TRUE(std::regex_match(now, m, std::regex("----DwsUploadBoundary([1-9a-f][0-9a-f]*)")));
  // Later than 2023, and short of 2^64 nanoseconds (the 26th century).
  EXPECT_GT(std::stoull(m[1], nullptr, 16), 1672531200ULL * 1000000000ULL);
  // A 17-digit value would be at least 2^64.
  EXPECT_LT(m[1].length(), 17u);
}

}  // namespace
}  // namespace qs::dws
