// SMTP submission through libcurl's smtps:// transfer.
#include <curl/curl.h>
#include <fmt/format.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <mutex>

#include "feedback/feedback.hpp"

namespace qs::feedback {
namespace {

void global_init_once() {
  static std::once_flag once;
  // call_once runs libcurl's global setup exactly once, before any easy handle exists, even when
  // several threads submit at the same time.
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

struct Reader {
  std::string_view rest;
};

// libcurl calls this repeatedly with a buffer of size*count bytes. Each call copies as much as
// fits and advances `rest`. Returning 0 once `rest` is empty ends the upload.
size_t read_message(char* buffer, size_t size, size_t count, void* user) {
  auto& r = *static_cast<Reader*>(user);
  const size_t n = std::min(size * count, r.rest.size());
  std::memcpy(buffer, r.rest.data(), n);
  r.rest.remove_prefix(n);
  return n;
}

struct EasyDeleter {
  void operator()(CURL* c) const { curl_easy_cleanup(c); }
};
struct ListDeleter {
  void operator()(curl_slist* l) const { curl_slist_free_all(l); }
};

std::string relay_url(const config::MailRelaySettings& relay) {
  // An IPv6 literal needs its brackets inside the URL.
  const bool v6 = std::count(relay.host.begin(), relay.host.end(), ':') >= 2 && relay.host.front() != '[';
  return fmt::format("smtps://{}{}{}:{}", v6 ? "[" : "", relay.host, v6 ? "]" : "", relay.port);
}

}  // namespace

std::expected<void, std::string> submit(const config::MailRelaySettings& relay, const OutgoingMail& mail) {
  global_init_once();
  std::unique_ptr<CURL, EasyDeleter> curl(curl_easy_init());
  if (!curl) return std::unexpected(std::string("cannot create the SMTP client"));
  CURL* c = curl.get();

  char error[CURL_ERROR_SIZE] = {};
  // reader points into mail.message, so it must stay alive until curl_easy_perform returns.
  Reader reader{mail.message};
  const std::string url = relay_url(relay);
  const std::string from = "<" + mail.envelope_from + ">";
  // libcurl does not take the list's ownership, so rcpt must outlive the transfer and is freed by
  // ListDeleter afterwards.
  std::unique_ptr<curl_slist, ListDeleter> rcpt(curl_slist_append(nullptr, ("<" + mail.recipient + ">").c_str()));
  if (!rcpt) return std::unexpected(std::string("cannot prepare the recipient list"));

  const auto ca = config::tls_ca_bundle_override();
  CURLcode rc = CURLE_OK;
  // After the first failing option, the lambda makes no further setopt calls, so rc keeps that
  // first error for the check below.
  auto set = [&](CURLoption opt, auto value) {
    if (rc == CURLE_OK) rc = curl_easy_setopt(c, opt, value);
  };
  set(CURLOPT_ERRORBUFFER, error);
  set(CURLOPT_NOSIGNAL, 1L);
  set(CURLOPT_URL, url.c_str());
  set(CURLOPT_PROTOCOLS_STR, "smtps");
  set(CURLOPT_SSL_VERIFYPEER, 1L);
  set(CURLOPT_SSL_VERIFYHOST, 2L);
  // Without an override, libcurl's built-in CA store verifies the relay.
  if (ca) set(CURLOPT_CAINFO, ca->c_str());
  set(CURLOPT_USERNAME, relay.user.c_str());
  set(CURLOPT_PASSWORD, relay.password.c_str());
  // Left alone, libcurl picks the "strongest" mechanism the server offers
  // (CRAM-MD5, DIGEST-MD5, ...); naming both keeps the choice to PLAIN, else LOGIN.
  set(CURLOPT_LOGIN_OPTIONS, "AUTH=PLAIN;AUTH=LOGIN");
  set(CURLOPT_MAIL_FROM, from.c_str());
  set(CURLOPT_MAIL_RCPT, rcpt.get());
  set(CURLOPT_UPLOAD, 1L);
  set(CURLOPT_READFUNCTION, &read_message);
  set(CURLOPT_READDATA, &reader);
  set(CURLOPT_INFILESIZE_LARGE, static_cast<curl_off_t>(mail.message.size()));
  // Each network step gets 60 s: connecting, every server reply, and a stalled upload.
  set(CURLOPT_CONNECTTIMEOUT, 60L);
  set(CURLOPT_SERVER_RESPONSE_TIMEOUT, 60L);
  set(CURLOPT_LOW_SPEED_LIMIT, 1L);
  set(CURLOPT_LOW_SPEED_TIME, 60L);
  // The error buffer's text is more specific than curl_easy_strerror, so it is used whenever
  // libcurl filled it.
  if (rc != CURLE_OK) return std::unexpected(std::string(error[0] ? error : curl_easy_strerror(rc)));

  rc = curl_easy_perform(c);
  if (rc != CURLE_OK) return std::unexpected(std::string(error[0] ? error : curl_easy_strerror(rc)));
  return {};
}

}  // namespace qs::feedback
