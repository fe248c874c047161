#pragma once
// One running copy per user configuration: a second start asks the first to
// raise its window and then ends.
#include <functional>
#include <string>

namespace qs::gtk {

class SingleInstance {
 public:
  // `key` distinguishes configurations (so separate HOMEs run side by side).
  explicit SingleInstance(const std::string& key);
  ~SingleInstance();
  // True when another instance is already running; it has been asked to raise its window.
  bool handed_over() const { return handed_over_; }
  // Starts listening for later starts (call from the GTK thread).
  void listen(std::function<void()> on_second_start);
  // A later start asked for the window (called on the GTK thread).
  void raise_requested();

 private:
  int fd_ = -1;
  bool handed_over_ = false;
  std::function<void()> on_second_;
};

}  // namespace qs::gtk
