#pragma once
// Addresses and credentials of the maker's services: the update server, the
// mail relay, the feedback mailbox, the web site and the news page. None of them
// is compiled in. Each comes from an environment variable when that is set and
// not empty, else from "services.json" in the configuration directory; the relay
// port alone has a default (465). The file is only ever read, never written.
#include <cstdint>
#include <expected>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace qs::config {

enum class ServiceSetting {
  UpdateHost,       // "updateHost"      QS_UPDATE_HOST       host[:port] of the update server
  SmtpHost,         // "smtpHost"        QS_SMTP_HOST         mail relay host
  SmtpPort,         // "smtpPort"        QS_SMTP_PORT         mail relay port, default 465
  SmtpUser,         // "smtpUser"        QS_SMTP_USER         relay user name
  SmtpPassword,     // "smtpPassword"    QS_SMTP_PASSWORD     relay password (never shown or logged)
  FeedbackAddress,  // "feedbackAddress" QS_FEEDBACK_ADDRESS  the maker's feedback mailbox address
  WebsiteHost,      // "websiteHost"     QS_WEBSITE_HOST      host[:port] of the maker's web site
  NewsHost,         // "newsHost"        QS_NEWS_HOST         host[:port] of the maker's news page
};

// Key in services.json and the overriding environment variable.
std::string_view service_setting_key(ServiceSetting s);
std::string_view service_setting_env(ServiceSetting s);

// config_dir()/"services.json".
std::filesystem::path services_file();

// The setting's text. Fails with
//   "service setting `smtpHost` is not configured (set it in <path>/services.json or QS_SMTP_HOST)"
// when neither source has it, or with "read service settings '<path>': <reason>"
// when the file exists but is not a JSON object, or with
//   "service setting `smtpHost` in '<path>' must be a string"
// when the value has another type (the port may also be a whole number).
std::expected<std::string, std::string> service_setting(ServiceSetting s);

struct MailRelaySettings {
  std::string host;
  std::uint16_t port = 465;
  std::string user;
  std::string password;
  std::string feedback_address;
};
// All relay settings at once; the first missing one is named in the error.
// A port that is not a whole number from 1 to 65535 fails with
// "service setting `smtpPort` must be a port number from 1 to 65535, found '<text>'".
std::expected<MailRelaySettings, std::string> mail_relay_settings();

// "https://" + updateHost, e.g. "https://updates.example.com"; no trailing slash.
std::expected<std::string, std::string> update_base_url();
// "https://" + websiteHost + "/".
std::expected<std::string, std::string> website_url();
// "https://" + newsHost + "/news/index.html".
std::expected<std::string, std::string> news_url();

// Extra trust for TLS peers, by the usual convention of curl and OpenSSL:
// $CURL_CA_BUNDLE, else $SSL_CERT_FILE, when set and not empty. A client that
// gets a value passes it as its CA bundle (CURLOPT_CAINFO) instead of the
// system's; nullopt means the system's default trust store.
std::optional<std::string> tls_ca_bundle_override();

}  // namespace qs::config
