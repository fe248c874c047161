#include "window_icon.hpp"

#include <gtk/gtk.h>

#include <cstddef>

#include "shell/identity.hpp"

// The hicolor PNGs that the package installs, packed into the program.
// QS_ICON_DIR is packaging/icons/hicolor (set by CMake).
#define QS_ICON(sym, size)                                                                          \
  __asm__(".section .rodata\n.global " #sym "\n.balign 16\n" #sym ":\n.incbin \"" QS_ICON_DIR "/" size \
          "/apps/com.orbelwerks.quorvanta.signage.png\"\n.global " #sym "_end\n" #sym "_end:\n.previous\n"); \
  extern "C" const unsigned char sym[];                                                             \
  extern "C" const unsigned char sym##_end[];

QS_ICON(qs_icon_16, "16x16")
QS_ICON(qs_icon_32, "32x32")
QS_ICON(qs_icon_48, "48x48")
QS_ICON(qs_icon_64, "64x64")
QS_ICON(qs_icon_128, "128x128")
QS_ICON(qs_icon_256, "256x256")

namespace qs::gtk {
namespace {

struct PackedIcon {
  const unsigned char* begin;
  const unsigned char* end;
};

GdkPixbuf* decode(const PackedIcon& icon) {
  GdkPixbufLoader* loader = gdk_pixbuf_loader_new_with_type("png", nullptr);
  if (!loader) return nullptr;
  GdkPixbuf* pixbuf = nullptr;
  if (gdk_pixbuf_loader_write(loader, icon.begin, static_cast<gsize>(icon.end - icon.begin), nullptr) &&
      gdk_pixbuf_loader_close(loader, nullptr)) {
    pixbuf = gdk_pixbuf_loader_get_pixbuf(loader);
    if (pixbuf) g_object_ref(pixbuf);
  } else {
    gdk_pixbuf_loader_close(loader, nullptr);
  }
  g_object_unref(loader);
  return pixbuf;
}

}  // namespace

void set_default_window_icon() {
  // An explicit list of sizes, also from the theme: given only the icon name, GTK
  // would put the theme's sizes in hash order into _NET_WM_ICON until the
  // property is full, and the 48 px icon could be left out.
  const struct {
    int size;
    PackedIcon packed;
  } icons[] = {{16, {qs_icon_16, qs_icon_16_end}},    {32, {qs_icon_32, qs_icon_32_end}},
               {48, {qs_icon_48, qs_icon_48_end}},    {64, {qs_icon_64, qs_icon_64_end}},
               {128, {qs_icon_128, qs_icon_128_end}}, {256, {qs_icon_256, qs_icon_256_end}}};
  GtkIconTheme* theme = gtk_icon_theme_get_default();
  const bool themed = gtk_icon_theme_has_icon(theme, shell::kApplicationId);
  GList* list = nullptr;
  for (const auto& icon : icons) {
    GdkPixbuf* p = themed ? gtk_icon_theme_load_icon(theme, shell::kApplicationId, icon.size,
                                                     GTK_ICON_LOOKUP_FORCE_SIZE, nullptr)
                          : decode(icon.packed);
    if (p) list = g_list_append(list, p);
  }
  if (list) gtk_window_set_default_icon_list(list);
  g_list_free_full(list, g_object_unref);
}

}  // namespace qs::gtk
