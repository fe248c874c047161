/*
 * Hosts the page in a GTK window with a WebKit view and connects it to the command registry. Page
 * messages arrive at on_invoke, which checks a random per-launch token, runs the command and
 * replies. Background commands run on detached threads and post their replies and events back to
 * the UI thread with post_to_ui. All callbacks reach the shared state through g_app, and every
 * exit after start-up goes through finish.
 */
#include "app.hpp"

#include <gtk/gtk.h>
#include <openssl/rand.h>
#include <unistd.h>
#include <webkit2/webkit2.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>
#include <set>
#include <sstream>
#include <thread>

#include "bridge_script.hpp"
#include "config/paths.hpp"
#include "gtk_platform.hpp"
#include "json/parse.hpp"
#include "rendering.hpp"
#include "schemes.hpp"
#include "shell/identity.hpp"
#include "shell/registry.hpp"
#include "shell/startup_guard.hpp"
#include "single_instance.hpp"
#include "ui_queue.hpp"
#include "window_icon.hpp"
#include "window_state.hpp"

namespace qs::gtk {
namespace {

// One instance per process, created by run_app. Its window, view and context are filled in step by
// step during start-up.
struct App {
  bool automation = false;
  GtkWindow* window = nullptr;
  WebKitWebView* view = nullptr;
  std::string token;
  shell::Registry registry;
  std::unique_ptr<GtkPlatform> platform;
  std::unique_ptr<WindowState> window_state;
  std::unique_ptr<shell::CommandContext> ctx;
  // Automation mode only: commands that answer with an error, so tests can
  // show how the page copes with a core that fails.
  std::set<std::string> failing_commands;
};

// Set at the very start of run_app. GTK callbacks and command threads receive no user data and
// read everything through this pointer.
App* g_app = nullptr;

// Ends the process at once: background commands may still be running, and
// nothing of theirs needs to outlive the window.
[[noreturn]] void finish(int status) {
  if (g_app && g_app->window_state) g_app->window_state->save();
  std::fflush(stdout);
  std::fflush(stderr);
  _exit(status);
}

// Sixteen random bytes become 32 lowercase hex characters, high nibble first. A failure throws,
// and run_app reports it and exits with 1.
std::string random_token() {
  unsigned char bytes[16];
  if (RAND_bytes(bytes, sizeof bytes) != 1) throw std::runtime_error("no randomness for the bridge token");
  static const char* hex = "0123456789abcdef";
  std::string out;
  for (unsigned char b : bytes) {
    out += hex[b >> 4];
    out += hex[b & 15];
  }
  return out;
}

// Runs on the UI thread. Event and payload go to the page as arguments e and p, not as pasted
// script text, so the payload needs no escaping. Events sent before the view exists are dropped.
void deliver_event(const std::string& event, const std::string& payload_json) {
  if (!g_app->view) return;
  GVariantBuilder b;
  g_variant_builder_init(&b, G_VARIANT_TYPE("a{sv}"));
  g_variant_builder_add(&b, "{sv}", "e", g_variant_new_string(event.c_str()));
  g_variant_builder_add(&b, "{sv}", "p", g_variant_new_string(payload_json.c_str()));
  webkit_web_view_call_async_javascript_function(g_app->view, "window.__qsDeliver(e, p)", -1, g_variant_builder_end(&b),
                                                 nullptr, nullptr, nullptr, nullptr, nullptr);
}

// The replace handler substitutes invalid UTF-8 instead of throwing. A failed result rejects the
// page's promise with its message.
void reply(WebKitScriptMessageReply* r, JSCContext* js, const shell::Result& result) {
  if (result) {
    std::string text = result->dump(-1, ' ', false, Json::error_handler_t::replace);
    JSCValue* v = jsc_value_new_from_json(js, text.c_str());
    webkit_script_message_reply_return_value(r, v);
    g_object_unref(v);
  } else {
    webkit_script_message_reply_return_error_message(r, result.error().c_str());
  }
}

gboolean on_invoke(WebKitUserContentManager*, JSCValue* value, WebKitScriptMessageReply* r, gpointer) {
  JSCContext* js = jsc_value_get_context(value);
  char* text = jsc_value_to_json(value, 0);
  // The page's arguments are outside input too: bounded like every other document.
  auto parsed = json::parse(text ? text : "null");
  g_free(text);
  if (!parsed) {
    webkit_script_message_reply_return_error_message(r, ("invalid message: " + parsed.error()).c_str());
    return TRUE;
  }
  Json msg = std::move(*parsed);
  // The token is compared first; a message without it, or without a string "cmd", is refused
  // before any name lookup.
  if (!msg.is_object() || msg.value("token", "") != g_app->token || !msg.contains("cmd") || !msg["cmd"].is_string()) {
    webkit_script_message_reply_return_error_message(r, "refused: not a message of the application page");
    return TRUE;
  }
  std::string name = msg["cmd"].get<std::string>();
  // A message without "args" runs with an empty object.
  Json args = msg.contains("args") ? msg["args"] : Json::object();
  // Populated only in automation mode, so this branch never fires otherwise.
  if (g_app->failing_commands.contains(name)) {
    webkit_script_message_reply_return_error_message(r, ("test failure of " + name).c_str());
    return TRUE;
  }
  auto prepared = g_app->registry.prepare(name, args);
  if (!prepared) {
    webkit_script_message_reply_return_error_message(r, prepared.error().c_str());
    return TRUE;
  }
  // Inline commands run on the UI thread, and the reply goes out before returning.
  if (prepared->runs == shell::Runs::Inline) {
    reply(r, js, shell::run_guarded(name, prepared->run, *g_app->ctx));
    return TRUE;
  }
  // The reply and the JS context are referenced so they outlive this handler. The posted closure
  // releases both on the UI thread after replying.
  webkit_script_message_reply_ref(r);
  g_object_ref(js);
  try {
    std::thread([name, run = std::move(prepared->run), r, js] {
      auto result = shell::run_guarded(name, run, *g_app->ctx);
      post_to_ui([r, js, result = std::move(result)] {
        reply(r, js, result);
        webkit_script_message_reply_unref(r);
        g_object_unref(js);
      });
    }).detach();
  } catch (const std::exception& e) {
    // If the thread cannot start, the error is replied at once and both references are dropped
    // here instead.
    webkit_script_message_reply_return_error_message(r, (std::string("cannot start command: ") + e.what()).c_str());
    webkit_script_message_reply_unref(r);
    g_object_unref(js);
  }
  // TRUE tells WebKit that this handler owns the reply, even when the reply is sent later.
  return TRUE;
}

gboolean on_key(GtkWidget* w, GdkEventKey* ev, gpointer) {
  // The platform's usual window shortcuts; the page keeps every other key.
  if (ev->keyval == GDK_KEY_F11) {
    GdkWindow* gw = gtk_widget_get_window(w);
    if (gw && (gdk_window_get_state(gw) & GDK_WINDOW_STATE_FULLSCREEN)) gtk_window_unfullscreen(GTK_WINDOW(w));
    else gtk_window_fullscreen(GTK_WINDOW(w));
    return TRUE;
  }
  // Ctrl+Q and Ctrl+W end the application. Returning FALSE leaves the key to the page.
  if ((ev->state & GDK_CONTROL_MASK) && (ev->keyval == GDK_KEY_q || ev->keyval == GDK_KEY_w)) finish(0);
  return FALSE;
}

// The automation flag lets a WebDriver session control this view only in automation mode.
WebKitWebView* create_view(WebKitWebContext* web_ctx, WebKitUserContentManager* ucm) {
  return WEBKIT_WEB_VIEW(g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", web_ctx, "user-content-manager", ucm,
                                      "is-controlled-by-automation", g_app->automation, nullptr));
}

// Non-numeric, zero or negative values give the fallback: "15" gives 15, "abc" and "-3" give
// `fallback`.
int env_seconds(const char* name, int fallback) {
  const char* v = std::getenv(name);
  if (!v) return fallback;
  int n = std::atoi(v);
  return n > 0 ? n : fallback;
}

}  // namespace

int run_app(int argc, char** argv) {
  auto app = std::make_unique<App>();
  g_app = app.get();
  for (int i = 1; i < argc; ++i)
    if (std::string_view(argv[i]) == "--automation") app->automation = true;

  // The application context: a display to show the window on and the packed page.
  gtk_disable_setlocale();
  // Exit code 101 marks both start-up failures that leave no application context.
  if (!gtk_init_check(nullptr, nullptr)) {
    std::cerr << shell::kProductName << ": cannot build the application context: no display available\n";
    return 101;
  }
  if (!has_page_file("/index.html")) {
    std::cerr << shell::kProductName << ": cannot build the application context: the page is missing\n";
    return 101;
  }
  g_set_application_name(shell::kProductName);
  g_set_prgname(shell::kShortName);
  // Both halves of WM_CLASS (and the Wayland app id, from the program name) are the
  // short name: the desktop entry's StartupWMClass, so docks group the window with it.
  gdk_set_program_class(shell::kShortName);
  set_default_window_icon();

  // Test-only controls exist in automation mode alone, which WebDriver starts.
  int watchdog_seconds = app->automation ? env_seconds("QS_TEST_WATCHDOG_SECONDS", startup_guard::kDefaultSeconds)
                                         : startup_guard::kDefaultSeconds;
  startup_guard::install(shell::kProductName, std::chrono::seconds(watchdog_seconds));

  const auto cfg = config::config_dir();
  // When handed_over() reports true, this process exits with 0 before building anything.
  SingleInstance instance(cfg.string());
  if (instance.handed_over()) return 0;

  std::optional<std::filesystem::path> dialog_answers;
  if (app->automation)
    if (const char* p = std::getenv("QS_TEST_DIALOG_ANSWERS")) dialog_answers = p;
  if (app->automation)
    if (const char* p = std::getenv("QS_TEST_FAIL_COMMANDS")) {
      std::istringstream names(p);
      // Comma-separated names: "a,b" gives {"a", "b"}, and an empty entry adds an empty name.
      for (std::string n; std::getline(names, n, ',');) app->failing_commands.insert(n);
    }
  // The platform gets the address of the window pointer, which is assigned further down.
  app->platform = std::make_unique<GtkPlatform>(&app->window, dialog_answers, [](int status) { finish(status); });
  app->window_state = std::make_unique<WindowState>(cfg / "window-state.json");
  app->ctx = std::make_unique<shell::CommandContext>(shell::CommandContext{
      *app->platform, [](std::string_view event, Json payload) {
        post_to_ui([e = std::string(event), p = payload.dump(-1, ' ', false, Json::error_handler_t::replace)] {
          deliver_event(e, p);
        });
      }});
  // The registry is complete before the page loads, so no message can find it empty.
  shell::register_all_commands(app->registry, app->automation);

  // Set-up: the backgrounds directory exists and is admitted for display.
  const auto backgrounds = config::backgrounds_dir();
  std::error_code ec;
  std::filesystem::create_directories(backgrounds, ec);
  if (ec) {
    std::cerr << shell::kProductName << ": cannot create the backgrounds directory " << backgrounds << ": "
              << ec.message() << "\n";
    return 1;
  }
  try {
    // The token must exist before the bridge script that embeds it is built.
    app->token = random_token();
  } catch (const std::exception& e) {
    std::cerr << shell::kProductName << ": " << e.what() << "\n";
    return 1;
  }

  WebKitWebContext* web_ctx = webkit_web_context_get_default();
  register_page_scheme(web_ctx);
  register_asset_scheme(web_ctx, backgrounds);

  WebKitUserContentManager* ucm = webkit_user_content_manager_new();
  std::string script = bridge_script(app->token);
  // Only the application's own page gets the bridge (test pages of automation mode aside).
  const char* const app_pages[] = {"app://*/*", nullptr};
  WebKitUserScript* us =
      webkit_user_script_new(script.c_str(), WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
                             WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, app->automation ? nullptr : app_pages, nullptr);
  webkit_user_content_manager_add_script(ucm, us);
  webkit_user_script_unref(us);
  // The handler name "qs" must match the detail of the signal connected on the next line.
  webkit_user_content_manager_register_script_message_handler_with_reply(ucm, "qs", nullptr);
  g_signal_connect(ucm, "script-message-with-reply-received::qs", G_CALLBACK(on_invoke), nullptr);

  if (app->automation) {
    webkit_web_context_set_automation_allowed(web_ctx, TRUE);
    g_signal_connect(web_ctx, "automation-started",
                     G_CALLBACK(+[](WebKitWebContext*, WebKitAutomationSession* session, gpointer) {
                       WebKitApplicationInfo* info = webkit_application_info_new();
                       webkit_application_info_set_name(info, shell::kShortName);
                       webkit_application_info_set_version(info, shell::kVersionMajor, shell::kVersionMinor,
                                                           shell::kVersionPatch);
                       webkit_automation_session_set_application_info(session, info);
                       webkit_application_info_unref(info);
                       // WebDriver gets the application's own view instead of a new one.
                       g_signal_connect(session, "create-web-view",
                                        G_CALLBACK(+[](WebKitAutomationSession*, gpointer) -> WebKitWebView* {
                                          return g_app->view;
                                        }),
                                        nullptr);
                     }),
                     nullptr);
  }

  // The window: hidden until the page asks for it.
  GtkWidget* win = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  app->window = GTK_WINDOW(win);
  gtk_window_set_title(app->window, shell::kWindowTitle);
  gtk_window_set_role(app->window, shell::kWindowLabel);
  gtk_window_set_default_size(app->window, shell::kWindowWidth, shell::kWindowHeight);
  GdkGeometry hints{};
  hints.min_width = shell::kWindowWidth;
  hints.min_height = shell::kWindowHeight;
  gtk_window_set_geometry_hints(app->window, nullptr, &hints, GDK_HINT_MIN_SIZE);
  gtk_window_set_resizable(app->window, TRUE);
  app->window_state->restore(app->window, shell::kWindowWidth, shell::kWindowHeight);
  app->window_state->track(app->window);
  g_signal_connect(win, "delete-event", G_CALLBACK(+[](GtkWidget*, GdkEvent*, gpointer) -> gboolean { finish(0); }),
                   nullptr);
  g_signal_connect(win, "key-press-event", G_CALLBACK(on_key), nullptr);

  app->view = create_view(web_ctx, ucm);
  // The view keeps the manager, so the local reference can go.
  g_object_unref(ucm);
  choose_rendering(app->view);
  g_signal_connect(app->view, "close", G_CALLBACK(+[](WebKitWebView*, gpointer) { finish(0); }), nullptr);
  gtk_container_add(GTK_CONTAINER(win), GTK_WIDGET(app->view));
  gtk_widget_show(GTK_WIDGET(app->view));

  // Another launch makes this window visible, restores it if it was iconified and raises it.
  instance.listen([] {
    if (!g_app->window) return;
    gtk_window_deiconify(g_app->window);
    gtk_widget_show(GTK_WIDGET(g_app->window));
    gtk_window_present(g_app->window);
  });

  std::string start = "app://localhost/index.html";
  if (app->automation)
    if (const char* u = std::getenv("QS_TEST_START_URL")) start = u;
  // The page loads from the app scheme registered above, unless automation supplies a test URL.
  webkit_web_view_load_uri(app->view, start.c_str());

  gtk_main();
  // The process ends through finish even when the main loop returns, so window state is saved.
  finish(0);
}

}  // namespace qs::gtk
