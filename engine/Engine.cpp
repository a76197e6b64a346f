#include "engine/Engine.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>

#include "engine/audio/Audio.h"
#include "engine/base/Log.h"
#include "engine/net/HttpClient.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/TextureCache.h"
#include "engine/store/FileWriter.h"
#include "engine/store/Settings.h"

namespace eng {

namespace {
std::string g_writable;

// mkdir -p; false when the folder cannot be made.
bool makeFolders(const std::string& path) {
    std::string partial;
    for (size_t i = 0; i <= path.size(); ++i) {
        if (i == path.size() || path[i] == '/') {
            if (!partial.empty() && mkdir(partial.c_str(), 0755) != 0 && errno != EEXIST) return false;
        }
        if (i < path.size()) partial += path[i];
    }
    struct stat st {};
    return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}
}  // namespace

GLView& glView() {
    static GLView view;
    return view;
}

const std::string& writablePath() { return g_writable; }

void startServices(const EngineOptions& options) {
    TextureCache::get().setAssetRoot(options.assetsDir);
    // Without a folder of its own the game saves nothing, rather than write
    // into whatever folder it happens to be started from.
    g_writable.clear();
    if (options.dataDir.empty()) {
        warn("no data folder was given; settings and pictures will not be saved");
    } else if (!makeFolders(options.dataDir)) {
        warn("cannot create the data folder \"%s\": %s; settings and pictures will not be saved",
             options.dataDir.c_str(), std::strerror(errno));
    } else {
        g_writable = options.dataDir;
        if (g_writable.back() != '/') g_writable += '/';
        removeLeftoverTemporaries(options.dataDir);
    }
    Settings::get().open(g_writable.empty() ? "" : g_writable + "settings.txt");
    Audio::get().init();
    Director::get().addFrameHook([] {
        HttpClient::get().poll();
        FileWriter::get().poll();
    });
}

void stopServices() {
    FileWriter::get().shutdown();  // a save asked for just before the end still lands
    if (Settings::get().hasUnsavedChanges()) Settings::get().flush();
    HttpClient::get().shutdown();
    Audio::get().shutdown();
}

void rebuildGraphics() {
    Renderer::get().invalidateGL();
    Renderer::get().initGL();
    Texture::rebuildAll();
    RenderTexture::rebuildAll();
}

}  // namespace eng
