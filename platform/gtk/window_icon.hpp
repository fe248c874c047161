#pragma once
namespace qs::gtk {
// Gives every window of the program the application's icon: the icon theme's
// (an installed package puts it there, and a theme may restyle it), else the
// drawings packed into the program, so a run from the build folder shows the
// same icon as the menu entry.
void set_default_window_icon();
}  // namespace qs::gtk
