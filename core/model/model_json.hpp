#pragma once
// JSON form of the design model: reading with defaults and precise errors,
// writing every field in its fixed order.
#include <expected>
#include <string>
#include <string_view>

#include "model/json.hpp"
#include "model/model.hpp"

namespace qs::model {

std::expected<Design, std::string> design_from_json(const Json& j);
std::expected<Player, std::string> player_from_json(const Json& j);
Json design_to_json(const Design& d);
Json player_to_json(const Player& p);

// The parts on their own, for callers that hold only one of them.
std::expected<Background, std::string> background_from_json(const Json& j);
std::expected<Overlay, std::string> overlay_from_json(const Json& j);
std::expected<Widget, std::string> widget_from_json(const Json& j);
std::expected<VideoWindow, std::string> video_from_json(const Json& j);
Json background_to_json(const Background& b);
Json overlay_to_json(const Overlay& o);
Json widget_to_json(const Widget& w);
Json video_to_json(const VideoWindow& v);

// Parses JSON text and refuses an object that holds the same key twice
// (project files must not be ambiguous). The error names the key.
std::expected<Json, std::string> parse_json_no_duplicates(std::string_view text);

// Spellings of the enumerations, exactly as the JSON form writes them.
std::string_view to_string(BackgroundKind v);
std::string_view to_string(OverlayKind v);
std::string_view to_string(LayoutMode v);
std::string_view to_string(WidgetKind v);
std::string_view to_string(RssFontSize v);
std::string_view to_string(RssPictureLocation v);
std::string_view to_string(AspectRatioLock v);

}  // namespace qs::model
