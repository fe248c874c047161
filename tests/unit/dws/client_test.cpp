// DwsClient against the player simulator (a real HTTP/HTTPS server on 127.0.0.1).
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <fmt/format.h>

#include "dws/dws_client.hpp"
#include "fakes/player_sim.hpp"
#include "support/test_support.hpp"

namespace qs::dws {
namespace {

using test::PlayerSim;

constexpr const char* kUser = "admin";
// The default simulator accepts this password; WrongCredentialsFailAfterExactlyTwoExchanges uses
// another.
constexpr const char* kPassword = "SIM0000001";

// Views a string's bytes as the byte span that upload_file takes.
std::span<const std::uint8_t> bytes(std::string_view s) {
  return {reinterpret_cast<const std::uint8_t*>(s.data()), s.size()};
}

// Decodes standard base64 to check the body the simulator logged. Each character adds six bits to
// buf, and a byte is emitted whenever eight or more are pending; four characters give 24 bits and
// three bytes. Characters outside the alphabet, = padding among them, are skipped, and fewer than
// eight leftover bits are dropped.
std::string base64_decode(std::string_view in) {
  static const std::string chars = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  unsigned buf = 0;
  int bits = 0;
  for (char c : in) {
    auto pos = chars.find(c);
    if (pos == std::string::npos) continue;  // padding
    buf = (buf << 6) | static_cast<unsigned>(pos);
    bits += 6;
    // Only the lowest pending bits are read, so bits shifted off the top of buf on long input do
    // not matter.
    if (bits >= 8) {
      bits -= 8;
      out.push_back(static_cast<char>((buf >> bits) & 0xFF));
    }
  }
  return out;
}

// The digest directive of a logged request, or "" when it had none.
std::string auth_field(const Json& entry, const char* key) {
  // A request logged without an auth object, such as a client's bare first request, also gives "".
  if (!entry["auth"].is_object() || !entry["auth"].contains(key)) return "";
  return entry["auth"][key].get<std::string>();
}

// One directive per logged request, in log order, so a whole series can be compared at once.
std::vector<std::string> column(const std::vector<Json>& entries, const char* key) {
  std::vector<std::string> out;
  for (const auto& e : entries) out.push_back(auth_field(e, key));
  return out;
}

using qs::test::unused_port;

// Four calls through one client make five exchanges. The first GET goes out without authorization,
// receives the 401 challenge and is sent again. Later requests reuse that challenge, so nc runs
// from 1 to 4, each with its own cnonce.
TEST(DwsClient, AuthenticatesOnceAndCountsNoncesAcrossRequests) {
  PlayerSim sim;
  DwsClient client(sim.address(), kUser, kPassword, false);
  EXPECT_EQ(client.base_url(), "http://" + sim.address() + "/api/v1");

  auto info = client.get_info();
  ASSERT_TRUE(info) << info.error();
  EXPECT_EQ((*info)["data"]["result"]["serial"], "SIM0000001");
  auto again = client.get_info();
  ASSERT_TRUE(again) << again.error();
  ASSERT_TRUE(client.request("PUT", "/control/reboot", std::nullopt, {}));
  ASSERT_TRUE(client.upload_file("a.txt", bytes("abc")));

  auto log = sim.requests();
  ASSERT_EQ(log.size(), 5u);
  // The first request goes out bare and earns the challenge; every later one is answered at once.
  EXPECT_TRUE(log[0]["authorization"].is_null());
  EXPECT_EQ(log[0]["verdict"], "no-authorization");
  std::vector<std::string> paths, verdicts;
  for (auto& e : log) {
    paths.push_back(e["path"]);
    verdicts.push_back(e["verdict"]);
  }
  EXPECT_EQ(paths, (std::vector<std::string>{"/api/v1/info", "/api/v1/info", "/api/v1/info",
                                             "/api/v1/control/reboot", "/api/v1/files/sd"}));
  EXPECT_EQ(verdicts, (std::vector<std::string>{"no-authorization", "ok", "ok", "ok", "ok"}));
  // Leaves out the bare first request, which has no digest fields.
  std::vector<Json> answered(log.begin() + 1, log.end());
  EXPECT_EQ(column(answered, "nc"), (std::vector<std::string>{"00000001", "00000002", "00000003", "00000004"}));
  // The digest URI is the endpoint path, not the request path with /api/v1.
  EXPECT_EQ(column(answered, "uri"), (std::vector<std::string>{"/info", "/info", "/control/reboot", "/files/sd"}));
  auto cnonces = column(answered, "cnonce");
  // All four cnonces differ.
  EXPECT_EQ(std::set<std::string>(cnonces.begin(), cnonces.end()).size(), 4u);
  EXPECT_EQ(test::read_file(sim.storage() / "a.txt"), "abc");
}

// With --no-auth no request carries Authorization, and in the flat format get_info returns the
// body with model at its top level.
TEST(DwsClient, PlayerWithoutAuthenticationIsServedWithoutDigest) {
  PlayerSim sim({"--no-auth", "--info-format", "flat"});
  DwsClient client(sim.address(), kUser, kPassword, false);
  auto info = client.get_info();
  ASSERT_TRUE(info) << info.error();
  EXPECT_EQ((*info)["model"], "XT1144");
  ASSERT_TRUE(client.request("PUT", "/control/reboot", std::nullopt, {}));
  auto log = sim.requests();
  ASSERT_EQ(log.size(), 2u);
  for (auto& e : log) EXPECT_TRUE(e["authorization"].is_null());
}

// Covers 28 combinations, seven algorithm settings by four qop settings, each on its own simulator
// started together by start_all; userhash is on for the SHA-512-256 variants. As the expected
// fields show, omit leaves algorithm out of the challenge and none leaves qop out.
TEST(DwsClient, EveryAlgorithmAndQopAgainstAnIndependentVerifier) {
  struct Case {
    std::string algorithm;
    std::string qop;
    bool userhash;
  };
  std::vector<Case> cases;
  std::vector<std::vector<std::string>> sim_args;
  for (const char* algorithm : {"MD5", "MD5-sess", "SHA-256", "SHA-256-sess", "SHA-512-256", "SHA-512-256-sess", "omit"}) {
    for (const char* qop : {"auth", "auth-int", "auth,auth-int", "none"}) {
      bool userhash = std::string_view(algorithm).starts_with("SHA-512");
      cases.push_back({algorithm, qop, userhash});
      sim_args.push_back({"--algorithm", algorithm, "--qop", qop});
      if (userhash) sim_args.back().push_back("--userhash");
    }
  }
  auto sims = PlayerSim::start_all(sim_args);
  for (std::size_t i = 0; i < cases.size(); ++i) {
    const Case& c = cases[i];
    PlayerSim& sim = *sims[i];
    SCOPED_TRACE(fmt::format("{} qop={} userhash={}", c.algorithm, c.qop, c.userhash));
    DwsClient client(sim.address(), kUser, kPassword, false);
    auto info = client.get_info();
    // A -sess algorithm needs a qop, so get_info fails while computing the response.
    if (c.algorithm.ends_with("-sess") && c.qop == "none") {
      ASSERT_FALSE(info);
      EXPECT_EQ(info.error(),
                fmt::format("compute digest response: algorithm '{}' needs qop auth or auth-int", c.algorithm));
      continue;
    }
    ASSERT_TRUE(info) << info.error();
    // A body travels under auth-int too: its hash must be the one of the bytes sent.
    ASSERT_TRUE(client.upload_file("x.bin", bytes("payload"))) << "upload";
    auto log = sim.requests();
    ASSERT_EQ(log.size(), 3u);
    const Json& last = log.back();
    EXPECT_EQ(last["verdict"], "ok");
    // When both auth and auth-int are offered, the client answers with auth-int.
    std::string want_qop = c.qop == "none" ? "" : c.qop == "auth" ? "auth" : "auth-int";
    EXPECT_EQ(auth_field(last, "qop"), want_qop);
    // get_info used nc 1 after its 401 and the upload used 2; without a qop there is no count.
    EXPECT_EQ(auth_field(last, "nc"), want_qop.empty() ? "" : "00000002");
    EXPECT_EQ(auth_field(last, "algorithm"), c.algorithm == "omit" ? "" : c.algorithm);
    EXPECT_EQ(auth_field(last, "userhash"), c.userhash ? "true" : "");
    EXPECT_EQ(test::read_file(sim.storage() / "x.bin"), "payload");
  }
}

// A wrong password gets exactly one answered attempt after the challenge, which the simulator
// rejects, and then the fixed message.
TEST(DwsClient, WrongCredentialsFailAfterExactlyTwoExchanges) {
  PlayerSim sim;
  DwsClient client(sim.address(), kUser, "wrong", false);
  auto info = client.get_info();
  ASSERT_FALSE(info);
  EXPECT_EQ(info.error(), "authentication failed (invalid DWS username or password)");
  auto log = sim.requests();
  ASSERT_EQ(log.size(), 2u);
  EXPECT_EQ(log[1]["verdict"], "wrong-response");
}

// A challenge the client cannot use ends the request after the first 401, with no second exchange.
// The exception is a challenge that parses but whose answers are never accepted, which gets one
// attempt. A realm with non-ASCII bytes ends as if no challenge had been sent.
TEST(DwsClient, UnusableChallengesEndTheRequest) {
  struct Case {
    std::vector<std::string> args;
    std::string error;
  };
  const Case cases[] = {
      {{"--challenge", "Basic realm=\"player\""}, "parse WWW-Authenticate header: no Digest challenge (offered: Basic)"},
      {{"--challenge", "Digest realm=\"r"}, "parse WWW-Authenticate header: unterminated quoted string at offset 13"},
      {{"--challenge", "Digest realm=\"r\", nonce=\"n\", algorithm=SHA-1"},
       "compute digest response: unsupported digest algorithm 'SHA-1'"},
      {{"--challenge", "Digest realm=\"caf\xC3\xA9\", nonce=\"n\""},
       "server returned 401 without a WWW-Authenticate challenge"},
      {{"--no-challenge"}, "server returned 401 without a WWW-Authenticate challenge"},
      // A challenge that parses but never accepts: one new attempt, then failure.
      {{"--challenge", "Digest realm=\"elsewhere\", nonce=\"n\", qop=\"auth\""},
       "authentication failed (invalid DWS username or password)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args.back());
    PlayerSim sim(c.args);
    DwsClient client(sim.address(), kUser, kPassword, false);
    auto info = client.get_info();
    ASSERT_FALSE(info);
    EXPECT_EQ(info.error(), c.error);
    // Only the authentication failure causes a second exchange.
    bool retried = c.error.starts_with("authentication failed");
    EXPECT_EQ(sim.requests().size(), retried ? 2u : 1u);
  }
}

// The simulator accepts each nonce twice, so the third use is answered stale. The client sends the
// request again once, under the nonce from that 401, with nc back at 1.
TEST(DwsClient, StaleNonceGetsOneNewAttemptAndRestartsTheCount) {
  PlayerSim sim({"--nonce-max-uses", "2"});
  DwsClient client(sim.address(), kUser, kPassword, false);
  ASSERT_TRUE(client.get_info());                                            // 401, nc 1
  ASSERT_TRUE(client.request("PUT", "/control/reboot", std::nullopt, {}));  // nc 2
  ASSERT_TRUE(client.upload_file("a.txt", bytes("abc")));                   // stale, then nc 1 of a new nonce
  ASSERT_TRUE(client.request("PUT", "/control/reboot", std::nullopt, {}));  // nc 2
  auto log = sim.requests();
  ASSERT_EQ(log.size(), 6u);
  std::vector<std::string> verdicts;
  for (auto& e : log) verdicts.push_back(e["verdict"]);
  EXPECT_EQ(verdicts, (std::vector<std::string>{"no-authorization", "ok", "ok", "stale", "ok", "ok"}));
  EXPECT_EQ(column(log, "nc"), (std::vector<std::string>{"", "00000001", "00000002", "00000003", "00000001", "00000002"}));
  EXPECT_NE(auth_field(log[4], "nonce"), auth_field(log[3], "nonce"));
  // The body went out twice: both times whole.
  EXPECT_EQ(log[3]["bodyLength"], log[4]["bodyLength"]);
}

// A refused connection is retried once at once, so one refusal still succeeds. Two refusals fail
// with the method and URL as a prefix followed by a non-empty transport message, and no request
// ever reaches the simulator. A port with no listener fails the same way.
TEST(DwsClient, RetriesATransportFailureOnceAtOnce) {
  {
    PlayerSim sim({"--refuse-first", "1"});
    DwsClient client(sim.address(), kUser, kPassword, false);
    auto info = client.get_info();
    ASSERT_TRUE(info) << info.error();
    auto log = sim.log();
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log[0]["event"], "refused");
    EXPECT_EQ(sim.requests().size(), 2u);
  }
  {
    PlayerSim sim({"--refuse-first", "2"});
    DwsClient client(sim.address(), kUser, kPassword, false);
    auto info = client.get_info();
    ASSERT_FALSE(info);
    std::string prefix = "GET http://" + sim.address() + "/api/v1/info: ";
    EXPECT_EQ(info.error().rfind(prefix, 0), 0u) << info.error();
    EXPECT_GT(info.error().size(), prefix.size());
    EXPECT_TRUE(sim.requests().empty());
  }
  {
    // A port on which nothing listens, so the connection is refused.
    std::string address = "127.0.0.1:" + std::to_string(unused_port());
    DwsClient client(address, kUser, kPassword, false);
    auto r = client.request("PUT", "/control/reboot", std::nullopt, {});
    ASSERT_FALSE(r);
    EXPECT_EQ(r.error().rfind("PUT http://" + address + "/api/v1/control/reboot: ", 0), 0u) << r.error();
  }
}

TEST(DwsClient, TimeLimitCoversTheWholeExchange) {
  PlayerSim sim({"--slow", "3"});
  // The 400 ms limit passed to the constructor covers the whole exchange, and the slowed simulator
  // exceeds it.
  DwsClient client(sim.address(), kUser, kPassword, false, std::chrono::milliseconds(400));
  auto info = client.get_info();
  ASSERT_FALSE(info);
  EXPECT_EQ(info.error().rfind("GET http://" + sim.address() + "/api/v1/info: ", 0), 0u) << info.error();
  // Timed out twice: the request and its immediate retry.
  EXPECT_EQ(sim.requests().size(), 2u);
}

// Error bodies are cut at 300 characters, not bytes. The accented body is built from two-byte
// units, so its 300 characters are its first 600 bytes. An empty body leaves nothing after the
// colon.
TEST(DwsClient, ErrorStatusesCarryTheFirst300Characters) {
  const std::string ascii(1000, 'z');
  std::string accents;
  for (int i = 0; i < 400; ++i) accents += "\xC3\xA9";
  for (const auto& body : {ascii, accents}) {
    PlayerSim sim({"--fail", "/api/v1/info=404", "--fail-body", body});
    DwsClient client(sim.address(), kUser, kPassword, false);
    auto info = client.get_info();
    ASSERT_FALSE(info);
    std::string expect_body = body == ascii ? ascii.substr(0, 300) : accents.substr(0, 600);
    EXPECT_EQ(info.error(), "HTTP 404: " + expect_body);
  }
  PlayerSim sim({"--fail", "/api/v1/control/reboot=503"});
  DwsClient client(sim.address(), kUser, kPassword, false);
  auto r = client.request("PUT", "/control/reboot", std::nullopt, {});
  ASSERT_FALSE(r);
  EXPECT_EQ(r.error(), "HTTP 503: ");
}

// A body larger than 10485760 bytes fails with the URL and the limit. The two requests are the
// bare one and the answered one, since this failure is not retried.
TEST(DwsClient, BodiesAreReadUpTo10MiB) {
  PlayerSim sim({"--oversize", "/api/v1/info"});
  DwsClient client(sim.address(), kUser, kPassword, false);
  auto info = client.get_info();
  ASSERT_FALSE(info);
  EXPECT_EQ(info.error(), "read response body from http://" + sim.address() +
                              "/api/v1/info: response body is larger than 10485760 bytes");
  // Not a transport failure: no retry.
  EXPECT_EQ(sim.requests().size(), 2u);
}

// A body that is not JSON fails with the parse prefix, while any JSON value, even a bare number,
// is returned as it is.
TEST(DwsClient, DeviceInformationMustBeJson) {
  PlayerSim sim({"--info-json", "<html>not json</html>"});
  DwsClient client(sim.address(), kUser, kPassword, false);
  auto info = client.get_info();
  ASSERT_FALSE(info);
  EXPECT_EQ(info.error().rfind("parse /info response: ", 0), 0u) << info.error();

  PlayerSim scalar({"--info-json", "42"});
  DwsClient c2(scalar.address(), kUser, kPassword, false);
  auto n = c2.get_info();
  ASSERT_TRUE(n) << n.error();
  EXPECT_EQ(*n, Json(42));
}

TEST(DwsClient, AddressThatMakesNoUrl) {
  // A space, a non-numeric port, an unclosed bracket and a quote each make no URL. Each fails
  // while the request is built, with the URL in the message.
  for (std::string host : {"bad host", "10.0.0.5:port", "[::1", "a\"b"}) {
    DwsClient client(host, kUser, kPassword, false);
    auto info = client.get_info();
    ASSERT_FALSE(info) << host;
    std::string prefix = "build request for http://" + host + "/api/v1/info: ";
    EXPECT_EQ(info.error().rfind(prefix, 0), 0u) << info.error();
    EXPECT_GT(info.error().size(), prefix.size());
  }
}

// With https true the client accepts the simulator's certificate for both get_info and an upload,
// and base_url switches to https.
TEST(DwsClient, HttpsAcceptsTheSelfIssuedCertificate) {
  PlayerSim sim({"--https", "--algorithm", "SHA-256"});
  DwsClient client(sim.address(), kUser, kPassword, true);
  EXPECT_EQ(client.base_url(), "https://" + sim.address() + "/api/v1");
  auto info = client.get_info();
  ASSERT_TRUE(info) << info.error();
  ASSERT_TRUE(client.upload_file("t.bin", bytes("tls")));
  EXPECT_EQ(test::read_file(sim.storage() / "t.bin"), "tls");

  // Plain HTTP spoken to a TLS port is a transport failure.
  DwsClient plain(sim.address(), kUser, kPassword, false);
  auto r = plain.get_info();
  ASSERT_FALSE(r);
  EXPECT_EQ(r.error().rfind("GET http://" + sim.address() + "/api/v1/info: ", 0), 0u) << r.error();
}

// Rebuilds the expected multipart body from the boundary in the logged Content-Type. It compares
// that body with the decoded bytes the simulator received.
TEST(DwsClient, UploadSendsTheMultipartBodyByteForByte) {
  PlayerSim sim;
  DwsClient client(sim.address(), kUser, kPassword, false);
  ASSERT_TRUE(client.upload_file("autorun.brs", bytes("abc")));
  auto puts = sim.requests("/api/v1/files/sd");
  ASSERT_EQ(puts.size(), 2u);  // the first request of a client earns the challenge
  const Json& e = puts.back();
  std::string content_type = e["contentType"];
  const std::string prefix = "multipart/form-data; boundary=";
  ASSERT_EQ(content_type.rfind(prefix, 0), 0u) << content_type;
  std::string boundary = content_type.substr(prefix.size());
  EXPECT_TRUE(boundary.starts_with("----DwsUploadBoundary")) << boundary;
  EXPECT_EQ(base64_decode(e["bodyBase64"].get<std::string>()),
            "--" + boundary + "\r\n" +
                "Content-Disposition: form-data; name=\"file\"; filename=\"autorun.brs\"\r\n"
                "Content-Type: application/octet-stream\r\n\r\n"
                "abc\r\n--" +
                boundary + "--\r\n");
  EXPECT_EQ(test::read_file(sim.storage() / "autorun.brs"), "abc");
  EXPECT_EQ(e["stored"][0]["field"], "file");
}

TEST(DwsClient, RedirectsKeepAuthorizationOnlyOnTheSameHost) {
  PlayerSim other({"--no-auth"});
  // Three redirects: one to a path on the same host, one to localhost on another simulator's port,
  // and one from a path to itself.
  PlayerSim sim({"--digest-uri", "any", "--redirect", "/api/v1/old-info=/api/v1/info", "--redirect",
                 "/api/v1/moved=http://localhost:" + std::to_string(other.port()) + "/api/v1/info", "--redirect",
                 "/api/v1/loop=/api/v1/loop"});
  DwsClient client(sim.address(), kUser, kPassword, false);
  ASSERT_TRUE(client.get_info());

  ASSERT_TRUE(client.request("GET", "/old-info", std::nullopt, {}));
  auto log = sim.requests("/api/v1/info");
  // Three requests reached /info: the bare one, get_info's answer, and the one followed from
  // /old-info, which still carried Authorization.
  ASSERT_EQ(log.size(), 3u);
  EXPECT_FALSE(log.back()["authorization"].is_null());
  EXPECT_EQ(log.back()["verdict"], "ok");

  ASSERT_TRUE(client.request("GET", "/moved", std::nullopt, {}));
  auto elsewhere = other.requests("/api/v1/info");
  // localhost counts as a different host from the client's address, so Authorization is dropped
  // there.
  ASSERT_EQ(elsewhere.size(), 1u);
  EXPECT_TRUE(elsewhere[0]["authorization"].is_null());

  auto looped = client.request("GET", "/loop", std::nullopt, {});
  ASSERT_FALSE(looped);
  EXPECT_EQ(looped.error().rfind("GET http://" + sim.address() + "/api/v1/loop: ", 0), 0u) << looped.error();
  // Ten redirects followed, the eleventh refused, and a loop is not worth a second try.
  EXPECT_EQ(sim.requests("/api/v1/loop").size(), 11u);
}

TEST(DwsClient, RedirectsLeadOnlyToHttpAndHttps) {
  // A listener that would see the client connect if it followed the redirect to ftp://.
  int listener = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
  ASSERT_GE(listener, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // sin_port is still 0, so bind picks a free port, and getsockname then reads back which one.
  ASSERT_EQ(::bind(listener, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
  ASSERT_EQ(::listen(listener, 4), 0);
  socklen_t len = sizeof addr;
  ::getsockname(listener, reinterpret_cast<sockaddr*>(&addr), &len);
  const std::string ftp = "ftp://127.0.0.1:" + std::to_string(ntohs(addr.sin_port)) + "/sd/autorun.brs";

  PlayerSim sim({"--no-auth", "--redirect", "/api/v1/files=" + ftp});
  DwsClient client(sim.address(), kUser, kPassword, false);
  auto r = client.request("GET", "/files", std::nullopt, {});
  ASSERT_FALSE(r);
  EXPECT_EQ(r.error().rfind("GET http://" + sim.address() + "/api/v1/files: ", 0), 0u) << r.error();
  EXPECT_EQ(sim.requests("/api/v1/files").size(), 1u) << "refused at once, not retried";
  // Nothing is pending on the listener, so accept fails; a connection from the client would have
  // been accepted here.
  EXPECT_LT(::accept(listener, nullptr, nullptr), 0) << "the client connected to the ftp address";
  ::close(listener);
}

}  // namespace
}  // namespace qs::dws
