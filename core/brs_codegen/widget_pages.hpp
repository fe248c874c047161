#pragma once
// What goes into a widget's page: the user agent and the scripts injected into
// every document the widget creates.
#include <cstdint>
#include <expected>
#include <string>
#include <string_view>

#include "brs_codegen/output.hpp"
#include "model/model.hpp"

namespace qs::brs_codegen {

// Sites that refuse or degrade for the player's own browser are served their
// desktop pages with this agent.
inline constexpr std::string_view DESKTOP_USER_AGENT =
    "Mozilla/5.0 (Macintosh; Intel Mac OS X 10_15_7) AppleWebKit/537.36 (KHTML, like Gecko) "
    "Chrome/150.0.0.0 Safari/537.36";

// The RSS page script with the widget's feed and display settings filled in.
std::string rss_page_script(const model::Widget& widget);

// The reload script for a period of `minutes`.
std::string reload_script(std::uint32_t minutes);

// The widget's page lines inside its configuration block: for an HTML widget the
// optional user agent and script injection, for an RSS widget its page script.
std::expected<void, std::string> emit_widget_page_lines(Out& out, const model::Widget& widget,
                                                        std::uint32_t html_reload_minutes);

}  // namespace qs::brs_codegen
