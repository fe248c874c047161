/*
 * Collects posted work under a mutex and keeps at most one idle source pending. That source runs
 * the whole batch, in posting order, on the default main context.
 */
#include "ui_queue.hpp"

#include <glib.h>

#include <deque>
#include <mutex>

namespace qs::gtk {
namespace {

std::mutex g_mutex;
std::deque<std::function<void()>> g_items;
bool g_scheduled = false;

gboolean drain(gpointer) {
  std::deque<std::function<void()>> items;
  {
    std::lock_guard lock(g_mutex);
    items.swap(g_items);
    g_scheduled = false;
  }
  for (auto& fn : items) fn();
  return G_SOURCE_REMOVE;
}

}  // namespace

void post_to_ui(std::function<void()> fn) {
  std::lock_guard lock(g_mutex);
  g_items.push_back(std::move(fn));
  if (!g_scheduled) {
    g_scheduled = true;
    g_idle_add_full(G_PRIORITY_DEFAULT, drain, nullptr, nullptr);
  }
}

}  // namespace qs::gtk
