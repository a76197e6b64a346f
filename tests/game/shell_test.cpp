// The application shell through the headless driver: launch, lifecycle,
// context loss, the scale callback and the screen-view hit on the wire.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "Harness.h"
#include "LoopbackServer.h"

using harness::json;

namespace {

// Plays short scripts of frames, taps, settings and Java callbacks through the game, then judges
// the dump each run leaves behind: running scene, shared state, stored settings, node tree and
// log. Runs share nothing on purpose except where a test hands two of them the same data folder,
// which is how stored settings are checked across launches. Where a moment in the middle matters,
// the script dumps to a file that the test reads afterwards. The tap at 398 177 takes the splash
// to the title, whose screen-view hit goes to a loopback server, so the network tests need that
// tap and then wait-http before they look at requests or the log.
TEST(Launch, FirstSceneAndLaunchValues) {
    auto r = harness::run("frames 2");
    ASSERT_EQ(r.exitCode, 0) << r.stderrText;
    const json& d = r.dump;
    EXPECT_EQ(d["running"], "SplashActivity");
    EXPECT_EQ(d["scenes"], json::array({"SplashActivity"}));
    EXPECT_EQ(d["loopRunning"], true);
    EXPECT_EQ(d["frame"], 2);
    EXPECT_EQ(d["state"]["girlid"], 0);
    EXPECT_EQ(d["state"]["Sound_int"], 1);
    EXPECT_EQ(d["state"]["lips_synk_id"], 0);
    EXPECT_EQ(d["state"]["blush_synk_id"], 0);
    EXPECT_EQ(d["state"]["ScalePixels"], 100.0);
    EXPECT_EQ(d["settings"]["Scale_Ratio"], 1.0);
    EXPECT_EQ(d["settings"]["Ad_Gravity_Bottom"], false);
    // A launch leaves exactly one call here, so the list also serves as a launch counter: the
    // context-loss test compares it before and after.
    EXPECT_EQ(d["bridge"], json::array({"hideMore"}));
    EXPECT_TRUE(d["analytics"].empty()) << "the splash sends no hit";
    EXPECT_GT(d["stats"]["drawCalls"].get<int>(), 0);
}

// Two runs share one data folder. The first leaves values that differ from the launch values in
// both settings, so the second can show 1.0 and false only if launch puts them back.
TEST(Launch, RewritesTheStoredFittingValuesEveryTime) {
    std::string data = harness::tempDir() + "/data";
    auto first = harness::run("setting Ad_Gravity_Bottom true\nsetting Scale_Ratio 0.5", {data});
    // Proves the script's value took hold; without it the second run would pass even if the
    // setting command did nothing.
    ASSERT_EQ(first.dump["settings"]["Scale_Ratio"], 0.5);
    auto second = harness::run("frames 1", {data});
    EXPECT_EQ(second.dump["settings"]["Scale_Ratio"], 1.0);
    EXPECT_EQ(second.dump["settings"]["Ad_Gravity_Bottom"], false);
}

TEST(Launch, SurvivesACorruptSettingsFileAndAnUnwritableFolder) {
    std::string data = harness::tempDir() + "/data";
    harness::run("frames 1", {data});
    // The earlier run has made the folder and its file. The unnamed stream closes at the end of
    // this statement, so the bytes are on disk before the next run starts.
    std::ofstream(data + "/settings.txt", std::ios::binary) << "\x01\x02 not settings \xff\n";
    auto corrupt = harness::run("frames 2", {data});
    EXPECT_EQ(corrupt.exitCode, 0);
    EXPECT_EQ(corrupt.dump["running"], "SplashActivity");
    EXPECT_EQ(corrupt.dump["settings"]["Scale_Ratio"], 1.0);

    // Linux does not let anyone create folders under /proc, not even root, so this path fails
    // whatever user runs the tests.
    auto unwritable = harness::run("frames 2", {"/proc/corvella-cannot-be-here"});
    EXPECT_EQ(unwritable.exitCode, 0);
    EXPECT_EQ(unwritable.dump["running"], "SplashActivity");
    EXPECT_EQ(unwritable.dump["settings"]["Ad_Gravity_Bottom"], false) << "kept in memory";
}

TEST(Launch, AnEmptyDataFolderMeansNothingIsSaved) {
    harness::RunOptions options;
    // A fresh working folder of its own, so that a file written to a relative path would be
    // noticed by the emptiness check at the end.
    options.cwd = harness::tempDir();
    options.extraArgs = {"--data-dir", ""};
    // The callback changes a setting in mid-run, so there is something to save and the check on
    // the folder means something.
    auto r = harness::run("frames 2\njava isAdColonyAdAvailable\nframes 1", options);
    ASSERT_EQ(r.exitCode, 0) << r.stderrText;
    EXPECT_EQ(harness::countLogged(r.dump, "no data folder was given; settings and pictures will not be saved"), 1)
        << r.dump["log"];
    EXPECT_EQ(r.dump["settings"]["isAdColonyAdAvailable"], true) << "kept in memory";
    EXPECT_TRUE(std::filesystem::is_empty(options.cwd)) << "written into the folder the game started in";
}

// The scene is dumped and pictured at frame 3, then again one frame after the loss. Tree and
// picture can be equal only while the splash stands still over those frames; an animation added
// there would break this test without any fault in the context handling.
TEST(Lifecycle, ContextLossKeepsSceneAndStateAndLooksTheSame) {
    std::string dir = harness::tempDir();
    auto r = harness::run("frames 3\nscreenshot " + dir + "/before.png\ndump " + dir + "/before.json\n" +
                          "context-lost\nframes 1\nscreenshot " + dir + "/after.png");
    ASSERT_EQ(r.exitCode, 0) << r.stderrText;
    json before = json::parse(harness::readFile(dir + "/before.json"));
    EXPECT_EQ(r.dump["running"], before["running"]);
    EXPECT_EQ(r.dump["state"], before["state"]);
    EXPECT_EQ(r.dump["tree"], before["tree"]);
    EXPECT_EQ(r.dump["notifications"], json::array({"event_come_to_foreground"}));
    EXPECT_EQ(r.dump["bridge"], before["bridge"]) << "no second launch";
    std::string a = harness::readFile(dir + "/before.png"), b = harness::readFile(dir + "/after.png");
    // Two empty strings would compare equal and hide a missing picture.
    ASSERT_FALSE(a.empty());
    // Compared inside EXPECT_TRUE so that a failure does not print two whole binary files.
    EXPECT_TRUE(a == b) << "the frame after the context loss differs from the one before";
}

TEST(Lifecycle, BackgroundStopsTheLoopAndForegroundResumesIt) {
    auto r = harness::run("frames 5\ntap 398 177\nframes 2\nbackground\nframes 30\ndump " + harness::tempDir() +
                          "/x.json\nforeground\nframes 4");
    ASSERT_EQ(r.exitCode, 0);
    // 5 + tap(2) + 2 frames before the background, none while away, 4 after.
    EXPECT_EQ(r.dump["frame"], 13);
    EXPECT_EQ(r.dump["loopRunning"], true);
    EXPECT_EQ(r.dump["audio"]["paused"], false);
    EXPECT_EQ(r.dump["audio"]["music"], "bg sound.mp3");

    // Two frames plus two for the tap make 4; the ten asked for after the background must add
    // nothing to the count.
    auto away = harness::run("frames 2\ntap 398 177\nbackground\nframes 10");
    EXPECT_EQ(away.dump["loopRunning"], false);
    EXPECT_EQ(away.dump["audio"]["paused"], true);
    EXPECT_EQ(away.dump["frame"], 4);
    EXPECT_EQ(away.dump["state"]["Sound_int"], 1) << "pausing does not touch the sound switch";
}

// One callback text and what must come of it. With the ad at the bottom the factor is n / 100, so
// 90 gives 0.9; with the ad at the top the cases fit (1 - n) / 100, so -90 gives 0.91 and 90 gives
// -0.89.
struct ScaleCase {
    const char* name;
    bool adAtBottom;
    const char* text;
    double factor;  // 0: ignored
    // Holds the computed factor even when it is refused, so it can read -0.890000 while factor is
    // 0.
    const char* factorLine;
    // The whole number read from the front of text: leading blanks are skipped, what follows the
    // digits is dropped, and no digits give 0.
    int n;
};

// GoogleTest finds this by argument lookup and prints the case by name; otherwise it would show
// the struct as raw bytes.
void PrintTo(const ScaleCase& c, std::ostream* os) { *os << c.name; }

class ScaleCallback : public testing::TestWithParam<ScaleCase> {};

// The script runs 0.7 seconds after the callback, longer than the half-second squeeze, so the
// scale is read at rest.
TEST_P(ScaleCallback, SqueezesTheRunningSceneOrIgnoresANonPositiveFactor) {
    const ScaleCase& c = GetParam();
    auto r = harness::run(std::string("frames 2\nsetting Ad_Gravity_Bottom ") + (c.adAtBottom ? "true" : "false") +
                          "\njava ScaleMyView " + c.text + "\nseconds 0.7");
    ASSERT_EQ(r.exitCode, 0) << r.stderrText;
    const json& scene = r.dump["tree"];
    EXPECT_TRUE(harness::logged(r.dump, c.factorLine)) << r.dump["log"];
    EXPECT_TRUE(harness::logged(r.dump, std::to_string(c.n) + " View Scale"));
    // The number is stored whether or not its factor is used, so this check stands outside the
    // branch.
    EXPECT_EQ(r.dump["state"]["ScalePixels"], double(c.n));
    if (c.factor > 0) {
        // The anchor is the edge that stays put: the top edge for an ad at the bottom, the bottom
        // edge for an ad at the top, so the room opens on the ad's side.
        EXPECT_EQ(scene["anchor"], c.adAtBottom ? json::array({0.5, 1.0}) : json::array({0.5, 0.0}));
        EXPECT_NEAR(scene["scaleY"].get<double>(), c.factor, 1e-4);
        EXPECT_EQ(scene["scaleX"], 1.0);
        EXPECT_NEAR(r.dump["settings"]["Scale_Ratio"].get<double>(), c.factor, 1e-4);
    } else {
        EXPECT_EQ(scene["anchor"], json::array({0.5, 0.5})) << "the scene is left as it was";
        EXPECT_EQ(scene["scaleY"], 1.0);
        EXPECT_EQ(r.dump["settings"]["Scale_Ratio"], 1.0);
        EXPECT_TRUE(harness::logged(r.dump, std::string(c.factorLine) + " ignored; the scene keeps its size"));
    }
}

// Both signs and both ad positions are here because the same text can be good in one and refused
// in the other: 90 squeezes to 0.9 above a bottom ad but comes to -0.89 under a top one. Case
// names become test names, so they may hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, ScaleCallback,
    testing::Values(ScaleCase{"AdBottom90", true, "90", 0.9, "Scale : 0.900000", 90},
                    ScaleCase{"AdTopMinus90", false, "-90", 0.91, "Scale : 0.910000", -90},
                    ScaleCase{"LeadingBlanksAndTrailingText", true, "  75px", 0.75, "Scale : 0.750000", 75},
                    ScaleCase{"AdTop90IsBelowZero", false, "90", 0, "Scale : -0.890000", 90},
                    ScaleCase{"AdBottomZero", true, "0", 0, "Scale : 0.000000", 0},
                    ScaleCase{"NoDigits", true, "garbage", 0, "Scale : 0.000000", 0},
                    ScaleCase{"AdBottomNegative", true, "-20", 0, "Scale : -0.200000", -20}),
    [](const testing::TestParamInfo<ScaleCase>& i) { return std::string(i.param.name); });

TEST(ScaleCallbackTwice, SameValueLogsButChangesNothing) {
    // The first squeeze has 0.75 seconds to finish. Scale_Ratio is then set to 0.5 by hand, so a
    // second write of 0.8 would show, and only two frames follow the repeated callback, so a
    // second squeeze would still be running in the final dump.
    auto r = harness::run(
        "frames 2\nsetting Ad_Gravity_Bottom true\njava ScaleMyView 80\nseconds 0.25\n"
        "dump " + harness::tempDir() + "/mid.json\nseconds 0.5\nsetting Scale_Ratio 0.5\njava ScaleMyView 80\nframes 2");
    EXPECT_EQ(harness::countLogged(r.dump, "Scale : 0.800000"), 2);
    EXPECT_EQ(r.dump["tree"]["actions"], 0) << "no second squeeze";
    EXPECT_NEAR(r.dump["tree"]["scaleY"].get<double>(), 0.8, 1e-4);
    EXPECT_EQ(r.dump["settings"]["Scale_Ratio"], 0.5) << "not written again";
}

// The Java side may send its value as soon as the surface exists, before the
// first frame has started the splash: the splash is squeezed all the same.
TEST(ScaleCallbackTwice, BeforeTheFirstSceneRunsAppliesToTheFirstScene) {
    // No frames command comes before the callback, unlike in the other scale tests; that is the
    // whole point of this script.
    auto r = harness::run("setting Ad_Gravity_Bottom true\njava ScaleMyView 80\nseconds 0.7");
    ASSERT_EQ(r.exitCode, 0) << r.stderrText;
    EXPECT_EQ(r.dump["running"], "SplashActivity");
    EXPECT_EQ(r.dump["tree"]["anchor"], json::array({0.5, 1.0}));
    EXPECT_NEAR(r.dump["tree"]["scaleY"].get<double>(), 0.8, 1e-4);
    EXPECT_NEAR(r.dump["settings"]["Scale_Ratio"].get<double>(), 0.8, 1e-4);
    EXPECT_TRUE(harness::logged(r.dump, "Scale : 0.800000")) << r.dump["log"];
    EXPECT_TRUE(harness::logged(r.dump, "80 View Scale"));
}

TEST(ScaleCallbackTwice, SqueezesOverHalfASecond) {
    std::string dir = harness::tempDir();
    auto r = harness::run("frames 2\nsetting Ad_Gravity_Bottom true\njava ScaleMyView 80\nseconds 0.25\ndump " + dir +
                          "/mid.json");
    json mid = json::parse(harness::readFile(dir + "/mid.json"));
    double s = mid["tree"]["scaleY"].get<double>();
    // Halfway through, the scale need only lie strictly between its two ends, which leaves the
    // curve of the squeeze open.
    EXPECT_GT(s, 0.8);
    EXPECT_LT(s, 1.0);
    // The top edge stays where it is while the scene shrinks towards it.
    auto box = mid["tree"]["box"];
    // Box is x, y, width, height with y upwards, so y plus height is the top edge. At a scale of
    // 0.9, for example, the height is 921.6 and y is 102.4, which add up to 1024.
    EXPECT_NEAR(box[1].get<double>() + box[3].get<double>(), 1024.0, 1e-3);
}

TEST(VideoCallbacks, ShowAMessageBoxAndStoreAvailability) {
    auto r = harness::run("frames 1\njava isAdColonyAdAvailable");
    EXPECT_EQ(r.dump["settings"]["isAdColonyAdAvailable"], true);
    ASSERT_EQ(r.dump["messageBoxes"].size(), 1u);
    EXPECT_EQ(r.dump["messageBoxes"][0]["title"], "AdColony ad Available");
    EXPECT_EQ(r.dump["messageBoxes"][0]["message"], "AdColony ad Available");

    auto shown = harness::run("frames 1\njava isAdColonyAdAvailable\njava AdColonyVideoShown\nframes 1");
    EXPECT_EQ(shown.dump["settings"]["isAdColonyAdAvailable"], false);
    // Boxes are listed in the order they were raised; entry 0 belongs to the availability callback
    // before it.
    EXPECT_EQ(shown.dump["messageBoxes"][1]["title"], "AdColony Video Compelte");
    EXPECT_EQ(shown.dump["running"], "SplashActivity") << "the game does not wait for the box";
}

// Path and query of the title's hit, compared as one string, so the order of the parameters counts
// too. The two macros must be string literals, since they are joined to their neighbours at
// compile time. The title reports itself as HelloWorld, not by its scene name TitleScreen.
const std::string kExpectedQuery =
    "/collect?v=1&ul=en-us&t=appview&sr=768x1024&an=Corvella&a=448166238&tid=" CORVELLA_TRACKING_ID
    "&aid=" CORVELLA_APPLICATION_ID "&cid=Corvella" CORVELLA_TRACKING_ID
    "&_u=.sB&av=43.1.2&_v=ma1b3&cd=HelloWorld&qt=2500&z=185";

TEST(ScreenView, TitleHitReachesTheServerAndTheAnswerIsLogged) {
    harness::LoopbackServer server(harness::LoopbackServer::ok("thanks"));
    auto r = harness::run("frames 2\ntap 398 177\nframes 2\nwait-http 10", {"", server.endpoint()});
    ASSERT_EQ(r.exitCode, 0) << r.stderrText;
    ASSERT_EQ(r.dump["running"], "TitleScreen");
    // Comparing the whole list also proves that the hit was sent once and that the splash sent
    // none.
    EXPECT_EQ(server.requestLines(), std::vector<std::string>({"GET " + kExpectedQuery + " HTTP/1.1"}));
    EXPECT_EQ(r.dump["analytics"], json::array({server.endpoint() + kExpectedQuery}));
    for (const char* line : {"POST test1 completed", "response code: 200",
                             "response code: HTTP Status Code: 200, tag = POST test1", "Success. Thank You"})
        EXPECT_TRUE(harness::logged(r.dump, line)) << line;
    EXPECT_TRUE(harness::logged(r.dump, "Http Test, dump data: thanks")) << r.dump["log"];
    EXPECT_EQ(r.stdoutText, "") << "standard output carries only what the script asked for";
}

// `dump -` writes to standard output; an endpoint's answer must not land in
// the middle of it. A long or binary answer is logged in short, readably.
TEST(ScreenView, TheAnswerNeverReachesStandardOutput) {
    // The answer is chosen to do harm if it leaked: it looks like JSON, holds a control byte and
    // is over 2000 characters long.
    harness::LoopbackServer server(harness::LoopbackServer::ok("{\"not\": \"the dump\"}\x01" + std::string(2000, 'x')));
    auto r = harness::run("frames 2\ntap 398 177\nframes 2\nwait-http 10\nframes 1\ndump -", {"", server.endpoint()});
    ASSERT_EQ(r.exitCode, 0) << r.stderrText;
    // Parsed without exceptions. The entire output must be one JSON value, so stray text before or
    // after the dump makes the result discarded.
    json out = json::parse(r.stdoutText, nullptr, false);
    ASSERT_FALSE(out.is_discarded()) << r.stdoutText.substr(0, 300);
    EXPECT_EQ(out["running"], "TitleScreen");
    std::string line;
    for (const auto& l : r.dump["log"])
        if (l.get<std::string>().rfind("Http Test, dump data: ", 0) == 0) line = l;
    // The doubled backslash is meant: the log must show the control byte as the four readable
    // characters \x01, not the byte itself.
    const std::string start = "Http Test, dump data: {\"not\": \"the dump\"}\\x01xxx";
    EXPECT_EQ(line.substr(0, start.size()), start) << line;
    EXPECT_LT(line.size(), 400u) << "a long answer is cut short in the log";
}

// However the endpoint is written, its path and "collect" meet at one slash.
TEST(ScreenView, EndpointWithATrailingSlashRequestsOneSlashBeforeCollect) {
    harness::LoopbackServer server(harness::LoopbackServer::ok("thanks"));
    // Cuts the leading path off and leaves the text from the question mark on, so each case can
    // put its own path in front.
    const std::string query = kExpectedQuery.substr(std::string("/collect").size());
    struct Case {
        std::string endpoint, path;
    } cases[] = {{server.endpoint() + "/", "/collect"},
                 {server.endpoint() + "//", "/collect"},
                 {server.endpoint() + "/hits", "/hits/collect"},
                 {server.endpoint() + "/hits/", "/hits/collect"}};
    for (const Case& c : cases) {
        auto r = harness::run("frames 2\ntap 398 177\nframes 2\nwait-http 10", {"", c.endpoint});
        ASSERT_EQ(r.exitCode, 0) << r.stderrText;
        EXPECT_TRUE(harness::logged(r.dump, "Success. Thank You")) << c.endpoint;
        ASSERT_FALSE(server.requestLines().empty()) << c.endpoint;
        // One server answers all the runs and its list keeps growing, so the last entry is the one
        // this case sent.
        EXPECT_EQ(server.requestLines().back(), "GET " + c.path + query + " HTTP/1.1") << c.endpoint;
    }
}

TEST(ScreenView, DeadOrGarbageServerIsLoggedAndTheGameGoesOn) {
    harness::LoopbackServer garbage("\x01\x02\x03 this is not http at all\r\n\r\n");
    // Two ways to fail: a port where nobody answers, and a server whose reply is not HTTP. Both
    // must end in the same log line and leave the title running.
    for (std::string endpoint : {"http://127.0.0.1:" + std::to_string(harness::closedPort()), garbage.endpoint()}) {
        auto r = harness::run("frames 2\ntap 398 177\nframes 2\nwait-http 10\nframes 2", {"", endpoint});
        ASSERT_EQ(r.exitCode, 0) << r.stderrText;
        EXPECT_EQ(r.dump["running"], "TitleScreen");
        EXPECT_TRUE(harness::logged(r.dump, "response failed")) << endpoint << r.dump["log"];
        EXPECT_FALSE(harness::logged(r.dump, "Success. Thank You"));
    }
}

TEST(Driver, RejectsAnUnknownCommandWithTheLine) {
    auto r = harness::run("frames 1\nfly to the moon");
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_NE(r.stderrText.find("script line 2: unknown command"), std::string::npos) << r.stderrText;
}

}  // namespace
