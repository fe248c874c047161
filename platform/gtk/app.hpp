#pragma once
namespace qs::gtk {
// Runs the windowed application; returns the process exit status.
int run_app(int argc, char** argv);
}  // namespace qs::gtk
