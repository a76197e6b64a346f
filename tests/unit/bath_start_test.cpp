// The bath built in-process, for what no road through the game reaches: a
// heroine number other than 1 or 2 (0 before anyone is chosen), and entering
// with make-up still carried over.
#include <gtest/gtest.h>

#include "../engine/GlFixture.h"
#include "bath/BathView.h"
#include "engine/scene/Sprite.h"
#include "services/GameState.h"

namespace {

class BathStartTest : public GlFixture {
protected:
    void SetUp() override {
        GlFixture::SetUp();
        attachWindow(768, 1024);
    }
    void TearDown() override {
        eng::Director::get().end();
        gameState = GameState{};
        GlFixture::TearDown();
    }

    static std::string picture(const eng::Scene& scene, const char* name) {
        auto* s = dynamic_cast<eng::Sprite*>(scene.findByName(name));
        return s ? s->picture() : "(none)";
    }
};

TEST_F(BathStartTest, NoHeroineOrAnUnknownOneKeepsTheFirstHeroinesPictures) {
    for (int girlid : {0, 3, -1}) {
        SCOPED_TRACE(girlid);
        gameState.girlid = girlid;
        auto scene = BathView::scene();
        EXPECT_EQ(picture(*scene, "body"), "bath_character3.png");
        EXPECT_EQ(picture(*scene, "eyes"), "bath_eye_ipad (2).png");
        EXPECT_EQ(gameState.girlid, girlid);
    }
}

// Every visit starts the make-up over: the carried-over choices and the
// eyebrow colours go, the other colours stay.
TEST_F(BathStartTest, EnteringClearsTheCarriedOverMakeUp) {
    GameState carried;
    carried.girlid = 2;
    carried.makup_id = 100;
    carried.lips_synk_id = 7, carried.blush_synk_id = 4, carried.eyeshadow_synk_id = 3;
    carried.eyelash_synk_id = 5, carried.eyeliner_synk_id = 6, carried.eyeball_synk_id = 2;
    carried.earring_synk_id = 9, carried.hair_synk_id = 8, carried.eyebro_synk_id = 11;
    carried.new_eyebro_left_R = carried.new_eyebro_right_B = 200;
    carried.new_eyeshad_left_G = 90;
    gameState = carried;

    auto scene = BathView::scene();

    EXPECT_EQ(gameState.makup_id, 0);
    EXPECT_EQ(gameState.lips_synk_id, 1);
    EXPECT_EQ(gameState.blush_synk_id, 1);
    for (int id : {gameState.eyeshadow_synk_id, gameState.eyelash_synk_id, gameState.eyeliner_synk_id,
                   gameState.eyeball_synk_id, gameState.earring_synk_id, gameState.hair_synk_id,
                   gameState.eyebro_synk_id, gameState.new_eyebro_left_R, gameState.new_eyebro_right_B})
        EXPECT_EQ(id, 0);
    EXPECT_EQ(gameState.new_eyeshad_left_G, 90);
    EXPECT_EQ(gameState.girlid, 2);
    EXPECT_EQ(picture(*scene, "body"), "bath_character2.png");
}

}  // namespace
