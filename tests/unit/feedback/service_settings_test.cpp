// Where the service addresses and relay credentials come from.
#include <gtest/gtest.h>

#include "config/service_settings.hpp"
#include "relay_fixture.hpp"
#include "support/test_support.hpp"

namespace qs::config {
namespace {

using qs::test::feedback::EnvVars;
using qs::test::feedback::ScopedEnv;

// Every service variable is unset for the test's lifetime, whatever the runner's environment
// holds, and restored afterwards.
const std::map<std::string, std::optional<std::string>> kNoServiceEnv = {
    {"QS_UPDATE_HOST", std::nullopt},  {"QS_SMTP_HOST", std::nullopt},        {"QS_SMTP_PORT", std::nullopt},
    {"QS_SMTP_USER", std::nullopt},    {"QS_SMTP_PASSWORD", std::nullopt},    {"QS_FEEDBACK_ADDRESS", std::nullopt},
    {"QS_WEBSITE_HOST", std::nullopt}, {"QS_NEWS_HOST", std::nullopt},
};

TEST(ServiceSettings, EnvironmentOverridesTheFile) {
  qs::test::TempHome home;
  ScopedEnv clean(kNoServiceEnv);
  const auto file = home.config_dir() / "services.json";
  // The settings file lives under the temporary home's config directory, so each test writes its
  // own.
  EXPECT_EQ(services_file(), file);

  // unknownKey shows that extra keys are ignored rather than rejected.
  qs::test::write_file(file, R"({"smtpHost":"mail.example.com","smtpUser":"relayusr","smtpPassword":"from-file",
    "feedbackAddress":"feedback@example.com","updateHost":"updates.example.com","newsHost":"www.example.com:8443",
    "websiteHost":"www.example.com","unknownKey":[1]})");
  auto relay = mail_relay_settings();
  ASSERT_TRUE(relay) << relay.error();
  EXPECT_EQ(relay->host, "mail.example.com");
  // With no smtpPort anywhere, the port defaults to 465.
  EXPECT_EQ(relay->port, 465);
  EXPECT_EQ(relay->user, "relayusr");
  EXPECT_EQ(relay->password, "from-file");
  EXPECT_EQ(relay->feedback_address, "feedback@example.com");
  EXPECT_EQ(update_base_url().value(), "https://updates.example.com");
  // A port in newsHost is kept in the URL. The update URL has no trailing slash, while the website
  // URL ends with one.
  EXPECT_EQ(news_url().value(), "https://www.example.com:8443/news/index.html");
  EXPECT_EQ(website_url().value(), "https://www.example.com/");

  {
    // Inner scope, so these overrides are undone before the file is rewritten below.
    ScopedEnv env(EnvVars{{"QS_SMTP_PASSWORD", "from-env"}, {"QS_SMTP_PORT", "2465"}, {"QS_SMTP_HOST", ""}});
    relay = mail_relay_settings();
    ASSERT_TRUE(relay) << relay.error();
    EXPECT_EQ(relay->password, "from-env");
    EXPECT_EQ(relay->port, 2465);
    EXPECT_EQ(relay->host, "mail.example.com");  // an empty variable counts as unset
  }
  qs::test::write_file(file, R"({"smtpPort": 10025})");
  // A numeric JSON port comes back as its decimal string.
  EXPECT_EQ(service_setting(ServiceSetting::SmtpPort).value(), "10025");
}

TEST(ServiceSettings, MissingOrMalformedSettingsAreNamed) {
  qs::test::TempHome home;
  ScopedEnv clean(kNoServiceEnv);
  const std::string file = (home.config_dir() / "services.json").string();

  // No file at all.
  EXPECT_EQ(mail_relay_settings().error(),
            "service setting `smtpHost` is not configured (set it in " + file + " or QS_SMTP_HOST)");
  EXPECT_EQ(update_base_url().error(),
            "service setting `updateHost` is not configured (set it in " + file + " or QS_UPDATE_HOST)");
  // The port default applies even with no file, whereas a missing host is an error.
  EXPECT_EQ(service_setting(ServiceSetting::SmtpPort).value(), "465");

  struct Case {
    std::string content;
    std::map<std::string, std::optional<std::string>> env;
    std::string error;
  } cases[] = {
      {R"({"smtpHost":"mail.example.com","smtpUser":"u","feedbackAddress":"f@example.com"})", {},
       "service setting `smtpPassword` is not configured (set it in " + file + " or QS_SMTP_PASSWORD)"},
      {R"({"smtpHost":"mail.example.com","smtpUser":"u","smtpPassword":"","feedbackAddress":"f@example.com"})", {},
       "service setting `smtpPassword` is not configured (set it in " + file + " or QS_SMTP_PASSWORD)"},
      {R"({"smtpHost":"mail.example.com","smtpUser":7})", {},
       "service setting `smtpUser` in '" + file + "' must be a string"},
      {R"({"smtpHost":"mail.example.com","smtpPort":"smtps"})", {},
       "service setting `smtpPort` must be a port number from 1 to 65535, found 'smtps'"},
      {R"({"smtpHost":"mail.example.com"})", {{"QS_SMTP_PORT", "70000"}},
       "service setting `smtpPort` must be a port number from 1 to 65535, found '70000'"},
      {R"({"smtpHost":"mail.example.com"})", {{"QS_SMTP_PORT", "0"}},
       "service setting `smtpPort` must be a port number from 1 to 65535, found '0'"},
      {R"({"smtpHost":"evil.example.com/path?x="})", {},
       "service setting `smtpHost` must be a host name with an optional port, found 'evil.example.com/path?x='"},
      {R"({"smtpHost":"a@b"})", {},
       "service setting `smtpHost` must be a host name with an optional port, found 'a@b'"},
      {R"({"smtpHost":)", {}, "read service settings '" + file + "': not valid JSON"},
      {R"(["smtpHost"])", {}, "read service settings '" + file + "': expected a JSON object"},
  };
  // Each case rewrites the file and applies its own variables on top of the cleared set. An empty
  // password counts as missing, and the port range check applies to file and environment alike.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.content);
    qs::test::write_file(file, c.content);
    ScopedEnv env(c.env);
    auto relay = mail_relay_settings();
    ASSERT_FALSE(relay);
    EXPECT_EQ(relay.error(), c.error);
  }
  // A broken file does not hide a value given in the environment.
  qs::test::write_file(file, "{");
  ScopedEnv env(EnvVars{{"QS_NEWS_HOST", "news.example.com"}});
  EXPECT_EQ(news_url().value(), "https://news.example.com/news/index.html");
}

TEST(ServiceSettings, ExtraTrustFollowsCurlConvention) {
  {
    // A non-empty CURL_CA_BUNDLE wins over SSL_CERT_FILE; an empty one falls through to it, and
    // with both unset there is no override.
    ScopedEnv env(EnvVars{{"CURL_CA_BUNDLE", "/a.pem"}, {"SSL_CERT_FILE", "/b.pem"}});
    EXPECT_EQ(tls_ca_bundle_override(), "/a.pem");
  }
  {
    ScopedEnv env(EnvVars{{"CURL_CA_BUNDLE", ""}, {"SSL_CERT_FILE", "/b.pem"}});
    EXPECT_EQ(tls_ca_bundle_override(), "/b.pem");
  }
  {
    ScopedEnv env(EnvVars{{"CURL_CA_BUNDLE", std::nullopt}, {"SSL_CERT_FILE", std::nullopt}});
    EXPECT_EQ(tls_ca_bundle_override(), std::nullopt);
  }
}

}  // namespace
}  // namespace qs::config
