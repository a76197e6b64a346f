#pragma once
// An off-screen canvas: clear it, draw nodes into it, read it back, show it.
// Its pixels are mirrored in memory so a lost GL context gives it its last
// contents back: not after every drawing (reading a canvas back waits for
// the GL and costs more than drawing it), but when they are read, and for
// every canvas when the application goes to the background, before the
// platform may take the context away. In a browser, which may lose the
// context with no warning, every end() still mirrors. Like a sprite, it is
// placed by its centre (anchor 0.5, 0.5) and covers its content size.
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Image.h"
#include "engine/scene/Sprite.h"
#include "engine/store/PngEncoder.h"

namespace eng {

class RenderTexture : public Node {
public:
    // Width and height in scene points (one point is one pixel of the canvas).
    static Ptr<RenderTexture> create(int width, int height);
    RenderTexture(int width, int height);
    ~RenderTexture() override;
    const char* className() const override { return "RenderTexture"; }

    void begin();
    void beginWithClear(float r, float g, float b, float a);
    void end();
    void clear(float r, float g, float b, float a);
    // Draws the node and all its children, as placed in the world, into the canvas.
    void drawNode(Node* node);
    // The same, with the node's parent space mapped onto the canvas by
    // `parentToCanvas` instead of by where the parent is in the world. A
    // canvas that covers its parent from the parent's origin (as a
    // full-screen canvas covers its layer) passes identity and holds its
    // siblings where they lie, however the parent is moved or scaled.
    void drawNode(Node* node, const Affine& parentToCanvas);

    // Pixels upright (row 0 is the top), not premultiplied.
    Image readImage() const;
    // False when the last drawing could not be read back (no context, or no
    // framebuffer): the canvas holds nothing worth keeping.
    bool hasPixels() const;
    bool saveToFile(const std::string& path) const;  // PNG; logs and returns false on failure
    // Hands the pixels as they are now to the store, which encodes and writes
    // the PNG atomically on the background file writer. Without pixels the
    // write fails (its record and one log line say so) and leaves the file
    // there as it was.
    void saveToFileInBackground(const std::string& path, PngChannels channels) const;

    Sprite* sprite() const { return sprite_.get(); }

    void rebuild();  // after a context loss
    static void rebuildAll();  // every live render texture
    // Mirrors every canvas drawn since its last mirror: the context may go.
    static void keepAllContents();
    void visit(Renderer& r, const Affine& parentToWorld) override;

private:
    // Reads the canvas back into the mirror if it was drawn since.
    void keepContents() const;
    void createFramebuffer();
    void releaseFramebuffer();
    bool framebufferReadable() const;

    int w_, h_;
    unsigned fbo_ = 0;
    unsigned fboGeneration_ = 0;
    bool active_ = false;  // between begin() and end()
    bool unread_ = false;  // the last end() could not read the canvas
    Ptr<Texture> texture_;
    Ptr<Sprite> sprite_;
    // Bottom-up, premultiplied, as GL holds it; none while the canvas is still
    // blank. Saves in the background share it rather than copy it, and the
    // next end() then reads into a new one.
    mutable std::shared_ptr<std::vector<uint8_t>> shadow_;
    mutable bool shadowStale_ = false;  // drawn since the last mirror
};

}  // namespace eng
