#include "engine/platform/headless/Headless.h"

#include "engine/scene/RenderTexture.h"

namespace eng::headless {

bool Host::start(std::string& error) {
    if (!context_.create(surface_.width, surface_.height, error)) return false;
    Director::get().setDrawing(!surface_.skipDrawing);
    surfaceCreated();
    return true;
}

// What a phone's host does when its GL surface is (re)created.
void Host::surfaceCreated() {
    Renderer::get().setDefaultTarget(context_.framebuffer(), surface_.width, surface_.height);
    game_.surfaceCreated(surface_.width, surface_.height);
}

void Host::frames(long n) {
    auto& director = Director::get();
    for (long i = 0; i < n && !platform::quitRequested() && director.isAnimating(); ++i) {
        platform::frame(platform::kFrameStep);
        if (director.isDrawing()) context_.present();
        ++framesRun_;
        if (afterFrame_) afterFrame_();
    }
}

bool Host::loseContext(std::string& error) {
    // A phone pauses the game before it takes the context away, and the
    // canvases' pixels are kept then.
    RenderTexture::keepAllContents();
    context_.destroy();
    if (!context_.create(surface_.width, surface_.height, error)) return false;
    surfaceCreated();
    return true;
}

void Host::drawIfSkipped() {
    if (Director::get().isDrawing()) return;
    Director::get().drawScene();
    context_.present();
}

Image Host::readFrame() {
    Director::get().drawScene();
    return context_.readPixels();
}

}  // namespace eng::headless
