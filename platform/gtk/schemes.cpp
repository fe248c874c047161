/*
 * Serves the web view's two custom schemes from WebKit's request callbacks. "app" paths are looked
 * up in the packed kPageResources table and answered from static memory. "asset" paths are
 * decoded, checked against the registered directory with is_admitted_file, and read whole from
 * disk. Any lookup or read failure finishes the request with a not-found error.
 */
#include "schemes.hpp"

#include <webkit2/webkit2.h>

#include <cstring>
#include <fstream>
#include <string>
#include <string_view>

#include "page_resources.hpp"

namespace qs::gtk {
namespace {

// Uses the text after the last dot, compared case-insensitively: "/img/Logo.PNG" gives image/png.
// A path with no dot, or an unknown extension, gives application/octet-stream.
const char* mime_for(std::string_view path) {
  auto dot = path.rfind('.');
  std::string ext = dot == std::string_view::npos ? "" : std::string(path.substr(dot + 1));
  for (auto& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (ext == "html") return "text/html";
  if (ext == "js" || ext == "mjs") return "text/javascript";
  if (ext == "css") return "text/css";
  if (ext == "woff2") return "font/woff2";
  if (ext == "woff") return "font/woff";
  if (ext == "svg") return "image/svg+xml";
  if (ext == "png") return "image/png";
  if (ext == "jpg" || ext == "jpeg") return "image/jpeg";
  if (ext == "json") return "application/json";
  if (ext == "ico") return "image/x-icon";
  return "application/octet-stream";
}

// Linear scan up to the null-path terminator; paths must match exactly, case included.
const PageResource* find_page_file(std::string_view path) {
  for (const PageResource* r = kPageResources; r->path != nullptr; ++r)
    if (path == r->path) return r;
  return nullptr;
}

void finish_not_found(WebKitURISchemeRequest* req, const char* what) {
  GError* err = g_error_new(G_IO_ERROR, G_IO_ERROR_NOT_FOUND, "%s", what);
  webkit_uri_scheme_request_finish_error(req, err);
  g_error_free(err);
}

void serve_bytes(WebKitURISchemeRequest* req, GBytes* bytes, const char* mime) {
  GInputStream* stream = g_memory_input_stream_new_from_bytes(bytes);
  WebKitURISchemeResponse* resp = webkit_uri_scheme_response_new(stream, static_cast<gint64>(g_bytes_get_size(bytes)));
  webkit_uri_scheme_response_set_content_type(resp, mime);
  webkit_uri_scheme_request_finish_with_response(req, resp);
  g_object_unref(resp);
  g_object_unref(stream);
}

void on_page_request(WebKitURISchemeRequest* req, gpointer) {
  std::string path = webkit_uri_scheme_request_get_path(req);
  // Both an empty path and the root serve /index.html, so the bare scheme root opens the page.
  if (path.empty() || path == "/") path = "/index.html";
  const PageResource* r = find_page_file(path);
  if (r == nullptr) return finish_not_found(req, "no such page file");
  // The packed bytes live as long as the program, so they are wrapped without a copy.
  GBytes* bytes = g_bytes_new_static(r->data, r->size);
  serve_bytes(req, bytes, mime_for(path));
  g_bytes_unref(bytes);
}

void on_asset_request(WebKitURISchemeRequest* req, gpointer dir_ptr) {
  const auto& dir = *static_cast<const std::filesystem::path*>(dir_ptr);
  // The path arrives percent-encoded; it is an absolute file path.
  char* decoded = g_uri_unescape_string(webkit_uri_scheme_request_get_path(req), nullptr);
  // A path that fails to decode becomes empty, which is_admitted_file rejects because it is not
  // absolute.
  std::filesystem::path file = decoded ? decoded : "";
  g_free(decoded);
  if (!is_admitted_file(dir, file)) return finish_not_found(req, "file not admitted for display");
  std::ifstream in(file, std::ios::binary);
  std::string data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (!in.good() && !in.eof()) return finish_not_found(req, "file cannot be read");
  // Unlike page files, these bytes are copied, because data is a local string that dies with this
  // call.
  GBytes* bytes = g_bytes_new(data.data(), data.size());
  serve_bytes(req, bytes, mime_for(file.string()));
  g_bytes_unref(bytes);
}

}  // namespace

bool has_page_file(const char* path) { return find_page_file(path) != nullptr; }

bool is_admitted_file(const std::filesystem::path& dir, const std::filesystem::path& path) {
  if (!path.is_absolute()) return false;
  std::error_code ec;
  auto real_dir = std::filesystem::canonical(dir, ec);
  if (ec) return false;
  auto real_file = std::filesystem::canonical(path, ec);
  if (ec) return false;
  // Both paths are canonical, so a symlink in dir is judged by its real target. A path such as
  // dir/sub/../x resolves to dir/x and is admitted. A file inside a subdirectory has a different
  // parent and is refused.
  return real_file.parent_path() == real_dir && std::filesystem::is_regular_file(real_file, ec);
}

void register_page_scheme(WebKitWebContext* ctx) {
  webkit_web_context_register_uri_scheme(ctx, "app", on_page_request, nullptr, nullptr);
  WebKitSecurityManager* sm = webkit_web_context_get_security_manager(ctx);
  webkit_security_manager_register_uri_scheme_as_secure(sm, "app");
  webkit_security_manager_register_uri_scheme_as_cors_enabled(sm, "app");
}

void register_asset_scheme(WebKitWebContext* ctx, const std::filesystem::path& dir) {
  // Heap copy for the callback's user data; the destroy notify passed with it frees the copy.
  auto* held = new std::filesystem::path(dir);
  webkit_web_context_register_uri_scheme(ctx, "asset", on_asset_request, held,
                                         [](gpointer p) { delete static_cast<std::filesystem::path*>(p); });
  WebKitSecurityManager* sm = webkit_web_context_get_security_manager(ctx);
  webkit_security_manager_register_uri_scheme_as_secure(sm, "asset");
  webkit_security_manager_register_uri_scheme_as_cors_enabled(sm, "asset");
}

}  // namespace qs::gtk
