#include "spa/wedding_makeover.h"

#include "services/GameState.h"
#include "engine/actions/Action.h"
#include "engine/audio/Audio.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "ui/Ambient.h"
#include "ui/Heroine.h"
#include "ui/Navigation.h"
#include "ui/Water.h"

namespace {

using W = wedding_makeover;

const ui::Look kMean = ui::kShown.mean(1);

// The towel over her hair lies at 30, after the tools: whatever is in the
// finger, the steam cloud too, is drawn above it.
constexpr int kInHandZ = 31;

constexpr int kBubbleZ = 5;

const std::vector<eng::Vec2> kPimplePoints = {
    {283, 377}, {211, 405}, {538, 427}, {388, 247}, {384, 623}, {294, 654},
    {290, 292}, {379, 490}, {497, 329}, {455, 282}, {442, 658},
};
const std::vector<eng::Vec2> kLeftBrowHairPoints = {
    {231, 618}, {241, 618}, {250, 620}, {261, 619}, {278, 618},
    {295, 618}, {306, 616}, {316, 612}, {323, 608}, {331, 604},
};
const std::vector<eng::Vec2> kRightBrowHairPoints = {
    {433, 601}, {443, 604}, {453, 608}, {468, 612}, {478, 616}, {488, 620}, {498, 620}, {508, 619}, {518, 619},
};
const std::vector<eng::Vec2> kDropPoints = {
    {377, 481}, {347, 667}, {235, 404}, {273, 338}, {374, 257}, {458, 435},
    {533, 403}, {480, 639}, {301, 640}, {478, 318}, {473, 290},
};

// Until used, the shower's water and the steam wait far above the screen,
// where they cost no drawing.
constexpr ui::OutOfSight kWaterAtRest{284, 50000};
constexpr ui::OutOfSight kSteamAtRest{420, 50000};
constexpr int kWaterParticles = 3500, kSteamParticles = 50;

// A held arrow adds a step each frame, each sliding the tray 100 design
// units in a second, up to 21 steps.
constexpr int kLastTrayStep = 21;
constexpr float kTrayStep = 100;
constexpr float kTrayGap = 85;

}  // namespace

// The bubbles rise between the background and the face.
const ui::Row<W> W::kBackdrop = {"background", "bg_makeover.jpg", 384, 512, 0, &W::background_};
// Until the heroine is known, row "face" and "eyes" hold heroine 1's pictures.
const ui::Row<W> W::kFace[] = {
    {"face", "character.png", 384, 512, 0, &W::face_},
    {"eyes", "makeover_eye_back_ipad.png", 369, 525, 0, &W::eyes_},
};

// The eye outline lies over the eyes, where it is drawn to fit.
const ui::Row<W> W::kFeatures[] = {
    {"eyeBorder", "uptated_makeover_border_eye_ipad.png", 372, 513, 10, &W::eyeBorder_},
    {"eyeColour", "update_makeover_blue_eye.png", 366, 524, 0, &W::eyeColour_, ui::kShown.tintedWith({198, 226, 255})},
    {"lips", "makeoverlips.png", 375, 330, 0, &W::lips_},
    {"eyeOutline", "black_border_eye_ipad.png", 369, 525, 0, &W::eyeOutline_},
    {"eyebrows", "myeyebrows_ipad.png", 381, 598, 30, &W::eyebrows_, ui::kShown.tintedWith(ui::kBlack)},
    {"shelf", "all_shelf.png", 383, 61, 0, &W::shelf_},
};

const ui::Row<W> W::kSkin[] = {
    {"dirt4", "dirty_mask4_ipad.png", 379, 490, 0, &W::dirt4_, ui::kShown.alpha(50)},
    {"dirt3", "dirty_mask3_ipad.png", 379, 490, 0, &W::dirt3_},
    {"dirt2", "dirty_mask2_ipad.png", 379, 490, 0, &W::dirt2_, ui::kShown.alpha(100)},
    {"dirt1", "dirty_mask1_ipad.png", 379, 490, 0, &W::dirt1_},
    {"leftWrinkle", "dirty_wrinkle_L_ipad.png", 262, 490, 5, &W::leftWrinkle_},
    {"rightWrinkle", "dirty_wrinkle_R_ipad.png", 487, 490, 5, &W::rightWrinkle_},
};

// After the cleaning tools, their probes, the shower's probe and the creams'
// tools, all waiting until used (see the build methods).
const ui::Row<W> W::kTreatment[] = {
    {"close", "makeoverclose.png", kParked.x, kParked.y, kInHandZ, &W::close_, kMean},
    {"creamMask", "blue_mask.png", 372, 480, 29, &W::creamMask_, ui::kShown.alpha(0)},
};

// After the creams' moving towels.
const ui::Row<W> W::kCoverings[] = {
    {"leftCucumber", "cucumber0.png", kAway.x, kAway.y, 100, &W::leftCucumber_},
    {"rightCucumber", "cucumber.png", kAway.x, kAway.y, 100, &W::rightCucumber_},
    {"towelOverlay", "towel.png", 384, 512, 30, &W::towelOverlay_},
};

const ui::Row<W> W::kArrows[] = {
    {"nextArrow", "merimaid_next.png", 710, 260, 50, &W::nextArrow_, kMean},
    {"previousArrow", "merimaid_pre.png", 60, 260, 50, &W::previousArrow_, kMean},
};

const W::TrayButton W::kTray[kTraySize] = {
    {"blue_cream_box.png", &W::bluemask_cream1, "bluemask_cream1"},
    {"foundation.png", &W::foundation_cream2, "foundation_cream2"},
    {"red_cream.png", &W::redmask_cream3, "redmask_cream3"},
    {"green_cream_box.png", &W::greenmask_cream4, "greenmask_cream4"},
    {"eyebrow_cutter.png", &W::method_eyebrowcutter, "method_eyebrowcutter"},
    {"pimple_remover.png", &W::method_pimpleremover, "method_pimpleremover"},
    {W::kFullDish, &W::method_cucumber, "method_cucumber"},
    {"steam.png", &W::method_steam, "method_steam"},
    {"wrinkle_cleaner.png", &W::method_wrinklecleaner, "method_wrinklecleaner"},
};

bool W::init() {
    if (!begin("weddingmakeover")) return false;
    gameState.fullMakeupReset();
    eng::Director::get().purgeCachedData();
    trayIndex_ = 0;
    eng::Audio::get().stopAllEffects();
    setTouchEnabled(true);

    ui::addRow(this, this, kBackdrop, fit_);
    bubbles_ = ui::addBubbles(this, ui::kTwoColumns, ui::kLastThreeSmaller, kBubbleZ, fit_);
    ui::addRows(this, this, kFace, fit_);
    showHeroine();
    ui::addRows(this, this, kFeatures, fit_);
    if (!buildTray()) return false;
    ui::addRows(this, this, kSkin, fit_);
    buildGroup(pimples_, "pimple", "dirty_pimple0_ipad.png", kPimplePoints, 15, ui::kShown);
    buildGroup(leftBrowHairs_, "leftBrowHair", "eyebrow_ipad.png", kLeftBrowHairPoints, 30,
               ui::kShown.tintedWith(ui::kBlack));
    buildGroup(rightBrowHairs_, "rightBrowHair", "eyebrow_ipad.png", kRightBrowHairPoints, 30,
               ui::kShown.tintedWith(ui::kBlack));
    buildCleaningTools();
    buildCreamTools();
    ui::addRows(this, this, kTreatment, fit_);
    buildEffects();
    buildGroup(drops_, "drop", "waterdrop11_ipad.png", kDropPoints, 50, kMean.alpha(0));
    buildMovingTowels();
    ui::addRows(this, this, kCoverings, fit_);
    buildFoldOutMenu({{"bath.png", ui::SceneId::Bath},
                      {"dressup.png", ui::SceneId::DressUp},
                      {"makeup.png", ui::SceneId::MakeUp}});
    ui::addRows(this, this, kArrows, fit_);
    arrows_.bind(this, nextArrow_, previousArrow_, fit_, [this] { next_btn_method(); }, [this] { pre_btn_method(); });

    tuckUnderSnapshot();

    startbbl();
    reset();
    return true;
}

// The snapshot covers the skin and the features under it; drawn live as
// well they would cost their fill every frame for nothing. They are kept,
// in their order and unchanged, in a node that only the snapshot draws.
void W::tuckUnderSnapshot() {
    auto holder = eng::Node::create();
    holder->setName("underSnapshot");
    holder->setVisible(false);
    addChild(holder, 0);
    underSnapshot_ = holder.get();
    for (Sprite* s : {background_, face_, eyes_, eyeColour_, lips_, eyeOutline_, shelf_, dirt4_, dirt3_, dirt2_, dirt1_}) {
        eng::Ptr<eng::Node> keep(s);
        removeChild(s, false);
        underSnapshot_->addChild(keep, s->zOrder());
    }
}

void W::showHeroine() {
    static const ui::HeroinePictures both[2] = {
        {"character.png", "makeover_eye_back_ipad.png"},
        {"Character4_makeover.png", "makeover_eye_2.png"},
    };
    const ui::HeroinePictures& p = ui::forHeroine(both);
    face_->setPicture(p.figure);
    eyes_->setPicture(p.eyes);
}

// Nine buttons in a row, far right of the screen: the arrows bring them in.
bool W::buildTray() {
    std::vector<eng::Ptr<eng::MenuItem>> items;
    for (const TrayButton& b : kTray) {
        Button*& kept = trayButtons_[&b - kTray];
        auto callback = b.callback;
        auto item = eng::MenuItemImage::create(b.picture, b.picture, [this, callback](eng::MenuItem*) {
            (this->*callback)();
        });
        item->setName(b.name);
        item->setScale(fit_.mean());
        kept = item.get();
        items.push_back(item);
    }
    auto tray = ui::MenuPanel::createWithArray(items);
    if (!tray) return false;
    tray->setName("tray");
    tray->alignItemsHorizontally(kTrayGap * fit_.sx);
    eng::Size first = trayButtons_[0]->contentSize();
    tray->setContentSize({kTraySize * first.width * fit_.sx, first.height * fit_.sy});
    tray->setPosition(fit_.at(1450, 100));
    addChild(tray, 100);
    tray_ = tray.get();
    return true;
}

// Each tool, then each probe, then the shower's probe: all wait until used.
void W::buildCleaningTools() {
    for (const CleaningTool& t : kCleaningTools)
        kitOf(t).inHand = ui::addSprite(this, t.name, t.picture, kParked.design(), kInHandZ, ui::kShown, fit_);
    const ui::Look probe = ui::kHidden.mean(2.5f);
    for (const CleaningTool& t : kCleaningTools) {
        if (!t.hasProbe) continue;
        std::string name = std::string(t.name) + "Probe";
        kitOf(t).probe = ui::addSprite(this, name.c_str(), "dot1.png", kParked.design(), kInHandZ, probe, fit_);
    }
    showerProbe_ = ui::addSprite(this, "showerProbe", "fire.png", kParked.design(), kInHandZ, probe, fit_);
}

// Each cream's brush, towel and shower, waiting until its treatment.
void W::buildCreamTools() {
    for (const Cream& c : kCreams) {
        CreamKit& kit = creams_[&c - kCreams];
        auto add = [&](const char* tool, const char* picture) {
            std::string name = std::string(c.name) + tool;
            return ui::addSprite(this, name.c_str(), picture, kParked.design(), kInHandZ, kMean, fit_);
        };
        kit.brush = add("Brush", c.brushPicture);
        kit.towel = add("Towel", "btn_towel_makover_ipad.png");
        kit.shower = add("Shower", "shower.png");
    }
}

// The towels that follow the finger, hidden away until a towel dries.
void W::buildMovingTowels() {
    for (int code : {kBlue, kFoundation, kGreen, kRed}) {
        const Cream& c = *creamOf(code);
        std::string name = std::string(c.name) + "MovingTowel";
        creams_[&c - kCreams].movingTowel =
            ui::addSprite(this, name.c_str(), "towel_move_ipad.png", kAway.design(), 50, ui::kHidden.mean(1), fit_);
    }
}

void W::buildGroup(std::vector<Sprite*>& group, const char* name, const char* picture,
                   const std::vector<eng::Vec2>& points, int z, const ui::Look& look) {
    for (size_t i = 0; i < points.size(); ++i) {
        std::string role = name + std::to_string(i);
        group.push_back(ui::addSprite(this, role.c_str(), picture, points[i], z, look, fit_));
    }
}

// The canvas the face is seen through, then the shower's water and the
// steamer's cloud, both waiting far above the screen.
void W::buildEffects() {
    auto canvas = eng::RenderTexture::create(int(fit_.W), int(fit_.H));
    canvas->setName("snapshot");
    canvas->setPosition(fit_.centre());
    addChild(canvas, 2);
    snapshot_ = canvas.get();

    auto water = eng::ParticleSystem::create(eng::ParticleSystem::Preset::Galaxy, kWaterParticles);
    water->setName("showerWater");
    water->setPicture("waterdrop11_ipad.png");
    kWaterAtRest.put(water.get(), fit_);
    water->setScale(0.5f);
    ui::lookLikeWater(*water);
    addChild(water, 50);
    showerWater_ = water.get();

    auto steam = eng::ParticleSystem::create(eng::ParticleSystem::Preset::Smoke, kSteamParticles);
    steam->setName("steamCloud");
    kSteamAtRest.put(steam.get(), fit_);
    // The smoke's own grey is lost on the skin; steam is white, thinning out.
    steam->setColours({{1, 1, 1, 0.75f}, {0, 0, 0, 0.1f}, {1, 1, 1, 0}, {}});
    addChild(steam, kInHandZ);
    steamCloud_ = steam.get();
}

void W::startbbl() { ui::startBubbles(bubbles_, ui::kTwoColumns, fit_); }

// Each step starts its own slide; steps still sliding add up.
void W::next_btn_method() {
    trayIndex_ += 1;
    if (trayIndex_ > kLastTrayStep) {
        trayIndex_ = kLastTrayStep;
        return;
    }
    tray_->runAction(eng::MoveTo::create(1.0f, tray_->position() + fit_.offset(-kTrayStep, 0)));
}

void W::pre_btn_method() {
    trayIndex_ -= 1;
    if (trayIndex_ < 0) {
        trayIndex_ = 0;
        return;
    }
    tray_->runAction(eng::MoveTo::create(1.0f, tray_->position() + fit_.offset(kTrayStep, 0)));
}

// The arrows answer wherever their boxes are, shown or not; the close button
// and the cream tools are tested whatever the arrows found.
void W::touchesBegan(const eng::TouchSet& touches) {
    if (!storeTouch(touches)) return;
    toolChosenAtTouchStart_ = chosenTool() != nullptr;
    arrows_.pressAt(touchPoint_);
    pickUpCreamTools();
}

void W::touchesMoved(const eng::TouchSet& touches) {
    if (!storeTouch(touches)) return;
    paint();
    dry();
    if (!moveShower()) return;
    if (const CleaningTool* tool = chosenTool()) useTool(*tool);
    rinse();
}

void W::touchesEnded(const eng::TouchSet& touches) {
    ui::SceneLayer::touchesEnded(touches);
    arrows_.release();  // any lifted finger ends the scrolling, wherever it lifts
    putCreamToolsBack();
    putBackAtTouchEnd();
}


void W::describe(ui::SceneState& state) const {
    ActivityLayer::describe(state);
    state.range("trayIndex", trayIndex_, 0, kLastTrayStep);
    for (const CleaningTool& t : kCleaningTools)
        state.codes(t.chosenName, tools_[&t - kCleaningTools].chosen, {0, 1});
    state.codes("cucumberOn", cucumberOn_, {0, 1});
    const std::initializer_list<int> creams = {kNoCream, kBlue, kFoundation, kRed, kGreen};
    state.codes("brushCream", brushCream_, creams);
    state.codes("showerCream", showerCream_, creams);
    state.codes("towelCream", towelCream_, creams);
    state.codes("lastBrushCream", lastBrushCream_, creams);
    state.codes("lastShowerCream", lastShowerCream_, creams);
}
