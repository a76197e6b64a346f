// Entering an activity from its card in the activity menu, with the game's
// own pictures: once the card has shown long enough for its pictures to be
// decoded behind the menu, the tap that opens the activity reads no picture
// file itself. A picture left off the list the menu decodes ahead fails here
// by name, for each heroine.
#include <gtest/gtest.h>

#include <string>

#include "../engine/GlFixture.h"
#include "app/shell/SceneTable.h"
#include "engine/platform/Platform.h"
#include "engine/render/DecodeAhead.h"
#include "engine/scene/Director.h"
#include "services/GameState.h"
#include "services/GoogleAnalytics.h"
#include "ui/Navigation.h"

using namespace eng;

namespace {

class ActivityEntryTest : public GlFixture {
protected:
    void SetUp() override {
        GlFixture::SetUp();
        attachWindow(768, 1024);
        Renderer::get().setDefaultTarget(ctx_.framebuffer(), 768, 1024);
        TextureCache::get().setAssetRoot(CORVELLA_ASSET_DIR);
        GoogleAnalytics::setEndpoint("none");
        shell::registerScenes();
    }
    void TearDown() override {
        Director::get().end();
        DecodeAhead::get().want({});
        gameState = GameState{};
        GlFixture::TearDown();
    }

    static void frame() { Director::get().mainLoop(platform::kFrameStep); }

    // A node's centre in frame pixels (origin top-left).
    static Vec2 framePointOf(const char* name) {
        Node* n = Director::get().runningScene()->findByName(name);
        if (!n) {
            ADD_FAILURE() << "no node " << name;
            return {};
        }
        const Vec2 p = n->parent()->convertToWorldSpace(n->position());
        return {p.x, 1024 - p.y};
    }
    static void tap(const char* name) {
        const Vec2 p = framePointOf(name);
        Director::get().handleTouches(TouchPhase::Began, {1}, {p});
        Director::get().handleTouches(TouchPhase::Ended, {1}, {p});
        frame();
    }
};

TEST_F(ActivityEntryTest, ACardShownLongEnoughLeavesNoPictureToReadAtTheTap) {
    const char* const kActivities[] = {"wedding_makeover", "BathView", "MakeUp", "Mermaid_Dressup"};
    for (int girlid : {1, 2}) {
        for (int card = 0; card < 4; ++card) {
            SCOPED_TRACE(std::string(kActivities[card]) + " for heroine " + std::to_string(girlid));
            gameState.girlid = girlid;
            ui::open(ui::SceneId::ActivityMenu);
            frame();
            for (int i = 0; i < card; ++i) tap("nextArrow");
            frame();
            DecodeAhead::get().waitAll();
            DecodeAhead::get().takeDecodedHere();

            tap("activity");
            frame();
            ASSERT_STREQ(Director::get().runningScene()->children().at(0)->className(), kActivities[card]);
            for (const std::string& path : DecodeAhead::get().takeDecodedHere())
                ADD_FAILURE() << "read at the tap, not decoded ahead: " << path;
        }
    }
}

}  // namespace
