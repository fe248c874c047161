#pragma once
#include <string>

namespace qs::gtk {
// The page-side half of the bridge, injected into the top frame before any page
// script. `token` (random per run, hex) proves a message came from that frame:
// framed pages of other origins can reach the message handler but never the token.
std::string bridge_script(const std::string& token);
}  // namespace qs::gtk
