// send_feedback against a real SMTPS relay on 127.0.0.1.
#include <gtest/gtest.h>

#include "feedback/feedback.hpp"
#include "relay_fixture.hpp"
#include "support/test_support.hpp"

namespace qs::feedback {
namespace {

using qs::test::feedback::pki;
using qs::test::feedback::Relay;
using qs::test::feedback::RelayOptions;
using qs::test::feedback::EnvVars;
using qs::test::feedback::ScopedEnv;

// SSL_CERT_FILE is unset because tls_ca_bundle_override falls back to it when CURL_CA_BUNDLE is
// empty. This way a value inherited from the test runner cannot add trust.
std::map<std::string, std::optional<std::string>> as_scoped(const std::map<std::string, std::string>& env) {
  std::map<std::string, std::optional<std::string>> out(env.begin(), env.end());
  out["SSL_CERT_FILE"] = std::nullopt;
  return out;
}

FeedbackPayload sample_payload() {
  // The sender address carries surrounding spaces, which must be trimmed before use as the
  // envelope sender; the one attachment becomes the second MIME part.
  return FeedbackPayload{"Ann Smith", " ann@example.org ", "Layout question", "<p>Hello <b>support</b></p>",
                         {{"log.txt", "text/plain; charset=utf-8", "line 1\nline 2\n"}}};
}

// The dwsPassword values are what the attached settings file must lose. The second player lacks
// ip, showing that other fields pass through as given.
constexpr const char* kSettings = R"({
  "language": "en",
  "players": [
    {"id": "player-1", "name": "Lobby", "ip": "10.0.0.5", "dwsPassword": "lobby-secret-1"},
    {"id": "player-2", "name": "Bar", "dwsPassword": "bar-secret-2"}
  ]
})";

TEST(FeedbackRelay, DeliversOverVerifiedTlsWithPlain) {
  qs::test::TempHome home;
  qs::test::write_file(home.config_dir() / "settings.json", kSettings);
  // CRAM-MD5 is offered too: it would be libcurl's own first choice.
  Relay relay(RelayOptions{.mechanisms = "CRAM-MD5,LOGIN,PLAIN"});
  // Declared after the Relay, so the environment is restored before the relay is shut down.
  ScopedEnv env(as_scoped(relay.env()));

  auto sent = send_feedback(sample_payload());
  ASSERT_TRUE(sent) << sent.error() << "\n" << relay.log();

  auto attempts = relay.auth_attempts();
  // A single attempt means PLAIN was chosen straight away although CRAM-MD5 was listed first.
  ASSERT_EQ(attempts.size(), 1u);
  EXPECT_EQ(attempts[0]["mechanism"], "PLAIN");
  EXPECT_EQ(attempts[0]["success"], true);

  auto messages = relay.messages();
  ASSERT_EQ(messages.size(), 1u);
  const Json& m = messages[0];
  EXPECT_EQ(m["login"], "relayusr");
  EXPECT_EQ(m["mailFrom"], "ann@example.org");
  EXPECT_EQ(m["rcptTos"], Json::array({"feedback@quorvanta.test"}));
  const Json& msg = m["message"];
  EXPECT_EQ(msg["defects"], Json::array());
  EXPECT_TRUE(msg["dateValid"].get<bool>());
  EXPECT_EQ(msg["headers"]["Subject"], Json::array({"Layout question"}));
  EXPECT_EQ(msg["addresses"]["From"], Json::parse(R"([{"name":"Ann Smith","address":"ann@example.org"}])"));
  EXPECT_EQ(msg["addresses"]["Reply-To"], Json::parse(R"([{"name":"Ann Smith","address":"ann@example.org"}])"));
  EXPECT_EQ(msg["addresses"]["To"],
            Json::parse(R"([{"name":"Quorvanta Signage","address":"feedback@quorvanta.test"}])"));
  ASSERT_EQ(msg["headers"]["Message-ID"].size(), 1u);
  EXPECT_NE(msg["headers"]["Message-ID"][0].get<std::string>().find("@quorvanta.test>"), std::string::npos);

  const Json& parts = msg["parts"];
  // Order: HTML body, then the payload's attachments in order, then settings.json last.
  ASSERT_EQ(parts.size(), 3u);
  EXPECT_EQ(parts[0]["contentType"], "text/html");
  EXPECT_EQ(parts[0]["content"], "<p>Hello <b>support</b></p>");
  EXPECT_EQ(parts[1]["filename"], "log.txt");
  EXPECT_EQ(parts[1]["content"], "line 1\nline 2\n");
  EXPECT_EQ(parts[2]["filename"], "settings.json");
  // Compared as parsed JSON so key order and spacing do not matter; only dwsPassword is gone from
  // each player.
  Json attached = Json::parse(parts[2]["content"].get<std::string>());
  EXPECT_EQ(attached, Json::parse(R"({"language":"en","players":[
      {"id":"player-1","name":"Lobby","ip":"10.0.0.5"},{"id":"player-2","name":"Bar"}]})"));

  // No secret travels in the message, in any encoding.
  const std::string raw = relay.raw_message(1);
  // The relay password is included so that a leak from the SMTP login into the message would also
  // be caught.
  for (const char* secret : {"lobby-secret-1", "bar-secret-2", "dwsPassword", "s3cret-pass-14"})
    EXPECT_EQ(raw.find(secret), std::string::npos) << secret;
}

TEST(FeedbackRelay, FallsBackToLoginWithoutPlain) {
  qs::test::TempHome home;
  Relay relay(RelayOptions{.mechanisms = "CRAM-MD5,LOGIN"});
  ScopedEnv env(as_scoped(relay.env()));

  auto p = sample_payload();
  // An empty sender makes the feedback mailbox both envelope sender and From, and no Reply-To is
  // written.
  p.fromEmail = "";
  auto sent = send_feedback(p);
  ASSERT_TRUE(sent) << sent.error() << "\n" << relay.log();

  auto attempts = relay.auth_attempts();
  ASSERT_EQ(attempts.size(), 1u);
  EXPECT_EQ(attempts[0]["mechanism"], "LOGIN");
  auto messages = relay.messages();
  ASSERT_EQ(messages.size(), 1u);
  // No user address: from the product mailbox to the product mailbox; no settings file: "{}".
  EXPECT_EQ(messages[0]["mailFrom"], "feedback@quorvanta.test");
  const Json& msg = messages[0]["message"];
  EXPECT_EQ(msg["addresses"]["From"],
            Json::parse(R"([{"name":"Quorvanta Signage","address":"feedback@quorvanta.test"}])"));
  EXPECT_EQ(msg["headers"]["Reply-To"], Json::array());
  EXPECT_EQ(msg["parts"].back()["content"], "{}");
}

TEST(FeedbackRelay, RefusedLoginEndsWithTheSmtpReason) {
  qs::test::TempHome home;
  Relay relay;
  auto env_vars = relay.env();
  // Only the password differs, so the refusal comes from AUTH itself.
  env_vars["QS_SMTP_PASSWORD"] = "wrong-password";
  ScopedEnv env(as_scoped(env_vars));

  auto sent = send_feedback(sample_payload());
  ASSERT_FALSE(sent);
  // The error is the relay's own reply text.
  EXPECT_EQ(sent.error(), "Login denied");
  // PLAIN was refused; LOGIN is not tried afterwards, and nothing is sent.
  auto attempts = relay.auth_attempts();
  ASSERT_EQ(attempts.size(), 1u);
  EXPECT_EQ(attempts[0]["mechanism"], "PLAIN");
  EXPECT_EQ(attempts[0]["success"], false);
  EXPECT_TRUE(relay.messages().empty());
}

TEST(FeedbackRelay, UntrustedOrMisnamedRelayGetsNoCredentials) {
  struct Case {
    std::string leaf;
    std::string ca;  // trusted bundle
    std::string error;
  } cases[] = {
      {"rogue", pki().ca().string(), "SSL certificate problem: unable to get local issuer certificate"},
      {"wrong_name", pki().ca().string(),
       "SSL: no alternative certificate subject name matches target host name '127.0.0.1'"},
      // Without the test authority only the system's trust store counts.
      {"relay", "", "SSL certificate problem: unable to get local issuer certificate"},
  };
  // Each case gets its own home, relay and environment, so nothing carries over between cases; the
  // handshake must fail before AUTH.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.leaf + " / " + c.ca);
    qs::test::TempHome home;
    Relay relay(RelayOptions{.leaf = c.leaf});
    auto vars = as_scoped(relay.env());
    // An empty ca unsets CURL_CA_BUNDLE rather than setting it to an empty string; with
    // SSL_CERT_FILE already unset, only the system store remains.
    vars["CURL_CA_BUNDLE"] = c.ca.empty() ? std::nullopt : std::optional<std::string>(c.ca);
    ScopedEnv env(vars);
    auto sent = send_feedback(sample_payload());
    ASSERT_FALSE(sent);
    EXPECT_EQ(sent.error(), c.error);
    EXPECT_TRUE(relay.auth_attempts().empty());
    EXPECT_TRUE(relay.messages().empty());
  }
}

TEST(FeedbackRelay, RelayWithoutPlainOrLoginGetsNoCredentials) {
  qs::test::TempHome home;
  Relay relay(RelayOptions{.mechanisms = "CRAM-MD5"});
  ScopedEnv env(as_scoped(relay.env()));
  auto sent = send_feedback(sample_payload());
  ASSERT_FALSE(sent);
  EXPECT_EQ(sent.error(), "Login denied");
  // No attempt is logged, so the client sends no AUTH at all and produces "Login denied" itself.
  EXPECT_TRUE(relay.auth_attempts().empty());
  EXPECT_TRUE(relay.messages().empty());
}

TEST(FeedbackRelay, AddressIsCheckedBeforeTheSettings) {
  qs::test::TempHome home;
  // With the host unset the second call must fail on configuration; the first call failing on the
  // address instead shows the address is checked first. The error quotes the trimmed value.
  ScopedEnv env(EnvVars{{"QS_SMTP_HOST", std::nullopt}});
  auto p = sample_payload();
  p.fromEmail = "  not an address ";
  EXPECT_EQ(send_feedback(p).error(), "Invalid e-mail address: 'not an address'");
  p.fromEmail = "ann@example.org";
  EXPECT_EQ(send_feedback(p).error(),
            "service setting `smtpHost` is not configured (set it in " +
                (home.config_dir() / "services.json").string() + " or QS_SMTP_HOST)");
}

// Through the command bridge, as the page calls it.
TEST(FeedbackInvoke, SendFeedbackCommand) {
  qs::test::TempHome home;
  qs::test::write_file(home.config_dir() / "settings.json", kSettings);
  Relay relay;
  auto env = relay.env();
  // HOME is given to the invoked command so it finds the temporary home and its settings.json.
  env["HOME"] = home.path().string();

  // b.bin's mime string is not a valid type and must arrive as text/plain; the non-ASCII subject
  // must survive header encoding without defects.
  const std::string args = R"({"payload":{"displayName":"","fromEmail":"bob@example.org","subject":"Grüße",
      "htmlBody":"<p>x</p>","attachments":[
        {"name":"a.txt","mime":"text/plain; charset=utf-8","data":"A"},
        {"name":"b.bin","mime":"no type","data":"B"}]}})";
  auto r = qs::test::invoke("send_feedback", args, env);
  ASSERT_EQ(r.status, 0) << r.err << "\n" << relay.log();
  // A successful command prints its JSON result, null, and a newline.
  EXPECT_EQ(r.out, "null\n");

  auto messages = relay.messages();
  ASSERT_EQ(messages.size(), 1u);
  const Json& msg = messages[0]["message"];
  EXPECT_EQ(msg["defects"], Json::array());
  EXPECT_EQ(msg["headers"]["Subject"], Json::array({"Grüße"}));
  EXPECT_EQ(msg["addresses"]["From"], Json::parse(R"([{"name":"","address":"bob@example.org"}])"));
  const Json& parts = msg["parts"];
  ASSERT_EQ(parts.size(), 4u);
  EXPECT_EQ(parts[0]["contentType"], "text/html");
  EXPECT_EQ(parts[1]["filename"], "a.txt");
  EXPECT_EQ(parts[2]["filename"], "b.bin");
  EXPECT_EQ(parts[2]["contentType"], "text/plain");
  EXPECT_EQ(parts[3]["filename"], "settings.json");
  EXPECT_EQ(parts[3]["content"].get<std::string>().find("secret"), std::string::npos);

  // Bridge and command errors reach the caller as plain text.
  auto missing = qs::test::invoke("send_feedback", R"({"payload":{"displayName":"","fromEmail":"",
      "subject":"","htmlBody":""}})", env);
  // Decoding the arguments fails on the missing attachments member before the command runs.
  EXPECT_EQ(missing.status, 1);
  EXPECT_NE(missing.err.find("invalid args `payload` for command `send_feedback`: missing member `attachments`"),
            std::string::npos)
      << missing.err;
  auto invalid = qs::test::invoke("send_feedback", R"({"payload":{"displayName":"","fromEmail":" bob ",
      "subject":"","htmlBody":"","attachments":[]}})", env);
  EXPECT_EQ(invalid.status, 1);
  EXPECT_NE(invalid.err.find("Invalid e-mail address: 'bob'"), std::string::npos) << invalid.err;
  // Neither failing call reached the relay, so only the first message exists.
  EXPECT_EQ(relay.messages().size(), 1u);
}

}  // namespace
}  // namespace qs::feedback
