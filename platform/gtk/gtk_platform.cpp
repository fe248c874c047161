/*
 * Supplies the GTK side of the shell's platform services: showing the main window, ending the app,
 * and running native open and save dialogs. A dialog is requested from a background thread. That
 * thread posts the dialog to the GTK main loop through post_to_ui and blocks on a promise, which
 * the dialog's response handler fulfils. In automation mode, each dialog first consumes one line
 * of the answers file. The window is held as a pointer to a pointer, so it is read when each call
 * runs.
 */
#include "gtk_platform.hpp"

#include <gtk/gtk.h>

#include <fstream>
#include <future>
#include <mutex>
#include <sstream>

#include "ui_queue.hpp"

namespace qs::gtk {
namespace {

// Serializes the read-and-rewrite of the answers file, so two dialogs on different threads never
// consume the same line.
std::mutex g_answers_mutex;

struct DialogJob {
  std::promise<shell::DialogAnswer> done;
};

}  // namespace

GtkPlatform::GtkPlatform(GtkWindow** window, std::optional<std::filesystem::path> dialog_answers,
                         std::function<void(int)> on_exit)
    : window_(window), dialog_answers_(std::move(dialog_answers)), on_exit_(std::move(on_exit)) {}

std::expected<void, std::string> GtkPlatform::show_main_window() {
  if (*window_ == nullptr) return std::unexpected(std::string("main window not found"));
  gtk_widget_show_all(GTK_WIDGET(*window_));
  gtk_window_present(*window_);
  return {};
}

void GtkPlatform::exit_app(int status) {
  // Runs on_exit_ on the GTK thread, after any work posted before it.
  post_to_ui([this, status] { on_exit_(status); });
}

std::optional<shell::DialogAnswer> GtkPlatform::scripted_answer() {
  if (!dialog_answers_) return std::nullopt;
  std::lock_guard lock(g_answers_mutex);
  std::ifstream in(*dialog_answers_);
  if (!in) return std::nullopt;
  std::string first, rest, line;
  bool have_first = false;
  // Example: a file holding "/tmp/a.png\ncancel\n" answers this dialog with the path and leaves
  // "cancel\n" for the next one.
  while (std::getline(in, line)) {
    if (!have_first) {
      first = line;
      have_first = true;
    } else {
      rest += line + "\n";
    }
  }
  if (!have_first) return std::nullopt;
  std::ofstream(*dialog_answers_, std::ios::trunc) << rest;
  // A cancel is a successful answer with no path, the same as dismissing the real dialog.
  if (first == "cancel") return shell::DialogAnswer(std::nullopt);
  return shell::DialogAnswer(first);
}

shell::DialogAnswer GtkPlatform::open_file_dialog(const shell::FileDialogRequest& req) { return run_dialog(req, false); }
shell::DialogAnswer GtkPlatform::save_file_dialog(const shell::FileDialogRequest& req) { return run_dialog(req, true); }

shell::DialogAnswer GtkPlatform::run_dialog(const shell::FileDialogRequest& req, bool save) {
  if (auto scripted = scripted_answer()) return *scripted;
  // The caller blocks on the future below until the main loop shows the dialog; on the main loop
  // itself that wait could never end, so the call is refused.
  if (g_main_context_is_owner(g_main_context_default()))
    return std::unexpected(std::string("file dialogs cannot be opened from the interface thread"));
  auto job = std::make_shared<DialogJob>();
  auto answer = job->done.get_future();
  post_to_ui([this, job, req, save] {
    const std::string title = !req.title.empty() ? req.title : save ? "Save" : "Open";
    GtkFileChooserNative* dlg = gtk_file_chooser_native_new(
        title.c_str(), *window_, save ? GTK_FILE_CHOOSER_ACTION_SAVE : GTK_FILE_CHOOSER_ACTION_OPEN, nullptr,
        nullptr);
    GtkFileChooser* chooser = GTK_FILE_CHOOSER(dlg);
    for (const auto& f : req.filters) {
      GtkFileFilter* filter = gtk_file_filter_new();
      gtk_file_filter_set_name(filter, f.name.c_str());
      // Patterns are case-sensitive in GTK; "Photo.Png" must show as well as "PHOTO.PNG".
      for (const auto& ext : f.extensions) gtk_file_filter_add_pattern(filter, shell::any_case_pattern(ext).c_str());
      gtk_file_chooser_add_filter(chooser, filter);
    }
    if (save) {
      gtk_file_chooser_set_do_overwrite_confirmation(chooser, TRUE);
      if (!req.proposed_name.empty()) gtk_file_chooser_set_current_name(chooser, req.proposed_name.c_str());
    }
    // This heap copy keeps the job alive for the C callback, which takes ownership of it and
    // deletes it after setting the promise.
    auto* held = new std::shared_ptr<DialogJob>(job);
    g_signal_connect(dlg, "response", G_CALLBACK(+[](GtkNativeDialog* d, gint response, gpointer data) {
                       auto* held_job = static_cast<std::shared_ptr<DialogJob>*>(data);
                       // Any response other than accept, such as closing the dialog, ends as a
                       // cancel.
                       shell::DialogAnswer answer{std::nullopt};
                       if (response == GTK_RESPONSE_ACCEPT) {
                         if (char* p = gtk_file_chooser_get_filename(GTK_FILE_CHOOSER(d))) {
                           answer = std::optional<std::string>(p);
                           g_free(p);
                         } else {
                           // A location without a local path (a network share not mounted locally, say):
                           // the user chose something, so it is an error, not a cancel.
                           char* uri = gtk_file_chooser_get_uri(GTK_FILE_CHOOSER(d));
                           answer = std::unexpected(std::string("the chosen location is not a local file: ") +
                                                    (uri ? uri : "?"));
                           g_free(uri);
                         }
                       }
                       (*held_job)->done.set_value(answer);
                       delete held_job;
                       g_object_unref(d);
                     }),
                     held);
    gtk_native_dialog_set_modal(GTK_NATIVE_DIALOG(dlg), TRUE);
    gtk_native_dialog_show(GTK_NATIVE_DIALOG(dlg));
  });
  // Blocks this thread until the response handler sets the promise.
  return answer.get();
}

}  // namespace qs::gtk
