// Switching the display on and off: the HDMI output's power-save mode, plus an
// HDMI-CEC frame for displays that follow CEC. The frame goes from logical
// address 4 (playback device) to 0 (TV): opcode 0x0D Text View On, 0x36 Standby.
// The output must be awake before the display is asked to turn on, and the
// display asked to sleep before the output stops; a second apart.
#include <string>

#include "brs_codegen/sections.hpp"

namespace qs::brs_codegen {
namespace {

void cec_frame(Out& out, const std::string& i, std::string_view opcode) {
  out.line("{}If Type(cecInterface) <> \"Invalid\" Then", i);
  out.line("{}    cecMsg = CreateObject(\"roByteArray\")", i);
  out.line("{}    cecMsg.Push(&h40)", i);
  out.line("{}    cecMsg.Push({})", i, opcode);
  out.line("{}    cecInterface.SendRawMessage(cecMsg)", i);
  out.line("{}End If", i);
}

}  // namespace

void emit_display_power(Out& out, DisplayPower power, int indent) {
  const std::string i(static_cast<std::size_t>(indent), ' ');
  if (power == DisplayPower::On) {
    out.line("{}vm.SetPowerSaveMode(\"hdmi 1\", false)", i);
    out.line("{}Sleep(1000)", i);
    cec_frame(out, i, "&h0D");
  } else {
    cec_frame(out, i, "&h36");
    out.line("{}Sleep(1000)", i);
    out.line("{}vm.SetPowerSaveMode(\"hdmi 1\", true)", i);
  }
}

}  // namespace qs::brs_codegen
