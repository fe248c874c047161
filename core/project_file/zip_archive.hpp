#pragma once
// A thin, in-memory layer over libzip for the project file: entries written in
// the order they are added, deflated at a fixed level with a fixed date, and
// entries read back only by their exact name.
#include <cstdint>
#include <expected>
#include <list>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

struct zip;

namespace qs::project_file {

using Bytes = std::vector<std::uint8_t>;

class ZipWriter {
 public:
  static std::expected<ZipWriter, std::string> create();
  ZipWriter(ZipWriter&&) noexcept;
  ZipWriter& operator=(ZipWriter&&) noexcept;
  ~ZipWriter();

  // Adds one entry after those already added: deflate level 6, dated 1980-01-01 00:00:00.
  std::expected<void, std::string> add(std::string_view name, Bytes content);
  // Writes the archive and returns its bytes; the writer is spent afterwards.
  std::expected<Bytes, std::string> finish();

 private:
  struct State;
  explicit ZipWriter(std::unique_ptr<State> s);
  std::unique_ptr<State> s_;
};

class ZipReader {
 public:
  // The bytes must stay alive and unchanged for the reader's lifetime.
  static std::expected<ZipReader, std::string> open(std::span<const std::uint8_t> bytes);
  ZipReader(ZipReader&&) noexcept;
  ZipReader& operator=(ZipReader&&) noexcept;
  ~ZipReader();

  // Index of the entry whose stored name is exactly `name` (no case folding,
  // no directory stripping), or the reader's error text.
  std::expected<std::uint64_t, std::string> find(std::string_view name) const;
  // The whole decompressed content of an entry, at most `max_bytes` of it (by
  // the size it declares and by what really comes out); errors name the entry.
  std::expected<Bytes, std::string> read(std::uint64_t index, std::uint64_t max_bytes) const;

 private:
  explicit ZipReader(struct zip* za);
  struct zip* za_ = nullptr;
};

}  // namespace qs::project_file
