#pragma once
// Window geometry remembered between runs: size, position, maximized and full
// screen. Visibility is deliberately not part of it.
#include <filesystem>
#include <optional>

typedef struct _GtkWindow GtkWindow;

namespace qs::gtk {

struct WindowGeometry {
  int width = 0, height = 0;
  std::optional<int> x, y;
  bool maximized = false;
  bool fullscreen = false;
};

class WindowState {
 public:
  explicit WindowState(std::filesystem::path file) : file_(std::move(file)) {}
  // Applies the remembered geometry to a window that is not shown yet.
  void restore(GtkWindow* window, int min_width, int min_height);
  // Follows the window's changes and writes them down.
  void track(GtkWindow* window);
  void save();

 private:
  std::filesystem::path file_;
  WindowGeometry current_;
  GtkWindow* window_ = nullptr;
  unsigned save_timer_ = 0;
  void schedule_save();
};

}  // namespace qs::gtk
