/*
 * Builds and inspects ZIP archives for the project file tests. u16 and u32 read little-endian
 * fields with a bounds check. read_raw_archive walks the end record, the central directory and the
 * local headers by fixed offsets. make_zip and entry_content write and read archives in memory
 * through libzip. files_in lists a directory, and run_command runs one project file command
 * through a fresh registry.
 */
#include "project_test_support.hpp"

#include <algorithm>
#include <stdexcept>

#include "config/paths.hpp"
#include "shell/module_commands.hpp"

namespace qs::test {
namespace {

// Low byte first. Throws rather than reading past the buffer.
std::uint16_t u16(const Bytes& b, std::size_t at) {
  if (at + 2 > b.size()) throw std::runtime_error("zip header past the end");
  return static_cast<std::uint16_t>(b[at] | (b[at + 1] << 8));
}
// Two bounds-checked halves, with the low half at the lower offset.
std::uint32_t u32(const Bytes& b, std::size_t at) {
  return static_cast<std::uint32_t>(u16(b, at)) | (static_cast<std::uint32_t>(u16(b, at + 2)) << 16);
}

}  // namespace

RawArchive read_raw_archive(const Bytes& zip) {
  // 22 bytes is the smallest end-of-central-directory record, one with no comment.
  if (zip.size() < 22) throw std::runtime_error("too short for a zip archive");
  // Scanning backward from the last place the record could start skips any archive comment that
  // follows it. The first match from the end wins.
  std::size_t eocd = zip.size() - 22;
  while (u32(zip, eocd) != 0x06054b50) {
    if (eocd == 0) throw std::runtime_error("no end of central directory");
    --eocd;
  }
  RawArchive out;
  // Offsets within the end record: 10 for the total entry count, 16 for the start of the central
  // directory, 20 for the comment length.
  std::uint16_t count = u16(zip, eocd + 10);
  std::size_t at = u32(zip, eocd + 16);
  out.comment_length = u16(zip, eocd + 20);
  for (std::uint16_t i = 0; i < count; ++i) {
    if (u32(zip, at) != 0x02014b50) throw std::runtime_error("bad central directory header");
    RawEntry e;
    // Central header offsets: flags 8, method 10, DOS time 12, date 14, name, extra and comment
    // lengths 28 to 32, local header offset 42, name from 46.
    e.flags = u16(zip, at + 8);
    e.method = u16(zip, at + 10);
    e.dos_time = u16(zip, at + 12);
    e.dos_date = u16(zip, at + 14);
    std::uint16_t name_len = u16(zip, at + 28), extra_len = u16(zip, at + 30), comment_len = u16(zip, at + 32);
    std::size_t local = u32(zip, at + 42);
    if (at + 46 + name_len > zip.size()) throw std::runtime_error("name past the end");
    e.name.assign(zip.begin() + static_cast<std::ptrdiff_t>(at + 46),
                  zip.begin() + static_cast<std::ptrdiff_t>(at + 46 + name_len));
    // The local header keeps its own time and date at offsets 10 and 12, read so tests can compare
    // them with the central copies.
    if (u32(zip, local) != 0x04034b50) throw std::runtime_error("bad local header");
    e.local_dos_time = u16(zip, local + 10);
    e.local_dos_date = u16(zip, local + 12);
    out.entries.push_back(e);
    // The next header follows this one's variable-length name, extra field and comment.
    at += 46 + name_len + extra_len + comment_len;
  }
  return out;
}

Bytes make_zip(const std::vector<HandEntry>& entries) {
  zip_error_t err;
  zip_error_init(&err);
  // An empty growable buffer. zip_source_keep holds it past zip_close, so the written bytes can be
  // read back afterwards.
  zip_source_t* out = zip_source_buffer_create(nullptr, 0, 0, &err);
  zip_t* za = zip_open_from_source(out, ZIP_CREATE | ZIP_TRUNCATE, &err);
  if (za == nullptr) throw std::runtime_error("zip_open_from_source");
  zip_source_keep(out);
  for (const auto& e : entries) {
    // With freep 0 libzip does not own the content, so the entries must stay alive until zip_close
    // writes them.
    zip_source_t* src = zip_source_buffer(za, e.content.data(), e.content.size(), 0);
    zip_int64_t idx = zip_file_add(za, e.name.c_str(), src, ZIP_FL_ENC_UTF_8);
    // A repeated name makes zip_file_add fail, so duplicates cannot be built through this helper.
    if (idx < 0) throw std::runtime_error(std::string("zip_file_add: ") + zip_strerror(za));
    // Level 0 asks libzip for its default level.
    zip_set_file_compression(za, static_cast<zip_uint64_t>(idx), e.stored ? ZIP_CM_STORE : ZIP_CM_DEFLATE, 0);
  }
  // The archive reaches the buffer only at close.
  if (zip_close(za) != 0) throw std::runtime_error("zip_close");
  zip_source_open(out);
  zip_source_seek(out, 0, SEEK_END);
  // The size comes from seeking to the end; the source is then rewound to read it whole.
  auto size = zip_source_tell(out);
  zip_source_seek(out, 0, SEEK_SET);
  Bytes bytes(static_cast<std::size_t>(size));
  zip_source_read(out, bytes.data(), bytes.size());
  zip_source_close(out);
  zip_source_free(out);
  zip_error_fini(&err);
  return bytes;
}

std::string entry_content(const Bytes& zip, const std::string& name) {
  zip_error_t err;
  zip_error_init(&err);
  zip_source_t* src = zip_source_buffer_create(zip.data(), zip.size(), 0, &err);
  zip_t* za = zip_open_from_source(src, ZIP_RDONLY, &err);
  if (za == nullptr) throw std::runtime_error("not a zip");
  zip_stat_t st;
  // zip_stat supplies the uncompressed size that sizes the result string.
  if (zip_stat(za, name.c_str(), 0, &st) != 0) throw std::runtime_error("no entry " + name);
  zip_file_t* f = zip_fopen(za, name.c_str(), 0);
  std::string out(st.size, '\0');
  zip_fread(f, out.data(), out.size());
  zip_fclose(f);
  // zip_discard closes the archive without writing anything back.
  zip_discard(za);
  return out;
}

std::vector<std::string> files_in(const std::filesystem::path& dir) {
  std::vector<std::string> names;
  std::error_code ec;
  // The error_code overload turns a missing directory into an empty list instead of throwing.
  for (const auto& e : std::filesystem::directory_iterator(dir, ec)) names.push_back(e.path().filename().string());
  // Sorted, so comparisons do not depend on directory order.
  std::sort(names.begin(), names.end());
  return names;
}

shell::Result run_command(shell::Platform& platform, const std::string& name, const Json& args) {
  shell::Registry reg;
  project_file::register_commands(reg);
  // prepare checks the command name and its arguments; its error is returned as is, without
  // running anything.
  auto prepared = reg.prepare(name, args);
  if (!prepared) return std::unexpected(prepared.error());
  // The event callback discards whatever the command reports.
  shell::CommandContext ctx{platform, [](std::string_view, Json) {}};
  return shell::run_guarded(name, prepared->run, ctx);
}

std::filesystem::path backgrounds_dir() { return config::backgrounds_dir(); }

}  // namespace qs::test
