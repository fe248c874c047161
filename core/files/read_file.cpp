#include "files/read_file.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <fmt/format.h>
#include <system_error>

namespace qs::files {
namespace {

std::string reason(int err) { return std::generic_category().message(err); }

}  // namespace

std::expected<std::vector<std::uint8_t>, std::string> read_regular_file(const std::filesystem::path& path,
                                                                         std::size_t max_bytes) {
  // O_NONBLOCK: opening a FIFO must not wait for a writer; a regular file reads as usual.
  int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return std::unexpected(reason(errno));
  struct Closer {
    int fd;
    ~Closer() { ::close(fd); }
  } closer{fd};
  struct stat st {};
  if (::fstat(fd, &st) != 0) return std::unexpected(reason(errno));
  if (S_ISDIR(st.st_mode)) return std::unexpected(reason(EISDIR));
  if (!S_ISREG(st.st_mode)) return std::unexpected(std::string("not a regular file"));
  auto too_large = [&] { return std::unexpected(fmt::format("larger than {} bytes", max_bytes)); };
  if (static_cast<std::uint64_t>(st.st_size) > max_bytes) return too_large();

  std::vector<std::uint8_t> out(static_cast<std::size_t>(st.st_size) + 1);
  std::size_t got = 0;
  for (;;) {
    if (got == out.size()) {
      // The file grew while being read: keep going, up to the limit.
      if (out.size() > max_bytes) return too_large();
      out.resize(std::min(out.size() * 2 + 4096, max_bytes + 1));
    }
    ssize_t n = ::read(fd, out.data() + got, out.size() - got);
    if (n < 0) {
      if (errno == EINTR) continue;
      return std::unexpected(reason(errno));
    }
    if (n == 0) break;
    got += static_cast<std::size_t>(n);
  }
  if (got > max_bytes) return too_large();
  out.resize(got);
  return out;
}

}  // namespace qs::files
