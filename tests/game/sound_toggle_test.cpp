// The sound switch of the front screens: Sound_int, both volumes and the
// button's pictures, across scene changes and a trip to the background.
#include <gtest/gtest.h>

#include "Harness.h"
#include "Roads.h"

using harness::json;

namespace {

constexpr const char* kOn = "mainscreen_soundon.png";
constexpr const char* kOff = "mainscreen_soundof.png";

void expectSound(const json& d, int soundInt, double volume, const char* picture) {
    EXPECT_EQ(d["state"]["Sound_int"], soundInt);
    EXPECT_DOUBLE_EQ(d["audio"]["musicVolume"].get<double>(), volume);
    EXPECT_DOUBLE_EQ(d["audio"]["effectsVolume"].get<double>(), volume);
    const json& button = roads::node(d, "sound");
    EXPECT_EQ(button["picture"], picture);
    EXPECT_EQ(button["selectedPicture"], picture);
    // The music goes on whatever the switch says.
    EXPECT_EQ(d["audio"]["music"], "bg sound.mp3");
    EXPECT_EQ(d["audio"]["playing"], true);
}

// Title sound at (443, 34), selection's at (597, 34), activity menu's at (454, 34).
TEST(SoundToggle, SwitchesVolumesAndPicturesAndHoldsAcrossScenes) {
    struct Step {
        const char* script;
        const char* running;
        int soundInt;
        double volume;
        const char* picture;
    };
    const Step steps[] = {
        {"frames 1", "TitleScreen", 1, 1.0, kOn},  // the audio engine's defaults at launch
        {"tap 443 34", "TitleScreen", 0, 0.0, kOff},
        {"tap 133 38", "Mermaid_GirlSelection", 0, 0.0, kOff},  // building a scene sets no volume
        {"tap 597 34", "Mermaid_GirlSelection", 1, 5.0, kOn},
        {"tap 384 572", "Mermaid_LevelScreen", 1, 5.0, kOn},
        {"tap 454 34", "Mermaid_LevelScreen", 0, 0.0, kOff},
        {"back\nframes 1", "Mermaid_GirlSelection", 0, 0.0, kOff},
        {"tap 726 38", "TitleScreen", 0, 0.0, kOff},
        {"tap 443 34", "TitleScreen", 1, 5.0, kOn},
    };
    std::vector<std::string> scripts;
    for (auto& s : steps) scripts.push_back(s.script);
    auto d = roads::dumpsAfter(roads::kToTitle, scripts);
    for (size_t i = 0; i < d.size(); ++i) {
        SCOPED_TRACE("step " + std::to_string(i) + ": " + steps[i].script);
        ASSERT_EQ(d[i]["running"], steps[i].running);
        expectSound(d[i], steps[i].soundInt, steps[i].volume, steps[i].picture);
    }
}

// Going away pauses the music and coming back resumes it; the switch and the
// volumes are left as they were.
TEST(SoundToggle, BackgroundAndForegroundKeepTheSwitch) {
    auto d = roads::dumpsAfter(roads::kToTitle, {"tap 443 34\nbackground", "foreground\nframes 1"});
    EXPECT_EQ(d[0]["audio"]["paused"], true);
    EXPECT_EQ(d[0]["state"]["Sound_int"], 0);
    EXPECT_DOUBLE_EQ(d[0]["audio"]["musicVolume"].get<double>(), 0.0);
    EXPECT_EQ(d[1]["audio"]["paused"], false);
    expectSound(d[1], 0, 0.0, kOff);
}

}  // namespace
