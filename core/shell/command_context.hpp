#pragma once
// What a command may reach besides its arguments: the event channel and the
// platform (window, dialogs, process exit). Commands never see GTK directly.
#include <expected>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/json.hpp"

namespace qs::shell {

struct FileFilter {
  std::string name;                     // e.g. "Quorvanta Signage Project"
  std::vector<std::string> extensions;  // without dot, e.g. {"sig"}
};

struct FileDialogRequest {
  std::string title;
  std::vector<FileFilter> filters;
  std::string proposed_name;  // save dialogs only; may be empty
};

// A chosen path, or nullopt when the user cancelled.
using DialogAnswer = std::expected<std::optional<std::string>, std::string>;

// A file-name pattern that matches an extension in any mix of letter cases
// ("png" gives "*.[pP][nN][gG]"): dialog filters compare names case by case.
std::string any_case_pattern(std::string_view extension);

class Platform {
 public:
  virtual ~Platform() = default;
  // Shows and focuses the main window.
  virtual std::expected<void, std::string> show_main_window() = 0;
  // Dialogs may be called from any thread; the call blocks until answered.
  virtual DialogAnswer open_file_dialog(const FileDialogRequest& req) = 0;
  virtual DialogAnswer save_file_dialog(const FileDialogRequest& req) = 0;
  // Ends the application with this status (after the current command returns).
  virtual void exit_app(int status) = 0;
};

struct CommandContext {
  Platform& platform;
  // Thread-safe; events reach the page in the order of the calls.
  std::function<void(std::string_view event, Json payload)> emit;
};

}  // namespace qs::shell
