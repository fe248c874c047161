#pragma once
// The two custom URI schemes of the web view: "app" serves the page's packed
// files, "asset" shows image files from the one admitted directory.
#include <filesystem>

typedef struct _WebKitWebContext WebKitWebContext;

namespace qs::gtk {

void register_page_scheme(WebKitWebContext* ctx);
// Admits `dir` (not its subdirectories) for display through asset://localhost/<absolute path>.
void register_asset_scheme(WebKitWebContext* ctx, const std::filesystem::path& dir);
// True when `path` names a regular file directly inside `dir` (after resolving links and "..").
bool is_admitted_file(const std::filesystem::path& dir, const std::filesystem::path& path);
bool has_page_file(const char* path);

}  // namespace qs::gtk
