#pragma once
// Reading a whole file that something outside the program may have put in
// its place: only a regular file is read, and only up to a size, so a FIFO
// never blocks and a link to an endless device is never read without end.
#include <cstddef>
#include <string>

namespace eng {

enum class ReadResult { Ok, Missing, Folder, NotAFile, TooLarge, Failed };

// Appends the file's bytes to `out` when it is Ok; `err` is errno for Failed.
ReadResult readRegularFile(const std::string& path, size_t maxBytes, std::string& out, int& err);

}  // namespace eng
