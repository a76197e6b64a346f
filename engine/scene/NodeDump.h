#pragma once
// The node tree as JSON, for the state dump.
#include <nlohmann/json.hpp>

#include "engine/scene/Node.h"

namespace eng {

nlohmann::ordered_json dumpTree(const Node* node);
// Rounds to four decimals so dumps do not show float noise.
double dumpNumber(float v);

}  // namespace eng
