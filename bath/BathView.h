#pragma once
#include <vector>

#include "bath/BathAnimations.h"
#include "engine/fx/Particles.h"
#include "ui/ActivityLayer.h"
#include "ui/OutOfSight.h"

// The bath: the heroine in her tub, a shelf of tools along the bottom, a
// shower on the wall and a tap at the end of the tub. The player drags the
// shampoo onto her head to lather the hair, works the lather into bubbles
// with the brush, takes them off with the towel or the shower, pours bath
// cream into the tub, strews petals and runs the tap.
//
// Every tool has a sprite where it lies (shelf or wall) and one in hand, at
// the same place; picking it up swaps which of the two shows.
class BathView : public ui::SceneOf<BathView, ui::ActivityLayer> {
public:
    // Tool states: lying there unused, held, put back or used up.
    static constexpr int kUnused = 0, kHeld = 100, kDone = 1001;
    // bubbleState: no lather yet, lather ready for the brush, lather rinsed.
    static constexpr int kNoLather = 0, kLather = 100, kRinsed = 1001;
    static constexpr int kTapClosed = 0, kTapRunning = 1;
    static constexpr int kFilled = 100;

    const char* className() const override { return "BathView"; }
    bool init() override;

    void touchesBegan(const eng::TouchSet& touches) override;
    void touchesMoved(const eng::TouchSet& touches) override;
    void touchesEnded(const eng::TouchSet& touches) override;
    void describe(ui::SceneState& state) const override;

    void setHairBubbles();
    void waterwawanim();
    void shampooAnimation();
    void stopShampooAnimation();
    void creamAnimation();
    void stopCreamAnimation();

private:
    static const ui::Row<BathView> kRoom[];
    static const ui::Row<BathView> kTools[];
    // One row per tool: where it lies (the box a touch picks it up by), its
    // state, and what picking it up, working with it and putting it back do.
    struct Tool {
        eng::Sprite* BathView::*lying;
        int BathView::*state;
        void (BathView::*pickUp)();
        void (BathView::*work)();
        void (BathView::*putBack)();
    };
    static const Tool kToolRules[];
    // Where the shower's spray runs while nobody holds the shower: far above the screen.
    static constexpr ui::OutOfSight kSprayParked{384, 51200};

    void showHeroine();
    void addShowerWater();
    void startPour(eng::Sprite* tool, eng::Sprite* pour, const bath::FrameAnimation& animation);
    void endPour(eng::Sprite* tool, eng::Sprite* onShelf);

    // Touch-began: what a touch on the tap or a tool where it lies does.
    void toggleTap();
    void pickUpBowl();
    void pickUpShampoo();
    void pickUpCream();
    void pickUpBrush();
    void pickUpTowel();
    void pickUpShower();

    // Touch-moved: the work of the tool held.
    void carryPetals();
    void carryShampoo();
    void carryCream();
    bool carryToTarget(eng::Sprite* tool, const eng::Sprite* target, eng::Vec2 pourAt);
    void brushHair();
    void towelOff();
    void rinse();

    // Touch-ended: the tool held goes back.
    // The first tool held goes back, as its lift puts it; or every one held.
    void putBackHeld(bool everyOne);
    void putBackBowl();
    void putBackShampoo();
    void putBackCream();
    void putBackBrush();
    void putBackTowel();
    void putBackShower();

    // Rubs a bubble; once one is gone the lather is over.
    void rubOff(eng::Sprite* bubble);

    int bowlState_ = kUnused, shampooState_ = kUnused, creamState_ = kUnused;
    int brushState_ = kUnused, towelState_ = kUnused, showerState_ = kUnused;
    int bubbleState_ = kNoLather;
    int tapState_ = kTapClosed;
    int tubFilled_ = 0;

    // The sprites the rules touch; the room, her brows, lips and hair, the
    // stand and the tap never change.
    eng::Sprite *tubWater_ = nullptr, *body_ = nullptr, *eyes_ = nullptr;
    eng::Sprite *tubFoam_ = nullptr, *tubPetals_ = nullptr;
    eng::Sprite *tapKnob_ = nullptr, *tapWater_ = nullptr;
    eng::Sprite *creamInHand_ = nullptr, *creamOnShelf_ = nullptr;
    eng::Sprite *brushInHand_ = nullptr, *brushOnShelf_ = nullptr;
    eng::Sprite *shampooInHand_ = nullptr, *shampooOnShelf_ = nullptr;
    eng::Sprite *bowlBack_ = nullptr, *bowlFront_ = nullptr, *bowlOnShelf_ = nullptr, *petalsInHand_ = nullptr;
    eng::Sprite *towelInHand_ = nullptr, *towelOnShelf_ = nullptr;
    eng::Sprite *headTarget_ = nullptr, *tubTarget_ = nullptr;
    eng::Sprite *shampooPour_ = nullptr, *creamPour_ = nullptr;
    eng::Sprite *showerOnWall_ = nullptr, *showerInHand_ = nullptr;
    eng::ParticleSystem* showerWater_ = nullptr;
    // Bubble i and drop i are a pair: the towel dries a drop through its bubble.
    std::vector<eng::Sprite*> bubbles_, drops_;
};
