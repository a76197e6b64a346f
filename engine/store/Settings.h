#pragma once
// Stored settings: bool and float values by key, kept in one file in the
// writable folder. A flush writes a temporary file and renames it over the
// old one, so the file is always whole. A corrupt file gives defaults and
// one log line, and is replaced at the next flush.
#include <map>
#include <string>
#include <variant>

namespace eng {

class Settings {
public:
    using Value = std::variant<bool, float>;
    static Settings& get();

    // Reads the file (missing = empty). Later flushes write there.
    void open(const std::string& path);
    const std::string& path() const { return path_; }

    bool getBool(const std::string& key, bool fallback = false) const;
    float getFloat(const std::string& key, float fallback = 0) const;
    void setBool(const std::string& key, bool v);
    void setFloat(const std::string& key, float v);
    bool has(const std::string& key) const { return values_.count(key) != 0; }
    bool flush();  // false (and one log line) when the file cannot be written

    // Re-read the file; used when another party (the Java side) wrote it.
    void reload() { open(path_); }
    const std::map<std::string, Value>& all() const { return values_; }

private:
    std::string path_;
    std::map<std::string, Value> values_;
};

}  // namespace eng
