#pragma once
#include <webkit2/webkit2.h>

namespace qs::gtk {

// Without a GPU, WebKit's accelerated compositing runs on a software GL and
// costs more than it saves: a one-element animation misses frames that plain
// painting keeps. Switches it off when the machine has no render node.
void choose_rendering(WebKitWebView* view);

}  // namespace qs::gtk
