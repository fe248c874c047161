/*
 * Builds the javascript_injection entry of a widget's HTML configuration. For an RSS widget, it
 * fills the news-card template from the widget's settings. For an HTML widget, it adds the popup
 * script together with a desktop user_agent line, and the reload script, as the widget asks. fill
 * substitutes every placeholder in one pass. Each script then passes through brs_string_literal,
 * and the first refusal is returned as the error. All scripts are joined into a single
 * document_creation list on one output line.
 */
#include "brs_codegen/widget_pages.hpp"

#include <fmt/format.h>
#include <vector>

#include "brs_codegen/literals.hpp"
#include "brs_codegen/templates.hpp"

namespace qs::brs_codegen {
namespace {

// Sizes are in vh; a value outside the enum falls back to the Medium size.
std::string_view font_size_vh(model::RssFontSize size) {
  switch (size) {
    case model::RssFontSize::ExtraSmall: return "1.44";
    case model::RssFontSize::Small: return "2.70";
    case model::RssFontSize::Medium: return "3.96";
    case model::RssFontSize::Large: return "5.22";
    case model::RssFontSize::ExtraLarge: return "6.66";
  }
  return "3.96";
}

// A value outside the enum falls back to "top".
std::string_view picture_location_name(model::RssPictureLocation loc) {
  switch (loc) {
    case model::RssPictureLocation::None: return "none";
    case model::RssPictureLocation::Left: return "left";
    case model::RssPictureLocation::Top: return "top";
    case model::RssPictureLocation::Right: return "right";
    case model::RssPictureLocation::Background: return "background";
  }
  return "top";
}

struct Placeholder {
  std::string_view name;
  std::string value;
};

// Fills every placeholder in one pass over the template, so a value is never
// scanned again: a feed address that happens to contain a placeholder's name
// reaches the page as the user typed it.
std::string fill(std::string_view tmpl, const std::vector<Placeholder>& values) {
  std::string out;
  out.reserve(tmpl.size() + 256);
  std::size_t i = 0;
  while (i < tmpl.size()) {
    // Finds the next "__" and tries the placeholders in vector order; the first name that prefixes
    // the rest of the text wins.
    const auto j = tmpl.find("__", i);
    if (j == std::string_view::npos) {
      out.append(tmpl.substr(i));
      break;
    }
    out.append(tmpl.substr(i, j - i));
    const Placeholder* hit = nullptr;
    for (const auto& p : values)
      if (tmpl.substr(j).starts_with(p.name)) {
        hit = &p;
        break;
      }
    if (hit) {
      out.append(hit->value);
      // Jumps past the whole placeholder name, so the inserted value is never searched again.
      i = j + hit->name.size();
    } else {
      // An unmatched "__" emits a single underscore and advances one character. In
      // "___FEED_URL__", the first underscore is copied and the placeholder is then found one
      // position later.
      out.push_back('_');
      i = j + 1;
    }
  }
  return out;
}

}  // namespace

std::string rss_page_script(const model::Widget& w) {
  using Loc = model::RssPictureLocation;
  // An interval of 0 becomes 1 second; the product is computed in 64 bits, so 8 seconds gives
  // 8000.
  const std::uint64_t rotate_ms = std::uint64_t{w.intervalSeconds == 0 ? 1u : w.intervalSeconds} * 1000;
  // Pictures on top or behind the text push it down; otherwise it is centred
  // unless the designer asked for a bottom margin.
  const bool bottom = w.pictureLocation == Loc::Top || w.pictureLocation == Loc::Background || w.bottomMarginPx != -1;
  // A bottom margin of -1 leaves the text centred for left, right or absent pictures. With a left
  // picture and margin 0, the text moves to the bottom with no margin. Only a positive value is
  // used as a margin.
  const std::int32_t margin = bottom && w.bottomMarginPx > 0 ? w.bottomMarginPx : 0;
  return fill(RSS_PAGE_SCRIPT, {
                                   {"__FEED_URL__", js_single_quoted_literal(w.url)},
                                   {"__TITLE_SIZE_VH__", std::string(font_size_vh(w.titleFontSize))},
                                   {"__LEAD_SIZE_VH__", std::string(font_size_vh(w.leadFontSize))},
                                   {"__ROTATE_MS__", std::to_string(rotate_ms)},
                                   {"__PICTURE_LOCATION__", js_single_quoted_literal(picture_location_name(w.pictureLocation))},
                                   {"__BOTTOM_MARGIN_PX__", std::to_string(margin)},
                                   {"__RSS_TEXT_JUSTIFY__", bottom ? "flex-end" : "center"},
                               });
}

std::string reload_script(std::uint32_t minutes) {
  // 64 bits: a period of many days must not wrap into a short one.
  const std::uint64_t ms = std::uint64_t{minutes} * 60000;
  // A daily reload of 1440 minutes becomes 86400000 ms.
  return fill(RELOAD_SCRIPT, {{"__RELOAD_MS__", std::to_string(ms)}});
}

std::expected<void, std::string> emit_widget_page_lines(Out& out, const model::Widget& w,
                                                        std::uint32_t html_reload_minutes) {
  std::vector<std::string> scripts;
  if (w.kind == model::WidgetKind::Rss) {
    auto lit = brs_string_literal(rss_page_script(w));
    if (!lit) return std::unexpected(lit.error());
    scripts.push_back(std::move(*lit));
  } else {
    if (w.suppressPopups) {
      auto agent = brs_string_literal(DESKTOP_USER_AGENT);
      if (!agent) return std::unexpected(agent.error());
      // The user_agent line is written directly into the config, before the javascript_injection
      // line that follows.
      out.line("        user_agent: {}", *agent);
      auto popup = brs_string_literal(POPUP_SUPPRESSION_SCRIPT);
      if (!popup) return std::unexpected(popup.error());
      scripts.push_back(std::move(*popup));
    }
    if (w.autoReload) {
      auto reload = brs_string_literal(reload_script(html_reload_minutes));
      if (!reload) return std::unexpected(reload.error());
      scripts.push_back(std::move(*reload));
    }
  }
  // With no scripts, no javascript_injection key is written at all.
  if (scripts.empty()) return {};
  std::string line = "        javascript_injection: { document_creation: [";
  for (std::size_t i = 0; i < scripts.size(); ++i) {
    // Separates entries with ", ", so two scripts give [{ source: "..." }, { source: "..." }].
    if (i) line += ", ";
    line += "{ source: ";
    line += scripts[i];
    line += " }";
  }
  line += "] }";
  out.text(line);
  return {};
}

}  // namespace qs::brs_codegen
