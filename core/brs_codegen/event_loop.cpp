// The endless loop on the message port: page errors, ended streams, live
// variables and the HTTP control interface.
#include <string>

#include "brs_codegen/sections.hpp"

namespace qs::brs_codegen {
namespace {

// Opens the If chain of the loop body: each later handler continues it with Else If, and
// emit_event_loop closes it with one End If, so this must come first. Load errors are only
// printed.
void page_events(Out& out) {
  out.text("        If Type(msg) = \"roHtmlWidgetEvent\" then");
  out.text("            eventData = msg.GetData()");
  out.text("            If Type(eventData) = \"roAssociativeArray\" and Type(eventData.reason) = \"roString\" then");
  out.text("                If eventData.reason = \"load-error\" then");
  out.text("                    Print \"html load-error: \"; eventData.message");
  out.text("                End If");
  out.text("            End If");
}

// Event 8 is end of media: a live stream that drops is reopened on a fresh
// stream of its current address, at its current volume.
void video_events(Out& out, const CompileContext& ctx) {
  out.text("        Else If Type(msg) = \"roVideoEvent\" then");
  out.text("            If msg.GetInt() = 8 then");
  // The ended stream's source identity is compared with each window's identity to find the one
  // that stopped.
  out.text("                videoEndedSourceId = msg.GetSourceIdentity()");
  for (std::size_t i = 1; i <= ctx.design.videos.size(); ++i) {
    const auto n = fmt::format("video{}", i);
    // Each window is checked first, since its creation may have failed.
    out.line("                If Type({}) <> \"Invalid\" then", n);
    out.line("                    If videoEndedSourceId = {}.GetIdentity() then", n);
    out.line("                        {}.Stop()", n);
    // Uses the {n}CurrentUrl and {n}CurrentVolume variables that the object sections keep up to
    // date. If the new stream cannot be created, the window stays stopped.
    out.line("                        {0}RestartStream = CreateObject(\"roRtspStream\", {0}CurrentUrl)", n);
    out.line("                        If Type({}RestartStream) <> \"Invalid\" then", n);
    // Portrait designs pass the rotation literal as the transform, so a restarted stream keeps its
    // orientation.
    if (ctx.portrait())
      out.line("                            {0}.PlayFile({{ rtsp: {0}RestartStream, transform: {1}, loopmode: \"noloop\" }})",
               n, ctx.rotation_literal);
    else
      out.line("                            {0}.PlayFile({{ rtsp: {0}RestartStream, loopmode: \"noloop\" }})", n);
    out.line("                            {0}.SetVolume({0}CurrentVolume)", n);
    out.line("                            {}.Show()", n);
    out.text("                        End If");
    out.text("                    End If");
    out.text("                End If");
  }
  out.text("            End If");
}

// A datagram that is not a JSON object is dropped.
void datagram_events(Out& out, const CompileContext& ctx) {
  out.text("        Else If Type(msg) = \"roDatagramEvent\" then");
  out.text("            varsData = ParseJson(msg.GetString())");
  out.text("            If Type(varsData) = \"roAssociativeArray\" then");
  // FormatJson re-serialises the parsed object inside a postMessage call that each page runs.
  out.text("                varsPayload = \"window.postMessage({source:'brightsign-kiosk',type:'variables',data:\" + "
           "FormatJson(varsData) + \"}, '*')\"");
  for (const auto& r : ctx.variables_receivers)
    out.line("                If Type({0}) <> \"Invalid\" then {0}.InjectJavaScript(varsPayload)", r);
  out.text("            End If");
}

// Only "on" and "off" are applied; any other value of "display" goes to the ignored list. Indent
// 24 matches the handler's nesting.
void display_handler(Out& out) {
  out.text("                If apiParams.DoesExist(\"display\") then");
  out.text("                    If apiParams[\"display\"] = \"on\" then");
  emit_display_power(out, DisplayPower::On, 24);
  out.text("                        apiApplied.Push(\"display\")");
  out.text("                    Else If apiParams[\"display\"] = \"off\" then");
  emit_display_power(out, DisplayPower::Off, 24);
  out.text("                        apiApplied.Push(\"display\")");
  out.text("                    Else");
  out.text("                        apiIgnored.Push(\"display\")");
  out.text("                    End If");
  out.text("                End If");
}

void known_keys(Out& out, const CompileContext& ctx) {
  // Geometry suffixes are known only for HTML, RSS and video targets; background and overlay
  // accept just their name and _show.
  static constexpr std::string_view kGeometry[] = {"_x", "_y", "_width", "_height"};
  // The table is rebuilt for every request; a key missing from it, such as "foo", is reported as
  // ignored.
  out.text("                knownApiKeys = {}");
  out.text("                knownApiKeys[\"display\"] = true");
  for (const auto& t : ctx.targets) {
    out.line("                knownApiKeys[\"{}\"] = true", t.name);
    out.line("                knownApiKeys[\"{}_show\"] = true", t.name);
    if (t.kind == AddressableKind::Html || t.kind == AddressableKind::Rss || t.kind == AddressableKind::Video)
      for (auto suffix : kGeometry) out.line("                knownApiKeys[\"{}{}\"] = true", t.name, suffix);
  }
}

// Every request is answered, whatever it held; one without parameters discovers the targets.
void http_events(Out& out, const CompileContext& ctx) {
  out.text("        Else If Type(msg) = \"roHttpEvent\" then");
  out.text("            apiParams = msg.GetRequestParams()");
  out.text("            apiApplied = []");
  out.text("            apiIgnored = []");
  out.text("            If Type(apiParams) = \"roAssociativeArray\" then");
  emit_set_url_dispatch(out, ctx);
  emit_layout_dispatch(out, ctx);
  display_handler(out);
  known_keys(out, ctx);
  out.text("                For Each apiKey in apiParams");
  out.text("                    If Not knownApiKeys.DoesExist(apiKey) then apiIgnored.Push(apiKey)");
  out.text("                End For");
  out.text("            End If");
  // Each target is quoted and followed by a comma, with "display" last; one HTML widget gives
  // "html1", "background", "overlay", "display".
  std::string names;
  for (const auto& t : ctx.targets) {
    names += '"';
    names += t.name;
    names += "\", ";
  }
  names += "\"display\"";
  // Doubled braces make fmt write literal { and }.
  out.line("            msg.SetResponseBodyString(FormatJson({{ targets: [{}], applied: apiApplied, ignored: apiIgnored }}))",
           names);
  out.text("            msg.AddResponseHeader(\"Content-Type\", \"application/json\")");
  // The status is 200 even when the parameters were not an associative array, in which case
  // applied and ignored are both empty.
  out.text("            msg.SendResponse(200)");
}

}  // namespace

void emit_event_loop(Out& out, const CompileContext& ctx) {
  out.text("    While true");
  // A timeout of 0 makes Wait block until the next message.
  out.text("        msg = Wait(0, msgPort)");
  page_events(out);
  // Handlers are emitted only when they have something to do, except the HTTP one, which is always
  // present.
  if (!ctx.design.videos.empty()) video_events(out, ctx);
  if (!ctx.variables_receivers.empty()) datagram_events(out, ctx);
  http_events(out, ctx);
  // Closes the If chain that page_events opened.
  out.text("        End If");
  out.text("    End While");
}

}  // namespace qs::brs_codegen
