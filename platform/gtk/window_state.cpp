/*
 * Loads and saves the main window's geometry as JSON under a "main" key. restore reads the file
 * once, before the window is shown. track then follows configure and window-state events, updates
 * current_, and schedules a save 400 ms after the first change of a burst. A save writes a
 * temporary file named with the process id and renames it over the target.
 */
#include "window_state.hpp"

#include <gtk/gtk.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

#include "model/json.hpp"

namespace qs::gtk {

void WindowState::restore(GtkWindow* window, int min_width, int min_height) {
  std::ifstream in(file_);
  if (!in) return;
  try {
    Json all = Json::parse(in);
    const Json& j = all.at("main");
    // Stored sizes are raised to the minimums: a saved width of 200 with min_width 640 restores as
    // 640.
    current_.width = std::max(j.value("width", min_width), min_width);
    current_.height = std::max(j.value("height", min_height), min_height);
    // Position is taken only when both coordinates are integers; otherwise x and y stay unset and
    // no move is made.
    if (j.contains("x") && j.contains("y") && j["x"].is_number_integer() && j["y"].is_number_integer()) {
      current_.x = j["x"].get<int>();
      current_.y = j["y"].get<int>();
    }
    current_.maximized = j.value("maximized", false);
    current_.fullscreen = j.value("fullscreen", false);
  } catch (...) {
    // This returns before any GTK call, so a partly parsed file applies nothing to the window,
    // although current_ may already hold some of its values.
    return;  // a damaged state file only costs the remembered geometry
  }
  gtk_window_set_default_size(window, current_.width, current_.height);
  if (current_.x && current_.y) gtk_window_move(window, *current_.x, *current_.y);
  if (current_.maximized) gtk_window_maximize(window);
  if (current_.fullscreen) gtk_window_fullscreen(window);
}

void WindowState::track(GtkWindow* window) {
  window_ = window;
  g_signal_connect(window, "configure-event", G_CALLBACK(+[](GtkWindow* w, GdkEventConfigure*, gpointer self) -> gboolean {
                     auto* st = static_cast<WindowState*>(self);
                     // Size and position are those of the normal window, so un-maximizing returns to them.
                     if (!st->current_.maximized && !st->current_.fullscreen && gtk_widget_get_visible(GTK_WIDGET(w))) {
                       gtk_window_get_size(w, &st->current_.width, &st->current_.height);
                       int x = 0;
                       int y = 0;
                       gtk_window_get_position(w, &x, &y);
                       st->current_.x = x;
                       st->current_.y = y;
                     }
                     st->schedule_save();
                     return FALSE;
                   }),
                   this);
  g_signal_connect(window, "window-state-event",
                   G_CALLBACK(+[](GtkWindow*, GdkEventWindowState* ev, gpointer self) -> gboolean {
                     auto* st = static_cast<WindowState*>(self);
                     st->current_.maximized = (ev->new_window_state & GDK_WINDOW_STATE_MAXIMIZED) != 0;
                     st->current_.fullscreen = (ev->new_window_state & GDK_WINDOW_STATE_FULLSCREEN) != 0;
                     st->schedule_save();
                     return FALSE;
                   }),
                   this);
}

void WindowState::schedule_save() {
  // A pending timer absorbs later changes; the one save at its end writes whatever current_ holds
  // at that moment.
  if (save_timer_ != 0) return;
  save_timer_ = g_timeout_add(
      400,
      [](gpointer self) -> gboolean {
        auto* st = static_cast<WindowState*>(self);
        st->save_timer_ = 0;
        st->save();
        return G_SOURCE_REMOVE;
      },
      this);
}

void WindowState::save() {
  // width and height are set only by restore or by a configure event of a visible, normal window.
  if (current_.width <= 0 || current_.height <= 0) return;  // never shown: nothing worth remembering
  Json j = {{"width", current_.width}, {"height", current_.height}};
  if (current_.x && current_.y) {
    j["x"] = *current_.x;
    j["y"] = *current_.y;
  }
  j["maximized"] = current_.maximized;
  j["fullscreen"] = current_.fullscreen;
  Json all = {{"main", j}};
  std::error_code ec;
  std::filesystem::create_directories(file_.parent_path(), ec);
  auto tmp = file_;
  tmp += "." + std::to_string(getpid()) + ".tmp";
  {
    std::ofstream out(tmp, std::ios::trunc);
    if (!out) return;
    out << all.dump(2);
    if (!out) return;
  }
  // The rename replaces the old file in one step, so the file always holds either the previous
  // state or the new one.
  std::filesystem::rename(tmp, file_, ec);
}

}  // namespace qs::gtk
