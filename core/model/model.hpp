/*
 * Plain value records for a design (background, overlay, widgets, video windows) and for a player,
 * converted to and from JSON in model_json.cpp. Member defaults describe a freshly made record.
 * The JSON reader applies its own fallbacks for absent keys, and for the overlay rectangle these
 * differ from the member defaults.
 */
#pragma once
// The design document and the player record as native value records.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace qs::model {

// Each enumerator's JSON spelling lives in a table in model_json.cpp. An enumerator missing from
// its table is written as an empty string and can never be read back.
enum class BackgroundKind { Color, Image, Html };
enum class OverlayKind { Image, Html };
enum class LayoutMode { Background, Overlay, Neither };
enum class WidgetKind { Html, Rss };
enum class RssFontSize { ExtraSmall, Small, Medium, Large, ExtraLarge };
enum class RssPictureLocation { None, Left, Top, Right, Background };
enum class AspectRatioLock { R4x3, R16x9, R21x9, Free };

struct Background {
  BackgroundKind kind = BackgroundKind::Color;
  std::string color = "#000000";
  std::string imagePath;
  // Read as an unsigned 8-bit number, so JSON values above 255 or below 0 are refused.
  std::uint8_t mode = 3;
  std::string htmlUrl;

  // Name of the image on the player's storage card, if this background has one.
  std::optional<std::string> filename() const;
};

struct Overlay {
  OverlayKind kind = OverlayKind::Image;
  std::string imagePath;
  std::string htmlUrl;
  // These zeros stand only for a design read without any overlay. An overlay object missing these
  // keys is read as 720, 405, 480 and 270.
  std::int32_t x = 0;
  std::int32_t y = 0;
  std::int32_t width = 0;
  std::int32_t height = 0;

  std::optional<std::string> filename() const;
};

// On reading, id, x, y, width, height and url are required, and the other fields fall back to
// these defaults.
struct Widget {
  std::string id;
  WidgetKind kind = WidgetKind::Html;
  std::int32_t x = 0;
  std::int32_t y = 0;
  std::int32_t width = 0;
  std::int32_t height = 0;
  std::string url;
  bool previewContent = false;
  bool suppressPopups = false;
  bool autoReload = false;
  RssFontSize titleFontSize = RssFontSize::Medium;
  RssFontSize leadFontSize = RssFontSize::Medium;
  std::uint32_t intervalSeconds = 8;
  RssPictureLocation pictureLocation = RssPictureLocation::Top;
  std::int32_t bottomMarginPx = 0;
};

struct VideoWindow {
  std::string id;
  std::int32_t x = 0;
  std::int32_t y = 0;
  std::int32_t width = 0;
  std::int32_t height = 0;
  std::string sourceUrl;
  std::uint32_t volume = 100;
  AspectRatioLock aspectRatio = AspectRatioLock::Free;
  bool previewContent = false;
};

struct Design {
  std::string id;
  std::string name;
  // Unsigned 32-bit, so reading refuses negative sizes.
  std::uint32_t targetWidth = 1920;
  std::uint32_t targetHeight = 1080;
  // Kept as text and passed through reading and writing unchanged.
  std::string rotationDirection = "90";
  std::string frameRate = "60p";
  Background background;
  Overlay overlay;
  LayoutMode layoutMode = LayoutMode::Background;
  std::vector<Widget> widgets;
  std::vector<VideoWindow> videos;
};

// On reading, id, name, ip, dwsUsername and dwsPassword are required. The four fields after them
// default to empty strings.
struct Player {
  std::string id;
  std::string name;
  std::string ip;
  bool https = false;
  std::string dwsUsername;
  std::string dwsPassword;
  std::string model;
  std::string uniqueId;
  std::string bootVersion;
  std::string osVersion;
};

}  // namespace qs::model
