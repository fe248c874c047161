#include "single_instance.hpp"

#include <glib-unix.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <functional>

namespace qs::gtk {
namespace {

// Abstract socket names vanish with their process, so a crash never leaves a stale lock.
sockaddr_un address_for(const std::string& key, socklen_t& len) {
  sockaddr_un addr{};
  addr.sun_family = AF_UNIX;
  std::string name = "quorvanta-signage-" + std::to_string(getuid()) + "-" +
                     std::to_string(std::hash<std::string>{}(key));
  addr.sun_path[0] = '\0';
  std::memcpy(addr.sun_path + 1, name.data(), std::min(name.size(), sizeof(addr.sun_path) - 2));
  len = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + name.size());
  return addr;
}

}  // namespace

SingleInstance::SingleInstance(const std::string& key) {
  socklen_t len = 0;
  sockaddr_un addr = address_for(key, len);
  int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return;
  if (bind(fd, reinterpret_cast<sockaddr*>(&addr), len) == 0 && ::listen(fd, 8) == 0) {
    fd_ = fd;
    return;
  }
  close(fd);
  int c = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (c >= 0 && connect(c, reinterpret_cast<sockaddr*>(&addr), len) == 0) {
    (void)!write(c, "raise\n", 6);
    char ack;
    (void)!read(c, &ack, 1);  // wait until the first instance has taken the request
    handed_over_ = true;
  }
  if (c >= 0) close(c);
}

SingleInstance::~SingleInstance() {
  if (fd_ >= 0) close(fd_);
}

void SingleInstance::listen(std::function<void()> on_second_start) {
  if (fd_ < 0) return;
  on_second_ = std::move(on_second_start);
  g_unix_fd_add(
      fd_, G_IO_IN,
      [](gint fd, GIOCondition, gpointer self) -> gboolean {
        int c = accept4(fd, nullptr, nullptr, SOCK_CLOEXEC);
        if (c >= 0) {
          char buf[16];
          (void)!read(c, buf, sizeof buf);
          static_cast<SingleInstance*>(self)->on_second_();
          (void)!write(c, "k", 1);
          close(c);
        }
        return G_SOURCE_CONTINUE;
      },
      this);
}

}  // namespace qs::gtk
