/*
 * Decides whether a page forbids framing by fetching only its headers and reading X-Frame-Options
 * and the frame-ancestors directive of the Content-Security-Policy. frame_verdict works on header
 * values alone, and check_frame_embeddable only adds the request in front of it. A non-HTTP URL or
 * a failed fetch gives the empty, not-blocked result.
 */
#include "frame_check/frame_check.hpp"

#include <chrono>
#include <string_view>

#include "net/get_text.hpp"
#include "net/http_fetch.hpp"

namespace qs::frame_check {
namespace {

// A value that a browser would read as text: visible ASCII, blanks and tabs.
bool visible_ascii(std::string_view v) {
  for (char ch : v) {
    auto c = static_cast<unsigned char>(ch);
    // Tab is the only control byte accepted. Any byte above 0x7E makes the whole value unreadable,
    // and the value is then ignored rather than matched.
    if (c != '\t' && (c < 0x20 || c > 0x7E)) return false;
  }
  return true;
}

std::string ascii_case(std::string_view v, bool upper) {
  std::string out(v);
  for (auto& ch : out) {
    // 32 is the distance between ASCII upper and lower case; every other byte is left unchanged.
    if (upper && ch >= 'a' && ch <= 'z') ch = static_cast<char>(ch - 32);
    if (!upper && ch >= 'A' && ch <= 'Z') ch = static_cast<char>(ch + 32);
  }
  return out;
}

bool is_ascii_space(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

std::string_view trim_ascii(std::string_view s) {
  while (!s.empty() && is_ascii_space(s.front())) s.remove_prefix(1);
  while (!s.empty() && is_ascii_space(s.back())) s.remove_suffix(1);
  return s;
}

}  // namespace

Json to_json(const FrameCheckResult& result) {
  Json j = Json::object();
  j["blocked"] = result.blocked;
  j["reason"] = result.reason;
  return j;
}

FrameCheckResult frame_verdict(const std::string* xfo, const std::string* csp) {
  // The match is a substring test after upper-casing, so "deny", "SameOrigin" or "ALLOW-FROM x,
  // DENY" all block. The reason shows the value as received.
  if (xfo && visible_ascii(*xfo)) {
    auto upper = ascii_case(*xfo, true);
    if (upper.find("DENY") != std::string::npos || upper.find("SAMEORIGIN") != std::string::npos)
      return {true, "X-Frame-Options: " + *xfo};
  }
  if (!csp || !visible_ascii(*csp)) return {};
  constexpr std::string_view kDirective = "frame-ancestors";
  auto lower = ascii_case(*csp, false);
  std::string_view rest = lower;
  // Walks the semicolon-separated directives, and the first one beginning with frame-ancestors
  // decides. For "default-src 'self'; frame-ancestors 'none'", the second piece matches, has no
  // '*', and blocks.
  while (true) {
    auto semi = rest.find(';');
    auto piece = trim_ascii(rest.substr(0, semi));
    if (piece.starts_with(kDirective)) {
      if (piece.substr(kDirective.size()).find('*') != std::string_view::npos) return {};
      return {true, "Content-Security-Policy: frame-ancestors"};
    }
    if (semi == std::string_view::npos) break;
    rest.remove_prefix(semi + 1);
  }
  return {};
}

FrameCheckResult check_frame_embeddable(const std::string& url) {
  // Relative, file and data URLs are shown as they are; there is nothing to ask.
  if (!url.starts_with("http://") && !url.starts_with("https://")) return {};
  net::HttpGetOptions options;
  options.timeout = std::chrono::seconds(6);
  options.user_agent = net::kBrowserUserAgent;
  options.headers_only = true;
  auto answer = net::http_get(url, options);
  // An unreachable page or a failed request reads as not blocked.
  if (!answer) return {};
  return frame_verdict(answer->header("X-Frame-Options"), answer->header("Content-Security-Policy"));
}

bool probe_url(const std::string& url) { return net::get_text(url).has_value(); }

}  // namespace qs::frame_check
