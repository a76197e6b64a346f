// Settings against real files in a scratch folder.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <fstream>
#include <sstream>

#include "LogWatch.h"
#include "engine/store/Settings.h"

namespace fs = std::filesystem;

namespace {

class SettingsFile : public ::testing::Test {
protected:
    void SetUp() override {
        char tmpl[] = "/tmp/corvella-settings-XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        dir_ = tmpl;
        path_ = dir_ + "/settings.txt";
    }
    void TearDown() override {
        chmod(dir_.c_str(), 0755);
        fs::remove_all(dir_);
    }

    void writeRaw(const std::string& bytes) {
        std::ofstream out(path_, std::ios::binary | std::ios::trunc);
        out << bytes;
    }
    std::string readRaw() const {
        std::ifstream in(path_, std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }
    bool tmpLeft() const { return fs::exists(path_ + ".tmp"); }

    std::string dir_, path_;
};

TEST_F(SettingsFile, RoundTripsEveryValueThroughTheFile) {
    LogWatch watch;
    eng::Settings s;
    s.open(path_);
    EXPECT_TRUE(s.all().empty());
    EXPECT_TRUE(watch.lines().empty()) << "a missing file is the normal first start";

    s.setBool("Ad_Gravity_Bottom", true);
    s.setBool("sound off", false);
    s.setFloat("volume", 0.1f);                      // not exact in decimal
    s.setFloat("tiny", -3.4028235e-38f);
    s.setFloat("huge", 3.4028235e38f);
    s.setFloat("  spaced key  ", 2.5f);
    s.setBool("line\nbreak\\back\rslash", true);     // must not split the line
    s.setFloat("float 9 bool true", 7);              // looks like a line itself
    ASSERT_TRUE(s.flush());
    EXPECT_FALSE(tmpLeft());

    eng::Settings back;
    back.open(path_);
    EXPECT_EQ(back.all(), s.all());
    EXPECT_EQ(back.getFloat("volume"), 0.1f);
    EXPECT_TRUE(back.getBool("line\nbreak\\back\rslash"));
    EXPECT_TRUE(watch.lines().empty());
}

TEST_F(SettingsFile, GettersReturnTheFallbackForTheOtherTypeOrNoKey) {
    eng::Settings s;
    s.open(path_);
    s.setBool("flag", true);
    s.setFloat("level", 3);
    EXPECT_EQ(s.getFloat("flag", -1), -1);
    EXPECT_EQ(s.getBool("level", true), true);
    EXPECT_EQ(s.getBool("level", false), false);
    EXPECT_EQ(s.getFloat("absent", 4.5f), 4.5f);
    EXPECT_EQ(s.getFloat("level", 0), 3);
    // A set of the other type replaces the key.
    s.setFloat("flag", 1);
    EXPECT_EQ(s.getBool("flag", false), false);
    EXPECT_EQ(s.getFloat("flag"), 1);
}

TEST_F(SettingsFile, CorruptFileGivesDefaultsOneLineAndIsReplacedAtFlush) {
    const std::string header = "corvella-settings 1\n";
    struct Case {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"garbage bytes", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR\xff\xfe", 18)},
        {"empty file", ""},
        {"other header", "corvella-settings 2\nbool true sound\n"},
        {"header only, cut", "corvella-settings 1"},
        {"line without key", header + "bool true sound\nfloat 0.5\n"},
        {"last line cut short", header + "bool true sound\nfloat 0.5 vol"},
        {"bad number", header + "float 0.5x volume\n"},
        {"empty number", header + "float  volume\n"},
        {"bad bool", header + "bool yes sound\n"},
        {"unknown type", header + "int 3 lives\n"},
        {"bad escape", header + "bool true a\\qb\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        writeRaw(c.bytes);

        LogWatch watch;
        eng::Settings s;
        s.open(path_);
        EXPECT_TRUE(s.all().empty()) << "nothing from a corrupt file is kept";
        EXPECT_FALSE(s.getBool("sound", false));
        auto lines = watch.lines();
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_NE(lines[0].find(path_), std::string::npos) << lines[0];
        EXPECT_NE(lines[0].find("defaults"), std::string::npos) << lines[0];

        s.setBool("sound", true);
        ASSERT_TRUE(s.flush());
        eng::Settings back;
        back.open(path_);
        EXPECT_TRUE(back.getBool("sound"));
        EXPECT_EQ(back.all().size(), 1u);
        EXPECT_EQ(watch.lines().size(), 1u) << "the replaced file reads cleanly";
    }
}

TEST_F(SettingsFile, UnreadablePathGivesDefaultsAndOneLine) {
    fs::create_directory(path_);  // even root cannot read a folder as a file
    LogWatch watch;
    eng::Settings s;
    s.open(path_);
    EXPECT_TRUE(s.all().empty());
    EXPECT_EQ(watch.lines().size(), 1u);
}

TEST_F(SettingsFile, FlushRenamesANewFileOverTheOld) {
    eng::Settings s;
    s.open(path_);
    s.setFloat("volume", 1);
    ASSERT_TRUE(s.flush());
    struct stat before {};
    ASSERT_EQ(stat(path_.c_str(), &before), 0);
    // A reader holding the old file keeps seeing the whole old contents.
    std::ifstream oldReader(path_, std::ios::binary);

    s.setFloat("volume", 0.5f);
    ASSERT_TRUE(s.flush());
    struct stat after {};
    ASSERT_EQ(stat(path_.c_str(), &after), 0);
    EXPECT_NE(before.st_ino, after.st_ino) << "written in place, not renamed";
    EXPECT_FALSE(tmpLeft());
    std::stringstream old;
    old << oldReader.rdbuf();
    EXPECT_NE(old.str().find("float 1 volume"), std::string::npos) << old.str();
    EXPECT_NE(readRaw().find("float 0.5 volume"), std::string::npos) << readRaw();
}

TEST_F(SettingsFile, UnwritablePlaceFailsWithOneLineAndKeepsValues) {
    struct Case {
        const char* name;
        std::function<std::string(const std::string& dir)> prepare;  // returns the settings path
        bool skipAsRoot;
    } cases[] = {
        {"folder missing", [](const std::string& d) { return d + "/gone/settings.txt"; }, false},
        {"folder is a file",
         [](const std::string& d) {
             std::ofstream(d + "/plain") << "x";
             return d + "/plain/settings.txt";
         },
         false},
        {"target is a folder",
         [](const std::string& d) {
             fs::create_directory(d + "/settings.txt");
             return d + "/settings.txt";
         },
         false},
        {"read-only folder",
         [](const std::string& d) {
             fs::create_directory(d + "/ro");
             chmod((d + "/ro").c_str(), 0555);
             return d + "/ro/settings.txt";
         },
         true},  // root writes there anyway
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.skipAsRoot && geteuid() == 0) continue;
        char tmpl[] = "/tmp/corvella-settings-case-XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        const std::string dir = tmpl;
        const std::string path = c.prepare(dir);

        eng::Settings s;
        s.open(path);
        s.setBool("sound", true);
        s.setFloat("volume", 0.75f);
        LogWatch watch;
        EXPECT_FALSE(s.flush());
        auto lines = watch.lines();
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_NE(lines[0].find(path), std::string::npos) << lines[0];
        EXPECT_TRUE(s.getBool("sound"));
        EXPECT_EQ(s.getFloat("volume"), 0.75f);
        EXPECT_FALSE(fs::exists(path + ".tmp"));

        chmod((dir + "/ro").c_str(), 0755);
        fs::remove_all(dir);
    }
}

}  // namespace
