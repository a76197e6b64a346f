#include "engine/store/Settings.h"

#include <cerrno>
#include <charconv>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

#include "engine/base/Log.h"

// The file is text: a header line, then one line per key,
//   bool <true|false> <key>
//   float <value> <key>
// The key is the rest of the line, with backslash, newline and carriage
// return escaped, so any key survives. Every line ends in '\n'; a last line
// without one means the file was cut short.

namespace eng {
namespace {

const char kHeader[] = "corvella-settings 1";

std::string escapeKey(const std::string& key) {
    std::string out;
    out.reserve(key.size());
    for (char c : key) {
        if (c == '\\') out += "\\\\";
        else if (c == '\n') out += "\\n";
        else if (c == '\r') out += "\\r";
        else out += c;
    }
    return out;
}

bool unescapeKey(const std::string& in, std::string& out) {
    out.clear();
    for (size_t i = 0; i < in.size(); ++i) {
        char c = in[i];
        if (c != '\\') {
            out += c;
            continue;
        }
        if (++i == in.size()) return false;
        switch (in[i]) {
            case '\\': out += '\\'; break;
            case 'n': out += '\n'; break;
            case 'r': out += '\r'; break;
            default: return false;
        }
    }
    return true;
}

std::string formatFloat(float v) {
    char buf[64];
    // Same digits as "%.9g" (enough to read back the same float) without
    // depending on the C locale's decimal point.
    auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::general, 9);
    return std::string(buf, r.ptr);
}

// Parses one line into key and value; false when the line is malformed.
bool parseLine(const std::string& line, std::string& key, Settings::Value& value, std::string& why) {
    size_t typeEnd = line.find(' ');
    size_t valueEnd = typeEnd == std::string::npos ? std::string::npos : line.find(' ', typeEnd + 1);
    if (valueEnd == std::string::npos) {
        why = "incomplete line";
        return false;
    }
    std::string type = line.substr(0, typeEnd);
    std::string text = line.substr(typeEnd + 1, valueEnd - typeEnd - 1);
    if (!unescapeKey(line.substr(valueEnd + 1), key)) {
        why = "bad escape in a key";
        return false;
    }
    if (type == "bool") {
        if (text == "true") value = true;
        else if (text == "false") value = false;
        else {
            why = "bad bool \"" + text + "\"";
            return false;
        }
        return true;
    }
    if (type == "float") {
        float f = 0;
        auto r = std::from_chars(text.data(), text.data() + text.size(), f);
        if (text.empty() || r.ec != std::errc() || r.ptr != text.data() + text.size()) {
            why = "bad number \"" + text + "\"";
            return false;
        }
        value = f;
        return true;
    }
    why = "unknown type \"" + type + "\"";
    return false;
}

enum class ReadResult { Ok, Missing, Failed };

ReadResult readFile(const std::string& path, std::string& out, int& err) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        err = errno;
        return err == ENOENT ? ReadResult::Missing : ReadResult::Failed;
    }
    char buf[8192];
    for (;;) {
        ssize_t n = ::read(fd, buf, sizeof buf);
        if (n == 0) break;
        if (n < 0) {
            if (errno == EINTR) continue;
            err = errno;
            ::close(fd);
            return ReadResult::Failed;
        }
        out.append(buf, static_cast<size_t>(n));
    }
    ::close(fd);
    return ReadResult::Ok;
}

bool writeAll(int fd, const std::string& data) {
    size_t done = 0;
    while (done < data.size()) {
        ssize_t n = ::write(fd, data.data() + done, data.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        done += static_cast<size_t>(n);
    }
    return true;
}

std::string folderOf(const std::string& path) {
    size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

}  // namespace

Settings& Settings::get() {
    static Settings settings;
    return settings;
}

void Settings::open(const std::string& path) {
    path_ = path;
    values_.clear();

    std::string text;
    int err = 0;
    ReadResult rr = readFile(path, text, err);
    if (rr == ReadResult::Missing) return;
    if (rr == ReadResult::Failed) {
        log("settings: cannot read %s (%s); using defaults, the file will be replaced at the next flush",
            path.c_str(), strerror(err));
        return;
    }

    std::map<std::string, Value> parsed;
    std::string why;
    size_t pos = 0;
    int lineNo = 0;
    bool ok = true;
    while (pos < text.size()) {
        size_t nl = text.find('\n', pos);
        ++lineNo;
        if (nl == std::string::npos) {
            ok = false;
            why = "last line cut short";
            break;
        }
        std::string line = text.substr(pos, nl - pos);
        pos = nl + 1;
        if (lineNo == 1) {
            if (line != kHeader) {
                ok = false;
                why = "not a settings file";
                break;
            }
            continue;
        }
        std::string key;
        Value value;
        if (!parseLine(line, key, value, why)) {
            ok = false;
            break;
        }
        parsed[key] = value;
    }
    if (ok && lineNo == 0) {
        ok = false;
        why = "the file is empty";
    } else if (!ok) {
        why = "line " + std::to_string(lineNo) + ": " + why;
    }
    if (!ok) {
        log("settings: %s is corrupt (%s); using defaults, the file will be replaced at the next flush",
            path.c_str(), why.c_str());
        return;
    }
    values_ = std::move(parsed);
}

bool Settings::getBool(const std::string& key, bool fallback) const {
    auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    const bool* b = std::get_if<bool>(&it->second);
    return b ? *b : fallback;
}

float Settings::getFloat(const std::string& key, float fallback) const {
    auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    const float* f = std::get_if<float>(&it->second);
    return f ? *f : fallback;
}

void Settings::setBool(const std::string& key, bool v) { values_[key] = v; }
void Settings::setFloat(const std::string& key, float v) { values_[key] = v; }

bool Settings::flush() {
    if (path_.empty()) {
        log("settings: no settings file was opened; nothing written");
        return false;
    }
    std::string text = std::string(kHeader) + "\n";
    for (const auto& [key, value] : values_) {
        if (const bool* b = std::get_if<bool>(&value))
            text += std::string("bool ") + (*b ? "true" : "false");
        else
            text += "float " + formatFloat(std::get<float>(value));
        text += ' ';
        text += escapeKey(key);
        text += '\n';
    }

    // Write beside the file and rename over it: readers (and a crash) only
    // ever see the old file or the new one, whole.
    const std::string tmp = path_ + ".tmp";
    auto fail = [&](const char* step, int err, bool removeTmp) {
        if (removeTmp) ::unlink(tmp.c_str());
        log("settings: cannot write %s (%s failed: %s); the settings stay in memory only",
            path_.c_str(), step, strerror(err));
        return false;
    };
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return fail("create", errno, false);
    if (!writeAll(fd, text) || ::fsync(fd) != 0) {
        int err = errno;
        ::close(fd);
        return fail("write", err, true);
    }
    if (::close(fd) != 0) return fail("write", errno, true);
    if (::rename(tmp.c_str(), path_.c_str()) != 0) return fail("rename", errno, true);
    // Make the rename itself durable.
    int dir = ::open(folderOf(path_).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return true;
}

}  // namespace eng
