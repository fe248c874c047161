#pragma once
// One JSON type for the whole core. The ordered flavour keeps keys in the order
// they were written, which is what records need when the core writes them.
#include <nlohmann/json.hpp>

namespace qs {
using Json = nlohmann::ordered_json;
}
