#pragma once
// Scripts the player program injects into the pages of its HTML widget objects.
// Each is one line without double quotes, carriage returns or line feeds, because
// BrightScript string literals have no escape mechanism; whatever is filled into a
// placeholder must keep it that way.
#include <string_view>

namespace qs::brs_codegen {

// Turns a blank page into a rotating news card. Placeholders: __FEED_URL__,
// __TITLE_SIZE_VH__, __LEAD_SIZE_VH__, __ROTATE_MS__, __PICTURE_LOCATION__,
// __BOTTOM_MARGIN_PX__ and __RSS_TEXT_JUSTIFY__ (the last one twice).
extern const std::string_view RSS_PAGE_SCRIPT;

// Hides cookie-consent banners, modal dialogs and browser warnings. No placeholders.
extern const std::string_view POPUP_SUPPRESSION_SCRIPT;

// Reloads the page after __RELOAD_MS__ milliseconds.
extern const std::string_view RELOAD_SCRIPT;

}  // namespace qs::brs_codegen
