// Digest computation and challenge parsing, against the RFCs' published examples
// and values cross-checked with an independent implementation (Python's hashlib).
#include <gtest/gtest.h>

#include <map>
#include <regex>
#include <set>

#include "dws/digest.hpp"

namespace qs::dws {
namespace {

// The directives of an Authorization value, unquoted.
std::map<std::string, std::string> directives(const std::string& header) {
  // Collects each name=value directive after the scheme word into a map; a name that appears twice
  // keeps its last value.
  std::map<std::string, std::string> out;
  // rfind with a start position of 0 can only match at the very beginning, so this checks that the
  // header opens with the scheme word and a blank.
  EXPECT_EQ(header.rfind("Digest ", 0), 0u) << header;
  // Group 1 is the name, and '*' is allowed so that username* is caught. Group 2 is the whole
  // value: either a quoted string that may hold backslash escapes, or a bare token that ends at a
  // comma or blank. Group 3 is the text inside the quotes.
  static const std::regex re(R"re(([A-Za-z*]+)=("((?:[^"\\]|\\.)*)"|[^,\s]+))re");
  // Scanning starts at offset 7, just past "Digest ".
  for (auto it = std::sregex_iterator(header.begin() + 7, header.end(), re); it != std::sregex_iterator(); ++it) {
    // For a quoted value, group 3 leaves out the surrounding quotes; an empty quoted value still
    // counts as matched and gives an empty string.
    std::string v = (*it)[3].matched ? (*it)[3].str() : (*it)[2].str();
    out[(*it)[1].str()] = std::regex_replace(v, std::regex(R"(\\(.))"), "$1");
  }
  return out;
}

// The span points into the string's own storage without copying, so the string must outlive every
// use of the span.
std::span<const std::uint8_t> bytes(std::string_view s) {
  return {reinterpret_cast<const std::uint8_t*>(s.data()), s.size()};
}

constexpr const char* kNonce7616 = "7ypf/xlj9XXwfDPEoM4URrv/xwf94BcCAzFZH4GiTo0v";
constexpr const char* kCnonce7616 = "f2/wE4q74E6zIJEtWaHKaf5wv/H5QzzpXusqGemxURZJ";
constexpr const char* kOpaque7616 = "FQhe/qaU925kfnzjCev0ciny7QMkPqMAFRtzCUYo5tdS";

// Fills realm, nonce, opaque, algorithm and qop in the aggregate's member order; any later members
// keep their default values.
DigestChallenge challenge_7616(std::optional<std::string> algorithm, std::optional<std::vector<std::string>> qop) {
  return DigestChallenge{"http-auth@example.org", kNonce7616, kOpaque7616, std::move(algorithm), std::move(qop)};
}

TEST(DigestCompute, MatchesPublishedAndCrossCheckedResponses) {
  using Q = std::optional<std::vector<std::string>>;
  // body is a std::string rather than a pointer, so the span made from it stays valid for the
  // whole loop.
  struct Case {
    const char* name;
    DigestChallenge ch;
    const char* user;
    const char* password;
    const char* method;
    const char* uri;
    std::string body;
    // nc is the nonce count, written on the wire as eight hex digits; for example, 42 becomes
    // 0000002a.
    std::uint32_t nc;
    // The two cases without qop pass "unused"; their expected responses are fixed, so the client
    // nonce cannot take part in the hash there.
    const char* cnonce;
    const char* response;
  };
  // "sha-256-SESS" in the SHA-256-sess case shows that algorithm names match regardless of letter
  // case.
  const Case cases[] = {
      // RFC 7616 section 3.9.1.
      {"7616 MD5", challenge_7616("MD5", Q{{"auth"}}), "Mufasa", "Circle of Life", "GET",
       "/dir/index.html", "", 1, kCnonce7616, "8ca523f5e9506fed4657c9700eebdbec"},
      {"7616 SHA-256", challenge_7616("SHA-256", Q{{"auth"}}), "Mufasa", "Circle of Life", "GET", "/dir/index.html",
       "", 1, kCnonce7616, "753927fa0e85d155564e2e272a28d1802ca10daf4496794697cf8db5856cb6c1"},
      // RFC 2617 section 3.5 (no algorithm directive: MD5).
      {"2617", DigestChallenge{"testrealm@host.com", "dcd98b7102dd2f0e8b11d0f600bfb0c093",
                               "5ccc069c403ebaf9f0171e9517f40e41", std::nullopt, Q{{"auth"}}},
       "Mufasa", "Circle Of Life", "get", "/dir/index.html", "", 1, "0a4f113b", "6629fae49393a05397450978507c4ef1"},
      // RFC 2069 section 2.4 as corrected by its erratum: no qop at all.
      {"2069", DigestChallenge{"testrealm@host.com", "dcd98b7102dd2f0e8b11d0f600bfb0c093",
                               "5ccc069c403ebaf9f0171e9517f40e41", std::nullopt, std::nullopt},
       "Mufasa", "CircleOfLife", "GET", "/dir/index.html", "", 1, "unused", "1949323746fe6a43ef61f9606e7febea"},
      {"SHA-256 without qop", challenge_7616("SHA-256", std::nullopt), "Mufasa", "Circle of Life", "GET",
       "/dir/index.html", "", 1, "unused", "a1306b0595a6c7fe96c448631fb5cfbd5107bd1fe1da729d978dd7446b812363"},
      {"MD5-sess", challenge_7616("MD5-sess", Q{{"auth"}}), "Mufasa", "Circle of Life", "GET", "/dir/index.html", "",
       1, kCnonce7616, "e783283f46242139c486a698fec7211d"},
      {"SHA-256-sess", challenge_7616("sha-256-SESS", Q{{"auth"}}), "Mufasa", "Circle of Life", "GET",
       "/dir/index.html", "", 1, kCnonce7616, "2fd51b3a77ad75bad6afad6003e818d767133c46d9e2749e7f5232ae1ea3efd7"},
      {"SHA-512-256", challenge_7616("SHA-512-256", Q{{"auth"}}), "Mufasa", "Circle of Life", "GET",
       "/dir/index.html", "", 1, kCnonce7616, "430d05014cecc49cab6fbe03176d41a1da86cbfe24a16580e22aaad928d960d0"},
      {"SHA-512-256-sess", challenge_7616("SHA-512-256-sess", Q{{"auth"}}), "Mufasa", "Circle of Life", "GET",
       "/dir/index.html", "", 1, kCnonce7616, "3f2a34f923c38b0fb26dce2fdfc2ce326c23cecf86fbb1444f3e51fbbc2cb92e"},
      // auth-int is preferred and covers the body handed in.
      {"MD5 auth-int, empty body", challenge_7616("MD5", Q{{"auth", "auth-int"}}), "Mufasa", "Circle of Life", "PUT",
       "/files/sd", "", 42, kCnonce7616, "8fa1732a180f35ba62a853beb6cab76a"},
      {"MD5 auth-int, body", challenge_7616("MD5", Q{{"auth-int"}}), "Mufasa", "Circle of Life", "PUT", "/files/sd",
       "abc", 42, kCnonce7616, "e1481931ba24fb43e25a2159eb1810c0"},
      {"SHA-256 auth-int, empty body", challenge_7616("SHA-256", Q{{"auth-int"}}), "Mufasa", "Circle of Life", "PUT",
       "/files/sd", "", 42, kCnonce7616, "3ed26f98b4e0ccfef6582e94f8f7cc9b0da226761607768c99410038f3ee0eef"},
      {"SHA-256 auth-int, body", challenge_7616("SHA-256", Q{{"auth-int"}}), "Mufasa", "Circle of Life", "PUT",
       "/files/sd", "abc", 42, kCnonce7616, "e3da91e80bfddf671dd3aaeef84fd1e5384c95a9fb85d3fda1032b134d7b2372"},
  };
  // Each case is computed afresh and checked for its response, and for the uri and username echoed
  // back unchanged.
  for (const auto& c : cases) {
    // Tags any failure inside this iteration with the case name.
    SCOPED_TRACE(c.name);
    auto h = compute_digest_authorization(
        c.ch, DigestInput{c.user, c.password, c.method, c.uri, {bytes(c.body)}, c.nc, c.cnonce});
    // On failure, the returned error text is printed and the case stops before its directives are
    // read.
    ASSERT_TRUE(h) << h.error();
    auto d = directives(*h);
    EXPECT_EQ(d["response"], c.response) << *h;
    EXPECT_EQ(d["uri"], c.uri);
    EXPECT_EQ(d["username"], c.user);
  }
}

TEST(DigestCompute, AuthIntHashesTheBodyAcrossItsPieces) {
  // Only auth-int is offered, so the body must enter the hash.
  DigestChallenge ch = challenge_7616("MD5", std::vector<std::string>{"auth-int"});
  auto whole = compute_digest_authorization(
      ch, DigestInput{"Mufasa", "Circle of Life", "PUT", "/files/sd", {bytes("abc")}, 42, kCnonce7616});
  // The same three bytes are split into three pieces, one of them empty, and must hash as their
  // concatenation.
  auto pieces = compute_digest_authorization(
      ch, DigestInput{"Mufasa", "Circle of Life", "PUT", "/files/sd", {bytes("a"), bytes(""), bytes("bc")}, 42,
                      kCnonce7616});
  ASSERT_TRUE(whole && pieces);
  // This is the expected response of the "MD5 auth-int, body" case above, which ties the split
  // body to the whole one.
  EXPECT_EQ(directives(*pieces)["response"], "e1481931ba24fb43e25a2159eb1810c0");
  // The same challenge, input and client nonce give byte-identical headers.
  EXPECT_EQ(*whole, *pieces);
}

TEST(DigestCompute, SerialisesTheRfc7616ExampleExactly) {
  // No body pieces are given, so auth-int hashes an empty body.
  auto h = compute_digest_authorization(challenge_7616("MD5", std::vector<std::string>{"auth", "auth-int"}),
                                        DigestInput{"Mufasa", "Circle of Life", "GET", "/dir/index.html", {}, 1,
                                                    kCnonce7616});
  // The expected text fixes the directive order (username, realm, nonce, uri, response, qop, nc,
  // cnonce, opaque, algorithm) and quotes every value except qop, nc and algorithm. It splices in
  // the header's own response, so only the layout is tested here.
  ASSERT_TRUE(h);
  // With auth-int offered, the client picks it.
  EXPECT_EQ(*h,
            "Digest username=\"Mufasa\", realm=\"http-auth@example.org\", "
            "nonce=\"7ypf/xlj9XXwfDPEoM4URrv/xwf94BcCAzFZH4GiTo0v\", uri=\"/dir/index.html\", "
            "response=\"" +
                directives(*h)["response"] +
                "\", qop=auth-int, nc=00000001, cnonce=\"f2/wE4q74E6zIJEtWaHKaf5wv/H5QzzpXusqGemxURZJ\", "
                "opaque=\"FQhe/qaU925kfnzjCev0ciny7QMkPqMAFRtzCUYo5tdS\", algorithm=MD5");

  // With no opaque, algorithm or qop, the result has the bare form, and its response equals the
  // one in the "2069" case.
  auto plain = compute_digest_authorization(
      DigestChallenge{"testrealm@host.com", "dcd98b7102dd2f0e8b11d0f600bfb0c093", std::nullopt, std::nullopt,
                      std::nullopt},
      DigestInput{"Mufasa", "CircleOfLife", "GET", "/dir/index.html", {}, 1, "x"});
  ASSERT_TRUE(plain);
  // The RFC 2069 form has no qop, nc, cnonce, opaque or algorithm.
  EXPECT_EQ(*plain,
            "Digest username=\"Mufasa\", realm=\"testrealm@host.com\", nonce=\"dcd98b7102dd2f0e8b11d0f600bfb0c093\", "
            "uri=\"/dir/index.html\", response=\"1949323746fe6a43ef61f9606e7febea\"");
}

TEST(DigestCompute, UserhashMatchesRfc7616ErratumExample) {
  // RFC 7616 section 3.9.2; the RFC's printed hashes are wrong (erratum 4897), these are the corrected ones.
  auto ch = parse_digest_challenge(
      "Digest realm=\"api@example.org\", qop=\"auth\", algorithm=SHA-512-256, "
      "nonce=\"5TsQWLVdgBdmrQ0XsxbDODV+57QdFR34I9HAbC/RVvkK\", "
      "opaque=\"HRPCssKJSGjCrkzDg8OhwpzCiGPChXYjwrI2QmXDnsOS\", charset=UTF-8, userhash=true");
  ASSERT_TRUE(ch) << ch.error();
  // The name is given as raw UTF-8 bytes.
  auto h = compute_digest_authorization(*ch, DigestInput{"J\xC3\xA4s\xC3\xB8n Doe", "Secret, or not?", "GET",
                                                         "/doe.json", {}, 1,
                                                         "NTg6RKcb9boFIAS3KrFK9BGeh+iDa/sm6jUMp2wds69v"});
  ASSERT_TRUE(h) << h.error();
  auto d = directives(*h);
  // With userhash on, the username directive carries a hash in place of the name.
  EXPECT_EQ(d["username"], "793263caabb707a56211940d90411ea4a575adeccb7e360aeb624ed06ece9b0b");
  EXPECT_EQ(d["response"], "3798d4131c277846293534c3edc11bd8a5e4cdcbff78b05db9d95eeb1cec68a5");
  EXPECT_EQ(d["userhash"], "true");
  EXPECT_EQ(d["algorithm"], "SHA-512-256");

  // Without userhash the same name cannot travel in a quoted string: it goes as username*.
  ch->userhash = false;
  // The name holds non-ASCII bytes, so it goes out unquoted as username* with a UTF-8'' prefix,
  // and those bytes and the blank are percent-encoded.
  h = compute_digest_authorization(*ch, DigestInput{"J\xC3\xA4s\xC3\xB8n Doe", "Secret, or not?", "GET", "/doe.json",
                                                    {}, 1, "c"});
  ASSERT_TRUE(h);
  EXPECT_NE(h->find("username*=UTF-8''J%C3%A4s%C3%B8n%20Doe, realm="), std::string::npos) << *h;
  // With userhash off, the directive is left out altogether rather than sent as false.
  EXPECT_EQ(h->find("userhash"), std::string::npos);
}

TEST(DigestCompute, WritesNcAsEightLowerHexDigitsAndEscapesQuotedValues) {
  // The realm holds quotes and a backslash, and the username holds a quote, to test escaping
  // inside quoted strings.
  DigestChallenge ch{"say \"hi\" \\ there", "n", std::nullopt, std::nullopt, std::vector<std::string>{"auth"}};
  // The first pair fixes the element type as pair<unsigned, const char*>, and the other braces
  // convert to it. Worked: 26 is 0x1a, padded to 0000001a; 0xFFFFFFFF is the largest 32-bit count
  // and still fits in eight digits.
  for (auto [nc, text] : {std::pair{1u, "00000001"}, {26u, "0000001a"}, {0xABCDEFu, "00abcdef"},
                          {0xFFFFFFFFu, "ffffffff"}}) {
    auto h = compute_digest_authorization(ch, DigestInput{"a\"b", "pw", "PUT", "/control/reboot", {}, nc, "c"});
    ASSERT_TRUE(h);
    EXPECT_EQ(directives(*h)["nc"], text);
    EXPECT_NE(h->find("realm=\"say \\\"hi\\\" \\\\ there\""), std::string::npos) << *h;
    EXPECT_NE(h->find("username=\"a\\\"b\""), std::string::npos) << *h;
  }
}

TEST(DigestCompute, RefusesWhatItCannotServe) {
  using Q = std::optional<std::vector<std::string>>;
  struct Case {
    DigestChallenge ch;
    const char* error;
  };
  // SHA-1 and SHA-512 are refused by name, and "-sess" alone names no base algorithm. A qop list
  // with neither auth nor auth-int is refused with the offers joined by ", ", and an empty list
  // prints nothing after the colon. A session algorithm with no qop at all is refused with its own
  // message.
  const Case cases[] = {
      {DigestChallenge{"r", "n", std::nullopt, "SHA-1", Q{{"auth"}}}, "unsupported digest algorithm 'SHA-1'"},
      {DigestChallenge{"r", "n", std::nullopt, "SHA-512", Q{{"auth"}}}, "unsupported digest algorithm 'SHA-512'"},
      {DigestChallenge{"r", "n", std::nullopt, "-sess", Q{{"auth"}}}, "unsupported digest algorithm '-sess'"},
      {DigestChallenge{"r", "n", std::nullopt, "MD5", Q{{"auth-conf", "x"}}},
       "no supported qop in challenge (offered: auth-conf, x)"},
      {DigestChallenge{"r", "n", std::nullopt, "MD5", Q{std::vector<std::string>{}}},
       "no supported qop in challenge (offered: )"},
      {DigestChallenge{"r", "n", std::nullopt, "MD5-sess", std::nullopt},
       "algorithm 'MD5-sess' needs qop auth or auth-int"},
  };
  for (const auto& c : cases) {
    // Every refusal comes back as an error value, not an exception, carrying exactly the listed
    // message.
    auto h = compute_digest_authorization(c.ch, DigestInput{"u", "p", "GET", "/info", {}, 1, "c"});
    ASSERT_FALSE(h);
    EXPECT_EQ(h.error(), c.error);
  }
}

TEST(DigestCompute, ClientNoncesAreFreshAndWellFormed) {
  std::set<std::string> seen;
  // Makes 200 draws in a row: each must be 32 lowercase hex digits, and the set must end with 200
  // entries, so no value repeats in the sample.
  for (int i = 0; i < 200; ++i) {
    auto c = make_cnonce();
    ASSERT_TRUE(c);
    EXPECT_TRUE(std::regex_match(*c, std::regex("[0-9a-f]{32}"))) << *c;
    seen.insert(*c);
  }
  EXPECT_EQ(seen.size(), 200u);
}

TEST(DigestChallengeParse, ReadsChallenges) {
  using V = std::vector<std::string>;
  struct Case {
    const char* header;
    const char* realm;
    const char* nonce;
    std::optional<std::string> opaque;
    std::optional<std::string> algorithm;
    std::optional<V> qop;
    bool userhash;
    bool stale;
  };
  // In order, the cases show: a quoted qop list splits on commas and blanks; scheme and parameter
  // names match in any case, while algorithm keeps its written value; a Digest challenge is found
  // after another scheme or a token68 one, and a later scheme's parameters are not taken; stale
  // reads TRUE as true; blanks around '=', tabs, escapes, commas inside quotes, unknown parameters
  // and a trailing comma are accepted; empty quoted values are kept.
  const Case cases[] = {
      {"Digest realm=\"http-auth@example.org\", qop=\"auth, auth-int\", algorithm=SHA-256, "
       "nonce=\"7ypf/xlj9XXwfDPEoM4URrv/xwf94BcCAzFZH4GiTo0v\", opaque=\"FQhe/qaU925kfnzjCev0ciny7QMkPqMAFRtzCUYo5tdS\"",
       "http-auth@example.org", kNonce7616, kOpaque7616, "SHA-256", V{"auth", "auth-int"}, false, false},
      {"Digest realm=\"r\", nonce=\"n\"", "r", "n", std::nullopt, std::nullopt, std::nullopt, false, false},
      {"digest REALM=\"r\",NONCE=\"n\",Qop=auth,ALGORITHM=md5-sess", "r", "n", std::nullopt, "md5-sess", V{"auth"},
       false, false},
      {"Basic realm=\"basic\", Digest realm=\"r\", nonce=\"n\", stale=TRUE, userhash=true", "r", "n", std::nullopt,
       std::nullopt, std::nullopt, true, true},
      {"Negotiate abc==, Digest realm=\"r\", nonce=\"n\", stale=false", "r", "n", std::nullopt, std::nullopt,
       std::nullopt, false, false},
      {"Digest realm=\"r\", nonce=\"n\", Basic realm=\"later\"", "r", "n", std::nullopt, std::nullopt, std::nullopt,
       false, false},
      {"Digest   realm = \"a \\\"quoted\\\" \\\\ realm\" ,\tnonce=\"n,with,commas\", domain=\"/a /b\", charset=UTF-8,",
       "a \"quoted\" \\ realm", "n,with,commas", std::nullopt, std::nullopt, std::nullopt, false, false},
      {"Digest realm=\"\", nonce=\"\", qop=\"\", opaque=\"\"", "", "", "", std::nullopt, V{}, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.header);
    auto ch = parse_digest_challenge(c.header);
    ASSERT_TRUE(ch) << ch.error();
    EXPECT_EQ(ch->realm, c.realm);
    EXPECT_EQ(ch->nonce, c.nonce);
    EXPECT_EQ(ch->opaque, c.opaque);
    EXPECT_EQ(ch->algorithm, c.algorithm);
    EXPECT_EQ(ch->qop, c.qop);
    EXPECT_EQ(ch->userhash, c.userhash);
    EXPECT_EQ(ch->stale, c.stale);
  }
}

TEST(DigestChallengeParse, RefusesOtherSchemesAndGarbledText) {
  // Offsets count bytes from zero over the whole header: in "Digest realm=\"r" the opening quote
  // sits at 13, and where the comma is missing the 'n' after the blank sits at 17. Every offered
  // scheme is named in order, blanks and commas alone count as empty, a repeated name is matched
  // in any case and reported in lowercase, and the token68 form yields no parameters.
  const std::pair<const char*, const char*> cases[] = {
      {"Basic realm=\"x\"", "no Digest challenge (offered: Basic)"},
      {"Basic realm=\"x\", Bearer", "no Digest challenge (offered: Basic, Bearer)"},
      {"Negotiate", "no Digest challenge (offered: Negotiate)"},
      {"", "empty challenge"},
      {"  , ", "empty challenge"},
      {"Digest realm=\"r", "unterminated quoted string at offset 13"},
      {"Digest realm=\"r\" nonce=\"n\"", "unexpected character 'n' at offset 17"},
      {"Digest realm=\"r\"; nonce=\"n\"", "unexpected character ';' at offset 16"},
      {"Digest nonce=\"n\"", "Digest challenge has no realm"},
      {"Digest realm=\"r\"", "Digest challenge has no nonce"},
      {"Digest realm=\"r\", nonce=\"n\", Realm=\"s\"", "parameter 'realm' appears twice"},
      {"Digest nonce=\"n\", realm=", "parameter 'realm' has no value"},
      {"Digest realm=, nonce=\"n\"", "unexpected character '=' at offset 20"},
      {"Digest abc==", "Digest challenge carries no parameters"},
      {"=Digest", "unexpected character '=' at offset 0"},
      {"Digest realm=\"r\", nonce=\"n\", @", "unexpected character '@' at offset 29"},
  };
  // Each header must fail with exactly its message.
  for (auto [header, error] : cases) {
    auto ch = parse_digest_challenge(header);
    ASSERT_FALSE(ch) << header;
    EXPECT_EQ(ch.error(), error) << header;
  }
}

}  // namespace
}  // namespace qs::dws
