// Control interface, layout keys: show, hide, move and resize. Geometry arrives in
// design pixels and is mapped on the player with the compiler's own rotation and
// scale, so a controller works in the coordinates the designer showed.
#include <string>
#include <utility>

#include "brs_codegen/sections.hpp"

namespace qs::brs_codegen {
namespace {

// Writes the show lines; false when the target has nothing to show (no applied line).
bool show_lines(Out& out, const CompileContext& ctx, const Target& t) {
  // Returns true in both background branches. An HTML background shows only the page. An image
  // background shows bgImg and hides bgHtml so the page cannot stay over the image. The overlay
  // returns false only when it is neither HTML nor has an image.
  switch (t.kind) {
    case AddressableKind::Background:
      if (ctx.background_is_html) {
        out.text("                        bgHtml.Show()");
      } else {
        // The Type guard makes this line do nothing at run time when bgImg is Invalid, for
        // instance when the background has no image file and emit_background_image never created
        // it.
        out.text("                        If Type(bgImg) <> \"Invalid\" then bgImg.Show()");
        out.text("                        bgHtml.Hide()");
      }
      return true;
    case AddressableKind::Overlay:
      if (ctx.overlay_is_html) {
        out.text("                        overlayHtml.Show()");
        return true;
      }
      if (ctx.overlay_has_image) {
        out.text("                        If Type(overlayImg) <> \"Invalid\" then overlayImg.Show()");
        out.text("                        overlayHtml.Hide()");
        return true;
      }
      // An image overlay without an image: nothing the design chose can be shown.
      out.text("                        apiIgnored.Push(\"overlay_show\")");
      // False makes visibility_handler skip its apiApplied push, so "overlay_show=true" ends up
      // only in apiIgnored.
      return false;
    default:
      // For HTML, RSS and video targets, t.name is itself the script variable, so "video1" becomes
      // video1.Show().
      out.line("                        {}.Show()", t.name);
      return true;
  }
}

// Has no failure case: every hide is reported as applied by the caller. For background and
// overlay, both the page and the designed image are hidden.
void hide_lines(Out& out, const CompileContext& ctx, const Target& t) {
  switch (t.kind) {
    case AddressableKind::Background:
      // bgImg is written here only when the design has a background image, the only case in which
      // emit_background_image creates it.
      if (ctx.background_has_image) out.text("                        If Type(bgImg) <> \"Invalid\" then bgImg.Hide()");
      out.text("                        bgHtml.Hide()");
      break;
    case AddressableKind::Overlay:
      if (ctx.overlay_has_image)
        out.text("                        If Type(overlayImg) <> \"Invalid\" then overlayImg.Hide()");
      out.text("                        overlayHtml.Hide()");
      break;
    default: out.line("                        {}.Hide()", t.name);
  }
}

// The generated code reads "<name>_show" and accepts only the exact strings "true" and "false".
// Any other string, such as "1" or "TRUE", goes to apiIgnored. A key that is present but is not a
// string, or whose object is Invalid, is also ignored. An absent key appears in neither list.
void visibility_handler(Out& out, const CompileContext& ctx, const Target& t) {
  const auto& n = t.name;
  out.line("                If Type(apiParams[\"{}_show\"]) = \"roString\" and Type({}) <> \"Invalid\" then", n,
           script_object(t));
  out.line("                    If apiParams[\"{}_show\"] = \"true\" then", n);
  // The applied entry depends on show_lines, so a show that wrote only an apiIgnored push is not
  // also counted as applied.
  if (show_lines(out, ctx, t)) out.line("                        apiApplied.Push(\"{}_show\")", n);
  out.line("                    Else If apiParams[\"{}_show\"] = \"false\" then", n);
  hide_lines(out, ctx, t);
  out.line("                        apiApplied.Push(\"{}_show\")", n);
  out.text("                    Else");
  out.line("                        apiIgnored.Push(\"{}_show\")", n);
  out.text("                    End If");
  // Separates a key that was sent but could not be used from a key that was never sent; only the
  // first is reported as ignored.
  out.line("                Else If apiParams.DoesExist(\"{}_show\") then", n);
  out.line("                    apiIgnored.Push(\"{}_show\")", n);
  out.text("                End If");
}

// Turns the design-pixel CurX/CurY/CurW/CurH into native player pixels, dividing by the scale and
// truncating with Fix. Under rot90, native X comes from CurY, and native Y is measured from the
// far edge: with scale 1, native_height 1080, CurX 100 and CurW 200, NativeY = 1080 - 100 - 200 =
// 780. Width and height swap under either rotation.
void native_assignments(Out& out, const CompileContext& ctx, const std::string& n) {
  const auto s = ctx.geo.scale;
  const auto& rot = ctx.geo.rotation;
  if (rot == "rot90") {
    out.line("                    {0}NativeX = Fix({0}CurY / {1})", n, s);
    out.line("                    {0}NativeY = Fix(({2} - {0}CurX - {0}CurW) / {1})", n, s, ctx.geo.native_height);
    out.line("                    {0}NativeW = Fix({0}CurH / {1})", n, s);
    out.line("                    {0}NativeH = Fix({0}CurW / {1})", n, s);
  } else if (rot == "rot270") {
    out.line("                    {0}NativeX = Fix(({2} - {0}CurY - {0}CurH) / {1})", n, s, ctx.geo.native_width);
    out.line("                    {0}NativeY = Fix({0}CurX / {1})", n, s);
    out.line("                    {0}NativeW = Fix({0}CurH / {1})", n, s);
    out.line("                    {0}NativeH = Fix({0}CurW / {1})", n, s);
  } else {
    out.line("                    {0}NativeX = Fix({0}CurX / {1})", n, s);
    out.line("                    {0}NativeY = Fix({0}CurY / {1})", n, s);
    out.line("                    {0}NativeW = Fix({0}CurW / {1})", n, s);
    out.line("                    {0}NativeH = Fix({0}CurH / {1})", n, s);
  }
}

// Every geometry key counts as applied; the rectangle changes only when the
// resulting size is usable, and the stored values wait for a later fix.
void geometry_handler(Out& out, const CompileContext& ctx, const std::string& n) {
  // Pairs each request key suffix with its variable suffix: "video1_width" is stored in
  // video1CurW. The Cur variables are first written by cur_lines at start-up.
  static constexpr std::pair<std::string_view, std::string_view> kKeys[] = {
      {"x", "CurX"}, {"y", "CurY"}, {"width", "CurW"}, {"height", "CurH"}};
  // Reset on every request, so the rectangle is recomputed only when at least one geometry key
  // arrived in this request.
  out.line("                {}LayoutChanged = false", n);
  for (const auto& [key, var] : kKeys) {
    out.line("                If Type(apiParams[\"{0}_{1}\"]) = \"roString\" and Type({0}) <> \"Invalid\" then", n, key);
    // The text is converted with Val and then Int, and the key is counted as applied whatever
    // number results.
    out.line("                    {0}{2} = Int(Val(apiParams[\"{0}_{1}\"]))", n, key, var);
    out.line("                    {}LayoutChanged = true", n);
    out.line("                    apiApplied.Push(\"{}_{}\")", n, key);
    out.line("                Else If apiParams.DoesExist(\"{}_{}\") then", n, key);
    out.line("                    apiIgnored.Push(\"{}_{}\")", n, key);
    out.text("                End If");
  }
  // A width or height of 0 or less keeps the object's previous rectangle, although the Cur
  // variable already holds the new value.
  out.line("                If {0}LayoutChanged and Type({0}) <> \"Invalid\" and {0}CurW > 0 and {0}CurH > 0 then", n);
  native_assignments(out, ctx, n);
  // The rectangle is built from all four Native values, so a request that sends only "x" still
  // reuses the stored Y, width and height.
  out.line("                    {0}.SetRectangle(CreateObject(\"roRectangle\", {0}NativeX, {0}NativeY, {0}NativeW, {0}NativeH))",
           n);
  out.text("                End If");
}

}  // namespace

// For each target, visibility is written first and then geometry. Geometry is written only for
// HTML, RSS and video targets, because only video windows and widgets get Cur variables from
// object_sections; background and overlay have none.
void emit_layout_dispatch(Out& out, const CompileContext& ctx) {
  for (const auto& t : ctx.targets) {
    visibility_handler(out, ctx, t);
    if (t.kind == AddressableKind::Html || t.kind == AddressableKind::Rss || t.kind == AddressableKind::Video)
      geometry_handler(out, ctx, t.name);
  }
}

}  // namespace qs::brs_codegen
