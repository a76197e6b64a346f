/*
 * Opens a path, checks what it is and how large, then appends its bytes in blocks until the end,
 * an error or the limit.
 */
#include "engine/store/ReadFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace eng {

// Opened without blocking: a FIFO in the file's place is refused, not read.
ReadResult readRegularFile(const std::string& path, size_t maxBytes, std::string& out, int& err) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) {
        err = errno;
        return err == ENOENT ? ReadResult::Missing : ReadResult::Failed;
    }
    struct stat st {};
    ReadResult result = ReadResult::Ok;
    // Asked of the open descriptor, not the path, so the file checked is the one read even if the
    // path is replaced meanwhile.
    if (::fstat(fd, &st) != 0) {
        err = errno;
        result = ReadResult::Failed;
    } else if (S_ISDIR(st.st_mode)) {
        result = ReadResult::Folder;
    } else if (!S_ISREG(st.st_mode)) {
        result = ReadResult::NotAFile;
    } else if (size_t(st.st_size) > maxBytes) {
        result = ReadResult::TooLarge;
    }
    char buf[8192];
    while (result == ReadResult::Ok) {
        ssize_t n = ::read(fd, buf, sizeof buf);
        if (n == 0) break;
        if (n < 0) {
            if (errno == EINTR) continue;
            err = errno;
            // A failure here may leave earlier blocks in out; only Ok means the whole file is
            // there. A file of exactly maxBytes passes.
            result = ReadResult::Failed;
        } else if (out.size() + size_t(n) > maxBytes) {
            result = ReadResult::TooLarge;  // it grew while being read
        } else {
            out.append(buf, static_cast<size_t>(n));
        }
    }
    ::close(fd);
    return result;
}

}  // namespace eng
