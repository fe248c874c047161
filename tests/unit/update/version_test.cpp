// Version keys, the version file, checksums and download names: pure functions.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "text/utf8.hpp"
#include "update/update.hpp"

using qs::update::update_status;
using qs::update::version_key;

// Three parts give major*10000 + minor*100 + patch, so 35.10.28 is 351028 and 1.2.345 is 10000 +
// 200 + 345 = 10545. The two-part 35.1028 is 35*10000 + 1028, the same key. The cases accept
// surrounding blanks and one leading + per part. They refuse a v prefix, empty parts, a minus or
// doubled plus, inner spaces, letters and four parts.
TEST(VersionKey, Shapes) {
  struct Case {
    const char* text;
    std::optional<std::uint64_t> key;
  } cases[] = {
      {"35.1028", 351028},
      {"35.10.28", 351028},
      {" 35.11.0\t", 351100},
      {"35.11.0", 351100},
      {"0.0.1", 1},
      {"+35.+10.+28", 351028},
      {"35.0099", 350099},
      {"1.2.345", 10000 + 200 + 345},  // parts are not limited to two digits
      {"36.0", std::nullopt},
      {"v36.0.0", std::nullopt},
      {"36", std::nullopt},
      {"1.2.3.4", std::nullopt},
      {"1..3", std::nullopt},
      {"1.2.", std::nullopt},
      {"35.10a.1", std::nullopt},
      {"35.+102", std::nullopt},
      {"35.10 28", std::nullopt},
      {"-1.2.3", std::nullopt},
      {"++1.2.3", std::nullopt},
      {"", std::nullopt},
      {"18446744073709551615.0.0", std::nullopt},  // the key would not fit in 64 bits
      {"18446744073709551616.0.0", std::nullopt},
      {"1844674407370955.0.0", 18446744073709550000u},
  };
  // 1844674407370955 times 10000 is 18446744073709550000, which still fits in 64 bits.
  // 18446744073709551615 is the largest 64-bit value, so scaling it overflows and must be refused
  // rather than wrap.
  for (const auto& c : cases) EXPECT_EQ(version_key(c.text), c.key) << c.text;
}

TEST(UpdateStatus, VersionFileLines) {
  const std::string def = "https://updates.example/default.deb";
  // Lines after the third are ignored, and CRLF input must give the same report as LF.
  auto lf = update_status("35.11.0\nhttps://dl.example/new.deb\nABCDEF\nignored\n", "35.1028", def);
  auto crlf = update_status("35.11.0\r\nhttps://dl.example/new.deb\r\nABCDEF\r\nignored\r\n", "35.1028", def);
  EXPECT_EQ(qs::update::to_json(lf).dump(),
            R"({"available":true,"current":"35.1028","latest":"35.11.0",)"
            R"("url":"https://dl.example/new.deb","sha256":"ABCDEF"})");
  EXPECT_EQ(qs::update::to_json(crlf), qs::update::to_json(lf));

  // A lone version line with no newline still counts; url falls back to def.
  auto only_latest = update_status("35.11.0", "35.1028", def);
  EXPECT_TRUE(only_latest.available);
  EXPECT_EQ(only_latest.url, def);
  EXPECT_EQ(only_latest.sha256, "");

  // Each line is trimmed. A blank second line counts as no URL, yet the third line is still read
  // as the checksum.
  auto blank_url = update_status("  35.11.0  \n   \n  abc  \n", "35.1028", def);
  EXPECT_EQ(blank_url.latest, "35.11.0");
  EXPECT_EQ(blank_url.url, def);
  EXPECT_EQ(blank_url.sha256, "abc");

  // nullopt stands for a version file that could not be read: latest is empty and available false,
  // but url is still def.
  auto unread = update_status(std::nullopt, "35.1028", def);
  EXPECT_EQ(qs::update::to_json(unread).dump(),
            R"({"available":false,"current":"35.1028","latest":"",)"
            R"("url":"https://updates.example/default.deb","sha256":""})");

  struct Case {
    const char* latest;
    bool available;
  } cases[] = {{"35.10.28", false}, {"35.1028", false}, {"35.11.0", true}, {"35.10.29", true}, {"35.10.27", false},
               {"36.0", false},     {"v36.0.0", false}, {"", false},       {"\xFF", false},    {"99.99.99", true}};
  // available is true here only when latest parses and its key exceeds 351028. 35.10.29 gives
  // 351029 and is newer, while 35.10.27 is older. Text that does not parse, such as 36.0, v36.0.0,
  // the empty string or a stray byte, is never newer.
  for (const auto& c : cases)
    EXPECT_EQ(update_status(std::string(c.latest), "35.1028", def).available, c.available) << c.latest;
  // A current version that does not parse also leaves nothing available.
  EXPECT_FALSE(update_status("35.11.0", "dev", def).available);
}

TEST(Checksum, ComparesTrimmedAndWithoutCase) {
  // SHA-256 of "abc".
  const std::string digest = "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad";
  std::string upper = digest;
  for (auto& ch : upper) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
  // Matching ignores surrounding whitespace and letter case.
  EXPECT_TRUE(qs::update::verify_sha256("abc", digest).has_value());
  EXPECT_TRUE(qs::update::verify_sha256("abc", " " + upper + "\n").has_value());

  // Whitespace alone counts as no checksum at all, with its own message rather than a mismatch.
  auto empty = qs::update::verify_sha256("abc", " \t ");
  ASSERT_FALSE(empty.has_value());
  EXPECT_EQ(empty.error(), "update has no SHA-256 in version.txt \xE2\x80\x94 integrity not verified");

  auto wrong = qs::update::verify_sha256("abd", digest);
  ASSERT_FALSE(wrong.has_value());
  EXPECT_EQ(wrong.error(), "checksum mismatch: expected " + digest +
                               ", got a52d159f262b2c6ddb724a61840befc36eb30c88877a4030b65cbe86298449c9");
  // A short expected value is simply a mismatch. The message quotes it trimmed but in its given
  // case, and the computed digest appears in lower case.
  auto short_one = qs::update::verify_sha256("abc", " BA7816 ");
  ASSERT_FALSE(short_one.has_value());
  EXPECT_EQ(short_one.error(), "checksum mismatch: expected BA7816, got " + digest);
}

// The name is the text after the last slash. A query string, an empty last segment, . or ..
// selects the fallback. Percent escapes are not decoded, and a # fragment stays part of the name.
TEST(DownloadName, LastPartOfTheUrl) {
  const std::string fallback(qs::update::kFallbackFileName);
  struct Case {
    const char* url;
    std::string name;
  } cases[] = {
      {"https://dl.example/releases/Quorvanta_Signage_35.11.0.deb", "Quorvanta_Signage_35.11.0.deb"},
      {"https://dl.example/get?file=x.deb", fallback},
      {"https://dl.example/a/b.deb?sig=1", fallback},
      {"https://dl.example/releases/", fallback},
      {"https://dl.example/releases/..", fallback},
      {"https://dl.example/releases/.", fallback},
      {"https://dl.example/%2e%2e", "%2e%2e"},
      {"https://dl.example/x.deb#frag", "x.deb#frag"},
  };
  for (const auto& c : cases) EXPECT_EQ(qs::update::download_file_name(c.url), c.name) << c.url;
}

TEST(Text, Utf8LossyAndTrim) {
  using qs::text::utf8_lossy;
  const std::string r = "\xEF\xBF\xBD";
  // In these cases a truncated but well-begun sequence becomes one r. Each byte of the surrogate,
  // overlong and out-of-range sequences becomes its own r.
  struct Case {
    std::string in, out;
  } cases[] = {
      {"plain", "plain"},
      {"caf\xC3\xA9", "caf\xC3\xA9"},
      {"\xE9t\xE9", r + "t" + r},
      {"\xF0\x9F\x98", r},                           // truncated four-byte sequence: one replacement
      {"\xF0\x9F\x98\x80", "\xF0\x9F\x98\x80"},      // complete
      {"\xED\xA0\x80", r + r + r},                   // a surrogate is three bad bytes
      {"\xC0\xAF", r + r},                           // overlong
      {"\xF4\x90\x80\x80", r + r + r + r},           // beyond U+10FFFF
      {"\xE2\x82", r},
      {"a\xE2\x82z", "a" + r + "z"},
      {std::string("nul\0byte", 8), std::string("nul\0byte", 8)},
  };
  // The embedded NUL survives because that case's string is built with an explicit length of 8.
  for (const auto& c : cases) EXPECT_EQ(utf8_lossy(c.in), c.out);

  // Unicode whitespace in its UTF-8 forms and tabs are trimmed from both ends, while the inner
  // space stays.
  EXPECT_EQ(qs::text::trim_unicode("\xE3\x80\x80 x y\xC2\xA0\t"), "x y");
  EXPECT_EQ(qs::text::trim_unicode("\xC2\xA0"), "");
  EXPECT_EQ(qs::text::trim_unicode("x\x85"), "x\x85");         // a lone 0x85 byte is no NEL
  EXPECT_EQ(qs::text::trim_unicode("x\xC2\x85"), "x");         // but U+0085 is
}
