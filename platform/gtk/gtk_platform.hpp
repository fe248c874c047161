#pragma once
// The platform services of the windowed application on GTK.
#include <filesystem>
#include <optional>

#include "shell/command_context.hpp"

typedef struct _GtkWindow GtkWindow;

namespace qs::gtk {

class GtkPlatform final : public shell::Platform {
 public:
  // `dialog_answers`: automation mode only; a file whose lines answer the next
  // dialogs in turn (a path, or "cancel"), so end-to-end tests can drive them.
  GtkPlatform(GtkWindow** window, std::optional<std::filesystem::path> dialog_answers,
              std::function<void(int)> on_exit);
  std::expected<void, std::string> show_main_window() override;
  shell::DialogAnswer open_file_dialog(const shell::FileDialogRequest& req) override;
  shell::DialogAnswer save_file_dialog(const shell::FileDialogRequest& req) override;
  void exit_app(int status) override;

 private:
  shell::DialogAnswer run_dialog(const shell::FileDialogRequest& req, bool save);
  std::optional<shell::DialogAnswer> scripted_answer();
  GtkWindow** window_;
  std::optional<std::filesystem::path> dialog_answers_;
  std::function<void(int)> on_exit_;
};

}  // namespace qs::gtk
