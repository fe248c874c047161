/*
 * Carries one HTTP exchange through a reused libcurl easy handle. exchange parses the URL, builds
 * the headers, resets the handle and sets its options. During curl_easy_perform the callbacks do
 * the work: on_read streams the body parts from an UploadSource cursor, on_seek rewinds that
 * cursor, on_write collects the answer up to max_body, and on_header records each answer head's
 * status, Location and first WWW-Authenticate in a Collected. After the transfer, a failure is
 * classified from the libcurl code and from what on_header saw.
 */
#include <curl/curl.h>

#include <algorithm>
#include <cstring>
#include <fmt/format.h>
#include <memory>
#include <mutex>

#include "dws/http_transport.hpp"

namespace qs::dws {
namespace {

// call_once makes curl_global_init run a single time per process, however many transports are
// built or on whichever threads.
void global_init_once() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// A cursor over the body parts seen as one stream. total is fixed, and offset moves forward with
// reads and back with seeks.
struct UploadSource {
  const BodyParts* parts = nullptr;
  std::size_t total = 0;
  std::size_t offset = 0;  // within the whole body
};

std::size_t total_size(const BodyParts& parts) {
  std::size_t n = 0;
  for (const auto& p : parts) n += p.size();
  return n;
}

struct Collected {
  std::vector<std::uint8_t> body;
  std::size_t max_body = 0;
  bool too_large = false;
  // The head of the answer being received; reset by every status line, since
  // interim answers and followed redirects bring heads of their own.
  std::optional<std::string> www_authenticate;
  long status = 0;
  bool has_location = false;
  bool head_complete = false;
};

// Copies up to size*n bytes, starting at offset and walking across the part boundaries. With parts
// of 3 and 5 bytes, offset 4 and room for 10: the first part (ending at 3) is skipped, the second
// gives bytes 1 to 4, and 4 is returned with offset 8. A later call returns 0, which ends the
// upload. Empty parts are skipped because their end equals their base.
size_t on_read(char* dest, size_t size, size_t n, void* user) {
  auto* src = static_cast<UploadSource*>(user);
  std::size_t want = size * n, done = 0, base = 0;
  for (const auto& p : *src->parts) {
    if (done == want) break;
    std::size_t end = base + p.size();
    if (src->offset < end) {
      std::size_t from = src->offset - base;
      std::size_t len = std::min(want - done, p.size() - from);
      std::memcpy(dest + done, p.data() + from, len);
      done += len;
      src->offset += len;
    }
    base = end;
  }
  return done;
}

// Rewinds the body when a redirect or a retried connection sends it again.
int on_seek(void* user, curl_off_t offset, int origin) {
  // Only absolute positions from 0 to total inclusive are accepted. Anything else is refused
  // without moving the cursor.
  auto* src = static_cast<UploadSource*>(user);
  if (origin != SEEK_SET || offset < 0 || static_cast<std::size_t>(offset) > src->total)
    return CURL_SEEKFUNC_CANTSEEK;
  src->offset = static_cast<std::size_t>(offset);
  return CURL_SEEKFUNC_OK;
}

// Returning fewer bytes than offered makes libcurl abort. too_large lets exchange tell this case
// apart from other write errors. With max_body 0, any non-empty body is refused.
size_t on_write(char* data, size_t size, size_t n, void* user) {
  auto* c = static_cast<Collected*>(user);
  std::size_t len = size * n;
  if (c->body.size() + len > c->max_body) {
    c->too_large = true;
    return 0;  // makes libcurl abort the transfer
  }
  c->body.insert(c->body.end(), reinterpret_cast<std::uint8_t*>(data), reinterpret_cast<std::uint8_t*>(data) + len);
  return len;
}

// Folds ASCII letters only, which is enough for header names and "HTTP/".
bool starts_with_ci(std::string_view s, std::string_view prefix) {
  if (s.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i) {
    char a = s[i], b = prefix[i];
    if (a >= 'A' && a <= 'Z') a = static_cast<char>(a - 'A' + 'a');
    if (b >= 'A' && b <= 'Z') b = static_cast<char>(b - 'A' + 'a');
    if (a != b) return false;
  }
  return true;
}

// Leading whitespace trimmed is only space and tab. Trailing also removes CR and LF, so the line
// terminator that libcurl passes along goes too.
std::string_view trim_blanks(std::string_view v) {
  while (!v.empty() && (v.front() == ' ' || v.front() == '\t')) v.remove_prefix(1);
  while (!v.empty() && (v.back() == ' ' || v.back() == '\t' || v.back() == '\r' || v.back() == '\n'))
    v.remove_suffix(1);
  return v;
}

// Sees every head line, including the status line and the blank line, of every answer in the
// exchange: interim ones, redirects and the final one.
size_t on_header(char* data, size_t size, size_t n, void* user) {
  auto* c = static_cast<Collected*>(user);
  std::string_view line(data, size * n);
  if (starts_with_ci(line, "HTTP/")) {
    c->www_authenticate.reset();
    c->has_location = false;
    c->head_complete = false;
    c->status = 0;
    auto sp = line.find(' ');
    // Reads the three characters after the first space: "HTTP/1.1 401 Unauthorized" gives 401. Any
    // non-digit adds -1000, which stays negative after later digits, so a malformed status never
    // reaches 200.
    if (sp != std::string_view::npos && sp + 4 <= line.size()) {
      long st = 0;
      for (std::size_t i = sp + 1; i < sp + 4; ++i)
        st = (line[i] >= '0' && line[i] <= '9') ? st * 10 + (line[i] - '0') : -1000;
      c->status = st;
    }
  } else if (line == "\r\n" || line == "\n") {
    // A head counts as complete only for a final status. A 100 Continue head ends with complete
    // still false.
    c->head_complete = c->status >= 200;
  } else if (starts_with_ci(line, "www-authenticate:")) {
    // 17 is the length of "www-authenticate:". Later values in the same head are ignored.
    if (!c->www_authenticate) c->www_authenticate = std::string(trim_blanks(line.substr(17)));
  } else if (starts_with_ci(line, "location:")) {
    c->has_location = true;
  }
  return size * n;
}

struct SlistDeleter {
  void operator()(curl_slist* l) const { curl_slist_free_all(l); }
};
struct UrlDeleter {
  void operator()(CURLU* u) const { curl_url_cleanup(u); }
};

}  // namespace

// If curl_easy_init fails, curl_ stays null and every exchange reports a Build failure.
HttpTransport::HttpTransport(HttpTransportOptions options) : options_(options) {
  global_init_once();
  curl_ = curl_easy_init();
}

HttpTransport::~HttpTransport() {
  if (curl_) curl_easy_cleanup(static_cast<CURL*>(curl_));
}

std::expected<HttpAnswer, HttpFailure> HttpTransport::exchange(const HttpRequest& req) {
  auto* curl = static_cast<CURL*>(curl_);
  if (curl == nullptr) return std::unexpected(HttpFailure{HttpFailure::Stage::Build, "cannot create an HTTP client"});

  // The URL is parsed up front, so a malformed one becomes a Build failure instead of a transport
  // error.
  std::unique_ptr<CURLU, UrlDeleter> url(curl_url());
  if (!url) return std::unexpected(HttpFailure{HttpFailure::Stage::Build, "out of memory"});
  if (CURLUcode uc = curl_url_set(url.get(), CURLUPART_URL, req.url.c_str(), 0); uc != CURLUE_OK)
    return std::unexpected(HttpFailure{HttpFailure::Stage::Build, curl_url_strerror(uc)});

  // Only what the request names; libcurl's own defaults (Accept, Host, Content-Length) stay.
  curl_slist* raw_headers = nullptr;
  auto add_header = [&](const std::string& h) { raw_headers = curl_slist_append(raw_headers, h.c_str()); };
  if (req.content_type) add_header("Content-Type: " + *req.content_type);
  if (req.authorization) add_header("Authorization: " + *req.authorization);
  add_header("Expect:");  // no 100-continue round trip; players answer the whole request
  std::unique_ptr<curl_slist, SlistDeleter> headers(raw_headers);

  // Reset keeps the connection cache, so a following request reuses the connection.
  curl_easy_reset(curl);
  // The buffer is zeroed, so if it is still empty after a failure, the reason falls back to
  // curl_easy_strerror.
  char errbuf[CURL_ERROR_SIZE] = {0};
  // source points into req.body, which outlives curl_easy_perform because req is this call's
  // parameter.
  UploadSource source{&req.body, total_size(req.body), 0};
  Collected got;
  got.max_body = options_.max_body;

  curl_easy_setopt(curl, CURLOPT_CURLU, url.get());
  // Keeps libcurl from using signals for its time limits, which matters when other threads run.
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errbuf);
  // The limit covers the whole transfer, including followed redirects and the upload.
  curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, static_cast<long>(options_.timeout.count()));
  // A player speaks HTTP(S) only; a redirect elsewhere (ftp://, file://) is refused, not followed.
  curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(curl, CURLOPT_MAXREDIRS, options_.max_redirects);
  // A custom Authorization header goes only to the host (and port and scheme) first asked.
  curl_easy_setopt(curl, CURLOPT_UNRESTRICTED_AUTH, 0L);
  if (!options_.verify_tls) {
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 0L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 0L);
  }
  curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers.get());
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &on_write);
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, &got);
  curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, &on_header);
  curl_easy_setopt(curl, CURLOPT_HEADERDATA, &got);

  // A GET carrying a body falls to the upload branch and is sent as a custom GET with that body.
  if (req.method == "GET" && source.total == 0) {
    curl_easy_setopt(curl, CURLOPT_HTTPGET, 1L);
  } else if (req.method == "HEAD") {
    curl_easy_setopt(curl, CURLOPT_NOBODY, 1L);
  } else {
    // The custom request replaces the verb, for example PUT, while the upload mode supplies the
    // body. The declared size lets libcurl send a Content-Length.
    curl_easy_setopt(curl, CURLOPT_UPLOAD, 1L);
    curl_easy_setopt(curl, CURLOPT_CUSTOMREQUEST, req.method.c_str());
    curl_easy_setopt(curl, CURLOPT_INFILESIZE_LARGE, static_cast<curl_off_t>(source.total));
    // Images run to tens of megabytes: larger send chunks mean fewer callbacks and syscalls.
    curl_easy_setopt(curl, CURLOPT_UPLOAD_BUFFERSIZE, 512L * 1024L);
    curl_easy_setopt(curl, CURLOPT_READFUNCTION, &on_read);
    curl_easy_setopt(curl, CURLOPT_READDATA, &source);
    // Without seeking, a body could not be sent again after a redirect.
    curl_easy_setopt(curl, CURLOPT_SEEKFUNCTION, &on_seek);
    curl_easy_setopt(curl, CURLOPT_SEEKDATA, &source);
  }

  CURLcode rc = curl_easy_perform(curl);
  // Nothing set above may outlive this call's locals.
  curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, nullptr);
  curl_easy_setopt(curl, CURLOPT_CURLU, nullptr);
  curl_easy_setopt(curl, CURLOPT_HTTPHEADER, nullptr);

  // too_large is checked first because the write abort it causes surfaces as an ordinary libcurl
  // error.
  if (rc != CURLE_OK) {
    std::string reason = errbuf[0] != '\0' ? std::string(errbuf) : std::string(curl_easy_strerror(rc));
    if (got.too_large)
      return std::unexpected(HttpFailure{HttpFailure::Stage::Body,
                                         fmt::format("response body is larger than {} bytes", options_.max_body)});
    // Asking again would meet the same loop or the same foreign scheme.
    if (rc == CURLE_TOO_MANY_REDIRECTS || rc == CURLE_UNSUPPORTED_PROTOCOL)
      return std::unexpected(HttpFailure{HttpFailure::Stage::Protocol, reason});
    // The failure is Body only when the final head (status 200 or more, not a redirect with
    // Location) was complete. A dropped connection after "302 with Location" or before any head is
    // Transport, which send_once repeats once.
    bool final_head = got.head_complete && !(got.status >= 300 && got.status < 400 && got.has_location);
    return std::unexpected(HttpFailure{final_head ? HttpFailure::Stage::Body : HttpFailure::Stage::Transport, reason});
  }
  long status = 0;
  // The code of the last answer after redirects, matching the body and the WWW-Authenticate value
  // kept from that head.
  curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
  HttpAnswer answer;
  answer.status = static_cast<std::uint16_t>(status);
  answer.body = std::move(got.body);
  answer.www_authenticate = std::move(got.www_authenticate);
  return answer;
}

}  // namespace qs::dws
