#pragma once
#include <cstddef>

namespace qs::gtk {
struct PageResource {
  const char* path;  // "/index.html"
  const unsigned char* data;
  std::size_t size;
};
// Terminated by an entry whose path is null.
extern const PageResource kPageResources[];
}  // namespace qs::gtk
