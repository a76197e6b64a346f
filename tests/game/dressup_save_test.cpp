// Saving the look as "Makeover.png": the picture is the screen of the tap
// without the controls, upright and without alpha; the controls come back as
// they were; of two quick saves the second is kept; and a save that fails or
// is cut short by a kill never leaves a broken picture.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

#include <filesystem>
#include <fstream>
#include <thread>
#include <set>

#include "Harness.h"
#include "Roads.h"
#include "engine/render/Image.h"

using harness::json;
using roads::node;
namespace fs = std::filesystem;

namespace {

const char* const kControls[] = {
    "upButton",     "downButton",  "wardrobePanel",  "categoryColumn", "closeMenu",       "settingMenu",
    "homeMenu",     "soundMenu",   "makeoverviewMenu", "moreMenu",     "makeupviewMenu",  "dressupviewbtnMenu",
    "saveMenu",     "dressList",   "necklaceList",   "hairList",       "crownList",       "topList",
    "halfDressList", "earringList", "accessoryList",
};

// The save entry, touched and let go with no frame after the release, so a
// screenshot right after shows the very state the picture was taken of.
const std::string kSaveEntry = "down 0 69 379\nframes 1\nup 0 69 379\n";

eng::Image picture(const std::string& path) {
    eng::Image img;
    std::string error;
    EXPECT_TRUE(img.load(path, error)) << path << ": " << error;
    return img;
}

// PNG colour type from the header: 2 is RGB, 6 RGBA.
int colourType(const std::string& path) {
    std::string bytes = harness::readFile(path);
    return bytes.size() > 25 ? static_cast<unsigned char>(bytes[25]) : -1;
}

struct Box {
    double x0, y0, x1, y1;  // scene points, y up
};

// Where the controls that show stand: a sprite's box, or a menu's buttons'.
std::vector<Box> shownControls(const json& dump) {
    std::vector<Box> out;
    auto add = [&](const json& b, double dx, double dy) {
        out.push_back({dx + b[0].get<double>(), dy + b[1].get<double>(), dx + b[0].get<double>() + b[2].get<double>(),
                       dy + b[1].get<double>() + b[3].get<double>()});
    };
    for (const char* name : kControls) {
        const json& n = node(dump, name);
        if (n.empty() || !n["visible"].get<bool>()) continue;
        if (n["class"] == "Sprite") add(n["box"], 0, 0);
        else
            for (const json& item : n["children"]) add(item["box"], n["x"].get<double>(), n["y"].get<double>());
    }
    return out;
}

// Pixels that differ between the two pictures, away from the boxes.
int differencesOutside(const eng::Image& a, const eng::Image& b, const std::vector<Box>& boxes) {
    if (a.width != b.width || a.height != b.height) return -1;
    int n = 0;
    for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x) {
            double px = x + 0.5, py = a.height - y - 0.5;
            bool covered = false;
            for (const Box& box : boxes)
                covered |= px > box.x0 - 2 && px < box.x1 + 2 && py > box.y0 - 2 && py < box.y1 + 2;
            if (!covered && a.pixel(x, y) != b.pixel(x, y)) ++n;
        }
    return n;
}

struct Moment {
    const char* what;
    std::string before;  // after the road, before the menu opens
    const char* listOut = nullptr;  // the list that is out, which the picture must not show
};
void PrintTo(const Moment& c, std::ostream* os) { *os << c.what; }

class SavedPicture : public testing::TestWithParam<Moment> {};

TEST_P(SavedPicture, IsTheScreenWithoutTheControlsAndTheControlsComeBack) {
    const std::string dir = harness::tempDir();
    harness::Run r = harness::run(roads::kToDressUp + GetParam().before + roads::kOpenMenu + "down 0 69 379\nframes 1\n" +
                                  "dump " + dir + "/before.json\nup 0 69 379\nscreenshot " + dir +
                                  "/screen.png\ndump " + dir + "/after.json\nwait-saves");
    ASSERT_EQ(r.exitCode, 0) << r.stderrText;
    const std::string saved = r.dataDir + "/Makeover.png";
    ASSERT_EQ(r.dump["saves"], json::array({{{"path", saved}, {"state", "done"}}}));
    EXPECT_EQ(colourType(saved), 2);
    eng::Image shot = picture(saved), screen = picture(dir + "/screen.png");
    ASSERT_EQ(shot.width, 768);
    ASSERT_EQ(shot.height, 1024);

    json before = json::parse(harness::readFile(dir + "/before.json"));
    json after = json::parse(harness::readFile(dir + "/after.json"));
    EXPECT_EQ(differencesOutside(shot, screen, shownControls(before)), 0);
    EXPECT_NE(shot.pixel(69, 1024 - 829), screen.pixel(69, 1024 - 829)) << "the setting button is in the picture";
    if (const char* list = GetParam().listOut) {
        const json& menu = node(before, list);
        const json& box = menu["children"][0]["box"];
        int x = int(menu["x"].get<double>() + box[0].get<double>() + box[2].get<double>() / 2);
        int y = int(menu["y"].get<double>() + box[1].get<double>() + box[3].get<double>() / 2);
        EXPECT_NE(shot.pixel(x, 1024 - y), screen.pixel(x, 1024 - y)) << list << " is in the picture";
    }
    for (const char* name : kControls)
        EXPECT_EQ(node(after, name)["visible"], node(before, name)["visible"]) << name;
}

// With no list out the close button stays hidden; the necklace list's hidden
// up and down buttons stay hidden; no list is in the picture.
INSTANTIATE_TEST_SUITE_P(Wardrobe, SavedPicture,
                         testing::Values(Moment{"NoListOut", ""},
                                         Moment{"NecklaceListOut", "tap-node category203\ntap-node necklaceBox2\n",
                                                "necklaceList"},
                                         Moment{"AccessoryListOut", "tap-node category201\ntap-node accessoryBox3\n",
                                                "accessoryList"}),
                         [](const auto& info) { return std::string(info.param.what); });

TEST(SavedPicture, OfTwoQuickSavesTheSecondIsKept) {
    const std::string dir = harness::tempDir();
    harness::Run r = harness::run(roads::kToDressUp + roads::kOpenMenu + kSaveEntry + "screenshot " + dir +
                                  "/first.png\ntap-node category203\ntap-node necklaceBox2\n" + kSaveEntry +
                                  "screenshot " + dir + "/second.png\ndump " + dir + "/second.json\nwait-saves");
    ASSERT_EQ(r.exitCode, 0) << r.stderrText;
    ASSERT_EQ(r.dump["saves"].size(), 2u);
    for (const json& s : r.dump["saves"]) EXPECT_EQ(s["state"], "done");
    std::set<std::string> files;
    for (auto& e : fs::directory_iterator(r.dataDir)) files.insert(e.path().filename());
    EXPECT_EQ(files, (std::set<std::string>{"Makeover.png", "settings.txt"}));

    auto controls = shownControls(json::parse(harness::readFile(dir + "/second.json")));
    eng::Image kept = picture(r.dataDir + "/Makeover.png");
    EXPECT_EQ(differencesOutside(kept, picture(dir + "/second.png"), controls), 0);
    EXPECT_GT(differencesOutside(kept, picture(dir + "/first.png"), controls), 0) << "the necklace is on";
}

// A banner squeezes the scene on screen, not the look: the picture is the
// whole scene, as a save with no banner keeps it. The menu is touched where
// the squeeze shows it (92 % towards the top edge).
TEST(SavedPicture, WithABannerUpIsTheWholeSceneUnsqueezed) {
    const std::string wait = "setting Ad_Gravity_Bottom true\nseconds 0.7\n";
    harness::Run plain =
        harness::run(roads::kToDressUp + wait + "seconds 0.7\n" + roads::kOpenMenu + kSaveEntry + "wait-saves");
    harness::Run banner = harness::run(roads::kToDressUp + wait + "java ScaleMyView 92\nseconds 0.7\n" +
                                       "tap 69 845\nseconds 0.2\ndown 0 69 431\nframes 1\nup 0 69 431\nwait-saves");
    ASSERT_EQ(banner.exitCode, 0) << banner.stderrText;
    ASSERT_NEAR(banner.dump["tree"]["scaleY"].get<double>(), 0.92, 1e-4);
    ASSERT_EQ(banner.dump["saves"].size(), 1u) << "the squeezed save entry was touched";
    eng::Image kept = picture(banner.dataDir + "/Makeover.png"), unsqueezed = picture(plain.dataDir + "/Makeover.png");
    ASSERT_EQ(kept.height, 1024);
    int black = 0;
    for (int x = 0; x < kept.width; ++x) black += kept.pixel(x, 1023) == 0x000000ffu;
    EXPECT_LT(black, kept.width / 2) << "no black band where the banner sits";
    EXPECT_EQ(differencesOutside(kept, unsqueezed, {}), 0);
}

// The writer works in the background, but the game does not end before it is done.
TEST(SavedPicture, ASaveAtTheVeryEndOfARunIsStillWritten) {
    harness::Run r = harness::run(roads::kToDressUp + roads::kOpenMenu + kSaveEntry);
    ASSERT_EQ(r.exitCode, 0) << r.stderrText;
    eng::Image kept = picture(r.dataDir + "/Makeover.png");
    EXPECT_EQ(kept.width, 768);
}

TEST(SavedPicture, WithoutAWritableFolderNothingIsSavedAndTheGameGoesOn) {
    const std::string blocker = harness::tempDir() + "/a-file";
    std::ofstream(blocker) << "not a folder";
    harness::RunOptions options;
    options.extraArgs = {"--data-dir", blocker + "/data"};
    harness::Run r = harness::run(roads::kToDressUp + roads::kOpenMenu + kSaveEntry + "wait-saves\n" +
                                  "tap-node category202\ntap-node dressBox2",
                                  options);
    ASSERT_EQ(r.exitCode, 0) << r.stderrText;
    EXPECT_EQ(harness::countLogged(r.dump, "save: there is no writable folder, so the picture \"Makeover.png\" is not kept"),
              1);
    EXPECT_TRUE(r.dump["saves"].empty());
    EXPECT_EQ(node(r.dump, "fullDress")["picture"], "derssup_fulldress_2.png");
}

// A file-size limit makes the disk "full" part way through the write, as for
// root, too; the signal it sends is ignored so the write fails instead.
void ignoreFileSizeSignal() { signal(SIGXFSZ, SIG_IGN); }

void limitFileSize(pid_t pid, rlim_t bytes) {
    rlimit limit{};
    ASSERT_EQ(prlimit(pid, RLIMIT_FSIZE, nullptr, &limit), 0);
    limit.rlim_cur = bytes;
    ASSERT_EQ(prlimit(pid, RLIMIT_FSIZE, &limit, nullptr), 0);
}

TEST(SavedPicture, AFailedSaveLeavesTheOldPictureWholeAndSaysWhy) {
    const std::string data = harness::tempDir() + "/data", saved = data + "/Makeover.png";
    harness::Live game(data, ignoreFileSizeSignal);
    game.send(roads::kToDressUp + roads::kOpenMenu + kSaveEntry + "wait-saves");
    json first = game.dump();
    ASSERT_EQ(first["saves"][0]["state"], "done") << game.stderrText();
    const std::string old = harness::readFile(saved);

    // A dump is larger than the limit too: the small settings file says when
    // the save is over, and the limit is lifted before the next dump.
    limitFileSize(game.pid(), 20000);
    game.send("tap-node category203\ntap-node necklaceBox2\n" + kSaveEntry + "wait-saves\nsetting saved true");
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (harness::readFile(data + "/settings.txt").find("saved") == std::string::npos &&
           std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    limitFileSize(game.pid(), RLIM_INFINITY);
    json failed = game.dump();
    ASSERT_EQ(failed["saves"].size(), 2u) << game.stderrText();
    EXPECT_EQ(failed["saves"][1]["state"], "failed");
    EXPECT_EQ(failed["saves"][1]["error"], "writing failed (File too large)");
    EXPECT_EQ(harness::countLogged(failed, "cannot write \"" + saved +
                                               "\": writing failed (File too large); the file there is unchanged"),
              1);
    EXPECT_TRUE(harness::readFile(saved) == old) << "the old picture changed";

    fs::remove_all(data);
    game.send(kSaveEntry + "wait-saves");
    json gone = game.dump();
    EXPECT_EQ(gone["saves"][2]["error"], "cannot create a file in its folder (No such file or directory)");
    EXPECT_EQ(gone["running"], "Mermaid_Dressup");
    EXPECT_EQ(game.stop(), 0);
}

// Killed while saves are being written: the picture left is an old one or a
// new one, whole, whenever the kill lands.
TEST(SavedPicture, AKillDuringSavesNeverLeavesABrokenPicture) {
    for (int delayMs : {0, 10, 25, 60}) {
        SCOPED_TRACE(delayMs);
        const std::string data = harness::tempDir() + "/data";
        harness::Live game(data);
        game.send(roads::kToDressUp + roads::kOpenMenu + kSaveEntry + "wait-saves");
        ASSERT_EQ(game.dump()["saves"][0]["state"], "done") << game.stderrText();
        std::string burst;
        for (int i = 0; i < 12; ++i) burst += kSaveEntry + "frames 1\n";
        game.send(burst);
        std::this_thread::sleep_for(std::chrono::milliseconds(delayMs));
        const pid_t killed = game.pid();
        game.stop(SIGKILL);
        eng::Image left = picture(data + "/Makeover.png");
        EXPECT_EQ(left.width, 768);
        EXPECT_EQ(left.height, 1024);
        // A temporary the kill left (a whole picture) goes at the next start.
        std::ofstream(data + "/Makeover.png.tmp-" + std::to_string(killed) + "-99") << "left by a kill";
        harness::Live next(data);
        next.dump();
        for (auto& e : fs::directory_iterator(data))
            EXPECT_EQ(e.path().filename().string().find(".tmp-"), std::string::npos) << e.path();
        EXPECT_EQ(next.stop(), 0);
    }
}

}  // namespace
