#pragma once
// Feedback mail: the page's form becomes one MIME message, with the user's
// settings document attached (players' passwords removed), submitted to the
// maker's relay over SMTP with TLS from the first byte.
#include <cstdint>
#include <expected>
#include <string>
#include <string_view>
#include <vector>

#include "config/service_settings.hpp"
#include "model/json.hpp"
#include "shell/registry.hpp"

namespace qs::feedback {

struct FeedbackAttachment {
  std::string name;
  std::string mime;
  std::string data;
};

struct FeedbackPayload {
  std::string displayName;
  std::string fromEmail;
  std::string subject;
  std::string htmlBody;
  std::vector<FeedbackAttachment> attachments;
};

// Every member is required; the error names the member, e.g.
// "missing member `fromEmail`" or "`attachments[1].mime`: expected a string, found number".
std::expected<FeedbackPayload, std::string> payload_from_json(const Json& j);

// RFC 5322 addr-spec without comments or folding white space: a dot-atom or
// quoted-string local part, "@", a dot-atom or domain-literal domain; ASCII
// only. Empty on success, otherwise the reason.
std::expected<void, std::string> check_addr_spec(std::string_view address);

// RFC 5322 date-time, e.g. "Tue, 04 Mar 2025 14:05:09 +0100".
std::string format_mail_date(std::int64_t unix_seconds, int utc_offset_minutes);

// Fixed by the caller so that a built message is reproducible.
struct MessageStamp {
  std::string date;        // value of Date
  std::string message_id;  // value of Message-ID, with angle brackets
  std::string boundary;    // multipart boundary; must not occur in base64 text
};
// Now, in local time, with a random Message-ID under `id_domain` and a random boundary.
MessageStamp fresh_stamp(std::string_view id_domain);

// A content type that parses by RFC 2045 and may carry a base64 body (not
// multipart/* or message/*), written back in canonical form; nullopt otherwise.
std::optional<std::string> normalize_content_type(std::string_view mime);

// The settings document as attached: `dwsPassword` removed from every object
// in its `players` array, pretty-printed with two blanks; "{}" when it cannot
// be serialised.
std::string settings_attachment_text(Json settings);

struct OutgoingMail {
  std::string envelope_from;  // bare address
  std::string recipient;      // bare address
  std::string message;        // CRLF line ends, ready for DATA
};

// Steps 1 to 3 of sending: checks the user's address, builds the message.
// Fails with "Invalid e-mail address: '<trimmed>'" or the address parser's
// reason for a bad `feedback_address`.
std::expected<OutgoingMail, std::string> build_feedback_mail(const FeedbackPayload& payload,
                                                             std::string_view feedback_address,
                                                             const Json& settings, const MessageStamp& stamp);

// One SMTPS exchange: TLS from the first byte with the relay's certificate
// verified, AUTH PLAIN or else LOGIN, 60 s per network operation. Fails with
// the SMTP client's own reason.
std::expected<void, std::string> submit(const config::MailRelaySettings& relay, const OutgoingMail& mail);

// The whole command: the user's address first, then the service settings, the
// settings document as stored on disk (the players' passwords are to be
// dropped, so the credential store is not asked for them), the message and
// the exchange.
std::expected<void, std::string> send_feedback(const FeedbackPayload& payload);

shell::Result cmd_send_feedback(shell::CommandContext& ctx, FeedbackPayload payload);

}  // namespace qs::feedback

namespace qs::shell::detail {
template <>
struct ArgReader<feedback::FeedbackPayload> {
  static constexpr std::string_view kind = "FeedbackPayload";
  static std::expected<feedback::FeedbackPayload, std::string> read(const Json& j) {
    return feedback::payload_from_json(j);
  }
};
}  // namespace qs::shell::detail
