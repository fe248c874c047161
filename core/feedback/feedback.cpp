// The send_feedback command: checks, message, submission.
#include <fmt/format.h>

#include "config/service_settings.hpp"
#include "config/settings.hpp"
#include "feedback/feedback.hpp"

namespace qs::feedback {

std::expected<void, std::string> send_feedback(const FeedbackPayload& payload) {
  // The user's address is checked before anything else, so a typo is reported
  // as such even where the service settings are missing.
  std::string from_email = payload.fromEmail;
  const auto b = from_email.find_first_not_of(" \t\r\n\f\v");
  const auto e = from_email.find_last_not_of(" \t\r\n\f\v");
  from_email = b == std::string::npos ? std::string() : from_email.substr(b, e - b + 1);
  if (!from_email.empty() && !check_addr_spec(from_email))
    return std::unexpected(fmt::format("Invalid e-mail address: '{}'", from_email));

  auto relay = config::mail_relay_settings();
  if (!relay) return std::unexpected(relay.error());
  if (auto ok = check_addr_spec(relay->feedback_address); !ok) return std::unexpected(ok.error());

  std::string id_domain = relay->feedback_address.substr(relay->feedback_address.rfind('@') + 1);
  if (id_domain.front() == '[') id_domain = "localhost";
  auto mail = build_feedback_mail(payload, relay->feedback_address, config::read_settings_on_disk(),
                                  fresh_stamp(id_domain));
  if (!mail) return std::unexpected(mail.error());
  return submit(*relay, *mail);
}

shell::Result cmd_send_feedback(shell::CommandContext&, FeedbackPayload payload) {
  auto sent = send_feedback(payload);
  if (!sent) return std::unexpected(sent.error());
  return Json(nullptr);
}

}  // namespace qs::feedback
