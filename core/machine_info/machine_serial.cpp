/*
 * Joins the three facts with '|', hashes them with SHA-256, and keeps 24 hex digits behind "SIGN".
 * OnceSerial caches that result so the facts are gathered once per instance.
 */
#include "machine_info/machine_serial.hpp"

#include <openssl/evp.h>

#include <fmt/format.h>

namespace qs::machine_info {

std::string serial_from_facts(const MachineFacts& facts) {
  const std::string text = fmt::format("{}|{}|{}", facts.cpu, facts.serial, facts.mac);
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int len = 0;
  EVP_Digest(text.data(), text.size(), digest, &len, EVP_sha256(), nullptr);
  std::string hex;
  // For SHA-256, len is 32, giving 64 hex digits of which the first 24 are kept.
  for (unsigned int i = 0; i < len; ++i) hex += fmt::format("{:02x}", digest[i]);
  return "SIGN" + hex.substr(0, 24);
}

const std::string& OnceSerial::get() {
  // Concurrent first callers wait for the single gather and then all see the same string.
  std::call_once(once_, [this] { serial_ = serial_from_facts(gather_()); });
  return serial_;
}

const std::string& machine_serial() {
  // A function-local static, so the gathering function is bound once and initialised thread-safely
  // on first call.
  static OnceSerial serial(&gather_machine_facts);
  return serial.get();
}

}  // namespace qs::machine_info
