// Writing files atomically, at once or on the background writer: the old
// file stays whole whenever a write fails, writes land in the order asked,
// and nothing queued is lost at shutdown.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <thread>

#include "LogWatch.h"
#include "engine/store/FileWriter.h"

using eng::FileWriter;
namespace fs = std::filesystem;

namespace {

class FileWriterTest : public testing::Test {
protected:
    void SetUp() override {
        char tmpl[] = "/tmp/corvella-writer-XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        dir_ = tmpl;
    }
    void TearDown() override { fs::remove_all(dir_); }

    std::string path(const std::string& f) const { return dir_ + "/" + f; }
    static std::string read(const std::string& p) {
        std::ifstream in(p, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    static std::vector<uint8_t> bytes(const std::string& s) { return {s.begin(), s.end()}; }
    // Only the target is left: no temporary file stays behind.
    size_t filesInFolder() const {
        return size_t(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()));
    }
    static FileWriter::Producer giving(const std::string& s, int delayMs = 0) {
        return [s, delayMs](std::vector<uint8_t>& out, std::string&) {
            std::this_thread::sleep_for(std::chrono::milliseconds(delayMs));
            out.assign(s.begin(), s.end());
            return true;
        };
    }

    std::string dir_;
};

TEST_F(FileWriterTest, ReplacesTheFileWhole) {
    std::string error;
    ASSERT_TRUE(eng::writeFileAtomically(path("a.txt"), bytes("old"), error)) << error;
    ASSERT_TRUE(eng::writeFileAtomically(path("a.txt"), bytes("new and longer"), error)) << error;
    EXPECT_EQ(read(path("a.txt")), "new and longer");
    EXPECT_EQ(filesInFolder(), 1u);
}

// A folder standing where the file goes makes the last step fail, after the
// bytes were written: the folder stays and the temporary file goes.
TEST_F(FileWriterTest, AFailedWriteLeavesWhatWasThere) {
    std::string error;
    EXPECT_FALSE(eng::writeFileAtomically(path("missing/a.txt"), bytes("x"), error));
    EXPECT_NE(error.find("cannot create a file in its folder (No such file or directory)"), std::string::npos)
        << error;

    fs::create_directories(path("taken/inside"));
    EXPECT_FALSE(eng::writeFileAtomically(path("taken"), bytes("x"), error));
    EXPECT_NE(error.find("cannot put it in place"), std::string::npos) << error;
    EXPECT_TRUE(fs::is_directory(path("taken/inside")));
    EXPECT_EQ(filesInFolder(), 1u);
}

TEST_F(FileWriterTest, BackgroundWritesLandInOrder) {
    FileWriter writer;
    writer.write(path("a.txt"), giving("first", 50));  // slow, so the second waits behind it
    writer.write(path("b.txt"), giving("other"));
    writer.write(path("a.txt"), giving("second"));
    ASSERT_GE(writer.pending(), 2);  // the first a.txt may be replaced before it starts
    ASSERT_TRUE(writer.waitIdle(10));
    EXPECT_EQ(read(path("a.txt")), "second");
    EXPECT_EQ(read(path("b.txt")), "other");
    ASSERT_EQ(writer.records().size(), 3u);
    EXPECT_EQ(writer.records()[2].state, FileWriter::Record::State::Done);
}

// A burst of saves of one file while the disk is busy: each queued write that
// a later one replaces is dropped with what it held (a whole picture, say),
// so at most one waits per file; the last one asked lands.
TEST_F(FileWriterTest, AQueuedWriteALaterOneReplacesIsDroppedWithItsBytes) {
    FileWriter writer;
    std::atomic<bool> started{false}, release{false};
    writer.write(path("a.txt"), [&](std::vector<uint8_t>& out, std::string&) {
        started = true;
        while (!release) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        out = bytes("busy");
        return true;
    });
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!started && std::chrono::steady_clock::now() < deadline) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ASSERT_TRUE(started);

    std::vector<std::weak_ptr<std::string>> held;
    for (int i = 0; i < 10; ++i) {
        auto frame = std::make_shared<std::string>("frame " + std::to_string(i));
        held.push_back(frame);
        writer.write(path("a.txt"), [frame](std::vector<uint8_t>& out, std::string&) {
            out = bytes(*frame);
            return true;
        });
    }
    writer.write(path("b.txt"), giving("another file waits too"));
    for (int i = 0; i < 9; ++i) EXPECT_TRUE(held[size_t(i)].expired()) << i;
    EXPECT_FALSE(held[9].expired());
    EXPECT_EQ(writer.pending(), 3) << "the one being written, the last of the burst, the other file";

    release = true;
    ASSERT_TRUE(writer.waitIdle(10));
    EXPECT_EQ(read(path("a.txt")), "frame 9");
    EXPECT_EQ(read(path("b.txt")), "another file waits too");
    using State = FileWriter::Record::State;
    std::vector<State> states;
    for (auto& r : writer.records()) states.push_back(r.state);
    std::vector<State> want = {State::Done};
    want.insert(want.end(), 9, State::Replaced);
    want.push_back(State::Done);
    want.push_back(State::Done);
    EXPECT_EQ(states, want);
}

TEST_F(FileWriterTest, AFailureIsRecordedAndLoggedOnceAndTheOldFileStays) {
    FileWriter writer;
    writer.write(path("a.txt"), giving("kept"));
    ASSERT_TRUE(writer.waitIdle(10));
    writer.write(path("a.txt"), [](std::vector<uint8_t>&, std::string& error) {
        error = "the encoder gave up";
        return false;
    });
    LogWatch log;
    ASSERT_TRUE(writer.waitIdle(10));
    EXPECT_EQ(read(path("a.txt")), "kept");
    const auto& failed = writer.records().back();
    EXPECT_EQ(failed.state, FileWriter::Record::State::Failed);
    EXPECT_EQ(failed.error, "the encoder gave up");
    EXPECT_EQ(log.lines(), std::vector<std::string>{"cannot write \"" + path("a.txt") +
                                                    "\": the encoder gave up; the file there is unchanged"});
}

TEST_F(FileWriterTest, ShutdownFinishesEveryQueuedWriteAndLaterOnesAreDoneAtOnce) {
    FileWriter writer;
    writer.write(path("a.txt"), giving("slow", 100));
    writer.write(path("b.txt"), giving("queued"));
    writer.shutdown();
    EXPECT_EQ(read(path("a.txt")), "slow");
    EXPECT_EQ(read(path("b.txt")), "queued");
    EXPECT_EQ(writer.pending(), 0);

    writer.write(path("c.txt"), giving("after"));
    EXPECT_EQ(read(path("c.txt")), "after");
    EXPECT_EQ(writer.records().back().state, FileWriter::Record::State::Done);
}

// What a kill between making a temporary and renaming it leaves goes at the
// next start; a live process's temporaries, and files not of this form, stay.
TEST_F(FileWriterTest, LeftoverTemporariesOfDeadProcessesAreRemoved) {
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) _exit(0);
    ASSERT_EQ(waitpid(child, nullptr, 0), child);
    const std::string dead = std::to_string(child), alive = std::to_string(getppid());
    struct Case {
        std::string name;
        bool stays;
    } cases[] = {{"Makeover.png.tmp-" + dead + "-0", false},
                 {"settings.txt.tmp-" + dead + "-17", false},
                 {"Makeover.png.tmp-" + alive + "-0", true},
                 {"Makeover.png", true},
                 {"notes.tmp-" + dead, true},
                 {"notes.tmp-x-1", true},
                 {".tmp-" + dead + "-1", true}};
    for (const Case& c : cases) std::ofstream(path(c.name)) << "bytes";
    fs::create_directory(path("folder.tmp-" + dead + "-2"));
    LogWatch log;
    EXPECT_EQ(eng::removeLeftoverTemporaries(dir_), 2);
    for (const Case& c : cases) EXPECT_EQ(fs::exists(path(c.name)), c.stays) << c.name;
    EXPECT_TRUE(fs::is_directory(path("folder.tmp-" + dead + "-2"))) << "only files go";
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].find("2 leftover temporary files"), std::string::npos) << log.lines()[0];
    EXPECT_EQ(eng::removeLeftoverTemporaries(dir_ + "/no-such-folder"), 0);
}

// What a platform uses to say where a picture went: each write, once it
// settles, on the thread that polls, with its path and how it ended.
TEST_F(FileWriterTest, EachSettledWriteIsToldOnceOnThePollingThread) {
    FileWriter writer;
    std::vector<FileWriter::Record> told;
    const auto self = std::this_thread::get_id();
    writer.setSettledListener([&](const FileWriter::Record& r) {
        EXPECT_EQ(std::this_thread::get_id(), self);
        told.push_back(r);
    });
    writer.write(path("a.png"), giving("picture", 20));
    writer.write(path("missing/b.png"), giving("lost"));
    EXPECT_TRUE(told.empty());  // nothing has settled before a poll
    LogWatch log;
    ASSERT_TRUE(writer.waitIdle(10));
    ASSERT_EQ(told.size(), 2u);
    EXPECT_EQ(told[0].path, path("a.png"));
    EXPECT_EQ(told[0].state, FileWriter::Record::State::Done);
    EXPECT_EQ(told[1].path, path("missing/b.png"));
    EXPECT_EQ(told[1].state, FileWriter::Record::State::Failed);
    EXPECT_NE(told[1].error.find("No such file or directory"), std::string::npos) << told[1].error;
    writer.poll();
    EXPECT_EQ(told.size(), 2u);
}

}  // namespace
