#include "files/read_file.hpp"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <fmt/format.h>
#include <algorithm>
#include <system_error>

namespace qs::files {
namespace {

std::string reason(int err) { return std::generic_category().message(err); }

// A 50 MB image read into freshly mapped memory costs one page fault per 4 KiB,
// which on virtual machines took four times as long as sending the image to the
// player. Asking for huge pages before the buffer is first touched makes that
// 512 times fewer faults; where the kernel declines, nothing changes.
void prefer_huge_pages(void* data, std::size_t size) {
#ifdef MADV_HUGEPAGE
  constexpr std::uintptr_t kHuge = 2u << 20;
  if (size < 2 * kHuge) return;
  auto begin = (reinterpret_cast<std::uintptr_t>(data) + kHuge - 1) & ~(kHuge - 1);
  auto end = (reinterpret_cast<std::uintptr_t>(data) + size) & ~(kHuge - 1);
  if (end > begin) ::madvise(reinterpret_cast<void*>(begin), end - begin, MADV_HUGEPAGE);
#else
  (void)data;
  (void)size;
#endif
}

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

  std::vector<std::uint8_t> out;
  out.reserve(static_cast<std::size_t>(st.st_size) + 1);
  prefer_huge_pages(out.data(), out.capacity());
  out.resize(out.capacity());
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

ImageType image_type_of(std::string_view path) {
  auto slash = path.find_last_of('/');
  std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
  auto dot = name.find_last_of('.');
  if (dot == std::string_view::npos) return ImageType::Png;
  std::string ext(name.substr(dot + 1));
  for (char& c : ext) c = (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c;
  return ext == "jpg" || ext == "jpeg" ? ImageType::Jpeg : ImageType::Png;
}

std::expected<std::vector<std::uint8_t>, std::string> read_image_file(const std::filesystem::path& path,
                                                                       ImageType type) {
  auto bytes = read_regular_file(path);
  if (!bytes) return bytes;
  static constexpr std::uint8_t kPng[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  static constexpr std::uint8_t kJpeg[] = {0xFF, 0xD8, 0xFF};
  const std::uint8_t* sig = type == ImageType::Png ? kPng : kJpeg;
  const std::size_t n = type == ImageType::Png ? sizeof kPng : sizeof kJpeg;
  if (bytes->size() < n || !std::equal(sig, sig + n, bytes->begin()))
    return std::unexpected(std::string(type == ImageType::Png ? "not a PNG image" : "not a JPEG image"));
  return bytes;
}

}  // namespace qs::files
