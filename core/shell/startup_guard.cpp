/*
 * Runs a detached watchdog thread that sleeps for the limit and then checks MAIN_SHOWN. If
 * mark_shown never ran, it writes the message to stderr and ends the process with status 5.
 */
#include "shell/startup_guard.hpp"

#include <pthread.h>
#include <unistd.h>

#include <cstdio>
#include <fmt/format.h>
#include <thread>

#include "shell/os.hpp"

namespace qs::startup_guard {

std::atomic<bool> MAIN_SHOWN{false};

void mark_shown() { MAIN_SHOWN.exchange(true); }

std::string message(const std::string& product_name, long long seconds) {
  return fmt::format(
      "{} could not bring up its window within {} seconds and will close.\n\nPlease start it again. If this keeps "
      "happening, check that the {} is installed and working.",
      product_name.empty() ? "Quorvanta Signage" : product_name, seconds, os::web_view_runtime());
}

void install(const std::string& product_name, std::chrono::seconds limit) {
  try {
    std::thread([name = product_name, limit] {
      pthread_setname_np(pthread_self(), "startup-watchdog");
      std::this_thread::sleep_for(limit);
      // A flag set even a moment before the check lets the thread end quietly.
      if (MAIN_SHOWN.load()) return;
      std::string text = message(name, limit.count()) + "\n";
      std::fwrite(text.data(), 1, text.size(), stderr);
      std::fflush(stderr);
      // _exit skips destructors and atexit handlers, which is why stderr is flushed just above.
      _exit(5);
    }).detach();
  } catch (...) {
    // Start-up goes on without a watchdog.
  }
}

}  // namespace qs::startup_guard
