// The objects of the design on the player: what exists at start and what is shown.
#include <algorithm>

#include "brs_codegen/literals.hpp"
#include "brs_codegen/sections.hpp"
#include "brs_codegen/widget_pages.hpp"

namespace qs::brs_codegen {
namespace {

using model::LayoutMode;

// Writes a rectangle whose values are already native pixels; callers map design coordinates
// through ctx.geo.map before calling.
void rect_line(Out& out, std::string_view var, const Rect& r) {
  out.line("    {} = CreateObject(\"roRectangle\", {}, {}, {}, {})", var, r.x, r.y, r.w, r.h);
}

// Maps the design's whole target size, so in portrait the rectangle comes out in the player's
// native orientation.
Rect full_screen(const CompileContext& ctx) {
  return ctx.geo.map(0, 0, ctx.design.targetWidth, ctx.design.targetHeight);
}

// The page configuration lines every HTML object shares, after its url.
void page_config_common(Out& out, const CompileContext& ctx) {
  // Only portrait designs get a transform entry, which rotates the page content to match the
  // mapped rectangle.
  if (ctx.portrait()) out.line("        transform: {}", ctx.rotation_literal);
  out.text("        javascript_enabled: true");
  out.text("        security_params: { websecurity: false }");
}

// Only for a background with an image file (colour or image kind), which always has a file name.
void emit_background_image(Out& out, const CompileContext& ctx) {
  const auto& bg = ctx.design.background;
  out.text("    ' Background (image)");
  rect_line(out, "bgImgRect", full_screen(ctx));
  out.text("    bgImg = CreateObject(\"roImageWidget\", bgImgRect)");
  out.text("    If Type(bgImg) <> \"Invalid\" then");
  // Created hidden and shown only in Background layout mode; the control interface can show it
  // later with bgImg.Show().
  out.text("        bgImg.Hide()");
  if (ctx.portrait()) out.line("        bgImg.SetTransform({})", ctx.rotation_literal);
  // Falls back to "bg.png" when the background has no file name; the mode is passed through
  // unchanged.
  out.line("        bgImg.DisplayFile({{ filename: \"sd:/{}\", mode: {} }})", bg.filename().value_or("bg.png"),
           bg.mode);
  if (ctx.layout_mode() == LayoutMode::Background) out.text("        bgImg.Show()");
  out.text("    End If");
  out.blank();
}

// Written for every design, even an image background, because the URL and layout handlers use
// bgHtml unconditionally to load pages and colours. A refused URL returns before any line of this
// section is written.
Status emit_background_page(Out& out, const CompileContext& ctx) {
  auto url = brs_string_literal(ctx.design.background.htmlUrl);
  if (!url) return std::unexpected(url.error());
  out.text("    ' Background (HTML)");
  rect_line(out, "bgHtmlRect", full_screen(ctx));
  out.text("    bgHtmlConfig = {");
  out.line("        url: {}", *url);
  page_config_common(out, ctx);
  out.text("    }");
  out.text("    bgHtml = CreateObject(\"roHtmlWidget\", bgHtmlRect, bgHtmlConfig)");
  out.text("    If Type(bgHtml) <> \"Invalid\" then");
  out.text("        bgHtml.SetPort(msgPort)");
  out.text("        bgHtml.SetRectangle(bgHtmlRect)");
  // Shown only when the background itself is HTML and the layout mode is Background; otherwise the
  // page exists but stays hidden until a request loads something into it.
  if (ctx.layout_mode() == LayoutMode::Background && ctx.background_is_html)
    out.text("        bgHtml.Show()");
  else
    out.text("        bgHtml.Hide()");
  out.text("    End If");
  out.blank();
  return {};
}

// Stores the start geometry in design pixels. geometry_handler overwrites these variables, and
// native_assignments reads them.
void cur_lines(Out& out, std::string_view name, std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h) {
  out.line("    {}CurX = {}", name, x);
  out.line("    {}CurY = {}", name, y);
  out.line("    {}CurW = {}", name, w);
  out.line("    {}CurH = {}", name, h);
}

Status emit_video_window(Out& out, const CompileContext& ctx, std::size_t n, const model::VideoWindow& v) {
  auto url = brs_string_literal(v.sourceUrl);
  if (!url) return std::unexpected(url.error());
  // Volume is clamped to 0–100; a design value of 150 plays at 100. The same clamped value is
  // stored below.
  const auto volume = std::min<std::uint32_t>(v.volume, 100);
  // The script variable name of this window; n is 1-based, so the first window is video1.
  const auto name = fmt::format("video{}", n);
  out.line("    ' Video window {}", n);
  rect_line(out, name + "Rect", ctx.geo.map(v.x, v.y, v.width, v.height));
  out.line("    {} = CreateObject(\"roVideoPlayer\")", name);
  out.line("    If Type({}) <> \"Invalid\" then", name);
  out.line("        {}.SetPort(msgPort)", name);
  out.line("        {0}.SetRectangle({0}Rect)", name);
  // The stream is created only when the player exists. A failed stream leaves the player in place,
  // sized but not playing.
  out.line("        {}Stream = CreateObject(\"roRtspStream\", {})", name, *url);
  out.line("        If Type({}Stream) <> \"Invalid\" then", name);
  if (ctx.portrait())
    out.line("            {0}.PlayFile({{ rtsp: {0}Stream, transform: {1}, loopmode: \"noloop\" }})", name,
             ctx.rotation_literal);
  else
    out.line("            {0}.PlayFile({{ rtsp: {0}Stream, loopmode: \"noloop\" }})", name);
  out.line("            {}.SetVolume({})", name, volume);
  out.text("        End If");
  out.text("    End If");
  cur_lines(out, name, v.x, v.y, v.width, v.height);
  // video_body reapplies CurrentVolume after every URL change, because each PlayFile starts a new
  // stream.
  out.line("    {}CurrentVolume = {}", name, volume);
  out.line("    {}CurrentUrl = {}", name, *url);
  out.blank();
  return {};
}

Status emit_widget(Out& out, const CompileContext& ctx, const std::string& name, const model::Widget& w) {
  // HTML widgets start on their own URL. RSS widgets start on a blank page, which their injected
  // script fills in.
  std::string url;
  if (w.kind == model::WidgetKind::Html) {
    auto lit = brs_string_literal(w.url);
    if (!lit) return std::unexpected(lit.error());
    url = std::move(*lit);
  } else {
    // The feed address lives in the page script; the page itself starts blank.
    url = "\"about:blank\"";
  }
  out.line("    ' Widget {}", name);
  rect_line(out, name + "Rect", ctx.geo.map(w.x, w.y, w.width, w.height));
  out.line("    {}Config = {{", name);
  out.line("        url: {}", url);
  page_config_common(out, ctx);
  // The widget's page lines go inside the config braces; any error is passed up unchanged, and
  // emit_object_sections stops there.
  if (auto r = emit_widget_page_lines(out, w, ctx.html_reload_minutes); !r) return r;
  out.text("    }");
  out.line("    {0} = CreateObject(\"roHtmlWidget\", {0}Rect, {0}Config)", name);
  out.line("    If Type({}) <> \"Invalid\" then", name);
  out.line("        {}.SetPort(msgPort)", name);
  out.line("        {0}.SetRectangle({0}Rect)", name);
  // Widgets are shown at start whatever the layout mode, unlike the background and overlay
  // objects.
  out.line("        {}.Show()", name);
  out.text("    End If");
  cur_lines(out, name, w.x, w.y, w.width, w.height);
  out.blank();
  return {};
}

// Used by both the overlay image and the overlay page, so the two occupy the same native
// rectangle.
Rect overlay_rect(const CompileContext& ctx) {
  const auto& o = ctx.design.overlay;
  return ctx.geo.map(o.x, o.y, o.width, o.height);
}

void emit_overlay_image(Out& out, const CompileContext& ctx) {
  out.text("    ' Overlay (image, always on top)");
  rect_line(out, "overlayImgRect", overlay_rect(ctx));
  out.text("    overlayImg = CreateObject(\"roImageWidget\", overlayImgRect)");
  out.text("    If Type(overlayImg) <> \"Invalid\" then");
  out.text("        overlayImg.Hide()");
  if (ctx.portrait()) out.line("        overlayImg.SetTransform({})", ctx.rotation_literal);
  // Mode 3 stretches the image to the overlay's rectangle.
  out.text("        overlayImg.DisplayFile({ filename: \"sd:/overlay.png\", mode: 3 })");
  // Shown only in Overlay layout mode; otherwise the image stays hidden until the control
  // interface shows it.
  if (ctx.layout_mode() == LayoutMode::Overlay) out.text("        overlayImg.Show()");
  out.text("    End If");
  out.blank();
}

// Always written, like the background page, because the handlers address overlayHtml whether or
// not the design's overlay is HTML.
Status emit_overlay_page(Out& out, const CompileContext& ctx) {
  const auto& o = ctx.design.overlay;
  auto url = brs_string_literal(o.htmlUrl);
  if (!url) return std::unexpected(url.error());
  out.text("    ' Overlay (HTML, always on top)");
  rect_line(out, "overlayHtmlRect", overlay_rect(ctx));
  out.text("    overlayHtmlConfig = {");
  out.line("        url: {}", *url);
  page_config_common(out, ctx);
  out.text("    }");
  out.text("    overlayHtml = CreateObject(\"roHtmlWidget\", overlayHtmlRect, overlayHtmlConfig)");
  out.text("    If Type(overlayHtml) <> \"Invalid\" then");
  out.text("        overlayHtml.SetPort(msgPort)");
  out.text("        overlayHtml.SetRectangle(overlayHtmlRect)");
  // Visible at start only when the overlay is HTML, the layout mode is Overlay and an HTML URL was
  // set; in every other case it is created hidden.
  if (ctx.overlay_is_html && ctx.layout_mode() == LayoutMode::Overlay && ctx.overlay_html_url_set)
    out.text("        overlayHtml.Show()");
  else
    out.text("        overlayHtml.Hide()");
  out.text("    End If");
  out.blank();
  return {};
}

}  // namespace

// Writes sections in a fixed order: background image, background page, videos, widgets, overlay
// image, overlay page. The first refused value stops the whole output. ctx.widget_names is indexed
// in step with design.widgets, so it needs at least as many entries.
Status emit_object_sections(Out& out, const CompileContext& ctx) {
  if (ctx.background_has_image) emit_background_image(out, ctx);
  if (auto r = emit_background_page(out, ctx); !r) return r;
  for (std::size_t i = 0; i < ctx.design.videos.size(); ++i)
    if (auto r = emit_video_window(out, ctx, i + 1, ctx.design.videos[i]); !r) return r;
  for (std::size_t i = 0; i < ctx.design.widgets.size(); ++i)
    if (auto r = emit_widget(out, ctx, ctx.widget_names[i], ctx.design.widgets[i]); !r) return r;
  if (ctx.overlay_has_image) emit_overlay_image(out, ctx);
  return emit_overlay_page(out, ctx);
}

}  // namespace qs::brs_codegen
