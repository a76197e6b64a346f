#pragma once
#include <nlohmann/json.hpp>

namespace driver {

// Everything a test or a bug report needs to see of the running game.
nlohmann::ordered_json stateDump();

}  // namespace driver
