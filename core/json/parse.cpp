#include "json/parse.hpp"

#include <fmt/format.h>

#include <string>
#include <unordered_set>
#include <vector>

namespace qs::json {
namespace {

struct Refusal {
  std::string text;
};

// Builds the document event by event and checks, on the way, the depth and
// (when asked) the keys. Each open object keeps a set of the keys it has seen,
// so a new key is appended without searching the object (the ordered object
// type would otherwise search it linearly for every key) and the work stays
// linear however large the document.
class CheckedSax {
 public:
  CheckedSax(Json& result, ParseRules rules) : root_(result), rules_(rules) {}

  bool null() { return put(Json(nullptr)); }
  bool boolean(bool v) { return put(Json(v)); }
  bool number_integer(Json::number_integer_t v) { return put(Json(v)); }
  bool number_unsigned(Json::number_unsigned_t v) { return put(Json(v)); }
  bool number_float(Json::number_float_t v, const Json::string_t&) { return put(Json(v)); }
  bool string(Json::string_t& v) { return put(Json(std::move(v))); }
  bool binary(Json::binary_t& v) { return put(Json::binary(std::move(v))); }

  bool start_object(std::size_t) { return open(Json::object(), true); }
  bool start_array(std::size_t) { return open(Json::array(), false); }
  bool end_object() { return close(); }
  bool end_array() { return close(); }

  bool key(Json::string_t& k) {
    Frame& f = frames_.back();
    auto& object = f.value->get_ref<Json::object_t&>();
    if (f.keys.insert(k).second) {
      object.Json::object_t::Container::emplace_back(k, nullptr);
      slot_ = &object.back().second;
    } else if (rules_.refuse_duplicate_keys) {
      std::string where = location();
      throw Refusal{where.empty() ? fmt::format("duplicate key `{}`", k)
                                  : fmt::format("duplicate key `{}` in `{}`", k, where)};
    } else {
      slot_ = &(*f.value)[k];  // a repeated key: the last value wins, as with the library's own parser
    }
    f.current = std::move(k);
    return true;
  }

  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& e) {
    error_ = e.what();
    return false;
  }

  const std::string& error() const { return error_; }

 private:
  struct Frame {
    Json* value;
    bool object;
    std::unordered_set<std::string> keys;
    std::string current;   // the key being read (objects) or "[i]" (arrays)
    std::size_t next = 0;  // index of the next element (arrays)
  };

  // Places a value where the document expects the next one; returns where it went.
  Json* place(Json&& v) {
    if (frames_.empty()) {
      root_ = std::move(v);
      return &root_;
    }
    Frame& f = frames_.back();
    if (f.object) {
      *slot_ = std::move(v);
      return slot_;
    }
    f.current = fmt::format("[{}]", f.next++);
    auto& array = f.value->get_ref<Json::array_t&>();
    array.push_back(std::move(v));
    return &array.back();
  }

  bool put(Json&& v) {
    place(std::move(v));
    return true;
  }

  bool open(Json&& empty, bool object) {
    if (static_cast<int>(frames_.size()) >= rules_.max_depth)
      throw Refusal{fmt::format("JSON nests deeper than {} levels", rules_.max_depth)};
    Json* where = place(std::move(empty));
    frames_.push_back(Frame{where, object, {}, {}, 0});
    return true;
  }

  bool close() {
    frames_.pop_back();
    return true;
  }

  // Location of the innermost open object, e.g. "widgets[1]".
  std::string location() const {
    std::string out;
    for (std::size_t i = 0; i + 1 < frames_.size(); ++i) {
      const std::string& part = frames_[i].current;
      if (frames_[i].object && !out.empty()) out += '.';
      out += part;
    }
    return out;
  }

  Json& root_;
  ParseRules rules_;
  std::vector<Frame> frames_;
  Json* slot_ = nullptr;
  std::string error_;
};

}  // namespace

std::expected<Json, std::string> parse(std::string_view text, ParseRules rules) {
  Json result;
  CheckedSax sax(result, rules);
  try {
    if (!Json::sax_parse(text.begin(), text.end(), &sax)) return std::unexpected(sax.error());
  } catch (const Refusal& r) {
    return std::unexpected(r.text);
  } catch (const Json::exception& e) {
    return std::unexpected(std::string(e.what()));
  }
  return result;
}

}  // namespace qs::json
