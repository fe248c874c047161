/*
 * An in-memory ZIP layer over libzip. ZipWriter opens an archive on an empty buffer source. add
 * queues entries whose bytes are kept in State because libzip reads them only at zip_close. finish
 * closes the archive and reads the finished buffer back. The order is create, any number of add
 * calls, then one finish, after which the writer refuses further use. ZipReader opens read-only
 * over the caller's bytes and refuses archives with duplicate entry names. It then finds entries
 * by exact name and inflates them under a byte cap that is checked against both the declared size
 * and the bytes that actually come out.
 */
#include "project_file/zip_archive.hpp"

#include <fmt/format.h>

#include <unordered_set>

#include "text/utf8.hpp"

#include <zip.h>

#include <algorithm>
#include <cstdio>
#include <utility>

namespace qs::project_file {
namespace {

// Passed to zip_set_file_compression for every entry.
constexpr std::uint32_t kDeflateLevel = 6;
// MS-DOS date 1980-01-01 and time 00:00:00: archives of equal designs are byte-identical.
constexpr zip_uint16_t kDosDate = 0x0021;
constexpr zip_uint16_t kDosTime = 0;

// Copies the message into a std::string before the caller runs zip_error_fini on e.
std::string error_text(zip_error_t* e) { return zip_error_strerror(e); }

// Builds a temporary zip_error_t only to turn a libzip error code into text.
std::string code_text(int code) {
  zip_error_t e;
  zip_error_init_with_code(&e, code);
  std::string text = zip_error_strerror(&e);
  zip_error_fini(&e);
  return text;
}

}  // namespace

// ---- writer ----

struct ZipWriter::State {
  zip_source_t* out = nullptr;  // the in-memory archive; kept alive past zip_close
  // Null once finish has closed the archive. add and finish check this to refuse a spent writer.
  zip_t* za = nullptr;
  // libzip reads entry data only at zip_close, so the bytes live here until then.
  std::list<Bytes> contents;

  // zip_discard drops an archive that was never closed without writing it. The source is then
  // freed here, and this is the reference that zip_source_keep added.
  ~State() {
    if (za != nullptr) zip_discard(za);
    if (out != nullptr) zip_source_free(out);
  }
};

// Defined here, where State is complete, because std::unique_ptr<State> needs the complete type to
// be destroyed.
ZipWriter::ZipWriter(std::unique_ptr<State> s) : s_(std::move(s)) {}
ZipWriter::ZipWriter(ZipWriter&&) noexcept = default;
ZipWriter& ZipWriter::operator=(ZipWriter&&) noexcept = default;
ZipWriter::~ZipWriter() = default;

std::expected<ZipWriter, std::string> ZipWriter::create() {
  auto s = std::make_unique<State>();
  zip_error_t err;
  zip_error_init(&err);
  // An empty, writable buffer source. When a later step fails, State's destructor frees it.
  s->out = zip_source_buffer_create(nullptr, 0, 0, &err);
  if (s->out == nullptr) {
    std::string text = error_text(&err);
    zip_error_fini(&err);
    return std::unexpected(text);
  }
  s->za = zip_open_from_source(s->out, ZIP_CREATE | ZIP_TRUNCATE, &err);
  if (s->za == nullptr) {
    std::string text = error_text(&err);
    zip_error_fini(&err);
    return std::unexpected(text);
  }
  zip_error_fini(&err);
  // zip_close would otherwise free the source that holds the finished archive.
  zip_source_keep(s->out);
  return ZipWriter(std::move(s));
}

std::expected<void, std::string> ZipWriter::add(std::string_view name, Bytes content) {
  if (!s_ || s_->za == nullptr) return std::unexpected(std::string("archive already finished"));
  // Entries in a std::list stay at one address while more are added, so kept.data() remains valid
  // until zip_close reads it.
  Bytes& kept = s_->contents.emplace_back(std::move(content));
  // The last argument 0 tells libzip not to free the buffer, since contents owns it.
  zip_source_t* src = zip_source_buffer(s_->za, kept.data(), kept.size(), 0);
  if (src == nullptr) return std::unexpected(std::string(zip_strerror(s_->za)));
  std::string entry_name(name);
  // Adding a name that already exists fails here, so duplicate entries never reach the archive.
  zip_int64_t idx = zip_file_add(s_->za, entry_name.c_str(), src, ZIP_FL_ENC_UTF_8);
  if (idx < 0) {
    // When zip_file_add fails, the source is still the caller's to free.
    zip_source_free(src);
    return std::unexpected(std::string(zip_strerror(s_->za)));
  }
  auto i = static_cast<zip_uint64_t>(idx);
  if (zip_set_file_compression(s_->za, i, ZIP_CM_DEFLATE, kDeflateLevel) != 0 ||
      zip_file_set_dostime(s_->za, i, kDosTime, kDosDate, 0) != 0)
    return std::unexpected(std::string(zip_strerror(s_->za)));
  return {};
}

std::expected<Bytes, std::string> ZipWriter::finish() {
  if (!s_ || s_->za == nullptr) return std::unexpected(std::string("archive already finished"));
  if (zip_close(s_->za) != 0) {
    std::string text = zip_strerror(s_->za);
    return std::unexpected(text);  // State's destructor discards the archive
  }
  // zip_close has freed the archive, so the null both prevents a double free and marks the writer
  // as spent.
  s_->za = nullptr;
  s_->contents.clear();

  zip_source_t* out = s_->out;
  // The kept source now holds the finished archive. It is reopened and read back whole.
  if (zip_source_open(out) != 0) return std::unexpected(error_text(zip_source_error(out)));
  Bytes bytes;
  std::string failure;
  // Seeks to the end, takes the size from tell, then seeks back to the start before reading.
  if (zip_source_seek(out, 0, SEEK_END) != 0) {
    failure = error_text(zip_source_error(out));
  } else {
    zip_int64_t size = zip_source_tell(out);
    if (size < 0 || zip_source_seek(out, 0, SEEK_SET) != 0) {
      failure = error_text(zip_source_error(out));
    } else {
      bytes.resize(static_cast<std::size_t>(size));
      std::size_t done = 0;
      // Reads may return fewer bytes than requested, so the loop continues until the whole size is
      // filled.
      while (done < bytes.size()) {
        zip_int64_t n = zip_source_read(out, bytes.data() + done, bytes.size() - done);
        if (n <= 0) {
          failure = n < 0 ? error_text(zip_source_error(out)) : std::string("archive ended early");
          break;
        }
        done += static_cast<std::size_t>(n);
      }
    }
  }
  // Reached on every path once the source is open, whether or not the read succeeded.
  zip_source_close(out);
  if (!failure.empty()) return std::unexpected(failure);
  return bytes;
}

// ---- reader ----

ZipReader::ZipReader(zip_t* za) : za_(za) {}
// The moved-from reader gives up its handle, so only one destructor discards it.
ZipReader::ZipReader(ZipReader&& o) noexcept : za_(std::exchange(o.za_, nullptr)) {}
ZipReader& ZipReader::operator=(ZipReader&& o) noexcept {
  if (this != &o) {
    if (za_ != nullptr) zip_discard(za_);
    za_ = std::exchange(o.za_, nullptr);
  }
  return *this;
}
ZipReader::~ZipReader() {
  if (za_ != nullptr) zip_discard(za_);
}

std::expected<ZipReader, std::string> ZipReader::open(std::span<const std::uint8_t> bytes) {
  // libzip takes an empty input for a new, empty archive; a project file it is not.
  if (bytes.empty()) return std::unexpected(code_text(ZIP_ER_NOZIP));
  zip_error_t err;
  zip_error_init(&err);
  // The source wraps the caller's bytes without copying or freeing them, which is why they must
  // outlive the reader.
  zip_source_t* src = zip_source_buffer_create(bytes.data(), bytes.size(), 0, &err);
  if (src == nullptr) {
    std::string text = error_text(&err);
    zip_error_fini(&err);
    return std::unexpected(text);
  }
  zip_t* za = zip_open_from_source(src, ZIP_RDONLY, &err);
  if (za == nullptr) {
    // On a failed open the source still belongs to the caller and is freed here.
    zip_source_free(src);
    std::string text = error_text(&err);
    zip_error_fini(&err);
    return std::unexpected(text);
  }
  zip_error_fini(&err);
  // Readers disagree on which of two entries with one name counts (Info-ZIP and
  // Python take the last, libzip the first): such an archive is refused.
  std::unordered_set<std::string> names;
  const zip_int64_t count = zip_get_num_entries(za, 0);
  for (zip_int64_t i = 0; i < count; ++i) {
    // Raw names are compared byte for byte, so two entries whose stored bytes match are refused
    // however they would decode.
    const char* name = zip_get_name(za, static_cast<zip_uint64_t>(i), ZIP_FL_ENC_RAW);
    if (name != nullptr && !names.insert(name).second) {
      std::string text = fmt::format("entry '{}' appears more than once", text::utf8_lossy(name));
      zip_discard(za);
      return std::unexpected(text);
    }
  }
  return ZipReader(za);
}

std::expected<std::uint64_t, std::string> ZipReader::find(std::string_view name) const {
  std::string wanted(name);
  // Flags 0: exact, case-sensitive comparison of the whole stored name.
  zip_int64_t idx = zip_name_locate(za_, wanted.c_str(), 0);
  if (idx < 0) return std::unexpected(std::string(zip_strerror(za_)));
  return static_cast<std::uint64_t>(idx);
}

std::expected<Bytes, std::string> ZipReader::read(std::uint64_t index, std::uint64_t max_bytes) const {
  const char* raw_name = zip_get_name(za_, index, ZIP_FL_ENC_RAW);
  // The entry's name is used only in error messages, with "?" when libzip has none.
  const std::string name = text::utf8_lossy(raw_name != nullptr ? raw_name : "?");
  auto fail = [&](std::string_view why) { return std::unexpected(fmt::format("read entry '{}': {}", name, why)); };
  auto too_large = [&] { return fail(fmt::format("larger than {} bytes", max_bytes)); };
  zip_stat_t st;
  zip_stat_init(&st);
  // The size counts as declared only when the stat succeeds and reports one.
  const bool sized = zip_stat_index(za_, index, 0, &st) == 0 && (st.valid & ZIP_STAT_SIZE) != 0;
  // A declared size over the limit is refused before inflating anything.
  if (sized && st.size > max_bytes) return too_large();
  zip_file_t* f = zip_fopen_index(za_, index, 0);
  if (f == nullptr) return fail(zip_strerror(za_));
  Bytes out;
  // The declared size is only a hint: what really comes out is counted as it comes.
  constexpr std::size_t kChunk = 1 << 20;
  // One extra chunk is reserved so that reading past the declared size does not reallocate at
  // once.
  if (sized) out.reserve(static_cast<std::size_t>(st.size) + kChunk);
  for (;;) {
    std::size_t old = out.size();
    // The limit is checked before each further chunk, so memory overshoots by at most one chunk.
    // With max_bytes 1000 and an undeclared 1500-byte entry, the first read yields 1500 bytes and
    // the next pass refuses the entry.
    if (old > max_bytes) {
      zip_fclose(f);
      return too_large();
    }
    out.resize(old + kChunk);
    zip_int64_t n = zip_fread(f, out.data() + old, kChunk);
    if (n < 0) {
      std::string text = zip_file_strerror(f);
      zip_fclose(f);
      return fail(text);
    }
    out.resize(old + static_cast<std::size_t>(n));
    // A read of 0 bytes marks the end of the entry's data.
    if (n == 0) break;
  }
  if (out.size() > max_bytes) {
    zip_fclose(f);
    return too_large();
  }
  // A nonzero code from closing the entry is reported as the entry's failure.
  if (int rc = zip_fclose(f); rc != 0) return fail(code_text(rc));
  return out;
}

}  // namespace qs::project_file
