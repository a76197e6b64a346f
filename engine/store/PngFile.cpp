/*
 * Joins the PNG encoder to the file writer, either at once or as a job that encodes later on the
 * writer's thread.
 */
#include "engine/store/PngFile.h"

#include <vector>

#include "engine/store/FileWriter.h"

namespace eng {

bool writePngFile(const std::string& path, const PixelRows& pixels, PngChannels channels, std::string& error) {
    std::vector<uint8_t> file;
    return encodePng(pixels, channels, file, error) && writeFileAtomically(path, file, error);
}

void writePngFileInBackground(const std::string& path, PixelSnapshot pixels, PngChannels channels) {
    // Captured by value, since the job outlives this call.
    FileWriter::get().write(path, [pixels, channels](std::vector<uint8_t>& file, std::string& error) {
        if (channels == PngChannels::Rgba) {
            const std::vector<uint8_t> straight =
                uprightStraightAlpha(pixels.width, pixels.height, pixels.bottomUp ? pixels.bottomUp->data() : nullptr);
            // rows only points into straight, which must live until encodePng() returns. Four
            // bytes a pixel: a width of 100 gives rows 400 bytes apart.
            const PixelRows rows{pixels.width, pixels.height, straight.data(), std::ptrdiff_t(pixels.width) * 4};
            return encodePng(rows, channels, file, error);
        }
        // Premultiplied pixels without their alpha are the canvas over black.
        return encodePng(pixels.upright(), channels, file, error);
    });
}

}  // namespace eng
