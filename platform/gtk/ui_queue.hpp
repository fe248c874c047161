#pragma once
// Hands work from any thread to the GTK main loop, strictly in the order posted.
// Results of background commands and their events share this one queue, so a
// command's events always reach the page before its answer.
#include <functional>

namespace qs::gtk {
void post_to_ui(std::function<void()> fn);
}  // namespace qs::gtk
