#pragma once
// Bringing the engine up and down, the pieces a platform and the native entry
// points share: the one GL view, the writable folder, and the rebuild after a
// lost GL context.
#include <string>

#include "engine/scene/Director.h"

namespace eng {

struct EngineOptions {
    std::string assetsDir;  // where pictures and music are read from
    std::string dataDir;    // the writable folder (settings, saved pictures)
};

// Opens the settings, the audio device, the HTTP client and the background
// file writer. An empty or unusable data folder is logged once; the game then
// runs with settings kept in memory and saves nothing.
void startServices(const EngineOptions& options);
// Finishes the files being written in the background and writes settings not
// yet flushed, then stops the audio device and the HTTP client.
void stopServices();

// The writable folder, ending in '/'; empty when there is none.
const std::string& writablePath();

// The drawable surface the platform reports and the director is attached to.
GLView& glView();

// After the GL context was lost and made anew: shaders, buffers, textures and
// render textures are rebuilt, the last contents of render textures included.
void rebuildGraphics();

}  // namespace eng
