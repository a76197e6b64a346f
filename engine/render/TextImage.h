#pragma once
// Text as pixels, for labels and the message-box overlay: the platform's
// own fonts, so each build links one renderText.
#include <string>

#include "engine/base/Geometry.h"
#include "engine/render/Image.h"

namespace eng {

// Renders one line of UTF-8 text in the engine's font. Returns false (and
// says why) when no font can be loaded; the caller then shows no text.
bool renderText(const std::string& text, int pixelHeight, Color3B color, Image& out, std::string& error);

}  // namespace eng
