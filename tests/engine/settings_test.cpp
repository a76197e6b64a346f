// Settings against real files in a scratch folder.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <functional>
#include <fstream>
#include <mutex>
#include <set>
#include <sstream>
#include <thread>

#include "LogWatch.h"
#include "engine/store/Settings.h"

namespace fs = std::filesystem;

namespace {

// Whether a temporary file of a write to `path` was left behind.
bool temporaryLeft(const std::string& path) {
    // Matches any name that starts with the settings file's own name plus ".tmp", so
    // "settings.txt.tmp" and "settings.txt.tmp-123-0" both count while "settings.txt" does not.
    fs::path p(path);
    // With an error code passed in, a parent that is missing or is a plain file gives an empty
    // loop instead of an exception. The tests for unwritable places depend on that.
    std::error_code noFolder;
    for (auto& e : fs::directory_iterator(p.parent_path(), noFolder))
        if (e.path().filename().string().rfind(p.filename().string() + ".tmp", 0) == 0) return true;
    return false;
}

// Should opening the FIFO block, this opens its other end after a while so
// the test fails instead of hanging.
class FifoRescue {
public:
    explicit FifoRescue(std::string fifo) : fifo_(std::move(fifo)), thread_([this] { watch(); }) {}
    // Ends the wait early and joins, so the thread is finished before the members it uses are
    // destroyed. done_ changes under the mutex so that the wake-up cannot fall between the
    // waiter's check and its sleep.
    ~FifoRescue() {
        {
            std::lock_guard<std::mutex> lock(m_);
            done_ = true;
        }
        cv_.notify_one();
        thread_.join();
    }
    bool rescued() const { return rescued_; }

private:
    // Sleeps until the destructor sets done_ or ten seconds pass. Only the timeout goes on to the
    // rescue, so a test that does not block never reaches the open below.
    void watch() {
        std::unique_lock<std::mutex> lock(m_);
        if (cv_.wait_for(lock, std::chrono::seconds(10), [this] { return done_; })) return;
        // A reader blocked in open() on a FIFO is released once a writer opens it, and closing
        // straight away gives that reader end of file. O_NONBLOCK makes this open fail at once
        // when nobody is reading, so the helper cannot hang either.
        int fd = ::open(fifo_.c_str(), O_WRONLY | O_NONBLOCK);
        if (fd >= 0) ::close(fd);
        rescued_ = true;
    }
    std::string fifo_;
    std::mutex m_;
    std::condition_variable cv_;
    bool done_ = false;
    // Atomic because the test's thread reads it through rescued() without taking m_.
    std::atomic<bool> rescued_{false};
    // Must stay the last member: members are built in declaration order, and watch() may start
    // using the mutex, the condition and the flags as soon as the thread exists.
    std::thread thread_;
};

class SettingsFile : public ::testing::Test {
protected:
    void SetUp() override {
        // A writable array, because mkdtemp replaces the X's in place with the name it made.
        char tmpl[] = "/tmp/corvella-settings-XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        dir_ = tmpl;
        path_ = dir_ + "/settings.txt";
    }
    void TearDown() override {
        chmod(dir_.c_str(), 0755);
        fs::remove_all(dir_);
    }

    // The stream closes on return, so the bytes are in the file before a test opens it. Binary
    // mode and a std::string keep NUL bytes and line ends as given.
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
    bool tmpLeft() const { return temporaryLeft(path_); }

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
    // This and the next value lie near the two ends of the normal float range; the next one is the
    // largest finite float. The comparison of all() below is exact, so the text form must carry
    // enough digits to restore the same float.
    s.setFloat("tiny", -3.4028235e-38f);
    s.setFloat("huge", 3.4028235e38f);
    s.setFloat("  spaced key  ", 2.5f);
    s.setBool("line\nbreak\\back\rslash", true);     // must not split the line
    // A line holds type, value, then key, so the key comes last and may contain spaces: everything
    // after the value belongs to it, even words such as "float" or "bool".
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
    // Asked with both fallbacks, since a getter that always gave the same answer would pass one of
    // these two lines.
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
        // A std::string, not a C string, because the garbage case contains NUL bytes; its explicit
        // length of 18 keeps the bytes after them.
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
    // Several cases put a good "bool true sound" line before the bad one, so they show that one
    // bad line discards the whole file. In the case cut short, "float 0.5 vol" would pass for a
    // key "vol"; the missing final newline is what marks it as incomplete.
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
        // The watch has been running since before the first open, so a count still at one covers
        // the flush and the second open too.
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
    // Different inode numbers prove a new file took the name. The comparison is reliable because
    // oldReader still holds the old file open, so its inode number cannot be reused yet.
    EXPECT_NE(before.st_ino, after.st_ino) << "written in place, not renamed";
    EXPECT_FALSE(tmpLeft());
    std::stringstream old;
    // The old contents are read only now, after the second flush, so a file rewritten in place
    // would show 0.5 here instead of 1.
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
        // Root ignores permission bits, so the read-only folder would not make the flush fail.
        if (c.skipAsRoot && geteuid() == 0) continue;
        char tmpl[] = "/tmp/corvella-settings-case-XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        const std::string dir = tmpl;
        const std::string path = c.prepare(dir);

        eng::Settings s;
        s.open(path);
        s.setBool("sound", true);
        s.setFloat("volume", 0.75f);
        // Started after open(), so that only lines logged by flush() are counted.
        LogWatch watch;
        EXPECT_FALSE(s.flush());
        auto lines = watch.lines();
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_NE(lines[0].find(path), std::string::npos) << lines[0];
        EXPECT_TRUE(s.getBool("sound"));
        EXPECT_EQ(s.getFloat("volume"), 0.75f);
        EXPECT_FALSE(temporaryLeft(path));

        // Gives back write permission so that the folder can be cleared. In the other cases there
        // is no "ro" folder and the call just fails, which does no harm.
        chmod((dir + "/ro").c_str(), 0755);
        fs::remove_all(dir);
    }
}

}  // namespace

namespace {

// Whatever stands in the file's place, opening never blocks or reads without
// end, says so in one line, and the next flush writes a real file there.
TEST_F(SettingsFile, OddThingsInTheFilesPlaceCostOneLineAndAreReplaced) {
    struct Case {
        const char* name;
        // Returns void because the ASSERT macros need it. A failed one leaves only this function,
        // not the test around it.
        std::function<void(const std::string& path)> prepare;
        const char* lineHas;  // null: nothing to say
    } cases[] = {
        {"link to a device that never ends",
         [](const std::string& p) { ASSERT_EQ(symlink("/dev/zero", p.c_str()), 0); }, "not a regular file"},
        {"FIFO", [](const std::string& p) { ASSERT_EQ(mkfifo(p.c_str(), 0644), 0); }, "not a regular file"},
        {"file past the size the store reads",
         [](const std::string& p) {
             std::ofstream(p) << "corvella-settings 1\n";
             // Extends the file to one byte past the limit, the smallest size that must be
             // refused, behind a header that is valid in itself.
             ASSERT_EQ(truncate(p.c_str(), off_t(eng::Settings::kMaxFileBytes) + 1), 0);  // sparse
         },
         "larger than"},
        {"empty folder", [](const std::string& p) { fs::create_directory(p); }, "removed it"},
        {"stale temporary folders",
         [](const std::string& p) {
             // Occupies the plain ".tmp" name with a folder that is not empty, and the loop below
             // takes ten more names built from this process id. The flush must still succeed, and
             // these folders must still be there afterwards.
             fs::create_directories(p + ".tmp/inside");
             for (int i = 0; i < 10; ++i)
                 fs::create_directory(p + ".tmp-" + std::to_string(getpid()) + "-" + std::to_string(i));
         },
         nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from an empty folder, so nothing left by the previous one can affect
        // the list of names.
        fs::remove_all(dir_);
        fs::create_directory(dir_);
        c.prepare(path_);
        auto entries = [&] {
            std::set<std::string> names;
            for (auto& e : fs::directory_iterator(dir_)) names.insert(e.path().filename().string());
            // Added by hand because the last case starts without a settings file. The sets before
            // and after then differ only if some other name appeared or vanished.
            names.insert("settings.txt");
            return names;
        };
        const std::set<std::string> before = entries();

        LogWatch watch;
        eng::Settings s;
        {
            // Lives just for the open: leaving the block stops and joins its thread, so it cannot
            // touch the path during the later flush.
            FifoRescue rescue(path_);
            s.open(path_);
            ASSERT_FALSE(rescue.rescued()) << "opening the settings blocked";
        }
        EXPECT_TRUE(s.all().empty());
        auto lines = watch.lines();
        ASSERT_EQ(lines.size(), c.lineHas ? 1u : 0u);
        if (c.lineHas) {
            EXPECT_NE(lines[0].find(path_), std::string::npos) << lines[0];
            EXPECT_NE(lines[0].find(c.lineHas), std::string::npos) << lines[0];
        }

        s.setBool("sound", true);
        ASSERT_TRUE(s.flush());
        // symlink_status does not follow links, so the link to the device must itself have been
        // replaced by a file, not written through.
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(path_)));
        EXPECT_EQ(entries(), before) << "a temporary file was left behind";
        eng::Settings back;
        back.open(path_);
        EXPECT_TRUE(back.getBool("sound"));
        EXPECT_EQ(watch.lines().size(), lines.size()) << "the new file reads cleanly";
    }
}

// A folder with something in it is not ours to remove: the settings live in
// memory, the log says so once, and writing resumes when the folder goes.
TEST_F(SettingsFile, AFolderInTheFilesPlaceKeepsSettingsInMemoryAndSaysSoOnce) {
    fs::create_directories(path_ + "/keep");
    LogWatch watch;
    eng::Settings s;
    s.open(path_);
    s.setFloat("volume", 0.5f);
    EXPECT_FALSE(s.flush());
    // A second failure for the same reason must add no line, which is why one line is expected for
    // the open and both flushes together.
    EXPECT_FALSE(s.flush());
    auto lines = watch.lines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("is a folder"), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find("memory only"), std::string::npos) << lines[0];
    EXPECT_EQ(s.getFloat("volume"), 0.5f);
    EXPECT_TRUE(fs::exists(path_ + "/keep"));
    EXPECT_FALSE(tmpLeft());

    fs::remove_all(path_);
    // Nothing is set again before this flush: the value kept in memory through the failures has to
    // reach the disk now.
    ASSERT_TRUE(s.flush());
    lines = watch.lines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[1].find("written again"), std::string::npos) << lines[1];
    EXPECT_NE(readRaw().find("float 0.5 volume"), std::string::npos);
}

// What the store writes it must be able to read back.
TEST_F(SettingsFile, SettingsPastTheSizeTheStoreReadsAreNotWritten) {
    eng::Settings s;
    s.open(path_);
    s.setBool("sound", true);
    ASSERT_TRUE(s.flush());
    const std::string written = readRaw();
    const std::string longKey(1 << 20, 'k');
    // Adds keys of a little over 1 MiB until they exceed the limit by themselves. Were the limit 4
    // MiB, i would run from 0 to 4 and add five keys. The number in front keeps them distinct, as
    // equal keys would replace each other.
    for (size_t i = 0; i * longKey.size() <= eng::Settings::kMaxFileBytes; ++i)
        s.setBool(std::to_string(i) + longKey, true);
    LogWatch watch;
    EXPECT_FALSE(s.flush());
    ASSERT_EQ(watch.lines().size(), 1u);
    EXPECT_NE(watch.lines()[0].find("memory only"), std::string::npos) << watch.lines()[0];
    EXPECT_EQ(readRaw(), written) << "the last whole file stays";
}

}  // namespace
