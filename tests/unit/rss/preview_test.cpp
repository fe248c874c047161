// The feed preview against real loopback servers, and through the command bridge.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "fakes/http_fixture.hpp"
#include "rss/preview.hpp"
#include "support/test_support.hpp"

using qs::Json;
using qs::rss::preview_rss_feed;
using qs::test::header_list;
using qs::test::HttpFixture;

namespace {

constexpr const char* kFeed =
    "<rss><channel><title>Loopback News</title>"
    "<item><title>One</title><description>&lt;p&gt;First&lt;/p&gt;</description></item>"
    "</channel></rss>";

// A route the loopback fixture answers with this status and body.
Json route(const std::string& body, int status = 200) { return Json{{"status", status}, {"body", body}}; }

// A failing call adds a test failure for the URL and returns an empty string on unexpected
// success, so string checks on the result still run.
std::string error_of(const std::string& url) {
  auto r = preview_rss_feed(url);
  EXPECT_FALSE(r.has_value()) << url;
  return r ? std::string() : r.error();
}

// A feed whose size is exactly `size` bytes.
// A feed of exactly `size` bytes, padded with comments no longer than a real
// feed's (the parser refuses single nodes of ten million bytes) and blanks.
std::string padded_feed(std::size_t size) {
  // For size 10485760, the start is 64 bytes, the tail 16 and each comment 65543. Comments are
  // added while at least 70000 spare bytes would remain after one more. The blanks that make up
  // the exact size are then more than 70000 and at most 135543, since the loop runs at least once
  // at this size.
  std::string feed = "<rss><channel><title>Big</title><item><title>Only</title></item>";
  const std::string tail = "</channel></rss>";
  const std::string comment = "<!--" + std::string(65536, 'x') + "-->";
  while (feed.size() + comment.size() + tail.size() + 70000 < size) feed += comment;
  feed.append(size - feed.size() - tail.size(), ' ');
  return feed + tail;
}

}  // namespace

TEST(RssPreview, FetchesWithTheBrowserIdentificationOnly) {
  HttpFixture server(Json{{"/feed.xml", route(kFeed)}});
  auto r = preview_rss_feed(server.url("/feed.xml"));
  ASSERT_TRUE(r.has_value()) << r.error();
  // The escaped paragraph in the description is decoded and stripped to "First", and an item with
  // no image gets an empty string.
  EXPECT_EQ(qs::rss::to_json(*r).dump(),
            R"({"sourceName":"Loopback News","sourceLogo":"","items":[{"title":"One","lead":"First","image":""}]})");

  auto requests = server.requests();
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0]["method"], "GET");
  EXPECT_EQ(requests[0]["target"], "/feed.xml");
  std::map<std::string, std::string> headers;
  // The fixture logs each header as a name and value pair. Only Host, User-Agent and Accept may
  // appear, so the request sends no cookies, encodings or other headers.
  for (const auto& h : requests[0]["headers"]) headers[h[0].get<std::string>()] = h[1].get<std::string>();
  EXPECT_EQ(headers["User-Agent"],
            "Mozilla/5.0 (Windows NT 10.0; Win64; x64) AppleWebKit/537.36 (KHTML, like Gecko) Chrome/131.0.0.0 "
            "Safari/537.36");
  for (const auto& [name, value] : headers)
    EXPECT_TRUE(name == "Host" || name == "User-Agent" || name == "Accept") << name << ": " << value;
}

TEST(RssPreview, FollowsRedirects) {
  Json to_feed = {{"status", 302}, {"headers", header_list({{"Location", "/feed.xml"}})}};
  HttpFixture server(Json{{"/old", to_feed}, {"/feed.xml", route(kFeed)}});
  auto r = preview_rss_feed(server.url("/old"));
  ASSERT_TRUE(r.has_value()) << r.error();
  EXPECT_EQ(r->source_name, "Loopback News");

  Json loop = {{"status", 301}, {"headers", header_list({{"Location", "/loop"}})}};
  server.set_routes(Json{{"/loop", loop}});
  // A redirect pointing at itself ends in a request failure instead of looping forever.
  EXPECT_TRUE(error_of(server.url("/loop")).starts_with("request failed: ")) << error_of(server.url("/loop"));
}

TEST(RssPreview, StatusErrors) {
  // content_length asks the fixture to send a Content-Length header on this bodiless reply.
  Json not_modified = {{"status", 304}, {"content_length", true}};
  HttpFixture server(Json{{"/gone", route("nope", 404)},
                          {"/broken", route("oops", 503)},
                          {"/same", not_modified},
                          {"/choices", route("pick", 300)}});
  auto gone = error_of(server.url("/gone"));
  EXPECT_TRUE(gone.starts_with("request failed: ")) << gone;
  EXPECT_NE(gone.find("404"), std::string::npos) << gone;
  EXPECT_TRUE(error_of(server.url("/broken")).starts_with("request failed: "));
  // 404 and 503 are framed as request failures, while 300 and 304, the 3xx replies that are not
  // followed, come back as "http <code> <reason>" with no frame.
  EXPECT_EQ(error_of(server.url("/same")), "http 304 Not Modified");
  EXPECT_EQ(error_of(server.url("/choices")), "http 300 Multiple Choices");
}

TEST(RssPreview, RequestsThatCannotBeMade) {
  // The request builder's reason is the whole text: no "request failed" frame.
  for (const char* url : {"", "not a url", "feed.xml", "ftp://127.0.0.1/feed.xml", "file:///etc/passwd", "http://"}) {
    auto e = error_of(url);
    EXPECT_FALSE(e.empty()) << url;
    EXPECT_FALSE(e.starts_with("request failed")) << url << " -> " << e;
  }
}

TEST(RssPreview, UnreachableServerAndRedirectToAnotherScheme) {
  std::string closed_url;
  {
    HttpFixture gone;
    closed_url = gone.url("/feed.xml");
  }
  // The fixture was destroyed, so nothing listens on its port any longer.
  EXPECT_TRUE(error_of(closed_url).starts_with("request failed: "));

  Json to_file = {{"status", 302}, {"headers", header_list({{"Location", "file:///etc/passwd"}})}};
  HttpFixture server(Json{{"/sneaky", to_file}});
  // A redirect to a file URL is refused, so the fetch stays on http(s).
  EXPECT_TRUE(error_of(server.url("/sneaky")).starts_with("request failed: "));
}

TEST(RssPreview, RefusedDocumentsOverTheWire) {
  const char* external = "<!DOCTYPE rss [<!ENTITY x SYSTEM \"file:///etc/passwd\">]><rss>&x;</rss>";
  HttpFixture server(Json{{"/doctype", route(external)},
                          {"/html", route("<html><body>Not XML<br></body></html>")}});
  EXPECT_TRUE(error_of(server.url("/doctype")).starts_with("not a valid feed: "));
  // A page that is not well formed XML fails in the parser, not in the fetch.
  EXPECT_TRUE(error_of(server.url("/html")).starts_with("not a valid feed: "));
}

TEST(RssPreview, BodyLimitIsTenMebibytes) {
  const std::size_t limit = 10 * 1024 * 1024;
  auto dir = qs::test::TempHome();  // a scratch directory for the body files
  auto exact = dir.path() / "exact.xml";
  auto over = dir.path() / "over.xml";
  qs::test::write_file(exact, padded_feed(limit));
  qs::test::write_file(over, padded_feed(limit + 1));
  HttpFixture server(Json{{"/exact", {{"body_file", exact.string()}}},
                          {"/over", {{"body_file", over.string()}}},
                          {"/over-unannounced", {{"body_file", over.string()}, {"content_length", false}}}});

  auto ok = preview_rss_feed(server.url("/exact"));
  ASSERT_TRUE(ok.has_value()) << ok.error();
  EXPECT_EQ(ok->items.size(), 1u);
  for (const char* path : {"/over", "/over-unannounced"}) {
    // Both the announced size and a body streamed without Content-Length are cut off past the
    // limit. The error is its own text naming the byte limit, neither a request failure nor a
    // parser refusal.
    auto e = error_of(server.url(path));
    EXPECT_FALSE(e.starts_with("request failed")) << e;
    EXPECT_FALSE(e.starts_with("not a valid feed")) << e;
    EXPECT_NE(e.find("10485760"), std::string::npos) << e;
  }
}

TEST(RssPreview, InvalidUtf8AndDeclaredCharsetAreIgnored) {
  // Latin-1 bytes in a document that claims ISO-8859-1: still read as UTF-8.
  std::string body = "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><rss><channel><title>Caf\xE9 \xFF\xFE ok</title>"
                     "<item><title>\xF0\x9F\x98\x80 \xED\xA0\x80</title></item></channel></rss>";
  Json r = {{"headers", header_list({{"Content-Type", "application/rss+xml; charset=iso-8859-1"}})},
            {"body_b64", qs::test::base64(body)}};
  HttpFixture server(Json{{"/latin1", r}});
  auto feed = preview_rss_feed(server.url("/latin1"));
  ASSERT_TRUE(feed.has_value()) << feed.error();
  // Unlike parse_feed on raw text, which refuses bytes that are not UTF-8, the fetched body has
  // each bad sequence replaced with a replacement mark, so the preview still succeeds.
  EXPECT_EQ(feed->source_name, "Caf\xEF\xBF\xBD \xEF\xBF\xBD\xEF\xBF\xBD ok");
  ASSERT_EQ(feed->items.size(), 1u);
  EXPECT_EQ(feed->items[0].title, "\xF0\x9F\x98\x80 \xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD");
}

TEST(RssPreview, HttpsVerifiesAgainstTheTrustedAuthorityOnly) {
  qs::test::TestAuthority ca;
  HttpFixture server(Json{{"/feed.xml", route(kFeed)}}, &ca);

  // The system's trust store does not know the test authority.
  unsetenv("CURL_CA_BUNDLE");
  unsetenv("SSL_CERT_FILE");
  auto e = error_of(server.url("/feed.xml"));
  EXPECT_TRUE(e.starts_with("request failed: ")) << e;

  // The fetch honours CURL_CA_BUNDLE, so naming the test authority's certificate makes the same
  // URL verify.
  setenv("CURL_CA_BUNDLE", ca.ca_cert().c_str(), 1);
  auto r = preview_rss_feed(server.url("/feed.xml"));
  ASSERT_TRUE(r.has_value()) << r.error();
  EXPECT_EQ(r->source_name, "Loopback News");

  // Cleared again so later tests see the system trust store.
  unsetenv("CURL_CA_BUNDLE");
}

TEST(RssPreview, SlowServerHitsTheTenSecondLimit) {
  HttpFixture server(Json{{"/slow", {{"delay", 12}, {"body", kFeed}}}});
  auto start = std::chrono::steady_clock::now();
  auto e = error_of(server.url("/slow"));
  auto took = std::chrono::steady_clock::now() - start;
  EXPECT_TRUE(e.starts_with("request failed: ")) << e;
  // The server waits twelve seconds, so success would be impossible. The bounds check that the
  // whole request gives up at about ten seconds, well before the reply.
  EXPECT_GE(took, std::chrono::milliseconds(9500));
  EXPECT_LT(took, std::chrono::milliseconds(11900));
}

TEST(RssPreview, ThroughTheCommandBridge) {
  HttpFixture server(Json{{"/feed.xml", route(kFeed)}, {"/gone", route("", 404)}});
  // Success gives exit status 0 with the result's JSON on out. A failure gives status 1 with the
  // error text on err.
  auto ok = qs::test::invoke("preview_rss_feed", Json{{"feedUrl", server.url("/feed.xml")}}.dump());
  EXPECT_EQ(ok.status, 0) << ok.err;
  EXPECT_EQ(Json::parse(ok.out)["sourceName"], "Loopback News");

  auto gone = qs::test::invoke("preview_rss_feed", Json{{"feedUrl", server.url("/gone")}}.dump());
  EXPECT_EQ(gone.status, 1);
  EXPECT_TRUE(gone.err.starts_with("request failed: ")) << gone.err;

  auto missing = qs::test::invoke("preview_rss_feed", "{}");
  EXPECT_EQ(missing.status, 1);
  // A missing argument is reported by the name of the key that is missing.
  EXPECT_NE(missing.err.find("feedUrl"), std::string::npos) << missing.err;
}
