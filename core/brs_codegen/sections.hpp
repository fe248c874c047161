#pragma once
// The sections of the player program, each written by its own file, in the
// order the driver calls them.
#include <expected>
#include <string>

#include "brs_codegen/context.hpp"
#include "brs_codegen/output.hpp"

namespace qs::brs_codegen {

using Status = std::expected<void, std::string>;

// Background image and page, video windows, widgets, overlay image and page.
Status emit_object_sections(Out& out, const CompileContext& ctx);

// The endless loop on the message port, including the control interface's handlers.
void emit_event_loop(Out& out, const CompileContext& ctx);

// Inside the request frame: one URL handler per target.
void emit_set_url_dispatch(Out& out, const CompileContext& ctx);

// Inside the request frame: visibility and geometry handlers per target.
void emit_layout_dispatch(Out& out, const CompileContext& ctx);

enum class DisplayPower { On, Off };
// HDMI power-save plus an HDMI-CEC frame, every line starting with `indent` spaces.
void emit_display_power(Out& out, DisplayPower power, int indent);

}  // namespace qs::brs_codegen
