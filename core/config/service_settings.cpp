#include "config/service_settings.hpp"
#include "json/parse.hpp"

#include <cstdlib>
#include <fmt/format.h>
#include <fstream>
#include <sstream>
#include <system_error>

#include "config/paths.hpp"
#include "model/json.hpp"

namespace qs::config {
namespace {

struct Entry {
  std::string_view key;
  std::string_view env;
};

// The switch names every enumerator; the final return is reached only by a value outside the
// enumeration.
Entry entry(ServiceSetting s) {
  switch (s) {
    case ServiceSetting::UpdateHost: return {"updateHost", "QS_UPDATE_HOST"};
    case ServiceSetting::SmtpHost: return {"smtpHost", "QS_SMTP_HOST"};
    case ServiceSetting::SmtpPort: return {"smtpPort", "QS_SMTP_PORT"};
    case ServiceSetting::SmtpUser: return {"smtpUser", "QS_SMTP_USER"};
    case ServiceSetting::SmtpPassword: return {"smtpPassword", "QS_SMTP_PASSWORD"};
    case ServiceSetting::FeedbackAddress: return {"feedbackAddress", "QS_FEEDBACK_ADDRESS"};
    case ServiceSetting::WebsiteHost: return {"websiteHost", "QS_WEBSITE_HOST"};
    case ServiceSetting::NewsHost: return {"newsHost", "QS_NEWS_HOST"};
  }
  return {"", ""};
}

std::optional<std::string> env_value(std::string_view name) {
  const char* v = std::getenv(std::string(name).c_str());
  // An empty variable counts as unset, so exporting one empty falls through to the file.
  if (v == nullptr || *v == '\0') return std::nullopt;
  return std::string(v);
}

// The file is read afresh on every call: settings are few, calls are rare, and
// an operator's edit takes effect without a restart.
std::expected<std::optional<Json>, std::string> read_services_file(const std::filesystem::path& path) {
  std::error_code ec;
  // A missing file is not an error and lets the lookup go on to the default or to the
  // not-configured message; an error while checking also counts as missing.
  if (!std::filesystem::exists(path, ec)) return std::optional<Json>{};
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::unexpected(fmt::format("read service settings '{}': cannot open the file", path.string()));
  std::ostringstream text;
  text << in.rdbuf();
  auto parsed = json::parse(text.str());
  // Covers text that does not parse; a value that parses but is not an object is rejected
  // separately below.
  if (!parsed) return std::unexpected(fmt::format("read service settings '{}': not valid JSON", path.string()));
  Json doc = std::move(*parsed);
  if (!doc.is_object())
    return std::unexpected(fmt::format("read service settings '{}': expected a JSON object", path.string()));
  return std::optional<Json>{std::move(doc)};
}

// A host, optionally with a port, and nothing that could turn it into another URL.
bool plain_host(std::string_view h) {
  // Letters, digits, ".", "-", "_", ":" and brackets pass, so "mail.example.com:587" and
  // "[::1]:8443" are accepted, while "host/path" or "user@host" are refused.
  if (h.empty()) return false;
  for (char c : h) {
    bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '-' ||
              c == ':' || c == '[' || c == ']' || c == '_';
    if (!ok) return false;
  }
  return true;
}

std::expected<std::string, std::string> host_setting(ServiceSetting s) {
  auto v = service_setting(s);
  // Errors from the lookup, such as not configured, are passed on unchanged.
  if (!v) return v;
  if (!plain_host(*v))
    return std::unexpected(fmt::format("service setting `{}` must be a host name with an optional port, found '{}'",
                                       entry(s).key, *v));
  return v;
}

}  // namespace

std::string_view service_setting_key(ServiceSetting s) { return entry(s).key; }
std::string_view service_setting_env(ServiceSetting s) { return entry(s).env; }

std::filesystem::path services_file() { return config_dir() / "services.json"; }

std::expected<std::string, std::string> service_setting(ServiceSetting s) {
  const Entry e = entry(s);
  // The environment overrides the file, which in turn overrides the port default.
  if (auto v = env_value(e.env)) return *v;

  const auto path = services_file();
  auto doc = read_services_file(path);
  if (!doc) return std::unexpected(doc.error());
  if (*doc) {
    auto it = (*doc)->find(std::string(e.key));
    // A null member counts as absent, and so does an empty string, which falls through like a
    // missing key.
    if (it != (*doc)->end() && !it->is_null()) {
      if (it->is_string()) {
        if (!it->get_ref<const std::string&>().empty()) return it->get<std::string>();
      } else if (s == ServiceSetting::SmtpPort && it->is_number_integer()) {
        // A whole-number port such as 587 becomes the text "587"; any other non-string type,
        // including a number for another setting, is an error.
        return it->dump();
      } else {
        return std::unexpected(
            fmt::format("service setting `{}` in '{}' must be a string", e.key, path.string()));
      }
    }
  }
  // Applied only when neither source has a port.
  if (s == ServiceSetting::SmtpPort) return std::string("465");
  return std::unexpected(fmt::format("service setting `{}` is not configured (set it in {} or {})", e.key,
                                     path.string(), e.env));
}

std::expected<MailRelaySettings, std::string> mail_relay_settings() {
  MailRelaySettings out;
  auto host = host_setting(ServiceSetting::SmtpHost);
  if (!host) return std::unexpected(host.error());
  out.host = std::move(*host);

  auto port = service_setting(ServiceSetting::SmtpPort);
  if (!port) return std::unexpected(port.error());
  unsigned long n = 0;
  // The digit check comes before stoul, so stoul is given only one to five decimal digits and
  // cannot fail; "+25" and "" are refused, and "0" and "70000" fail the range check.
  bool digits = !port->empty() && port->size() <= 5 && port->find_first_not_of("0123456789") == std::string::npos;
  if (digits) n = std::stoul(*port);
  if (!digits || n == 0 || n > 65535)
    return std::unexpected(
        fmt::format("service setting `smtpPort` must be a port number from 1 to 65535, found '{}'", *port));
  out.port = static_cast<std::uint16_t>(n);

  // User, password and feedback address are read in that order, and the first one that fails is
  // reported.
  for (auto [s, field] : {std::pair{ServiceSetting::SmtpUser, &out.user},
                          std::pair{ServiceSetting::SmtpPassword, &out.password},
                          std::pair{ServiceSetting::FeedbackAddress, &out.feedback_address}}) {
    auto v = service_setting(s);
    if (!v) return std::unexpected(v.error());
    *field = std::move(*v);
  }
  return out;
}

std::expected<std::string, std::string> update_base_url() {
  auto h = host_setting(ServiceSetting::UpdateHost);
  if (!h) return h;
  return "https://" + *h;
}

std::expected<std::string, std::string> website_url() {
  auto h = host_setting(ServiceSetting::WebsiteHost);
  if (!h) return h;
  return "https://" + *h + "/";
}

std::expected<std::string, std::string> news_url() {
  auto h = host_setting(ServiceSetting::NewsHost);
  if (!h) return h;
  return "https://" + *h + "/news/index.html";
}

std::optional<std::string> tls_ca_bundle_override() {
  // When both variables are set, CURL_CA_BUNDLE wins; an empty value counts as unset.
  if (auto v = env_value("CURL_CA_BUNDLE")) return v;
  return env_value("SSL_CERT_FILE");
}

}  // namespace qs::config
