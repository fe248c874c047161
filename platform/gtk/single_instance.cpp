#include "single_instance.hpp"

#include <glib-unix.h>
#include <openssl/sha.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <functional>

namespace qs::gtk {
namespace {

constexpr char kRequest[] = "raise\n";
// How long either side waits for the other before giving up on it.
constexpr int kPeerSeconds = 3;

// Abstract socket names vanish with their process, so a crash never leaves a
// stale lock. The name is derived from the configuration so that tests (and
// tools) can compute it: "quorvanta-signage-<uid>-<16 hex digits of SHA-256(key)>".
sockaddr_un address_for(const std::string& key, socklen_t& len) {
  unsigned char digest[SHA256_DIGEST_LENGTH];
  SHA256(reinterpret_cast<const unsigned char*>(key.data()), key.size(), digest);
  char hex[17];
  for (int i = 0; i < 8; ++i) std::snprintf(hex + 2 * i, 3, "%02x", digest[i]);
  std::string name = "quorvanta-signage-" + std::to_string(getuid()) + "-" + hex;
  sockaddr_un addr{};
  addr.sun_family = AF_UNIX;
  addr.sun_path[0] = '\0';
  std::memcpy(addr.sun_path + 1, name.data(), std::min(name.size(), sizeof(addr.sun_path) - 2));
  len = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + name.size());
  return addr;
}

// Abstract names are shared by every user of the machine: only a peer of our own user counts.
bool peer_is_same_user(int fd) {
  ucred cred{};
  socklen_t n = sizeof cred;
  return getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &cred, &n) == 0 && cred.uid == getuid();
}

void set_timeouts(int fd, int seconds) {
  timeval tv{seconds, 0};
  setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
  setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &tv, sizeof tv);
}

// One connection of a later start, read without blocking the interface.
struct Caller {
  SingleInstance* owner;
  int fd;
  guint watch = 0;
  guint deadline = 0;
  std::string got;

  void finish() {
    if (watch) g_source_remove(watch);
    if (deadline) g_source_remove(deadline);
    close(fd);
    delete this;
  }
};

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
  // The name is taken: hand over to the running copy, if it is one of ours and answers.
  int c = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (c < 0) return;
  set_timeouts(c, kPeerSeconds);
  char ack = 0;
  if (connect(c, reinterpret_cast<sockaddr*>(&addr), len) == 0 && peer_is_same_user(c) &&
      write(c, kRequest, sizeof kRequest - 1) == static_cast<ssize_t>(sizeof kRequest - 1) && read(c, &ack, 1) == 1 &&
      ack == 'k')
    handed_over_ = true;
  // Otherwise start normally: a stranger or a hung process must not keep the application from opening.
  close(c);
}

SingleInstance::~SingleInstance() {
  if (fd_ >= 0) close(fd_);
}

void SingleInstance::raise_requested() {
  if (on_second_) on_second_();
}

void SingleInstance::listen(std::function<void()> on_second_start) {
  if (fd_ < 0) return;
  on_second_ = std::move(on_second_start);
  g_unix_fd_add(
      fd_, G_IO_IN,
      [](gint fd, GIOCondition, gpointer self) -> gboolean {
        int c = accept4(fd, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
        if (c < 0) return G_SOURCE_CONTINUE;
        if (!peer_is_same_user(c)) {
          close(c);
          return G_SOURCE_CONTINUE;
        }
        auto* caller = new Caller{static_cast<SingleInstance*>(self), c};
        caller->watch = g_unix_fd_add(
            c, G_IO_IN,
            [](gint fd, GIOCondition, gpointer data) -> gboolean {
              auto* k = static_cast<Caller*>(data);
              char buf[16];
              ssize_t n = read(fd, buf, sizeof buf);
              if (n > 0) k->got.append(buf, static_cast<std::size_t>(n));
              if (k->got.find('\n') == std::string::npos && n > 0 && k->got.size() < 64) return G_SOURCE_CONTINUE;
              if (k->got == kRequest) {
                k->owner->raise_requested();
                (void)!write(fd, "k", 1);
              }
              k->watch = 0;  // this source ends by returning REMOVE
              k->finish();
              return G_SOURCE_REMOVE;
            },
            caller);
        // A caller that says nothing is dropped after a while.
        caller->deadline = g_timeout_add_seconds(
            kPeerSeconds,
            [](gpointer data) -> gboolean {
              auto* k = static_cast<Caller*>(data);
              k->deadline = 0;
              k->finish();
              return G_SOURCE_REMOVE;
            },
            caller);
        return G_SOURCE_CONTINUE;
      },
      this);
}

}  // namespace qs::gtk
