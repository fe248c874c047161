/*
 * Checks the machine serial, which serial_from_facts derives from three facts (CPU name, serial
 * and network address) as SIGN plus 24 hex digits. A once-only cache runs the slow fact gathering
 * a single time however many threads ask. A Linux reader pulls each fact from files under a given
 * root. The last test runs the machine_serial command twice and ties its answer to a direct
 * computation on gathered facts.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <latch>
#include <regex>
#include <set>
#include <thread>
#include <vector>

#include "machine_info/machine_serial.hpp"
#include "model/json.hpp"
#include "support/test_support.hpp"

namespace fs = std::filesystem;
using qs::machine_info::MachineFacts;
using qs::test::write_file;

TEST(MachineSerial, DerivedFromTheFacts) {
  struct Case {
    MachineFacts facts;
    const char* expected;
  };
  // Fixed expected values pin the derivation, so any change to how the facts are joined or
  // digested changes every serial.
  const std::vector<Case> cases = {
      // Nothing could be read: the digest of "||".
      {{"", "", ""}, "SIGN565d240f5343e625ae579a4d"},
      {{"Intel(R) Core(TM) i7-8700 CPU @ 3.20GHz", "C02XK1ZZJGH5", "3C:22:FB:12:34:56"},
       "SIGN33555203691cff48be6e6b6b"},
      {{"AMD Ryzen 7 5800X 8-Core Processor", "", "52:54:00:AB:CD:EF"}, "SIGN4ed166f6b886ddfa931854ee"},
  };
  for (const auto& c : cases) EXPECT_EQ(qs::machine_info::serial_from_facts(c.facts), c.expected) << c.facts.cpu;

  // Another network address is another serial.
  EXPECT_NE(qs::machine_info::serial_from_facts({"cpu", "s", "52:54:00:AB:CD:EF"}),
            qs::machine_info::serial_from_facts({"cpu", "s", "52:54:00:AB:CD:EE"}));
}

TEST(MachineSerial, ComputedOnceWhenManyAskAtOnce) {
  std::atomic<int> gathered{0};
  // The factory counts its calls and sleeps 100 ms, so the other threads call get() while the
  // first computation is still running.
  qs::machine_info::OnceSerial serial([&] {
    ++gathered;
    std::this_thread::sleep_for(std::chrono::milliseconds(100));  // like running slow programs
    return MachineFacts{"cpu", "serial", "AA:BB:CC:DD:EE:FF"};
  });
  constexpr int kThreads = 12;
  // All 12 threads wait on the latch until every one has arrived, so their get() calls start
  // together.
  std::latch start(kThreads);
  std::vector<std::string> results(kThreads);
  std::vector<std::thread> threads;
  for (int i = 0; i < kThreads; ++i)
    threads.emplace_back([&, i] {
      start.arrive_and_wait();
      results[i] = serial.get();
    });
  for (auto& t : threads) t.join();
  EXPECT_EQ(gathered.load(), 1);
  for (const auto& r : results) EXPECT_EQ(r, qs::machine_info::serial_from_facts({"cpu", "serial", "AA:BB:CC:DD:EE:FF"}));
  // A later get() returns the cached value and does not call the factory again.
  EXPECT_EQ(serial.get(), results[0]);
  EXPECT_EQ(gathered.load(), 1);
}

TEST(MachineSerial, LinuxFactsFromTheirFiles) {
  qs::test::TempHome home;
  const fs::path root = home.path() / "root";
  // A fake root: the reader is given this path and looks for proc, sys and etc beneath it. Only
  // the first model name counts, with its surrounding spaces trimmed.
  write_file(root / "proc/cpuinfo",
             "processor\t: 0\nvendor_id\t: GenuineIntel\nmodel name\t:  Intel(R) Xeon(R) CPU E5-2680 v4 @ 2.40GHz \n"
             "flags\t\t: fpu vme\n\nprocessor\t: 1\nmodel name\t: Something Else\n");
  // Spaces around the serial are trimmed, and the invalid 0xFF byte becomes U+FFFD, as the check
  // below expects.
  write_file(root / "sys/class/dmi/id/product_serial", "  VMware-56 4d\xff" "a1  \n");
  // Writes one interface's address and flags files, plus a device directory unless device is
  // false.
  auto iface = [&](const std::string& name, const std::string& address, const std::string& flags, bool device = true) {
    write_file(root / "sys/class/net" / name / "address", address + "\n");
    write_file(root / "sys/class/net" / name / "flags", flags + "\n");
    if (device) fs::create_directories(root / "sys/class/net" / name / "device");
  };
  // The flags of lo and a-loop have the 0x8 bit set, which marks them as loopback. 0x1003 lacks
  // that bit.
  iface("lo", "00:00:00:00:00:00", "0x9");
  iface("a-loop", "00:00:00:00:00:01", "0x49");  // a loopback by its flags, first by name
  // Virtual interfaces sort first but have no device: installing a container runtime changes nothing.
  iface("br-5a1c", "02:42:00:00:00:01", "0x1003", false);
  iface("docker0", "02:42:00:00:00:02", "0x1003", false);
  iface("wlan0", "11:22:33:44:55:66", "0x1003");
  iface("enp3s0", "de:ad:be:ef:00:01", "0x1003");
  iface("eth0", "aa:aa:aa:aa:aa:aa", "0x1003");

  // Of the interfaces left, enp3s0 sorts before eth0 and wlan0, so its address is chosen and given
  // in upper case.
  auto facts = qs::machine_info::read_linux_facts(root);
  EXPECT_EQ(facts.cpu, "Intel(R) Xeon(R) CPU E5-2680 v4 @ 2.40GHz");
  EXPECT_EQ(facts.serial, "VMware-56 4d\xEF\xBF\xBD" "a1");
  EXPECT_EQ(facts.mac, "DE:AD:BE:EF:00:01");

  // The machine id, readable by every user, wins over the board's root-only serial.
  write_file(root / "etc/machine-id", "0123456789abcdef0123456789abcdef\n");
  // The trailing newline of machine-id is dropped.
  EXPECT_EQ(qs::machine_info::read_linux_facts(root).serial, "0123456789abcdef0123456789abcdef");

  // Nothing readable: three empty facts.
  auto none = qs::machine_info::read_linux_facts(home.path() / "empty");
  // A root with no readable files gives three empty strings, not an error. serial_from_facts then
  // yields the all-empty serial from the first test.
  EXPECT_EQ(none.cpu, "");
  EXPECT_EQ(none.serial, "");
  EXPECT_EQ(none.mac, "");
}

TEST(MachineSerial, CommandAnswersTheSameSerialEveryTime) {
  std::set<std::string> seen;
  for (int i = 0; i < 2; ++i) {
    // Each pass is a separate command call, and its answer must be a JSON string in the
    // SIGN-plus-24-hex form.
    auto r = qs::test::invoke("machine_serial");
    ASSERT_EQ(r.status, 0) << r.err;
    auto j = qs::Json::parse(r.out);
    ASSERT_TRUE(j.is_string());
    EXPECT_TRUE(std::regex_match(j.get<std::string>(), std::regex("SIGN[0-9a-f]{24}"))) << j;
    seen.insert(j.get<std::string>());
  }
  EXPECT_EQ(seen.size(), 1u);
  // The answer equals a direct computation on this machine's gathered facts, so the command's
  // serial is exactly serial_from_facts of those facts.
  EXPECT_EQ(*seen.begin(), qs::machine_info::serial_from_facts(qs::machine_info::gather_machine_facts()));
}
