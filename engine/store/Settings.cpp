/*
 * Keeps bool and float settings in memory and stores them as one small text file. open() comes
 * first: it sets the path, forgets earlier values and loads the file, taking it whole or not at
 * all. The getters and setters touch only values_; changes reach the disk when flush() writes all
 * of them anew through writeFile(). lastFailure_ links open() and flush(), so that a lasting
 * problem is reported once and its end is logged.
 */
#include "engine/store/Settings.h"

#include <cerrno>
#include <charconv>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/base/Log.h"
#include "engine/store/FileWriter.h"
#include "engine/store/ReadFile.h"

// The file is text: a header line, then one line per key,
//   bool <true|false> <key>
//   float <value> <key>
// The key is the rest of the line, with backslash, newline and carriage
// return escaped, so any key survives. Every line ends in '\n'; a last line
// without one means the file was cut short.

namespace eng {
namespace {

const char kHeader[] = "corvella-settings 1";

// A key of "a", a newline and "b" is stored as the four characters a\nb, so it cannot break the
// one-line-per-key form; unescapeKey() reverses it.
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
        // A backslash at the very end has nothing to escape, so the line is malformed.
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
    // to_chars adds no closing zero, so r.ptr marks the end. 0.1f gives "0.100000001".
    return std::string(buf, r.ptr);
}

// Parses one line into key and value; false when the line is malformed.
bool parseLine(const std::string& line, std::string& key, Settings::Value& value, std::string& why) {
    // In "float 0.5 music volume" the spaces found are at 5 and 9, leaving "music volume" as the
    // key. Only the first two spaces divide the line, so keys may hold spaces.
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
        // The number must fill its whole field: for "0.5x" parsing stops at the x and the line is
        // refused. A value out of a float's range is refused too.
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

std::string folderInTheWay(const std::string& path) {
    return "settings: " + path + " is a folder, not a file; the settings stay in memory only while it is there";
}

}  // namespace

Settings& Settings::get() {
    static Settings settings;
    return settings;
}

void Settings::open(const std::string& path) {
    path_ = path;
    // Cleared before anything is read, so each early return below leaves the getters on their
    // fallbacks.
    values_.clear();
    lastFailure_.clear();
    unsaved_ = false;
    if (path.empty()) return;

    std::string text;
    int err = 0;
    switch (readRegularFile(path, kMaxFileBytes, text, err)) {
        case ReadResult::Ok: break;
        case ReadResult::Missing: return;
        case ReadResult::Folder:
            // An empty folder holds nothing to lose; anything else stays.
            if (::rmdir(path.c_str()) == 0) {
                warn("settings: %s was an empty folder; removed it, the settings file is written there",
                     path.c_str());
            } else {
                // The same text writeFile() gives for this case, so the next flush() finds it
                // already reported and stays quiet.
                lastFailure_ = folderInTheWay(path);
                warn("%s", lastFailure_.c_str());
            }
            return;
        case ReadResult::NotAFile:
            warn("settings: %s is not a regular file; using defaults, the file will be replaced at the next flush",
                 path.c_str());
            return;
        case ReadResult::TooLarge:
            warn("settings: %s is larger than %zu bytes; using defaults, the file will be replaced at the next flush",
                 path.c_str(), kMaxFileBytes);
            return;
        case ReadResult::Failed:
            warn("settings: cannot read %s (%s); using defaults, the file will be replaced at the next flush",
                 path.c_str(), strerror(err));
            return;
    }

    // Lines gather here and reach values_ only when all are good; a bad line halfway leaves no mix
    // of stored values and defaults.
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
        // If a key occurs twice, the later line wins.
        parsed[key] = value;
    }
    // No line was counted, so the loop never ran; without this check an empty file would pass as a
    // valid one with no settings.
    if (ok && lineNo == 0) {
        ok = false;
        why = "the file is empty";
    } else if (!ok) {
        why = "line " + std::to_string(lineNo) + ": " + why;
    }
    if (!ok) {
        warn("settings: %s is corrupt (%s); using defaults, the file will be replaced at the next flush",
             path.c_str(), why.c_str());
        return;
    }
    values_ = std::move(parsed);
}

bool Settings::getBool(const std::string& key, bool fallback) const {
    auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    // Null when the key holds a float: a value of the other type counts as absent rather than
    // being converted.
    const bool* b = std::get_if<bool>(&it->second);
    return b ? *b : fallback;
}

float Settings::getFloat(const std::string& key, float fallback) const {
    auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    const float* f = std::get_if<float>(&it->second);
    return f ? *f : fallback;
}

void Settings::setBool(const std::string& key, bool v) {
    // Replaces whatever the key held, even a float; the type last set is the one stored.
    values_[key] = v;
    unsaved_ = true;
}
void Settings::setFloat(const std::string& key, float v) {
    values_[key] = v;
    unsaved_ = true;
}

// Writes every value, not only changed ones. On failure the values and unsaved_ stay as they are,
// so a later call can try again.
bool Settings::flush() {
    if (path_.empty()) return false;  // in memory only, as whoever chose that was told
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

    std::string failure;
    // The limit open() reads by: a larger file would be refused at the next start and its settings
    // lost, so the earlier file is kept instead.
    if (text.size() > kMaxFileBytes)
        failure = "settings: not written to " + path_ + ": the settings take more than " +
                  std::to_string(kMaxFileBytes) + " bytes; they stay in memory only";
    else if (writeFile(text, failure))
        failure.clear();
    if (failure.empty()) {
        // Logged only after a reported failure, so ordinary flushes are silent.
        if (!lastFailure_.empty()) log("settings: %s is written again", path_.c_str());
        lastFailure_.clear();
        unsaved_ = false;
        return true;
    }
    // Repeated flushes with the same failure warn once; a different reason warns again.
    if (failure != lastFailure_) warn("%s", failure.c_str());
    lastFailure_ = failure;
    return false;
}

// Writes beside the file and renames over it: readers (and a crash) only
// ever see the old file or the new one, whole.
bool Settings::writeFile(const std::string& text, std::string& failure) {
    std::string tmp;
    auto fail = [&](const char* step, int err) {
        // Empty when no temporary was made. The error code comes in as an argument, so unlink()
        // cannot change it.
        if (!tmp.empty()) ::unlink(tmp.c_str());
        failure = "settings: cannot write " + path_ + " (" + step + " failed: " + strerror(err) +
                  "); the settings stay in memory only";
        return false;
    };
    int fd = createTemporaryBeside(path_, tmp);
    if (fd < 0) {
        int err = errno;
        // createTemporaryBeside() leaves the last name it tried in tmp. That file is not ours, so
        // the name is cleared before fail() would unlink it.
        tmp.clear();
        return fail("create", err);
    }
    // Flushed before the rename, so the new name cannot reach the disk ahead of its contents.
    if (!writeAll(fd, reinterpret_cast<const uint8_t*>(text.data()), text.size()) || ::fsync(fd) != 0) {
        int err = errno;
        ::close(fd);
        return fail("write", err);
    }
    if (::close(fd) != 0) return fail("write", errno);
    if (::rename(tmp.c_str(), path_.c_str()) != 0) {
        int err = errno;
        // A folder in the file's place: an empty one goes, any other stays.
        bool folder = err == EISDIR || err == ENOTEMPTY || err == EEXIST;
        // Read left to right: only a folder error tries rmdir(), which removes nothing but an
        // empty folder, and only then is the rename tried again. If that works, the write goes on
        // as usual.
        if (!folder || ::rmdir(path_.c_str()) != 0 || ::rename(tmp.c_str(), path_.c_str()) != 0) {
            // err still holds the first rename's error, which explains the failure.
            if (!folder) return fail("rename", err);
            ::unlink(tmp.c_str());
            failure = folderInTheWay(path_);
            return false;
        }
    }
    // Comes after the rename, whose new folder entry is what it flushes.
    syncFolderOf(path_);
    return true;
}

}  // namespace eng
