/*
 * Makes one libcurl GET per http_get call. The URL is parsed and held to http or https first, and
 * then on_header and on_body fill a Transfer that lives on http_get's stack. on_header keeps only
 * the last answer's headers, notes when a final answer's headers are complete and can end the
 * transfer there for a headers-only request, while on_body enforces max_body. After the transfer,
 * the flags those callbacks set decide whether curl's failure code means success, a Body error or
 * an Exchange error.
 */
#include "net/http_fetch.hpp"

#include <curl/curl.h>
#include <fmt/format.h>

#include <memory>
#include <mutex>

#include "config/service_settings.hpp"

namespace qs::net {
namespace {

// Runs curl_global_init at most once per process, even when several threads make their first
// request together; http_get calls it before touching libcurl.
void global_init_once() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// Lowers A–Z only, so other bytes, non-ASCII included, must match exactly; "Location" equals
// "LOCATION", and strings of different length never match.
bool iequals(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    auto x = static_cast<unsigned char>(a[i]), y = static_cast<unsigned char>(b[i]);
    if (x >= 'A' && x <= 'Z') x = static_cast<unsigned char>(x + 32);
    if (y >= 'A' && y <= 'Z') y = static_cast<unsigned char>(y + 32);
    if (x != y) return false;
  }
  return true;
}

std::string_view trim_blanks(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

// State shared by the two callbacks of one transfer, reached through the user pointer curl passes
// them; options points at http_get's argument, which outlives the transfer.
struct Transfer {
  const HttpGetOptions* options = nullptr;
  HttpAnswer answer;
  long current_status = 0;
  bool has_location = false;
  bool final_headers = false;  // headers of the answer that is not followed further are complete
  bool stopped_after_headers = false;
  bool too_long = false;
};

// Reads up to three digits after the first space: "HTTP/2 404" gives 404, while a non-digit there
// or a line without a space gives 0.
long status_of_line(std::string_view line) {
  // "HTTP/1.1 200 OK": the code follows the first blank.
  auto sp = line.find(' ');
  if (sp == std::string_view::npos) return 0;
  long code = 0;
  for (std::size_t i = sp + 1; i < line.size() && i < sp + 4; ++i) {
    if (line[i] < '0' || line[i] > '9') return 0;
    code = code * 10 + (line[i] - '0');
  }
  return code;
}

// Called by curl for each status line, header line and the blank line that ends each header block;
// returning anything other than n aborts the transfer.
size_t on_header(char* data, size_t size, size_t count, void* user) {
  auto& t = *static_cast<Transfer*>(user);
  const size_t n = size * count;
  std::string_view line(data, n);
  while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.remove_suffix(1);

  if (line.starts_with("HTTP/")) {
    // A new answer (after a redirect or an interim 1xx): only the last one counts.
    t.answer.headers.clear();
    t.answer.body.clear();
    t.current_status = status_of_line(line);
    t.has_location = false;
    t.final_headers = false;
    return n;
  }
  // The blank line closes a header block: a 302 with Location is followed by curl and is not
  // final, a 200 or an unfollowed 3xx is final, and 1xx, 4xx and 5xx never are.
  if (line.empty()) {
    const long s = t.current_status;
    const bool followed = s >= 300 && s < 400 && t.has_location;
    if (s >= 200 && s < 400 && !followed) t.final_headers = true;
    // A final answer's headers are all a headers-only request wants, a 3xx that is not followed included.
    if (t.final_headers && t.options->headers_only) {
      t.stopped_after_headers = true;
      return 0;  // ends the transfer; reported as success below
    }
    return n;
  }
  if (line.front() == ' ' || line.front() == '\t') {
    // A folded continuation of the previous header line.
    if (!t.answer.headers.empty()) {
      auto& v = t.answer.headers.back().second;
      v += ' ';
      v += trim_blanks(line);
    }
    return n;
  }
  auto colon = line.find(':');
  if (colon == std::string_view::npos) return n;
  std::string name(line.substr(0, colon));
  // has_location belongs to the current answer only and lets the blank line tell a followed
  // redirect from a final 3xx.
  if (iequals(name, "Location")) t.has_location = true;
  t.answer.headers.emplace_back(std::move(name), std::string(trim_blanks(line.substr(colon + 1))));
  return n;
}

// The running total is checked before appending: with a 10 MiB limit and 10 MiB minus 100 bytes
// already held, a 16 KiB chunk is refused whole. Returning 0 aborts the transfer, and too_long
// tells http_get why.
size_t on_body(char* data, size_t size, size_t count, void* user) {
  auto& t = *static_cast<Transfer*>(user);
  const size_t n = size * count;
  if (t.answer.body.size() + n > t.options->max_body) {
    t.too_long = true;
    return 0;
  }
  t.answer.body.append(data, n);
  return n;
}

struct CurlDeleter {
  void operator()(CURL* h) const { curl_easy_cleanup(h); }
  void operator()(CURLU* u) const { curl_url_cleanup(u); }
};

}  // namespace

// Linear search in arrival order; the pointer refers into headers, so it stays valid only while
// the answer lives and its headers are unchanged.
const std::string* HttpAnswer::header(std::string_view name) const {
  for (const auto& [k, v] : headers)
    if (iequals(k, name)) return &v;
  return nullptr;
}

std::expected<HttpAnswer, HttpError> http_get(const std::string& url, const HttpGetOptions& options) {
  global_init_once();
  auto fail = [](HttpStage stage, std::string reason) {
    return std::unexpected(HttpError{stage, std::move(reason)});
  };

  // The URL is parsed and its scheme checked before any handle or connection exists, so a bad URL
  // fails at the Request stage.
  std::unique_ptr<CURLU, CurlDeleter> parsed(curl_url());
  if (!parsed) return fail(HttpStage::Request, "invalid URL: out of memory");
  if (CURLUcode uc = curl_url_set(parsed.get(), CURLUPART_URL, url.c_str(), 0); uc != CURLUE_OK)
    return fail(HttpStage::Request, fmt::format("invalid URL: {}", curl_url_strerror(uc)));
  char* scheme = nullptr;
  if (curl_url_get(parsed.get(), CURLUPART_SCHEME, &scheme, 0) != CURLUE_OK)
    return fail(HttpStage::Request, "invalid URL: no scheme");
  std::string scheme_text = scheme;
  curl_free(scheme);
  if (scheme_text != "http" && scheme_text != "https")
    return fail(HttpStage::Request, fmt::format("invalid URL: scheme '{}' is not allowed", scheme_text));

  // Declared after parsed, so this handle, which uses the parsed URL, is cleaned up first.
  std::unique_ptr<CURL, CurlDeleter> h(curl_easy_init());
  if (!h) return fail(HttpStage::Request, "could not create an HTTP client");
  CURL* c = h.get();
  Transfer t;
  t.options = &options;
  char errbuf[CURL_ERROR_SIZE] = {0};

  curl_easy_setopt(c, CURLOPT_CURLU, parsed.get());
  curl_easy_setopt(c, CURLOPT_HTTPGET, 1L);
  curl_easy_setopt(c, CURLOPT_HTTP_VERSION, static_cast<long>(CURL_HTTP_VERSION_1_1));
  curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(c, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(c, CURLOPT_MAXREDIRS, 10L);
  // A 4xx or 5xx answer makes curl fail; such an answer never sets final_headers, so it is
  // reported at the Exchange stage.
  curl_easy_setopt(c, CURLOPT_FAILONERROR, 1L);
  curl_easy_setopt(c, CURLOPT_TIMEOUT_MS, static_cast<long>(options.timeout.count()));
  // Worker threads must not be interrupted by signals from name resolution.
  curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 2L);
  if (auto ca = config::tls_ca_bundle_override()) curl_easy_setopt(c, CURLOPT_CAINFO, ca->c_str());
  // A declared length over the limit ends the transfer before any of the body arrives.
  if (!options.headers_only)
    curl_easy_setopt(c, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(options.max_body));
  if (!options.user_agent.empty()) curl_easy_setopt(c, CURLOPT_USERAGENT, options.user_agent.c_str());
  curl_easy_setopt(c, CURLOPT_ERRORBUFFER, errbuf);
  curl_easy_setopt(c, CURLOPT_HEADERFUNCTION, &on_header);
  curl_easy_setopt(c, CURLOPT_HEADERDATA, &t);
  curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, &on_body);
  curl_easy_setopt(c, CURLOPT_WRITEDATA, &t);

  CURLcode rc = curl_easy_perform(c);
  long status = 0;
  curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &status);
  // A transfer ended by on_header after a final answer's headers gives a curl error yet counts as
  // success.
  if (rc != CURLE_OK && !t.stopped_after_headers) {
    if (t.too_long || rc == CURLE_FILESIZE_EXCEEDED)
      return fail(HttpStage::Body, fmt::format("response body is larger than {} bytes", options.max_body));
    std::string reason = errbuf[0] ? std::string(errbuf) : std::string(curl_easy_strerror(rc));
    // Once a final answer's headers were complete, the failure lies in reading the body; before
    // that it belongs to the exchange.
    return fail(t.final_headers ? HttpStage::Body : HttpStage::Exchange, std::move(reason));
  }
  t.answer.status = status;
  return std::move(t.answer);
}

// Only the codes listed here have a phrase; any other, such as 306 or 425, gives an empty view.
std::string_view reason_phrase(long status) {
  switch (status) {
    case 100: return "Continue";
    case 101: return "Switching Protocols";
    case 102: return "Processing";
    case 103: return "Early Hints";
    case 200: return "OK";
    case 201: return "Created";
    case 202: return "Accepted";
    case 203: return "Non-Authoritative Information";
    case 204: return "No Content";
    case 205: return "Reset Content";
    case 206: return "Partial Content";
    case 207: return "Multi-Status";
    case 208: return "Already Reported";
    case 226: return "IM Used";
    case 300: return "Multiple Choices";
    case 301: return "Moved Permanently";
    case 302: return "Found";
    case 303: return "See Other";
    case 304: return "Not Modified";
    case 305: return "Use Proxy";
    case 307: return "Temporary Redirect";
    case 308: return "Permanent Redirect";
    case 400: return "Bad Request";
    case 401: return "Unauthorized";
    case 402: return "Payment Required";
    case 403: return "Forbidden";
    case 404: return "Not Found";
    case 405: return "Method Not Allowed";
    case 406: return "Not Acceptable";
    case 407: return "Proxy Authentication Required";
    case 408: return "Request Timeout";
    case 409: return "Conflict";
    case 410: return "Gone";
    case 411: return "Length Required";
    case 412: return "Precondition Failed";
    case 413: return "Payload Too Large";
    case 414: return "URI Too Long";
    case 415: return "Unsupported Media Type";
    case 416: return "Range Not Satisfiable";
    case 417: return "Expectation Failed";
    case 418: return "I'm a teapot";
    case 421: return "Misdirected Request";
    case 422: return "Unprocessable Entity";
    case 423: return "Locked";
    case 424: return "Failed Dependency";
    case 426: return "Upgrade Required";
    case 428: return "Precondition Required";
    case 429: return "Too Many Requests";
    case 431: return "Request Header Fields Too Large";
    case 451: return "Unavailable For Legal Reasons";
    case 500: return "Internal Server Error";
    case 501: return "Not Implemented";
    case 502: return "Bad Gateway";
    case 503: return "Service Unavailable";
    case 504: return "Gateway Timeout";
    case 505: return "HTTP Version Not Supported";
    case 506: return "Variant Also Negotiates";
    case 507: return "Insufficient Storage";
    case 508: return "Loop Detected";
    case 510: return "Not Extended";
    case 511: return "Network Authentication Required";
    default: return {};
  }
}

}  // namespace qs::net
