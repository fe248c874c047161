// Placeholder: replaced by the real reader and writer.
#include "model/model_json.hpp"

namespace qs::model {
std::expected<Design, std::string> design_from_json(const Json&) { return std::unexpected(std::string("not implemented")); }
std::expected<Player, std::string> player_from_json(const Json&) { return std::unexpected(std::string("not implemented")); }
Json design_to_json(const Design&) { return Json::object(); }
Json player_to_json(const Player&) { return Json::object(); }
std::expected<Json, std::string> parse_json_no_duplicates(std::string_view) { return std::unexpected(std::string("not implemented")); }
std::optional<std::string> Background::filename() const { return std::nullopt; }
std::optional<std::string> Overlay::filename() const { return std::nullopt; }
}  // namespace qs::model
