/*
 * Derives the names under which a background or overlay image is stored on the player. An HTML
 * background has no name. An overlay has one only when it is an image with a path that is not all
 * blank.
 */
#include "model/model.hpp"

#include <string_view>

namespace qs::model {
namespace {

bool iequals_ascii(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    // Folds ASCII letters only; any other byte must match exactly.
    auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

bool is_space(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

}  // namespace

std::optional<std::string> Background::filename() const {
  switch (kind) {
    case BackgroundKind::Color:
      // A colour background is also delivered as a picture, under the PNG name.
      return "bg.png";
    case BackgroundKind::Image: {
      std::string_view path = imagePath;
      // Takes the text after the last '/', or the whole path when there is none. For example,
      // "/pics/Sky.JPEG" gives the name "Sky.JPEG", the extension "JPEG", and so "bg.jpg".
      std::string_view name = path.substr(path.find_last_of('/') == std::string_view::npos ? 0 : path.find_last_of('/') + 1);
      auto dot = name.find_last_of('.');
      if (dot != std::string_view::npos) {
        std::string_view ext = name.substr(dot + 1);
        if (iequals_ascii(ext, "jpg") || iequals_ascii(ext, "jpeg")) return "bg.jpg";
      }
      // No extension, or any extension other than jpg or jpeg, falls back to the PNG name.
      return "bg.png";
    }
    case BackgroundKind::Html:
      break;
  }
  return std::nullopt;
}

std::optional<std::string> Overlay::filename() const {
  if (kind != OverlayKind::Image) return std::nullopt;
  // A path made only of whitespace counts as no overlay image.
  for (char c : imagePath)
    if (!is_space(c)) return "overlay.png";
  return std::nullopt;
}

}  // namespace qs::model
