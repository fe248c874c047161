// Control interface, URL keys: what each object shows. Runs inside the request frame.
#include <string>

#include "brs_codegen/sections.hpp"

namespace qs::brs_codegen {
namespace {

// An empty value only hides the widget and keeps its current page. Any other value is loaded and
// shown; both cases count as applied, with no check on the address.
void html_body(Out& out, const std::string& n) {
  out.line("                    If apiParams[\"{}\"] = \"\" then", n);
  out.line("                        {}.Hide()", n);
  out.text("                    Else");
  out.line("                        {0}.SetUrl(apiParams[\"{0}\"])", n);
  out.line("                        {}.Show()", n);
  out.text("                    End If");
  out.line("                    apiApplied.Push(\"{}\")", n);
}

// The page keeps its script and loads the new feed itself; an empty value only
// hides the card and leaves the feed alone.
void rss_body(Out& out, const std::string& n) {
  out.line("                    If apiParams[\"{}\"] = \"\" then", n);
  out.line("                        {}.Hide()", n);
  out.text("                    Else");
  // Posts the new feed address to the page's script instead of reloading the page. FormatJson
  // turns the value into a quoted JSON string, so quotes in it cannot end the JavaScript literal;
  // fmt's doubled braces become single braces in the output.
  out.line("                        {0}.InjectJavaScript(\"window.postMessage({{source:'brightsign-kiosk',type:'variables',"
           "data:{{feedUrl:\" + FormatJson(apiParams[\"{0}\"]) + \"}}}}, '*')\")",
           n);
  out.line("                        {}.Show()", n);
  out.text("                    End If");
  out.line("                    apiApplied.Push(\"{}\")", n);
}

// Stopped first in every case, so an address the player cannot open leaves the
// window stopped rather than playing the old stream under a new name.
void video_body(Out& out, const CompileContext& ctx, const std::string& n) {
  out.line("                    {}.Stop()", n);
  out.line("                    If apiParams[\"{}\"] = \"\" then", n);
  out.line("                        {}.Hide()", n);
  out.line("                        apiApplied.Push(\"{}\")", n);
  out.text("                    Else");
  // A stream object that cannot be created leaves the window stopped and reports the key as
  // ignored.
  out.line("                        {0}NewStream = CreateObject(\"roRtspStream\", apiParams[\"{0}\"])", n);
  out.line("                        If Type({}NewStream) <> \"Invalid\" then", n);
  if (ctx.portrait())
    out.line("                            {0}.PlayFile({{ rtsp: {0}NewStream, transform: {1}, loopmode: \"noloop\" }})", n,
             ctx.rotation_literal);
  else
    out.line("                            {0}.PlayFile({{ rtsp: {0}NewStream, loopmode: \"noloop\" }})", n);
  // The stored volume is reapplied because the new PlayFile starts a fresh stream.
  out.line("                            {0}.SetVolume({0}CurrentVolume)", n);
  out.line("                            {}.Show()", n);
  // CurrentUrl changes only after a successful PlayFile, so it keeps the last address that was
  // actually started.
  out.line("                            {0}CurrentUrl = apiParams[\"{0}\"]", n);
  out.line("                            apiApplied.Push(\"{}\")", n);
  out.text("                        Else");
  out.line("                            apiIgnored.Push(\"{}\")", n);
  out.text("                        End If");
  out.text("                    End If");
}

// Background and overlay: an empty value hides, an http(s) address loads a page,
// "file://" returns to the designed image, anything else is a CSS colour (the
// background only; the overlay takes no colour).
void full_page_body(Out& out, std::string_view key, std::string_view page, std::string_view img, bool has_image,
                    bool takes_colour) {
  // Writes nothing when there is no designed image, so bgImg or overlayImg is never referenced
  // when it was not created.
  const auto hide_img = [&] {
    if (has_image) out.line("                        If Type({0}) <> \"Invalid\" then {0}.Hide()", img);
  };
  out.line("                    If apiParams[\"{}\"] = \"\" then", key);
  hide_img();
  out.line("                        {}.Hide()", page);
  out.line("                        apiApplied.Push(\"{}\")", key);
  out.line("                    Else If Left(apiParams[\"{0}\"], 7) = \"http://\" or Left(apiParams[\"{0}\"], 8) = \"https://\" then",
           key);
  out.line("                        {}.SetUrl(apiParams[\"{}\"])", page, key);
  hide_img();
  out.line("                        {}.Show()", page);
  out.line("                        apiApplied.Push(\"{}\")", key);
  out.line("                    Else If Left(apiParams[\"{}\"], 7) = \"file://\" then", key);
  if (has_image) {
    out.line("                        If Type({}) <> \"Invalid\" then", img);
    out.line("                            {}.Hide()", page);
    out.line("                            {}.Show()", img);
    out.line("                            apiApplied.Push(\"{}\")", key);
    out.text("                        Else");
    out.line("                            apiIgnored.Push(\"{}\")", key);
    out.text("                        End If");
  } else {
    out.line("                        apiIgnored.Push(\"{}\")", key);
  }
  out.text("                    Else");
  if (takes_colour) {
    // Builds a one-line data page from the value as given; "red" becomes data:text/html,<body
    // style=background:red></body>.
    out.line("                        {}.SetUrl(\"data:text/html,<body style=background:\" + apiParams[\"{}\"] + \"></body>\")",
             page, key);
    hide_img();
    out.line("                        {}.Show()", page);
    out.line("                        apiApplied.Push(\"{}\")", key);
  } else {
    out.line("                        apiIgnored.Push(\"{}\")", key);
  }
  out.text("                    End If");
}

}  // namespace

// Each target gets one block keyed by its name, in ctx.targets order. The block acts only when the
// value is a string and the target's script object is not Invalid. Otherwise a key that is present
// is reported as ignored.
void emit_set_url_dispatch(Out& out, const CompileContext& ctx) {
  for (const auto& t : ctx.targets) {
    out.line("                If Type(apiParams[\"{}\"]) = \"roString\" and Type({}) <> \"Invalid\" then", t.name,
             script_object(t));
    switch (t.kind) {
      case AddressableKind::Html: html_body(out, t.name); break;
      case AddressableKind::Rss: rss_body(out, t.name); break;
      case AddressableKind::Video: video_body(out, ctx, t.name); break;
      case AddressableKind::Background:
        full_page_body(out, "background", "bgHtml", "bgImg", ctx.background_has_image, true);
        break;
      case AddressableKind::Overlay:
        full_page_body(out, "overlay", "overlayHtml", "overlayImg", ctx.overlay_has_image, false);
        break;
    }
    out.line("                Else If apiParams.DoesExist(\"{}\") then", t.name);
    out.line("                    apiIgnored.Push(\"{}\")", t.name);
    out.text("                End If");
  }
}

}  // namespace qs::brs_codegen
