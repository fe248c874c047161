// Building the feedback message: addresses, header encoding, MIME structure.
#include <openssl/rand.h>

#include <array>
#include <ctime>
#include <fmt/format.h>
#include <optional>
#include <random>

#include "feedback/feedback.hpp"

namespace qs::feedback {
namespace {

constexpr std::string_view kProductName = "Quorvanta Signage";
constexpr std::string_view kCrlf = "\r\n";

// The six characters that std::isspace matches in the C locale. Non-breaking spaces and other
// UTF-8 blanks are not among them, so trim keeps them.
bool is_ws(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

// An input made only of these blanks yields an empty string. build_feedback_mail reads an empty
// trimmed address as "no address given".
std::string trim(std::string_view s) {
  std::size_t b = 0, e = s.size();
  while (b < e && is_ws(s[b])) ++b;
  while (e > b && is_ws(s[e - 1])) --e;
  return std::string(s.substr(b, e - b));
}

bool is_alpha(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool is_digit(char c) { return c >= '0' && c <= '9'; }

// The RFC 5322 atext set. No byte above 0x7E passes, so any non-ASCII character makes a word unfit
// to be an atom.
bool is_atext(char c) {
  return is_alpha(c) || is_digit(c) || std::string_view("!#$%&'*+-/=?^_`{|}~").find(c) != std::string_view::npos;
}

// Atoms joined by single dots: "a.b" passes, while "", ".a", "a." and "a..b" fail.
bool is_dot_atom(std::string_view s) {
  if (s.empty() || s.front() == '.' || s.back() == '.') return false;
  char prev = 0;
  for (char c : s) {
    if (c == '.') {
      if (prev == '.') return false;
    } else if (!is_atext(c)) {
      return false;
    }
    prev = c;
  }
  return true;
}

// --- reading JSON -----------------------------------------------------------

std::expected<std::string, std::string> member_text(const Json& obj, const char* key, std::string_view where) {
  // `where` prefixes the key in both errors, so a nested member reports as "attachments[1].mime".
  // A member that is present but not a string fails with its type name, not as missing.
  auto it = obj.find(key);
  if (it == obj.end()) return std::unexpected(fmt::format("missing member `{}{}`", where, key));
  if (!it->is_string())
    return std::unexpected(fmt::format("`{}{}`: expected a string, found {}", where, key, it->type_name()));
  return it->get<std::string>();
}

// --- header encoding -------------------------------------------------------

std::string base64(std::string_view bytes) {
  // Standard alphabet with "=" padding and no line breaks. Each full group of three bytes gives
  // four characters. A one-byte tail gives two characters and "==", a two-byte tail three and "=",
  // so 4 bytes encode to 8 characters.
  static constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  out.reserve((bytes.size() + 2) / 3 * 4);
  std::size_t i = 0;
  for (; i + 2 < bytes.size(); i += 3) {
    auto n = (static_cast<unsigned char>(bytes[i]) << 16) | (static_cast<unsigned char>(bytes[i + 1]) << 8) |
             static_cast<unsigned char>(bytes[i + 2]);
    out += kAlphabet[(n >> 18) & 63];
    out += kAlphabet[(n >> 12) & 63];
    out += kAlphabet[(n >> 6) & 63];
    out += kAlphabet[n & 63];
  }
  if (i < bytes.size()) {
    unsigned n = static_cast<unsigned char>(bytes[i]) << 16;
    if (i + 1 < bytes.size()) n |= static_cast<unsigned char>(bytes[i + 1]) << 8;
    out += kAlphabet[(n >> 18) & 63];
    out += kAlphabet[(n >> 12) & 63];
    out += i + 1 < bytes.size() ? kAlphabet[(n >> 6) & 63] : '=';
    out += '=';
  }
  return out;
}

// Body text in lines of 76 characters, as RFC 2045 asks.
std::string base64_body(std::string_view bytes) {
  // Every line, the last one too, ends in CRLF, so the next boundary line starts on its own line.
  // Empty input gives an empty body.
  const std::string flat = base64(bytes);
  std::string out;
  out.reserve(flat.size() + flat.size() / 76 * 2 + 2);
  for (std::size_t i = 0; i < flat.size(); i += 76) {
    out.append(flat, i, 76);
    out += kCrlf;
  }
  return out;
}

// RFC 2047 encoded-words of at most 75 characters, never splitting a UTF-8
// sequence, joined by a space so that folding can break between them.
std::string encoded_words(std::string_view text) {
  // 45 bytes encode to 60 base64 characters; the 12-character wrapper brings that to 72, inside
  // the 75 limit.
  constexpr std::size_t kMaxBytes = 45;  // 60 base64 characters + "=?utf-8?B?" + "?="
  std::string out;
  std::size_t i = 0;
  while (i < text.size()) {
    std::size_t end = i;
    while (end < text.size()) {
      std::size_t len = 1;
      // The lead byte gives the sequence length. ASCII and stray continuation bytes count as one.
      auto c = static_cast<unsigned char>(text[end]);
      if (c >= 0xF0) len = 4;
      else if (c >= 0xE0) len = 3;
      else if (c >= 0xC0) len = 2;
      while (end + len > text.size()) --len;
      if (end + len - i > kMaxBytes) break;
      end += len;
    }
    // Makes each pass consume at least one byte, so the outer loop ends. For example, 100 ASCII
    // bytes give chunks of 45, 45 and 10, three encoded-words.
    if (end == i) end = i + 1;
    if (!out.empty()) out += ' ';
    out += "=?utf-8?B?" + base64(text.substr(i, end - i)) + "?=";
    i = end;
  }
  return out;
}

// Space through tilde only. Tabs, line breaks and every byte above 0x7E fail whether char is
// signed or not, so any UTF-8 text fails.
bool printable_ascii(std::string_view s) {
  for (char c : s)
    if (c < 0x20 || c > 0x7E) return false;
  return true;
}

// Text that unfolds back to itself: printable ASCII, single spaces between
// words, none of them long enough to break the line limit, and nothing that a
// reader would take for an encoded-word.
bool plain_header_text(std::string_view s) {
  // Any "=?" might be read as the start of an encoded-word, so such text goes encoded instead.
  if (!printable_ascii(s) || s.find("=?") != std::string_view::npos) return false;
  if (!s.empty() && (s.front() == ' ' || s.back() == ' ')) return false;
  if (s.find("  ") != std::string_view::npos) return false;
  std::size_t word = 0;
  for (char c : s) {
    // Counts the longest run of non-blanks. 900 keeps one unbreakable word, plus the field name,
    // under the 998-character line limit.
    word = c == ' ' ? 0 : word + 1;
    if (word > 900) return false;
  }
  return true;
}

// Plain text passes unchanged and anything else becomes encoded-words as a whole. Empty stays
// empty, so the header is written as "Subject:" followed by a blank.
std::string unstructured(std::string_view text) {
  if (text.empty() || plain_header_text(text)) return std::string(text);
  return encoded_words(text);
}

std::string phrase(std::string_view raw_name) {
  // A display name is one line: line breaks and other controls would make
  // readers reject the whole address.
  std::string name(raw_name);
  for (char& c : name)
    if ((c >= 0 && c < 0x20) || c == 0x7F) c = ' ';
  if (name.empty()) return {};
  auto atom_word = [](std::string_view w) {
    if (w.empty() || w.find("=?") != std::string_view::npos) return false;
    for (char c : w)
      if (!is_atext(c)) return false;
    return true;
  };
  // "Anna Berg" is returned bare. "John Q. Public" is plain, but '.' is not atext, so it comes
  // back as a quoted string with '"' and '\' escaped.
  if (plain_header_text(name)) {
    bool atoms = true;
    for (char c : name)
      if (c != ' ' && !is_atext(c)) atoms = false;
    if (atoms) return name;
    std::string q = "\"";
    for (char c : name) {
      if (c == '"' || c == '\\') q += '\\';
      q += c;
    }
    return q + "\"";
  }
  // Words that are plain atoms stay readable; each run of other words becomes
  // encoded-words. Blanks between an atom and an encoded-word count in every
  // reader, so nothing depends on how a reader joins adjacent encoded-words
  // unless a run is longer than one encoded-word holds.
  if (name.front() == ' ' || name.back() == ' ' || name.find("  ") != std::string::npos) return encoded_words(name);
  // For "Anna Müller", "Anna" is copied as an atom and "Müller" collects in run. It is then
  // flushed as encoded-words after one blank. Consecutive non-atom words share one run, joined by
  // their blank.
  std::string out, run;
  auto flush = [&] {
    if (run.empty()) return;
    if (!out.empty()) out += ' ';
    out += encoded_words(run);
    run.clear();
  };
  std::size_t start = 0;
  // `<=` lets the last word be taken. Edge and doubled blanks were sent to encoded_words above, so
  // every word seen here is non-empty.
  while (start <= name.size()) {
    std::size_t end = name.find(' ', start);
    if (end == std::string::npos) end = name.size();
    std::string_view word(name.data() + start, end - start);
    if (atom_word(word)) {
      flush();
      if (!out.empty()) out += ' ';
      out += word;
    } else {
      if (!run.empty()) run += ' ';
      run += word;
    }
    start = end + 1;
  }
  flush();
  return out;
}

// With no display name, the bare address is written without angle brackets.
std::string mailbox(std::string_view display_name, std::string_view address) {
  if (display_name.empty()) return std::string(address);
  return phrase(display_name) + " <" + std::string(address) + ">";
}

// Breaks a header line at blanks so that lines stay within 78 characters
// where the text allows; unfolding restores it exactly. Line breaks already in
// `value` must be folds (CRLF followed by a blank).
std::string header(std::string_view name, std::string_view value) {
  // The value is split at existing CRLFs, and each segment is folded on its own. min_break stops
  // the first line breaking right after "Name: ", so the field name never stands alone.
  std::string out;
  const std::string all = std::string(name) + ": " + std::string(value);
  std::size_t seg_start = 0;
  bool first = true;
  while (seg_start <= all.size()) {
    std::size_t seg_end = all.find(kCrlf, seg_start);
    if (seg_end == std::string::npos) seg_end = all.size();
    std::string_view seg(all.data() + seg_start, seg_end - seg_start);
    const std::size_t min_break = first ? name.size() + 2 : 1;
    while (seg.size() > 78) {
      // A break point must be a blank or tab with some non-blank before it, so no output line is
      // all whitespace.
      auto breakable = [&](std::size_t p) {
        return p >= min_break && (seg[p] == ' ' || seg[p] == '\t') &&
               seg.substr(0, p).find_first_not_of(" \t") != std::string_view::npos;
      };
      // Takes the last break point at or before column 78. CRLF goes in before that blank, and the
      // blank then opens the continuation line, so removing the CRLFs restores the value exactly.
      std::size_t p = 78;
      while (p > 0 && !breakable(p)) --p;
      // With no blank in the first 78 characters, it breaks at the first later one, giving one
      // over-long line. With no blank at all, the rest of the segment stays whole.
      if (p == 0) {
        p = 79;
        while (p < seg.size() && !breakable(p)) ++p;
        if (p == seg.size()) break;
      }
      out.append(seg.substr(0, p));
      out += kCrlf;
      seg.remove_prefix(p);
    }
    out.append(seg);
    out += kCrlf;
    first = false;
    if (seg_end == all.size()) break;
    // Skips the CRLF of a fold already in the value, such as the ";CRLF " that filename_param puts
    // between continuations. The blank after it stays at the start of the next segment.
    seg_start = seg_end + kCrlf.size();
  }
  return out;
}

// --- content types ---------------------------------------------------------

bool is_token_char(char c) {
  // An RFC 2045 token character: printable ASCII other than space and tspecials. It is used both
  // to parse parameters and to decide whether a value needs quotes.
  return c > 0x20 && c < 0x7F && std::string_view("()<>@,;:\\\"/[]?=").find(c) == std::string_view::npos;
}

std::string lower(std::string s) {
  for (char& c : s)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return s;
}

// Parameter value for Content-Disposition: the plain quoted form when the name
// is printable ASCII, else RFC 2231 percent-encoded UTF-8 in continuations.
std::string filename_param(std::string_view name) {
  // ASCII names of up to 200 characters are quoted, with '"' and '\' escaped. Longer or non-ASCII
  // names take the encoded route, whose continuations can be folded.
  if (printable_ascii(name) && name.size() <= 200) {
    std::string q = "filename=\"";
    for (char c : name) {
      if (c == '"' || c == '\\') q += '\\';
      q += c;
    }
    return q + "\"";
  }
  std::string encoded;
  for (char ch : name) {
    auto c = static_cast<unsigned char>(ch);
    // Only attr-chars stay literal, and every other byte, including each UTF-8 byte, becomes %XX.
    // "Prüfung.pdf" becomes "Pr%C3%BCfung.pdf" and is written as
    // "filename*0*=utf-8''Pr%C3%BCfung.pdf".
    if (is_alpha(ch) || is_digit(ch) || std::string_view("!#$&+-.^_`|~").find(ch) != std::string_view::npos) {
      encoded += ch;
    } else {
      encoded += fmt::format("%{:02X}", c);
    }
  }
  std::string out;
  std::size_t piece = 0;
  // Pieces are up to 60 characters, and only piece 0 carries the charset prefix. The `piece == 0`
  // test guarantees at least one piece.
  for (std::size_t i = 0; i < encoded.size() || piece == 0; ++piece) {
    // If a '%' sits at the piece's last or second-to-last position, n shrinks until the whole
    // escape moves to the next piece. The final piece is never shortened.
    std::size_t n = std::min<std::size_t>(60, encoded.size() - i);
    // Never cut a %XX escape.
    while (n > 0 && n < encoded.size() - i && (encoded[i + n - 1] == '%' || (n >= 2 && encoded[i + n - 2] == '%')))
      --n;
    if (piece > 0) out += ";\r\n ";
    out += fmt::format("filename*{}*={}{}", piece, piece == 0 ? "utf-8''" : "", encoded.substr(i, n));
    i += n;
  }
  return out;
}

// Two hex digits per byte, so 16 bytes give 32 characters. If RAND_bytes fails, std::random_device
// fills the bytes instead.
std::string random_hex(std::size_t bytes) {
  std::string raw(bytes, '\0');
  if (RAND_bytes(reinterpret_cast<unsigned char*>(raw.data()), static_cast<int>(bytes)) != 1) {
    std::random_device rd;
    for (char& c : raw) c = static_cast<char>(rd());
  }
  std::string out;
  for (char c : raw) out += fmt::format("{:02x}", static_cast<unsigned char>(c));
  return out;
}

// `headers` must already end each line in CRLF. The body's trailing CRLF lets the following
// "--boundary" line begin on its own line.
std::string part(std::string_view boundary, std::string_view headers, std::string_view content) {
  return fmt::format("--{}\r\n{}Content-Transfer-Encoding: base64\r\n\r\n{}", boundary, headers,
                     base64_body(content));
}

}  // namespace

// Members are read in a fixed order, and only the first failure is returned. Members not named
// here are ignored, and an empty attachments array is accepted.
std::expected<FeedbackPayload, std::string> payload_from_json(const Json& j) {
  if (!j.is_object()) return std::unexpected(fmt::format("expected an object, found {}", j.type_name()));
  FeedbackPayload p;
  for (auto [key, field] : {std::pair{"displayName", &p.displayName}, std::pair{"fromEmail", &p.fromEmail},
                            std::pair{"subject", &p.subject}, std::pair{"htmlBody", &p.htmlBody}}) {
    auto v = member_text(j, key, "");
    if (!v) return std::unexpected(v.error());
    *field = std::move(*v);
  }
  auto it = j.find("attachments");
  if (it == j.end()) return std::unexpected(std::string("missing member `attachments`"));
  if (!it->is_array())
    return std::unexpected(fmt::format("`attachments`: expected an array, found {}", it->type_name()));
  for (std::size_t i = 0; i < it->size(); ++i) {
    const Json& a = (*it)[i];
    const std::string where = fmt::format("attachments[{}].", i);
    if (!a.is_object())
      return std::unexpected(fmt::format("`attachments[{}]`: expected an object, found {}", i, a.type_name()));
    FeedbackAttachment att;
    for (auto [key, field] : {std::pair{"name", &att.name}, std::pair{"mime", &att.mime}, std::pair{"data", &att.data}}) {
      auto v = member_text(a, key, where);
      if (!v) return std::unexpected(v.error());
      *field = std::move(*v);
    }
    p.attachments.push_back(std::move(att));
  }
  return p;
}

std::expected<void, std::string> check_addr_spec(std::string_view address) {
  if (address.empty()) return std::unexpected(std::string("empty address"));
  // The local part may be quoted and hold an "@", so the domain follows the last one.
  auto at = address.rfind('@');
  // "a@b@c" splits into local "a@b" and domain "c". The local part then fails, since '@' is not
  // atext outside quotes.
  if (at == std::string_view::npos) return std::unexpected(fmt::format("missing '@' in '{}'", address));
  std::string_view local = address.substr(0, at), domain = address.substr(at + 1);
  if (local.empty()) return std::unexpected(fmt::format("empty local part in '{}'", address));
  if (domain.empty()) return std::unexpected(fmt::format("empty domain in '{}'", address));

  // Between the quotes, printable ASCII and tab are allowed except a bare '"'. A backslash escapes
  // one printable character or tab, but may not consume the closing quote, so the local part "a\"
  // fails.
  if (local.front() == '"') {
    if (local.size() < 2 || local.back() != '"')
      return std::unexpected(fmt::format("unterminated quoted local part in '{}'", address));
    for (std::size_t i = 1; i + 1 < local.size(); ++i) {
      char c = local[i];
      if (c == '\\') {
        if (i + 2 >= local.size() || (local[i + 1] < 0x20 && local[i + 1] != '\t') || local[i + 1] > 0x7E)
          return std::unexpected(fmt::format("invalid quoted pair in local part of '{}'", address));
        ++i;
      } else if (c == '"' || ((c < 0x20 || c > 0x7E) && c != '\t')) {
        return std::unexpected(fmt::format("invalid character in quoted local part of '{}'", address));
      }
    }
  } else if (!is_dot_atom(local)) {
    return std::unexpected(fmt::format("invalid local part '{}'", local));
  }

  // A bracketed domain is checked only character by character (printable ASCII, blank or tab,
  // without brackets or backslash). Its contents are not parsed as an address.
  if (domain.front() == '[') {
    if (domain.back() != ']') return std::unexpected(fmt::format("unterminated domain literal in '{}'", address));
    for (std::size_t i = 1; i + 1 < domain.size(); ++i) {
      char c = domain[i];
      if (c == '[' || c == ']' || c == '\\' || ((c < 0x21 || c > 0x7E) && c != ' ' && c != '\t'))
        return std::unexpected(fmt::format("invalid character in domain literal of '{}'", address));
    }
  } else if (!is_dot_atom(domain)) {
    return std::unexpected(fmt::format("invalid domain '{}'", domain));
  }
  return {};
}

std::string format_mail_date(std::int64_t unix_seconds, int utc_offset_minutes) {
  static constexpr std::array<const char*, 7> kDays{"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
  static constexpr std::array<const char*, 12> kMonths{"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                      "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  // Shifting the instant by the offset and reading it as UTC gives the local wall-clock fields
  // without the process time zone. Unix 0 at +60 minutes gives "Thu, 01 Jan 1970 01:00:00 +0100".
  std::time_t local = static_cast<std::time_t>(unix_seconds + std::int64_t{utc_offset_minutes} * 60);
  std::tm tm{};
  gmtime_r(&local, &tm);
  // The sign is written separately from the magnitude: -330 minutes gives "-0530".
  int off = utc_offset_minutes < 0 ? -utc_offset_minutes : utc_offset_minutes;
  return fmt::format("{}, {:02} {} {:04} {:02}:{:02}:{:02} {}{:02}{:02}", kDays[tm.tm_wday], tm.tm_mday,
                     kMonths[tm.tm_mon], tm.tm_year + 1900, tm.tm_hour, tm.tm_min, tm.tm_sec,
                     utc_offset_minutes < 0 ? '-' : '+', off / 60, off % 60);
}

MessageStamp fresh_stamp(std::string_view id_domain) {
  std::time_t now = std::time(nullptr);
  std::tm tm{};
  localtime_r(&now, &tm);
  MessageStamp s;
  // tm_gmtoff is in seconds east of UTC, so 3600 becomes 60 minutes.
  s.date = format_mail_date(now, static_cast<int>(tm.tm_gmtoff / 60));
  // The form is "<seconds.32 hex digits@id_domain>".
  s.message_id = fmt::format("<{}.{}@{}>", now, random_hex(16), id_domain);
  // "=_" never occurs in base64 text, so the boundary cannot clash with a body.
  s.boundary = "=_qs_" + random_hex(16);
  return s;
}

std::optional<std::string> normalize_content_type(std::string_view mime) {
  std::size_t i = 0;
  auto skip_ws = [&] {
    while (i < mime.size() && (mime[i] == ' ' || mime[i] == '\t')) ++i;
  };
  auto token = [&]() -> std::string {
    std::size_t b = i;
    while (i < mime.size() && is_token_char(mime[i])) ++i;
    return std::string(mime.substr(b, i - b));
  };
  // Whitespace is allowed before the type and around ';' and '=', but not around '/', so "text
  // /plain" fails. " Text/Plain ; Charset = \"UTF-8\"" normalizes to "text/plain; charset=UTF-8":
  // names are lowered, values keep their case.
  skip_ws();
  std::string type = lower(token());
  if (type.empty() || i >= mime.size() || mime[i] != '/') return std::nullopt;
  ++i;
  std::string subtype = lower(token());
  if (subtype.empty()) return std::nullopt;
  // Composite types may not carry a base64 body, so they cannot hold the bytes as given.
  if (type == "multipart" || type == "message") return std::nullopt;
  std::string out = type + "/" + subtype;
  skip_ws();
  // Anything left after the type, or after a parameter, that does not begin with ';' rejects the
  // whole type.
  while (i < mime.size()) {
    if (mime[i] != ';') return std::nullopt;
    ++i;
    skip_ws();
    std::string attribute = lower(token());
    if (attribute.empty()) return std::nullopt;
    skip_ws();
    if (i >= mime.size() || mime[i] != '=') return std::nullopt;
    ++i;
    skip_ws();
    std::string value;
    // In a quoted value, a backslash takes the next character literally. A control character other
    // than tab, a byte outside ASCII, or a missing closing quote rejects the type.
    if (i < mime.size() && mime[i] == '"') {
      ++i;
      bool closed = false;
      while (i < mime.size()) {
        char c = mime[i++];
        if (c == '"') {
          closed = true;
          break;
        }
        if (c == '\\') {
          if (i >= mime.size()) return std::nullopt;
          c = mime[i++];
        }
        if ((c < 0x20 && c != '\t') || c > 0x7E) return std::nullopt;
        value += c;
      }
      if (!closed) return std::nullopt;
    } else {
      value = token();
      if (value.empty()) return std::nullopt;
    }
    skip_ws();
    // Values made only of token characters are written bare; any other value is re-quoted with '"'
    // and '\' escaped.
    bool plain = !value.empty();
    for (char c : value) plain = plain && is_token_char(c);
    if (plain) {
      out += "; " + attribute + "=" + value;
    } else {
      std::string q;
      for (char c : value) {
        if (c == '"' || c == '\\') q += '\\';
        q += c;
      }
      out += "; " + attribute + "=\"" + q + "\"";
    }
  }
  return out;
}

// The document is taken by value, so removing passwords never changes the caller's copy.
std::string settings_attachment_text(Json settings) {
  // A non-object document, a missing or non-array `players`, and non-object entries all pass
  // through unchanged.
  if (settings.is_object()) {
    auto players = settings.find("players");
    if (players != settings.end() && players->is_array())
      for (auto& entry : *players)
        if (entry.is_object()) entry.erase("dwsPassword");
  }
  try {
    // If dump throws, the attachment becomes "{}" instead of failing the whole message.
    return settings.dump(2);
  } catch (const std::exception&) {
    return "{}";
  }
}

std::expected<OutgoingMail, std::string> build_feedback_mail(const FeedbackPayload& payload,
                                                             std::string_view feedback_address,
                                                             const Json& settings, const MessageStamp& stamp) {
  const std::string from_email = trim(payload.fromEmail);
  const std::string display_name = trim(payload.displayName);
  // An empty address is allowed and means an anonymous message. A non-empty one must parse, and
  // the error quotes it trimmed.
  if (!from_email.empty() && !check_addr_spec(from_email))
    return std::unexpected(fmt::format("Invalid e-mail address: '{}'", from_email));
  // The feedback address is checked as given, without trimming, and the parser's own reason is
  // returned.
  if (auto ok = check_addr_spec(feedback_address); !ok) return std::unexpected(ok.error());

  const std::string product = mailbox(kProductName, feedback_address);
  const std::string user = from_email.empty() ? std::string() : mailbox(display_name, from_email);

  OutgoingMail mail;
  // Anonymous mail uses the feedback address as its envelope sender, matching the From header
  // below.
  mail.envelope_from = from_email.empty() ? std::string(feedback_address) : from_email;
  mail.recipient = std::string(feedback_address);

  std::string& m = mail.message;
  m += header("Date", stamp.date);
  m += header("Message-ID", stamp.message_id);
  // Anonymous mail comes "from" the product mailbox and has no Reply-To. Otherwise the user's
  // mailbox is both From and Reply-To.
  m += header("From", from_email.empty() ? product : user);
  m += header("To", product);
  if (!from_email.empty()) m += header("Reply-To", user);
  m += header("Subject", unstructured(payload.subject));
  m += header("MIME-Version", "1.0");
  m += header("Content-Type", fmt::format("multipart/mixed; boundary=\"{}\"", stamp.boundary));
  // The blank line ends the top-level header block.
  m += kCrlf;

  m += part(stamp.boundary, "Content-Type: text/html; charset=utf-8\r\n", payload.htmlBody);
  for (const auto& att : payload.attachments) {
    // An attachment whose type does not normalize is still sent, labelled as UTF-8 plain text.
    const std::string type = normalize_content_type(att.mime).value_or("text/plain; charset=utf-8");
    m += part(stamp.boundary,
              header("Content-Type", type) + header("Content-Disposition", "attachment; " + filename_param(att.name)),
              att.data);
  }
  // The HTML body comes first, then the user's attachments, and the settings document always comes
  // last.
  m += part(stamp.boundary,
            "Content-Type: application/json; charset=utf-8\r\n"
            "Content-Disposition: attachment; filename=\"settings.json\"\r\n",
            settings_attachment_text(settings));
  // The closing delimiter ends the multipart/mixed body.
  m += fmt::format("--{}--\r\n", stamp.boundary);
  return mail;
}

}  // namespace qs::feedback
