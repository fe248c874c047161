// Where Linux keeps the three machine facts. Everything is read from files
// (no programs are started), and whatever cannot be read stays empty.
#include <algorithm>
#include <fstream>
#include <sstream>
#include <string_view>
#include <system_error>
#include <vector>

#include "config/text.hpp"
#include "machine_info/machine_serial.hpp"

namespace qs::machine_info {
namespace {

std::string read_small_file(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  if (!in) return {};
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// Invalid UTF-8 sequences become U+FFFD, one per offending byte.
std::string to_valid_utf8(std::string_view s) {
  std::string out;
  std::size_t i = 0;
  while (i < s.size()) {
    auto c = static_cast<unsigned char>(s[i]);
    std::size_t n = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
    if (n != 0 && i + n <= s.size() && config::valid_utf8(s.substr(i, n))) {
      out.append(s.substr(i, n));
      i += n;
    } else {
      out += "\xEF\xBF\xBD";
      ++i;
    }
  }
  return out;
}

std::string clean(std::string_view raw) {
  std::string text = to_valid_utf8(raw);
  return std::string(config::trim(text));
}

std::string cpu_model_name(const std::filesystem::path& root) {
  std::string text = read_small_file(root / "proc/cpuinfo");
  std::istringstream lines(text);
  std::string line;
  while (std::getline(lines, line)) {
    auto colon = line.find(':');
    if (colon == std::string::npos) continue;
    if (config::trim(line.substr(0, colon)) == "model name") return clean(line.substr(colon + 1));
  }
  return {};
}

bool is_loopback(const std::filesystem::path& iface) {
  // ARPHRD_LOOPBACK is 772; the flags carry IFF_LOOPBACK (0x8) as well.
  if (clean(read_small_file(iface / "type")) == "772") return true;
  std::string flags = clean(read_small_file(iface / "flags"));
  if (!flags.empty()) {
    try {
      return (std::stoul(flags, nullptr, 16) & 0x8) != 0;
    } catch (const std::exception&) {
    }
  }
  return iface.filename() == "lo";
}

std::string first_interface_address(const std::filesystem::path& root) {
  std::error_code ec;
  std::vector<std::filesystem::path> ifaces;
  for (const auto& entry : std::filesystem::directory_iterator(root / "sys/class/net", ec)) ifaces.push_back(entry.path());
  std::sort(ifaces.begin(), ifaces.end(),
            [](const auto& a, const auto& b) { return a.filename().string() < b.filename().string(); });
  for (const auto& iface : ifaces) {
    if (is_loopback(iface)) continue;
    // Bridges, container and tunnel interfaces (docker0, br-*, veth*) come and go with
    // software; only an interface backed by a device belongs to the machine.
    if (!std::filesystem::exists(iface / "device", ec)) continue;
    std::string mac = clean(read_small_file(iface / "address"));
    std::transform(mac.begin(), mac.end(), mac.begin(),
                   [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; });
    return mac;
  }
  return {};
}

}  // namespace

MachineFacts read_linux_facts(const std::filesystem::path& root) {
  MachineFacts f;
  f.cpu = cpu_model_name(root);
  // The machine id is readable by every user; the board's serial, where it is kept, only by root.
  f.serial = clean(read_small_file(root / "etc/machine-id"));
  if (f.serial.empty()) f.serial = clean(read_small_file(root / "sys/class/dmi/id/product_serial"));
  f.mac = first_interface_address(root);
  return f;
}

MachineFacts gather_machine_facts() { return read_linux_facts("/"); }

}  // namespace qs::machine_info
