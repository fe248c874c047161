#pragma once
// Whether a web page refuses to be shown in a frame, and whether a URL answers
// at all. Neither ever fails: every problem reads as "not blocked" or false.
#include <string>

#include "model/json.hpp"

namespace qs::frame_check {

struct FrameCheckResult {
  bool blocked = false;
  std::string reason;  // the blocking header; empty when not blocked
};

Json to_json(const FrameCheckResult& result);

// The verdict from the final answer's first X-Frame-Options and first
// Content-Security-Policy header values (nullptr when absent), bytes as received.
FrameCheckResult frame_verdict(const std::string* x_frame_options, const std::string* content_security_policy);

FrameCheckResult check_frame_embeddable(const std::string& url);

// True exactly when net::get_text reads a text from the URL.
bool probe_url(const std::string& url);

}  // namespace qs::frame_check
