// The update check and download against real loopback servers, mostly through
// the command bridge, with a stand-in for the system's opener on PATH.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <thread>

#include "fakes/http_fixture.hpp"
#include "support/test_support.hpp"
#include "net/get_text.hpp"
#include "update/update.hpp"

namespace fs = std::filesystem;
using qs::Json;
using qs::test::HttpFixture;

namespace {

// SHA-256 of "release bytes\n".
constexpr const char* kPayload = "release bytes\n";
constexpr const char* kPayloadSha = "fee19ee9931cf7f5f2b8321a7cfd6195ef12910d804847cc1c689ce3831922ef";

// Held as std::string so they can serve as JSON route keys and be joined to host URLs with +.
const std::string kVersionPath(qs::update::kVersionFilePath);
const std::string kDefaultPath(qs::update::kDefaultDownloadPath);

// A scratch HOME with its own temporary directory and an opener that records its arguments.
class UpdateEnv {
 public:
  UpdateEnv() {
    fs::create_directories(tmp());
    fs::create_directories(home_.path() / "bin");
    auto opener = home_.path() / "bin" / "xdg-open";
    qs::test::write_file(opener,
                         "#!/bin/sh\n"
                         "printf '%s\\n' \"$@\" > \"$QS_TEST_OPENER_LOG.part\"\n"
                         "mv \"$QS_TEST_OPENER_LOG.part\" \"$QS_TEST_OPENER_LOG\"\n");
    // owner_all sets the mode to read, write and execute for the owner only, which the script
    // needs in order to run when it is found on PATH.
    fs::permissions(opener, fs::perms::owner_all);
  }

  fs::path tmp() const { return home_.path() / "tmp"; }
  fs::path opener_log() const { return home_.path() / "opener.log"; }

  std::map<std::string, std::string> env(const std::string& update_host, const qs::test::TestAuthority* ca) const {
    std::map<std::string, std::string> e = {
        {"TMPDIR", tmp().string()},
        {"PATH", (home_.path() / "bin").string() + ":" + std::getenv("PATH")},
        {"QS_TEST_OPENER_LOG", opener_log().string()},
        {"QS_UPDATE_HOST", update_host},
        {"CURL_CA_BUNDLE", ca ? ca->ca_cert().string() : ""},
        {"SSL_CERT_FILE", ""},
    };
    return e;
  }

  // What the opener was given, waiting a little since nobody waits for it.
  std::string opened() const {
    // Polls up to 100 times at 50 ms, about 5 seconds, for the log to appear, then reads whatever
    // is there.
    for (int i = 0; i < 100 && !fs::exists(opener_log()); ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    return qs::test::read_file(opener_log());
  }

  // Lists the names of everything directly in the scratch tmp, staging files included. The failure
  // tests expect this list to be empty; the success test expects only the saved package.
  std::vector<std::string> tmp_entries() const {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(tmp())) names.push_back(e.path().filename().string());
    return names;
  }

 private:
  // Every path the class hands out lies under this directory.
  qs::test::TempHome home_;
};

// Route spec that makes the fixture serve body as given.
Json download_route(const std::string& body) { return Json{{"body", body}}; }

}  // namespace

TEST(GetText, BodiesAndFailures) {
  // body_b64 carries a lone 0xFF byte that JSON text could not hold. /partial announces 9000 bytes
  // through a header it sets itself, with content_length false so the fixture adds none, but it
  // sends only 4096.
  HttpFixture server(Json{{"/text", {{"body_b64", qs::test::base64("ok \xFF done")}}},
                          {"/teapot", {{"status", 418}, {"body", "short and stout"}}},
                          {"/partial",
                           {{"body_size", 4096},
                            {"headers", qs::test::header_list({{"Content-Length", "9000"}})},
                            {"content_length", false}}}});
  // The invalid byte comes back as the three-byte replacement sequence, so get_text decodes
  // lossily instead of failing.
  EXPECT_EQ(qs::net::get_text(server.url("/text")), "ok \xEF\xBF\xBD done");
  // A 418 status yields nullopt even though a body was sent.
  EXPECT_EQ(qs::net::get_text(server.url("/teapot")), std::nullopt);
  EXPECT_EQ(qs::net::get_text(server.url("/partial")), std::nullopt);  // connection closes early
  auto requests = server.requests();
  ASSERT_FALSE(requests.empty());
  // get_text must send no User-Agent header; the fixture records each request's headers as
  // name/value pairs.
  for (const auto& h : requests[0]["headers"]) EXPECT_NE(h[0], "User-Agent");
}

TEST(CheckUpdate, ReadsTheVersionFileOverHttps) {
  qs::test::TestAuthority ca;
  HttpFixture server(Json::object(), &ca);
  // The download URL is built after the server is up because it must carry the fixture's port.
  std::string download = server.url("/dl/Quorvanta_Signage_35.11.0.deb");
  // The lines are version, download URL and checksum, each ended by CRLF; the report must come out
  // without the CRs.
  server.set_routes(Json{{kVersionPath, {{"body", "35.11.0\r\n" + download + "\r\n" + kPayloadSha + "\r\n"}}}});
  UpdateEnv env;

  auto r = qs::test::invoke("check_update", "{}", env.env(server.host(), &ca));
  ASSERT_EQ(r.status, 0) << r.err;
  // The current version 35.1028 has key 351028, below 351100 for 35.11.0, so an update is
  // available.
  EXPECT_EQ(Json::parse(r.out),
            (Json{{"available", true}, {"current", "35.1028"}, {"latest", "35.11.0"}, {"url", download},
                  {"sha256", kPayloadSha}}));

  // With only a version line, url falls back to the default path on the same host and sha256 is
  // empty. 35.10.28 gives the same key 351028 as the current version, so nothing is available.
  server.set_routes(Json{{kVersionPath, {{"body", "35.10.28\n"}}}});
  r = qs::test::invoke("check_update", "{}", env.env(server.host(), &ca));
  EXPECT_EQ(Json::parse(r.out),
            (Json{{"available", false}, {"current", "35.1028"}, {"latest", "35.10.28"},
                  {"url", server.url(kDefaultPath)}, {"sha256", ""}}));

  // Without the test authority the server is not trusted: as good as unreachable.
  r = qs::test::invoke("check_update", "{}", env.env(server.host(), nullptr));
  // An unverifiable server is not a command failure: the exit status is 0 and latest is empty.
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(Json::parse(r.out)["latest"], "");
}

TEST(CheckUpdate, UnreachableOrUnconfiguredServerStillAnswers) {
  UpdateEnv env;
  std::string closed_host;
  {
    // The fixture lives only in this block, so its port is closed by the time check_update runs.
    HttpFixture gone;
    closed_host = gone.host();
  }
  auto r = qs::test::invoke("check_update", "{}", env.env(closed_host, nullptr));
  ASSERT_EQ(r.status, 0) << r.err;
  // Even with no answer, the default url is built from the host. Comparing the exact text pins the
  // member order and the trailing newline.
  Json expected = {{"available", false}, {"current", "35.1028"}, {"latest", ""},
                   {"url", "https://" + closed_host + kDefaultPath}, {"sha256", ""}};
  EXPECT_EQ(r.out, expected.dump() + "\n");

  qs::test::TestAuthority ca;
  // A 404 counts as no version file, and its body is ignored even though it names a higher
  // version.
  HttpFixture server(Json{{kVersionPath, {{"status", 404}, {"body", "99.0.0\n"}}}}, &ca);
  r = qs::test::invoke("check_update", "{}", env.env(server.host(), &ca));
  EXPECT_EQ(Json::parse(r.out)["latest"], "");
  EXPECT_EQ(Json::parse(r.out)["available"], false);

  // With an empty host there is nothing to build a default url from, so url is empty too.
  r = qs::test::invoke("check_update", "{}", env.env("", nullptr));
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, R"({"available":false,"current":"35.1028","latest":"","url":"","sha256":""})" "\n");
}

TEST(RunUpdate, DownloadsVerifiesOpensAndEnds) {
  qs::test::TestAuthority ca;
  HttpFixture server(Json{{"/dl/Quorvanta_Signage_35.11.0.deb", download_route(kPayload)}}, &ca);
  UpdateEnv env;
  auto r = qs::test::invoke(
      "run_update", Json{{"url", server.url("/dl/Quorvanta_Signage_35.11.0.deb")}, {"sha256", kPayloadSha}}.dump(),
      env.env(server.host(), &ca));
  // On success run_update prints null. The package is saved in TMPDIR under the URL's last
  // segment, and that path is the opener's only argument.
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "null\n");
  auto saved = env.tmp() / "Quorvanta_Signage_35.11.0.deb";
  EXPECT_EQ(qs::test::read_file(saved), kPayload);
  EXPECT_EQ(env.opened(), saved.string() + "\n");
  EXPECT_EQ(env.tmp_entries().size(), 1u);  // no staging file left behind
}

TEST(RunUpdate, FailuresWriteNothing) {
  // A plain http server with no update host. Every case must fail before anything is kept in tmp.
  HttpFixture server(Json{{"/dl/pkg.deb", download_route(kPayload)}, {"/dl/missing.deb", {{"status", 404}}}});
  UpdateEnv env;
  struct Case {
    std::string url, sha, error;
  } cases[] = {
      {"ftp://127.0.0.1/pkg.deb", kPayloadSha, "update URL must be http(s)://"},
      {"HTTPS://127.0.0.1/pkg.deb", kPayloadSha, "update URL must be http(s)://"},
      {"", kPayloadSha, "update URL must be http(s)://"},
      {server.url("/dl/pkg.deb"), "  ", "update has no SHA-256 in version.txt \xE2\x80\x94 integrity not verified"},
      {server.url("/dl/pkg.deb"), std::string(64, '0'),
       "checksum mismatch: expected " + std::string(64, '0') + ", got " + kPayloadSha},
      {server.url("/dl/missing.deb"), kPayloadSha, "The requested URL returned error: 404"},
  };
  for (const auto& c : cases) {
    auto r = qs::test::invoke("run_update", Json{{"url", c.url}, {"sha256", c.sha}}.dump(), env.env("", nullptr));
    // Failure means exit status 1, the message plus a newline on stderr, nothing on stdout, and no
    // file in tmp, staging files included.
    EXPECT_EQ(r.status, 1) << c.url;
    EXPECT_EQ(r.err, c.error + "\n") << c.url;
    EXPECT_EQ(r.out, "");
    EXPECT_TRUE(env.tmp_entries().empty()) << c.url;
  }
  // Across all six cases the opener was never started.
  EXPECT_FALSE(fs::exists(env.opener_log()));
}

TEST(RunUpdate, VersionFileWithoutChecksumIsRefusedAfterTheCheck) {
  qs::test::TestAuthority ca;
  HttpFixture server(Json{{kVersionPath, {{"body", "35.11.0\n"}}}, {kDefaultPath, download_route(kPayload)}}, &ca);
  UpdateEnv env;
  // The check itself succeeds and reports an update with the default url and an empty checksum.
  // Passing those straight to run_update must be refused, leaving tmp empty and the opener
  // unstarted.
  auto status = qs::test::invoke("check_update", "{}", env.env(server.host(), &ca));
  ASSERT_EQ(status.status, 0) << status.err;
  auto s = Json::parse(status.out);
  EXPECT_EQ(s["available"], true);
  EXPECT_EQ(s["url"], server.url(kDefaultPath));
  EXPECT_EQ(s["sha256"], "");

  auto r = qs::test::invoke("run_update", Json{{"url", s["url"]}, {"sha256", s["sha256"]}}.dump(),
                            env.env(server.host(), &ca));
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "update has no SHA-256 in version.txt \xE2\x80\x94 integrity not verified\n");
  EXPECT_TRUE(env.tmp_entries().empty());
  EXPECT_FALSE(fs::exists(env.opener_log()));
}

TEST(RunUpdate, OpenerThatCannotStartLeavesTheAppRunning) {
  HttpFixture server(Json{{"/pkg.deb", download_route(kPayload)}});
  UpdateEnv env;
  auto e = env.env("", nullptr);
  e["PATH"] = (env.tmp() / "nowhere").string();
  auto r = qs::test::invoke("run_update", Json{{"url", server.url("/pkg.deb")}, {"sha256", kPayloadSha}}.dump(), e);
  // Failing to start the opener makes the command fail with a message naming the opener, and
  // nothing goes to stdout.
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("xdg-open"), std::string::npos) << r.err;
  EXPECT_EQ(r.out, "");
}

// Calls download_update in-process, so the process environment is changed here and restored in
// TearDown.
class DownloadTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Clears any CA override so none applies here; these servers are plain http.
    unsetenv("CURL_CA_BUNDLE");
    unsetenv("SSL_CERT_FILE");
  }
  // After the server is up, whose own files would otherwise land there too.
  void download_into_scratch_tmp() { setenv("TMPDIR", env_.tmp().c_str(), 1); }
  // Unsetting TMPDIR keeps later tests from creating files in this scratch directory.
  void TearDown() override { unsetenv("TMPDIR"); }
  UpdateEnv env_;
};

TEST_F(DownloadTest, BodyLimitOf128MiB) {
  // 128 * 1024 * 1024 + 1 = 134217729 bytes, one over the 134217728-byte limit named in the error.
  const std::size_t over = 128 * 1024 * 1024 + 1;
  HttpFixture server(Json{{"/announced.deb", {{"body_size", over}}},
                          {"/streamed.deb", {{"body_size", over}, {"content_length", false}}}});
  download_into_scratch_tmp();
  // One route announces the size with Content-Length and the other streams without it. The limit
  // must therefore hold both up front and while reading, and either way no staging file may
  // remain.
  for (const char* path : {"/announced.deb", "/streamed.deb"}) {
    auto r = qs::update::download_update(server.url(path), kPayloadSha);
    ASSERT_FALSE(r.has_value()) << path;
    EXPECT_EQ(r.error(), "response body is larger than 134217728 bytes") << path;
    EXPECT_TRUE(env_.tmp_entries().empty()) << path;
  }
}

TEST_F(DownloadTest, TimeLimitCoversTheWholeBody) {
  HttpFixture server(Json{{"/slow.deb", {{"delay", 3}, {"body", kPayload}}},
                          {"/trickle.deb", {{"body_delay", 3}, {"body", kPayload}}}});
  download_into_scratch_tmp();
  qs::update::DownloadLimits limits;
  // 800 ms against three-second waits, one before the answer and one inside the body. Both must
  // time out, which shows the limit covers the whole transfer and not only the wait for headers.
  limits.timeout = std::chrono::milliseconds(800);
  for (const char* path : {"/slow.deb", "/trickle.deb"}) {
    auto r = qs::update::download_update(server.url(path), kPayloadSha, limits);
    ASSERT_FALSE(r.has_value()) << path;
    EXPECT_NE(r.error().find("timed out"), std::string::npos) << r.error();
    EXPECT_TRUE(env_.tmp_entries().empty());
  }
}

TEST_F(DownloadTest, ReplacesWhateverHoldsTheNameWithoutFollowingIt) {
  HttpFixture server(Json{{"/pkg.deb", download_route(kPayload)}, {"/get", download_route(kPayload)}});
  download_into_scratch_tmp();
  // Someone planted a link under the name, pointing at a file of the user's.
  auto victim = env_.tmp() / ".." / "victim.txt";
  qs::test::write_file(victim, "precious");
  fs::create_symlink(victim, env_.tmp() / "pkg.deb");

  // The download must replace the link itself. pkg.deb must end up a regular file holding the
  // payload, and the link's target must stay untouched.
  auto r = qs::update::download_update(server.url("/pkg.deb"), kPayloadSha);
  ASSERT_TRUE(r.has_value()) << r.error();
  EXPECT_EQ(*r, env_.tmp() / "pkg.deb");
  EXPECT_FALSE(fs::is_symlink(*r));
  EXPECT_EQ(qs::test::read_file(*r), kPayload);
  EXPECT_EQ(qs::test::read_file(victim), "precious");

  // A URL with a query string gets the fallback name, so a file already holding that name must be
  // overwritten.
  qs::test::write_file(env_.tmp() / std::string(qs::update::kFallbackFileName), "old release");
  auto q = qs::update::download_update(server.url("/get?version=35.11.0"), kPayloadSha);
  ASSERT_TRUE(q.has_value()) << q.error();
  EXPECT_EQ(q->filename(), std::string(qs::update::kFallbackFileName));
  EXPECT_EQ(qs::test::read_file(*q), kPayload);
  struct stat st {};
  ASSERT_EQ(stat(q->c_str(), &st), 0);
  // The permission bits of the saved file must be exactly 0644.
  EXPECT_EQ(st.st_mode & 0777, 0644u);
}
