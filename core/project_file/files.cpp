/*
 * Writes project and image files without touching any existing file until the new content is
 * whole. write_file_bytes goes through an exclusively created side file that is renamed over the
 * target, while write_new_file and copy_to_new_file create a file named from a time stamp and
 * retry on a name clash. Fd closes descriptors on every way out, write_all finishes partial
 * writes, and fresh_timestamp_ns hands all threads strictly increasing stamps.
 */
#include "project_file/files.hpp"
#include "files/write_file.hpp"
#include "text/utf8.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <fmt/format.h>
#include <system_error>

namespace qs::project_file {
namespace {

std::string errno_text(int err) { return std::system_category().message(err); }

// Closes the descriptor on every path out of a function.
class Fd {
 public:
  explicit Fd(int fd) : fd_(fd) {}
  ~Fd() {
    if (fd_ >= 0) ::close(fd_);
  }
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  int get() const { return fd_; }
  // Closes now and reports the error: a failed close can mean lost data on network file systems.
  int close_checked() {
    int rc = ::close(fd_);
    fd_ = -1;
    return rc == 0 ? 0 : errno;
  }

 private:
  int fd_;
};

// write may take only part of the data, so the loop advances until all is written; EINTR retries,
// any other error returns its errno, and size 0 returns 0 at once.
int write_all(int fd, const std::uint8_t* data, std::size_t size) {
  while (size > 0) {
    ssize_t n = ::write(fd, data, size);
    if (n < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    data += n;
    size -= static_cast<std::size_t>(n);
  }
  return 0;
}

std::uint64_t clock_ns() {
  auto since = std::chrono::system_clock::now().time_since_epoch();
  auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(since).count();
  return ns < 0 ? 0 : static_cast<std::uint64_t>(ns);
}

// Opens a new file exclusively under a fresh name; returns its path and descriptor or an errno.
struct Created {
  std::filesystem::path path;
  int fd = -1;
  int err = 0;
};

// Each attempt asks the clock anew, and only EEXIST retries: prefix "img", a clock giving 42 and
// ext "png" name the file "img42.png". A clock that keeps returning one value fails after 1000
// attempts with EEXIST.
Created create_fresh(const std::filesystem::path& dir, std::string_view prefix, std::string_view ext,
                     const Clock& clock) {
  Created c;
  for (int attempt = 0; attempt < 1000; ++attempt) {
    c.path = dir / fmt::format("{}{}.{}", prefix, clock(), ext);
    c.fd = ::open(c.path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (c.fd >= 0) return c;
    c.err = errno;
    if (c.err != EEXIST) return c;
  }
  return c;
}

}  // namespace

std::expected<void, std::string> write_file_bytes(const std::filesystem::path& p, std::span<const std::uint8_t> bytes) {
  // The new bytes go to a side file that replaces the target only once it is
  // whole, so a full disk or a crash never leaves a broken project behind.
  const std::string tmp = fmt::format("{}.{}.{}.tmp", p.string(), ::getpid(), fresh_timestamp_ns());
  if (auto r = files::write_durably(tmp, bytes, 0666, files::Create::Exclusive); !r) {
    ::unlink(tmp.c_str());
    return r;
  }
  // rename swaps the target in one step; if it fails, the side file is removed and the target
  // stays as it was.
  if (::rename(tmp.c_str(), p.c_str()) != 0) {
    int err = errno;
    ::unlink(tmp.c_str());
    return std::unexpected(errno_text(err));
  }
  return {};
}

// The compare-exchange loop keeps the stamps increasing across threads: two calls that both read
// 100 from the clock get 100 and 101. A failed exchange reloads prev and recomputes next.
std::uint64_t fresh_timestamp_ns() {
  static std::atomic<std::uint64_t> last{0};
  std::uint64_t now = clock_ns();
  std::uint64_t prev = last.load();
  for (;;) {
    std::uint64_t next = now > prev ? now : prev + 1;
    if (last.compare_exchange_weak(prev, next)) return next;
  }
}

std::expected<std::filesystem::path, NewFileError> write_new_file(const std::filesystem::path& dir,
                                                                  std::string_view prefix, std::string_view ext,
                                                                  std::span<const std::uint8_t> bytes,
                                                                  const Clock& clock) {
  Created c = create_fresh(dir, prefix, ext, clock);
  if (c.fd < 0) return std::unexpected(NewFileError{c.path, errno_text(c.err)});
  Fd fd(c.fd);
  if (int err = write_all(fd.get(), bytes.data(), bytes.size())) return std::unexpected(NewFileError{c.path, errno_text(err)});
  if (int err = fd.close_checked()) return std::unexpected(NewFileError{c.path, errno_text(err)});
  return c.path;
}

std::expected<std::filesystem::path, std::string> copy_to_new_file(const std::filesystem::path& source,
                                                                   const std::filesystem::path& dir,
                                                                   std::string_view prefix, std::string_view ext) {
  Fd in(::open(source.c_str(), O_RDONLY | O_CLOEXEC));
  if (in.get() < 0) return std::unexpected(errno_text(errno));
  struct stat st {};
  if (::fstat(in.get(), &st) != 0) return std::unexpected(errno_text(errno));
  // Opening a directory read-only can succeed, so it is refused here before any output file is
  // created.
  if (S_ISDIR(st.st_mode)) return std::unexpected(errno_text(EISDIR));

  Created c = create_fresh(dir, prefix, ext, fresh_timestamp_ns);
  if (c.fd < 0) return std::unexpected(errno_text(c.err));
  Fd out(c.fd);
  // Copies in 1 MiB chunks; a short read just writes what came.
  std::vector<std::uint8_t> buf(1 << 20);
  for (;;) {
    ssize_t n = ::read(in.get(), buf.data(), buf.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return std::unexpected(errno_text(errno));
    }
    if (n == 0) break;
    if (int err = write_all(out.get(), buf.data(), static_cast<std::size_t>(n))) return std::unexpected(errno_text(err));
  }
  if (int err = out.close_checked()) return std::unexpected(errno_text(err));
  return c.path;
}

std::string lossy_utf8(std::string_view bytes) { return text::utf8_lossy(bytes); }

}  // namespace qs::project_file
