/*
 * Opens the target with open(2), writes in a loop until every byte is down, then fsyncs and
 * closes. Any failing step returns the errno text from the generic category.
 */
#include "files/write_file.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

namespace qs::files {

std::expected<void, std::string> write_durably(const std::filesystem::path& path, std::span<const std::uint8_t> bytes,
                                               mode_t mode, Create create) {
  auto reason = [](int e) { return std::unexpected(std::generic_category().message(e)); };
  // Truncating replaces existing contents through O_TRUNC. O_CLOEXEC keeps the descriptor out of
  // any child process started later.
  const int flags = O_WRONLY | O_CREAT | O_CLOEXEC | (create == Create::Exclusive ? O_EXCL : O_TRUNC);
  int fd = ::open(path.c_str(), flags, mode);
  if (fd < 0) return reason(errno);
  // The descriptor is closed before the error is reported, so no failure after a successful open
  // leaves it open. The caller reads errno before close can change it.
  auto fail = [&](int e) {
    ::close(fd);
    return reason(e);
  };
  const std::uint8_t* data = bytes.data();
  std::size_t left = bytes.size();
  // write may take fewer bytes than asked, so the pointer advances by n and the rest is retried.
  // EINTR retries without advancing.
  while (left > 0) {
    ssize_t n = ::write(fd, data, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      return fail(errno);
    }
    data += n;
    left -= static_cast<std::size_t>(n);
  }
  if (::fsync(fd) != 0) return fail(errno);
  // A failing close is reported as it is, without a second close.
  if (::close(fd) != 0) return reason(errno);
  return {};
}

}  // namespace qs::files
