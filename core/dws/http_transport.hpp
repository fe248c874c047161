#pragma once
// A thin adapter over libcurl for the player client: one exchange in, one answer
// (or a classified failure) out. No protocol decisions are made here.
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <expected>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "dws/digest.hpp"

namespace qs::dws {

struct HttpRequest {
  std::string method;
  std::string url;
  std::optional<std::string> content_type;
  std::optional<std::string> authorization;
  BodyParts body;  // sent back to back
};

struct HttpAnswer {
  std::uint16_t status = 0;
  std::vector<std::uint8_t> body;
  // The first WWW-Authenticate value of the final answer, raw bytes, surrounding blanks removed.
  std::optional<std::string> www_authenticate;
};

struct HttpFailure {
  enum class Stage {
    Build,      // the request could not be made (bad URL)
    Transport,  // nothing usable came back: connection, TLS, time limit, reset
    Body,       // the answer's head arrived but its body could not be read whole
    Protocol,   // the player answered, but against the protocol (redirect loop or to another scheme): not retried
  };
  Stage stage;
  std::string reason;
};

struct HttpTransportOptions {
  std::chrono::milliseconds timeout{30000};  // per exchange, everything included
  std::size_t max_body = 0;
  long max_redirects = 10;
  bool verify_tls = true;
};

class HttpTransport {
 public:
  explicit HttpTransport(HttpTransportOptions options);
  ~HttpTransport();
  HttpTransport(const HttpTransport&) = delete;
  HttpTransport& operator=(const HttpTransport&) = delete;

  // Keeps connections open between exchanges; one thread at a time.
  std::expected<HttpAnswer, HttpFailure> exchange(const HttpRequest& req);

 private:
  HttpTransportOptions options_;
  void* curl_ = nullptr;
};

}  // namespace qs::dws
