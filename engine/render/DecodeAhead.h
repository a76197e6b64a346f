#pragma once
// Decoding picture files ahead of need, on background threads: a scene that
// is about to be built has its files read and decoded while the scene before
// it still runs, and its build then only uploads them. The threads run at a
// lower priority than the frame's, so the running scene's frames are not
// held up. Where threads are not available (a browser build without them)
// nothing is decoded ahead and every file is read when it is needed.
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

#include "engine/render/Image.h"

namespace eng {

// A picture file, decoded and ready for upload.
struct DecodedPicture {
    bool ok = false;
    std::string error;  // why not, when not ok
    Image image;        // alpha premultiplied
    bool opaque = false;
};

class DecodeAhead {
public:
    // How one file becomes a picture: set once, by the textures.
    using Decoder = DecodedPicture (*)(const std::string& path);

    static DecodeAhead& get();
    ~DecodeAhead();
    void setDecoder(Decoder decoder) { decoder_ = decoder; }

    // These files (full paths) are what may be needed next: each is decoded,
    // in this order, unless it is already. Anything asked for earlier that is
    // not on the list is dropped.
    void want(const std::vector<std::string>& paths);
    // The decoded file, if it was wanted: waits while it is being decoded,
    // and decodes it here if no thread has started on it yet. False when it
    // was not wanted; the caller then decodes it itself.
    bool take(const std::string& path, DecodedPicture& out);
    // Files wanted and not yet taken.
    size_t pending() const;
    // The files (full paths) decoded on the thread that asked for them, as
    // it asked (not wanted, or wanted and not begun yet), since the last
    // call (the first few hundred); what a list of files to decode ahead left off.
    std::vector<std::string> takeDecodedHere();
    // The caller decoded this file itself (take() said it was not wanted).
    void decodedHere(const std::string& path);
    // Until every file wanted is decoded (tests look at what came of it).
    void waitAll();

private:
    struct Job {
        std::string path;
        bool started = false, done = false;
        DecodedPicture result;
    };
    void work();
    void startThreads();
    void noteDecodedHere(const std::string& path);  // m_ held

    Decoder decoder_ = nullptr;
    mutable std::mutex m_;
    std::condition_variable queued_, finished_;
    std::deque<std::shared_ptr<Job>> queue_;
    std::unordered_map<std::string, std::shared_ptr<Job>> jobs_;
    std::vector<std::thread> threads_;
    std::vector<std::string> decodedHere_;
    bool stop_ = false;
};

}  // namespace eng
