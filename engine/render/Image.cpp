/*
 * Loads a picture file into an Image, saves one as PNG and converts pixels read back from GL.
 * Loading goes in steps: the whole file is read, its first bytes choose the format, and
 * decodeImage fills a temporary that replaces the Image only on success. A step that fails sets
 * the error text and ends the load.
 */
#include "engine/render/Image.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "engine/render/ImageDecoder.h"
#include "engine/store/PngFile.h"

namespace eng {

namespace {

// Room for what a picture file holds besides its pixels (headers, metadata).
constexpr size_t kMaxHeaderBytes = 1u << 20;

// Only a regular file, read in one piece of its own size: a FIFO or a device
// in a picture's place is refused rather than waited on or read without end.
bool readWholeFile(const std::string& path, std::vector<uint8_t>& bytes, std::string& error) {
    // O_NONBLOCK keeps open from waiting on a FIFO without a writer, so the fstat below gets to
    // refuse it. O_NOCTTY keeps a terminal from becoming the controlling one.
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) {
        error = std::string("cannot open file (") + std::strerror(errno) + ")";
        return false;
    }
    struct stat st {};
    bool ok = ::fstat(fd, &st) == 0;
    if (!ok || !S_ISREG(st.st_mode)) {
        error = ok ? "not a regular file" : std::string("cannot read file (") + std::strerror(errno) + ")";
        ::close(fd);
        return false;
    }
    // No picture within the pixel budget needs more bytes than its pixels.
    if (size_t(st.st_size) > size_t(imageLimits().maxPixels) * 4 + kMaxHeaderBytes) {
        // With the default budget this is reached above 4096 * 4096 * 4 + 1048576 = 68157440
        // bytes, before any buffer is taken.
        error = "file of " + std::to_string(st.st_size) + " bytes is larger than any picture may be";
        ::close(fd);
        return false;
    }
    bytes.resize(size_t(st.st_size));
    size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = ::read(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;  // it shrank while being read
        done += size_t(n);
    }
    // Drops the unread tail, so a short read does not hand the decoder made-up zero bytes.
    bytes.resize(done);
    ::close(fd);
    return true;
}

}  // namespace

bool Image::load(const std::string& path, std::string& error) {
    std::vector<uint8_t> bytes;
    if (!readWholeFile(path, bytes, error)) return false;
    if (bytes.empty()) {
        error = "file is empty";
        return false;
    }
    static const uint8_t kPngSig[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    ImageFormat format;
    if (bytes.size() >= 8 && std::memcmp(bytes.data(), kPngSig, 8) == 0) {
        format = ImageFormat::Png;
    } else if (bytes.size() >= 3 && bytes[0] == 0xff && bytes[1] == 0xd8 && bytes[2] == 0xff) {
        format = ImageFormat::Jpeg;
    } else {
        error = "not a PNG or JPEG picture";
        return false;
    }
    // Decoding into a temporary keeps the current picture whole when the data turns out to be
    // broken.
    Image decoded;
    std::string why;
    if (!decodeImage(format, bytes, decoded.width, decoded.height, decoded.rgba, why)) {
        error = std::string("broken ") + (format == ImageFormat::Png ? "PNG" : "JPEG") + " data: " + why;
        return false;
    }
    *this = std::move(decoded);
    return true;
}

bool Image::savePng(const std::string& path, std::string& error) const {
    // writePngFile gets a bare pointer and a stride, so the buffer must match the size first: 2x3
    // pixels need exactly 24 bytes.
    if (empty() || rgba.size() != size_t(width) * height * 4) {
        error = "no pixels to save";
        return false;
    }
    return writePngFile(path, {width, height, rgba.data(), std::ptrdiff_t(width) * 4}, PngChannels::Rgba, error);
}

uint32_t Image::pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return 0;
    const uint8_t* p = rgba.data() + (size_t(y) * width + x) * 4;
    // Red lands in the top byte: 255, 128, 0, 255 gives 0xff8000ff.
    return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3];
}

Image Image::fromGLPixels(int width, int height, const uint8_t* bottomUp) {
    Image img;
    if (width <= 0 || height <= 0 || !bottomUp) return img;
    img.width = width;
    img.height = height;
    img.rgba = uprightStraightAlpha(width, height, bottomUp);
    return img;
}

}  // namespace eng
