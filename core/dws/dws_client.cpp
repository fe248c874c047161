/*
 * Sends requests to a player's REST service and answers its digest challenges. request wraps one
 * buffer as a single body part for request_parts. request_parts signs in advance when a challenge
 * is stored, sends through send_once, and on a 401 stores the new challenge with its nonce count
 * reset, then tries exactly once more. send_once builds the URL, repeats a transport failure once
 * and turns the transport's failure stages into messages. The stored challenge and its count
 * persist across calls, so each request depends on the ones before it.
 */
#include "dws/dws_client.hpp"
#include "json/parse.hpp"

#include <fmt/format.h>

#include "dws/http_transport.hpp"
#include "dws/protocol.hpp"

namespace qs::dws {

// Answer bodies are capped at kMaxBodyBytes (10 MiB) and up to 10 redirects are followed. Nothing
// here can fail, since the host only meets URL parsing inside the transport.
DwsClient::DwsClient(std::string host, std::string username, std::string password, bool https,
                     std::chrono::milliseconds exchange_timeout)
    : base_url_(dws::base_url(host, https)),
      username_(std::move(username)),
      password_(std::move(password)),
      // Players carry self-issued certificates that no authority signs.
      http_(std::make_unique<HttpTransport>(HttpTransportOptions{
          .timeout = exchange_timeout, .max_body = kMaxBodyBytes, .max_redirects = 10, .verify_tls = false})) {}

// Defined here rather than in the header because HttpTransport is only forward-declared there, and
// destroying the unique_ptr needs the complete type.
DwsClient::~DwsClient() = default;
DwsClient::DwsClient(DwsClient&&) noexcept = default;
DwsClient& DwsClient::operator=(DwsClient&&) noexcept = default;

std::expected<std::string, std::string> DwsClient::compute_authorization(std::string_view method,
                                                                         std::string_view path,
                                                                         const BodyParts& body) {
  // Callers check challenge_ first, so this only guards against misuse.
  if (!challenge_) return std::unexpected(std::string("no digest challenge available"));
  // The count rises before every signing, even if the send later fails. After the reset to 0 in
  // request_parts, the first signature carries nc 1, the next nc 2, and so on.
  ++challenge_->nc;
  // A fresh client nonce for every signature, so no two requests share one.
  auto cnonce = make_cnonce();
  if (!cnonce) return std::unexpected(fmt::format("compute digest response: {}", cnonce.error()));
  // The digest URI is the endpoint path without the /api/v1 prefix: that is what players verify.
  // qop auth-int covers the entity body actually sent, or a verifying player would refuse every upload.
  auto value = compute_digest_authorization(challenge_->challenge, DigestInput{.username = username_,
                                                                                 .password = password_,
                                                                                 .method = method,
                                                                                 .uri = path,
                                                                                 .body = body,
                                                                                 .nc = challenge_->nc,
                                                                                 .cnonce = *cnonce});
  if (!value) return std::unexpected(fmt::format("compute digest response: {}", value.error()));
  return value;
}

std::expected<DwsClient::RawAnswer, std::string> DwsClient::send_once(
    std::string_view method, std::string_view path, std::optional<std::string_view> content_type,
    const BodyParts& body, const std::optional<std::string>& authorization) {
  HttpRequest req;
  req.method = std::string(method);
  req.url = base_url_ + std::string(path);
  if (content_type) req.content_type = std::string(*content_type);
  req.authorization = authorization;
  req.body = body;

  auto answer = http_->exchange(req);
  // Only Transport failures are repeated, once, with the identical request and Authorization
  // value. Build, Body and Protocol failures are reported at once.
  if (!answer && answer.error().stage == HttpFailure::Stage::Transport) answer = http_->exchange(req);
  if (!answer) {
    const auto& f = answer.error();
    // Every stage returns, so control reaches the answer below only on success.
    switch (f.stage) {
      case HttpFailure::Stage::Build:
        return std::unexpected(fmt::format("build request for {}: {}", req.url, f.reason));
      case HttpFailure::Stage::Transport:
      case HttpFailure::Stage::Protocol:
        return std::unexpected(fmt::format("{} {}: {}", method, req.url, f.reason));
      case HttpFailure::Stage::Body:
        return std::unexpected(fmt::format("read response body from {}: {}", req.url, f.reason));
    }
  }
  // A challenge header holding control or non-ASCII bytes is dropped here, so request_parts
  // reports it as a 401 without a challenge.
  return RawAnswer{answer->status, std::move(answer->body), usable_challenge_header(answer->www_authenticate)};
}

std::expected<std::vector<std::uint8_t>, std::string> DwsClient::request(std::string_view method,
                                                                         std::string_view path,
                                                                         std::optional<std::string_view> content_type,
                                                                         std::span<const std::uint8_t> body) {
  // An empty span still becomes one empty part, which the transport totals as 0 bytes.
  return request_parts(method, path, content_type, BodyParts{body});
}

std::expected<std::vector<std::uint8_t>, std::string> DwsClient::request_parts(
    std::string_view method, std::string_view path, std::optional<std::string_view> content_type,
    const BodyParts& body) {
  std::optional<std::string> authorization;
  // Once a challenge is known, every later request is signed in advance, which saves a 401 round
  // trip.
  if (challenge_) {
    auto value = compute_authorization(method, path, body);
    if (!value) return std::unexpected(value.error());
    authorization = std::move(*value);
  }
  auto first = send_once(method, path, content_type, body, authorization);
  if (!first) return std::unexpected(first.error());
  // Any status other than 401 ends the exchange here, whether 2xx or an error.
  if (first->status != 401) return status_to_result(first->status, std::move(first->body));

  if (!first->www_authenticate)
    return std::unexpected(std::string("server returned 401 without a WWW-Authenticate challenge"));
  // A 401 replaces the stored challenge even if one already existed, so an expired or stale nonce
  // is recovered from.
  auto parsed = parse_digest_challenge(*first->www_authenticate);
  if (!parsed) return std::unexpected(fmt::format("parse WWW-Authenticate header: {}", parsed.error()));
  // A fresh challenge (first use, expired or stale nonce) earns exactly one more attempt.
  challenge_ = StoredChallenge{std::move(*parsed), 0};
  // Counted from the reset above, so this signature carries nc 1.
  auto value = compute_authorization(method, path, body);
  if (!value) return std::unexpected(value.error());
  auto second = send_once(method, path, content_type, body, *value);
  if (!second) return std::unexpected(second.error());
  // A second 401 is not answered again. The challenge stays stored, so the next request will still
  // be signed with it.
  if (second->status == 401)
    return std::unexpected(std::string("authentication failed (invalid DWS username or password)"));
  return status_to_result(second->status, std::move(second->body));
}

std::expected<Json, std::string> DwsClient::get_info() {
  // An empty GET takes the transport's plain GET path.
  auto body = request("GET", "/info", std::nullopt, {});
  if (!body) return std::unexpected(body.error());
  // The bytes are viewed as characters without copying. Parsing does not depend on any UTF-8 check
  // here.
  auto doc = json::parse(std::string_view(reinterpret_cast<const char*>(body->data()), body->size()));
  if (!doc) return std::unexpected(fmt::format("parse /info response: {}", doc.error()));
  return std::move(*doc);
}

std::expected<void, std::string> DwsClient::upload_file(std::string_view file_name,
                                                        std::span<const std::uint8_t> bytes) {
  // The boundary comes from the current time in nanoseconds.
  std::string boundary = multipart_boundary_now();
  // Head, file and tail go out back to back; a large image is never copied into one buffer.
  MultipartFrame frame = multipart_frame(boundary, file_name);
  // The head and tail spans point into frame's strings, which live until this function returns,
  // after request_parts has finished.
  BodyParts body{std::span(reinterpret_cast<const std::uint8_t*>(frame.head.data()), frame.head.size()), bytes,
                 std::span(reinterpret_cast<const std::uint8_t*>(frame.tail.data()), frame.tail.size())};
  std::string content_type = fmt::format("multipart/form-data; boundary={}", boundary);
  // "/files/sd" is both the endpoint and the digest URI, and it covers the whole multipart body
  // under auth-int.
  auto answer = request_parts("PUT", "/files/sd", content_type, body);
  if (!answer) return std::unexpected(answer.error());
  // The player's answer body is not used; only success matters.
  return {};
}

}  // namespace qs::dws
