#pragma once
// Ends a process whose window never appears: the page must ask for the window
// within the time limit, or the user is told to start again.
#include <atomic>
#include <chrono>
#include <string>

namespace qs::startup_guard {

extern std::atomic<bool> MAIN_SHOWN;

inline constexpr int kDefaultSeconds = 45;

void mark_shown();
// Starts the watchdog thread; a thread that cannot start is ignored.
void install(const std::string& product_name, std::chrono::seconds limit = std::chrono::seconds(kDefaultSeconds));
// The message written before the process ends with status 5.
std::string message(const std::string& product_name, long long seconds);

}  // namespace qs::startup_guard
