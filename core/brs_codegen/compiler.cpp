// The driver: checks the design, derives the panel's geometry and the objects'
// names, then writes the program's sections in their fixed order into one buffer.
#include "brs_codegen/compiler.hpp"

#include <fmt/format.h>

#include "brs_codegen/context.hpp"
#include "brs_codegen/literals.hpp"
#include "brs_codegen/sections.hpp"

namespace qs::brs_codegen {
namespace {

// Fixed ports of the generated program, not settings: controllers know them.
constexpr int kVarsPort = 8008;
// Used both to create the server and in its failure message.
constexpr int kApiPort = 9090;

// The mode text goes through brs_string_literal, which can fail, so this returns Status. The
// script tries the exact mode first and falls back to "auto"; a 3840x2160 design at "60p" asks for
// "3840x2160x60p". It creates vm, which the later sections use.
Status video_mode(Out& out, const CompileContext& ctx) {
  const auto mode = mode_text(ctx.geo, ctx.design.frameRate);
  auto mode_lit = brs_string_literal(mode);
  if (!mode_lit) return std::unexpected(mode_lit.error());
  auto fail_lit = brs_string_literal(fmt::format("SetMode({}) failed - falling back to auto", mode));
  if (!fail_lit) return std::unexpected(fail_lit.error());
  out.text("    ' Resolution / refresh rate");
  out.text("    vm = CreateObject(\"roVideoMode\")");
  out.line("    modeOk = vm.SetMode({})", *mode_lit);
  out.text("    If modeOk <> true then");
  out.line("        Print {}", *fail_lit);
  out.text("        vm.SetMode(\"auto\")");
  out.text("    End If");
  out.blank();
  return {};
}

// cecInterface is created before the power-on, since the CEC frame emitted by emit_display_power
// tests it, and the event loop's display handler uses the same variable.
void display_start(Out& out) {
  out.text("    cecInterface = CreateObject(\"roCecInterface\")");
  out.text("    If Type(cecInterface) = \"Invalid\" Then Print \"roCecInterface create failed - CEC display power "
           "unavailable, SetPowerSaveMode fallback still applies\"");
  emit_display_power(out, DisplayPower::On, 4);
  out.blank();
}

// "back" puts the graphics (background, widgets, overlay) behind the video windows.
void stacking(Out& out, const CompileContext& ctx) {
  // Without videos, no z-order call is emitted at all.
  if (ctx.design.videos.empty()) return;
  if (ctx.layout_mode() == model::LayoutMode::Overlay)
    out.text("    vm.SetGraphicsZorder(\"front\")");
  else
    out.text("    vm.SetGraphicsZorder(\"back\")");
  out.blank();
}

// Emitted only when some page receives variables. The socket joins msgPort, so datagrams arrive as
// events in the loop; a failed bind only prints and the script goes on.
Status live_variables(Out& out, const CompileContext& ctx) {
  if (ctx.variables_receivers.empty()) return {};
  auto fail_lit = brs_string_literal(fmt::format("roDatagramSocket BindToLocalPort({}) failed", kVarsPort));
  if (!fail_lit) return std::unexpected(fail_lit.error());
  out.text("    ' Live variables (UDP)");
  out.text("    varsSocket = CreateObject(\"roDatagramSocket\")");
  out.text("    If Type(varsSocket) <> \"Invalid\" then");
  out.text("        varsSocket.SetPort(msgPort)");
  out.line("        varsSocketOk = varsSocket.BindToLocalPort({})", kVarsPort);
  out.text("        If varsSocketOk <> true then");
  out.line("            Print {}", *fail_lit);
  out.text("        End If");
  out.text("    End If");
  out.blank();
  return {};
}

// Always emitted, because the event loop always has its HTTP branch.
Status control_interface(Out& out) {
  auto fail_lit = brs_string_literal(fmt::format("roHttpServer AddGetFromEvent(/api) failed on port {}", kApiPort));
  if (!fail_lit) return std::unexpected(fail_lit.error());
  out.text("    ' Live URL swap + discovery (HTTP REST API)");
  out.line("    apiServer = CreateObject(\"roHttpServer\", {{ port: {} }})", kApiPort);
  out.text("    If Type(apiServer) <> \"Invalid\" then");
  out.text("        apiServer.SetPort(msgPort)");
  // Routes GET /api requests to msgPort as roHttpEvent messages.
  out.text("        apiServerOk = apiServer.AddGetFromEvent({ url_path: \"/api\" })");
  out.text("        If apiServerOk <> true then");
  out.line("            Print {}", *fail_lit);
  out.text("        End If");
  out.text("    End If");
  out.blank();
  return {};
}

// Only a capacity hint: 16 KiB, plus 12 KiB per widget or video, plus 7 KiB more per RSS widget.
// Two HTML widgets, one RSS widget and one video give 16 + 12*4 + 7 = 71 KiB, and the buffer still
// grows past that if needed.
std::size_t estimated_size(const model::Design& design) {
  std::size_t rss = 0;
  for (const auto& w : design.widgets) rss += w.kind == model::WidgetKind::Rss;
  return 16 * 1024 + 12 * 1024 * (design.widgets.size() + design.videos.size()) + 7 * 1024 * rss;
}

}  // namespace

// The design is checked before the context is built, because the context assumes a checked design.
// msgPort is created first because later sections call SetPort(msgPort). The first failing
// section's error is returned, and the partial text is dropped.
std::expected<std::string, std::string> compile_with_max_videos(const model::Design& design, std::uint32_t max_videos,
                                                                std::uint32_t html_reload_minutes) {
  if (auto r = check_design(design, max_videos); !r) return std::unexpected(r.error());
  const CompileContext ctx = make_context(design, html_reload_minutes);

  std::string buf;
  buf.reserve(estimated_size(design));
  Out out(buf);
  out.text("Sub Main()");
  out.text("    msgPort = CreateObject(\"roMessagePort\")");
  out.blank();
  if (auto r = video_mode(out, ctx); !r) return std::unexpected(r.error());
  display_start(out);
  stacking(out, ctx);
  if (auto r = emit_object_sections(out, ctx); !r) return std::unexpected(r.error());
  if (auto r = live_variables(out, ctx); !r) return std::unexpected(r.error());
  if (auto r = control_interface(out); !r) return std::unexpected(r.error());
  emit_event_loop(out, ctx);
  out.text("End Sub");
  return buf;
}

}  // namespace qs::brs_codegen
