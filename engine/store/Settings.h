#pragma once
// Stored settings: bool and float values by key, kept in one file in the
// writable folder. A flush writes a temporary file and renames it over the
// old one, so the file is always whole. A corrupt file, or anything that is
// not a regular file of a sane size, gives defaults and one log line, and is
// replaced at the next flush. A failure to write is logged once, not at
// every flush.
#include <map>
#include <string>
#include <variant>

namespace eng {

class Settings {
public:
    using Value = std::variant<bool, float>;
    static Settings& get();

    // The most the store reads or writes; a file that never ends (a link to
    // a device) or a forged one cannot take all memory.
    static constexpr size_t kMaxFileBytes = 16u << 20;

    // Reads the file (missing = empty). Later flushes write there. An empty
    // path keeps the settings in memory only, and flushes write nothing.
    void open(const std::string& path);
    const std::string& path() const { return path_; }

    bool getBool(const std::string& key, bool fallback = false) const;
    float getFloat(const std::string& key, float fallback = 0) const;
    void setBool(const std::string& key, bool v);
    void setFloat(const std::string& key, float v);
    bool has(const std::string& key) const { return values_.count(key) != 0; }
    bool flush();  // false (and one log line) when the file cannot be written
    bool hasUnsavedChanges() const { return unsaved_; }

    // Re-read the file; used when another party (the Java side) wrote it.
    void reload() {
        if (!path_.empty()) open(path_);
    }
    const std::map<std::string, Value>& all() const { return values_; }

private:
    bool writeFile(const std::string& text, std::string& failure);

    std::string path_;
    std::string lastFailure_;  // already logged
    bool unsaved_ = false;
    std::map<std::string, Value> values_;
};

}  // namespace eng
