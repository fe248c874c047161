// Frame embeddability from response headers, and the URL probe, against real loopback servers.
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "fakes/http_fixture.hpp"
#include "frame_check/frame_check.hpp"
#include "support/test_support.hpp"

using qs::Json;
using qs::frame_check::check_frame_embeddable;
using qs::frame_check::frame_verdict;
using qs::frame_check::probe_url;
using qs::test::header_list;
using qs::test::HttpFixture;

namespace {

// A fixture answer with the given headers and a tiny HTML body. The status defaults to 200.
Json page(Json headers, int status = 200) {
  return Json{{"status", status}, {"headers", std::move(headers)}, {"body", "<html></html>"}};
}

// An open result that still carries a reason renders as a telltale text, so that mismatch fails
// visibly instead of reading as "open".
std::string verdict(const qs::frame_check::FrameCheckResult& r) {
  return r.blocked ? "blocked: " + r.reason : (r.reason.empty() ? "open" : "open with reason?! " + r.reason);
}

}  // namespace

TEST(FrameVerdict, Headers) {
  struct Case {
    const char* xfo;  // nullptr: header absent
    const char* csp;
    const char* expected;
  } cases[] = {
      {nullptr, nullptr, "open"},
      {"DENY", nullptr, "blocked: X-Frame-Options: DENY"},
      {"sameorigin", nullptr, "blocked: X-Frame-Options: sameorigin"},
      {"  SameOrigin ,deny", nullptr, "blocked: X-Frame-Options:   SameOrigin ,deny"},
      {"ALLOW-FROM https://example.org", nullptr, "open"},
      {"ALLOW-FROM https://example.org", "frame-ancestors 'self'", "blocked: Content-Security-Policy: frame-ancestors"},
      {"DENY\x80", nullptr, "open"},
      {"DENY\x01", "frame-ancestors 'none'", "blocked: Content-Security-Policy: frame-ancestors"},
      {nullptr, "default-src 'self'; frame-ancestors 'self'", "blocked: Content-Security-Policy: frame-ancestors"},
      {nullptr, "default-src 'self';FRAME-ANCESTORS https://a.example",
       "blocked: Content-Security-Policy: frame-ancestors"},
      {nullptr, "frame-ancestors *", "open"},
      {nullptr, "frame-ancestors https://*.example.org", "open"},
      {nullptr, "frame-ancestors", "blocked: Content-Security-Policy: frame-ancestors"},
      {nullptr, "  frame-ancestors  ;", "blocked: Content-Security-Policy: frame-ancestors"},
      {nullptr, "frame-ancestorsx", "blocked: Content-Security-Policy: frame-ancestors"},
      // The first frame-ancestors piece alone decides.
      {nullptr, "frame-ancestors *; frame-ancestors 'none'", "open"},
      {nullptr, "default-src *; script-src 'self'", "open"},
      {nullptr, "frame-ancestors 'self' \xC3\xA9", "open"},
      {nullptr, "", "open"},
  };
  // A null field means the header is absent, so a pointer is passed only when the case has a
  // value. The local strings outlive the call.
  for (const auto& c : cases) {
    std::string xfo = c.xfo ? c.xfo : "", csp = c.csp ? c.csp : "";
    EXPECT_EQ(verdict(frame_verdict(c.xfo ? &xfo : nullptr, c.csp ? &csp : nullptr)), c.expected)
        << (c.xfo ? c.xfo : "-") << " | " << (c.csp ? c.csp : "-");
  }
}

// None of these is a lowercase http or https URL, so each is answered open without a request. The
// empty request log shows that nothing reached the fixture, even from the URLs naming its port.
TEST(FrameCheck, OnlyHttpAndHttpsAreAsked) {
  HttpFixture server;
  auto port = std::to_string(server.port());
  const std::vector<std::string> urls = {"",          "ftp://127.0.0.1:" + port + "/", "127.0.0.1:" + port + "/page",
                                        "HTTP://127.0.0.1:" + port + "/", "/relative", "data:text/html,hi",
                                        "file:///etc/passwd"};
  for (const auto& url : urls)
    EXPECT_EQ(verdict(check_frame_embeddable(url)), "open") << url;
  EXPECT_TRUE(server.requests().empty());
}

// Each path tests which response's headers count. The answer after redirects decides, error
// statuses such as 403 and a missing page are judged open, and a report-only policy never blocks.
TEST(FrameCheck, HeadersOfTheFinalAnswer) {
  HttpFixture server(Json{
      {"/lower", page(header_list({{"X-Frame-Options", "sameorigin"}}))},
      {"/allow-from",
       page(header_list({{"X-Frame-Options", "ALLOW-FROM https://x.example"},
                         {"Content-Security-Policy", "default-src 'self'; frame-ancestors 'self'"}}))},
      {"/star", page(header_list({{"Content-Security-Policy", "frame-ancestors https://*.example.org"}}))},
      {"/second-header", page(header_list({{"X-Frame-Options", "ALLOWALL"}, {"x-frame-options", "DENY"}}))},
      {"/forbidden", page(header_list({{"X-Frame-Options", "DENY"}}), 403)},
      {"/moved", page(header_list({{"Location", "/lower"}, {"X-Frame-Options", "ALLOWALL"}}), 302)},
      {"/report-only", page(header_list({{"Content-Security-Policy-Report-Only", "frame-ancestors 'none'"}}))},
  });
  EXPECT_EQ(verdict(check_frame_embeddable(server.url("/lower"))), "blocked: X-Frame-Options: sameorigin");
  EXPECT_EQ(verdict(check_frame_embeddable(server.url("/allow-from"))),
            "blocked: Content-Security-Policy: frame-ancestors");
  EXPECT_EQ(verdict(check_frame_embeddable(server.url("/star"))), "open");
  // Two X-Frame-Options lines that differ only in case, one ALLOWALL and one DENY: this pair is
  // judged open.
  EXPECT_EQ(verdict(check_frame_embeddable(server.url("/second-header"))), "open");
  EXPECT_EQ(verdict(check_frame_embeddable(server.url("/forbidden"))), "open");
  // The 302's own ALLOWALL does not count. The redirect is followed, and /lower's sameorigin
  // decides.
  EXPECT_EQ(verdict(check_frame_embeddable(server.url("/moved"))), "blocked: X-Frame-Options: sameorigin");
  EXPECT_EQ(verdict(check_frame_embeddable(server.url("/report-only"))), "open");
  EXPECT_EQ(verdict(check_frame_embeddable(server.url("/missing"))), "open");
}

TEST(FrameCheck, OddHeaderBytes) {
  // Base64 carries any header bytes, a lone \xE9 or a NUL among them, through the JSON description
  // of the fixture.
  auto raw = [](std::string bytes) {
    return Json{{"raw_headers_b64", qs::test::base64(bytes)}, {"body", "<html></html>"}};
  };
  // /nul is built with an explicit length of 24, so the NUL between DE and NY stays in the string
  // instead of ending it.
  HttpFixture server(Json{
      {"/latin", raw("X-Frame-Options: DENY\xE9\r\nContent-Security-Policy: frame-ancestors 'none'\r\n")},
      {"/bad-csp", raw("Content-Security-Policy: frame-ancestors 'none' \xFF\r\n")},
      {"/tab", raw("X-Frame-Options:\tdeny\t\r\n")},
      {"/folded", raw("X-Frame-Options: ALLOWALL\r\n  DENY\r\n")},
      {"/nul", raw(std::string("X-Frame-Options: DE\0NY\r\n", 24))},
  });
  // The X-Frame-Options value ends in a byte above 0x7F and is ignored, so the CSP header decides.
  EXPECT_EQ(verdict(check_frame_embeddable(server.url("/latin"))), "blocked: Content-Security-Policy: frame-ancestors");
  // A frame-ancestors value with a 0xFF byte is ignored too, which leaves nothing that blocks.
  EXPECT_EQ(verdict(check_frame_embeddable(server.url("/bad-csp"))), "open");
  // Tabs around the value are trimmed, so the reason shows a plain deny.
  EXPECT_EQ(verdict(check_frame_embeddable(server.url("/tab"))), "blocked: X-Frame-Options: deny");
  // Whatever the client makes of a folded line or a NUL byte, the answer is a verdict, not a crash.
  (void)check_frame_embeddable(server.url("/folded"));
  (void)check_frame_embeddable(server.url("/nul"));
}

TEST(FrameCheck, BodyIsNeverWaitedFor) {
  // Headers at once, then a body that would take far longer than the time limit: a check that
  // waited for it would run out of time and answer "not blocked".
  for (int status : {200, 300, 304}) {
    // The DENY header must be judged from the headers alone for 200, 300 and 304 alike, while a 64
    // MiB body waits behind body_delay.
    HttpFixture server(Json{{"/stream",
                             {{"status", status},
                              {"headers", header_list({{"X-Frame-Options", "DENY"}})},
                              {"body_delay", 30},
                              {"body_size", 64 * 1024 * 1024}}}});
    EXPECT_EQ(verdict(check_frame_embeddable(server.url("/stream"))), "blocked: X-Frame-Options: DENY") << status;
  }
}

TEST(FrameCheck, SlowPageIsNotBlocked) {
  HttpFixture server(Json{{"/slow", {{"delay", 7}, {"headers", header_list({{"X-Frame-Options", "DENY"}})}}}});
  // The bounds put the give-up point between 5.5 and 6.9 seconds. A check that waited out the
  // delay of 7, or gave up too early, fails one of them.
  auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(verdict(check_frame_embeddable(server.url("/slow"))), "open");
  auto took = std::chrono::steady_clock::now() - start;
  EXPECT_GE(took, std::chrono::milliseconds(5500));
  EXPECT_LT(took, std::chrono::milliseconds(6900));
}

TEST(FrameCheck, HttpsWithTheTestAuthority) {
  qs::test::TestAuthority ca;
  HttpFixture server(Json{{"/page", page(header_list({{"X-Frame-Options", "DENY"}}))}}, &ca);
  // With both variables unset, the test authority is not trusted. check_frame_embeddable then has
  // no answer to judge, and probe_url reports false.
  unsetenv("CURL_CA_BUNDLE");
  unsetenv("SSL_CERT_FILE");
  EXPECT_EQ(verdict(check_frame_embeddable(server.url("/page"))), "open");  // untrusted: no answer to judge
  EXPECT_FALSE(probe_url(server.url("/page")));
  // Naming the authority's certificate in CURL_CA_BUNDLE alone makes the same server trusted, so
  // the DENY header is now seen.
  setenv("CURL_CA_BUNDLE", ca.ca_cert().c_str(), 1);
  EXPECT_EQ(verdict(check_frame_embeddable(server.url("/page"))), "blocked: X-Frame-Options: DENY");
  EXPECT_TRUE(probe_url(server.url("/page")));
  // Removed again so that later tests in the process don't trust the test authority.
  unsetenv("CURL_CA_BUNDLE");
}

TEST(ProbeUrl, Answers) {
  // 10 MiB is 10,485,760 bytes. A body of exactly that size passes, and one more byte fails,
  // whether or not Content-Length announces it.
  const std::size_t limit = 10 * 1024 * 1024;
  HttpFixture server(Json{{"/ok", {{"body", "hello"}}},
                          {"/empty", {{"body", ""}}},
                          {"/gone", {{"status", 404}}},
                          {"/error", {{"status", 500}}},
                          {"/big", {{"body_size", limit + 1}}},
                          {"/big-unannounced", {{"body_size", limit + 1}, {"content_length", false}}},
                          {"/just-fits", {{"body_size", limit}}},
                          {"/redirect", {{"status", 307}, {"headers", header_list({{"Location", "/ok"}})}}}});
  EXPECT_TRUE(probe_url(server.url("/ok")));
  EXPECT_TRUE(probe_url(server.url("/empty")));
  // The 307 to /ok is followed and judged by /ok's answer.
  EXPECT_TRUE(probe_url(server.url("/redirect")));
  EXPECT_TRUE(probe_url(server.url("/just-fits")));
  // 404 and 500 count as unreachable, as do text that is no URL and a file URL.
  EXPECT_FALSE(probe_url(server.url("/gone")));
  EXPECT_FALSE(probe_url(server.url("/error")));
  EXPECT_FALSE(probe_url(server.url("/big")));
  EXPECT_FALSE(probe_url(server.url("/big-unannounced")));
  EXPECT_FALSE(probe_url("not a url"));
  EXPECT_FALSE(probe_url("file:///etc/hostname"));

  std::string closed;
  {
    // This fixture is destroyed at the end of the block, so its URL then names a port with nothing
    // listening.
    HttpFixture gone;
    closed = gone.url("/");
  }
  EXPECT_FALSE(probe_url(closed));
}

TEST(ProbeUrl, SlowAnswerCountsAsUnreachable) {
  // The answer is held back by a delay of 6. probe_url must stop waiting after 4.5 to 5.9 seconds
  // and answer false.
  HttpFixture server(Json{{"/slow", {{"delay", 6}, {"body", "late"}}}});
  auto start = std::chrono::steady_clock::now();
  EXPECT_FALSE(probe_url(server.url("/slow")));
  auto took = std::chrono::steady_clock::now() - start;
  EXPECT_GE(took, std::chrono::milliseconds(4500));
  EXPECT_LT(took, std::chrono::milliseconds(5900));
}

TEST(FrameCheck, ThroughTheCommandBridge) {
  HttpFixture server(Json{{"/page", page(header_list({{"X-Frame-Options", "DENY"}}))}, {"/gone", {{"status", 404}}}});
  // invoke runs a named command with a JSON argument string. Status 0 is expected even for a
  // blocked or false answer, because the outcome is the JSON line on out.
  auto blocked = qs::test::invoke("check_frame_embeddable", Json{{"url", server.url("/page")}}.dump());
  EXPECT_EQ(blocked.status, 0) << blocked.err;
  EXPECT_EQ(blocked.out, "{\"blocked\":true,\"reason\":\"X-Frame-Options: DENY\"}\n");
  // A URL that isn't http still yields a full result object, with blocked false and an empty
  // reason.
  auto open = qs::test::invoke("check_frame_embeddable", Json{{"url", "ftp://example.org/"}}.dump());
  EXPECT_EQ(open.out, "{\"blocked\":false,\"reason\":\"\"}\n");

  auto reachable = qs::test::invoke("probe_url", Json{{"url", server.url("/page")}}.dump());
  EXPECT_EQ(reachable.status, 0);
  EXPECT_EQ(reachable.out, "true\n");
  auto gone = qs::test::invoke("probe_url", Json{{"url", server.url("/gone")}}.dump());
  EXPECT_EQ(gone.status, 0);
  EXPECT_EQ(gone.out, "false\n");
}
