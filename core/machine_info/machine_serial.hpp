#pragma once
// A stable per-machine serial for the About dialog: "SIGN" and 24 hexadecimal
// digits of a SHA-256 over three hardware facts, so it identifies the machine
// without revealing them.
#include <filesystem>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>

namespace qs::machine_info {

struct MachineFacts {
  std::string cpu;     // processor's brand or model name
  std::string serial;  // the machine's hardware serial number
  std::string mac;     // hardware address of the primary network interface, in capitals
};

// "SIGN" + the first 24 lowercase hex digits of SHA-256("{cpu}|{serial}|{mac}").
std::string serial_from_facts(const MachineFacts& facts);

// Gathers the facts of this machine; a fact that cannot be read is empty.
MachineFacts gather_machine_facts();

// Linux facts read below `root` ("/" for the running system): the first
// "model name" of /proc/cpuinfo, /sys/class/dmi/id/product_serial, and the
// address of the first interface under /sys/class/net in name order that is
// not a loopback. Text is made valid UTF-8 and trimmed.
MachineFacts read_linux_facts(const std::filesystem::path& root);

// A serial computed at most once, however many threads ask for it first.
class OnceSerial {
 public:
  explicit OnceSerial(std::function<MachineFacts()> gather) : gather_(std::move(gather)) {}
  const std::string& get();

 private:
  std::function<MachineFacts()> gather_;
  std::once_flag once_;
  std::string serial_;
};

// The serial of this machine, computed on first use in the process.
const std::string& machine_serial();

}  // namespace qs::machine_info
