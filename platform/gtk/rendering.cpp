/*
 * Decides, per web view, whether WebKit may use hardware acceleration. It turns acceleration off
 * only when /dev/dri has no renderD node and the user has not set WebKit's compositing variable.
 */
#include "rendering.hpp"

#include <cstdlib>
#include <filesystem>
#include <string_view>

namespace qs::gtk {
namespace {

bool has_gpu_render_node() {
  // A missing or unreadable /dev/dri sets ec and leaves the loop empty, which counts as no GPU.
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", ec))
    if (std::string_view(entry.path().filename().c_str()).starts_with("renderD")) return true;
  return false;
}

}  // namespace

void choose_rendering(WebKitWebView* view) {
  // An explicit choice of the user (WebKit's own variable) stays theirs.
  if (std::getenv("WEBKIT_DISABLE_COMPOSITING_MODE") != nullptr) return;
  if (has_gpu_render_node()) return;
  WebKitSettings* settings = webkit_web_view_get_settings(view);
  webkit_settings_set_hardware_acceleration_policy(settings, WEBKIT_HARDWARE_ACCELERATION_POLICY_NEVER);
}

}  // namespace qs::gtk
