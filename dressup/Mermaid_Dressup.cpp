#include "dressup/Mermaid_Dressup.h"

#include <cstdio>
#include <string>

#include "engine/Engine.h"
#include "engine/actions/Action.h"
#include "engine/base/Log.h"
#include "engine/render/RenderTexture.h"
#include "services/GameState.h"
#include "services/MakeupPalettes.h"
#include "ui/Ambient.h"
#include "ui/Navigation.h"

namespace {

using M = Mermaid_Dressup;

// Far outside the screen: a parked item is not worn.
constexpr float kParked = 10000;
constexpr int kListZ = 13;
constexpr const char* kPictureFile = "Makeover.png";

std::string numbered(const char* pattern, int n) {
    char name[128];
    std::snprintf(name, sizeof name, pattern, n);
    return name;
}

// A shared colour channel is the low 8 bits of its value.
eng::Color3B channels(int r, int g, int b) { return {uint8_t(r & 0xff), uint8_t(g & 0xff), uint8_t(b & 0xff)}; }

// No blush or eye-shadow colour is black: a side still black was never
// painted at the table, and wearing it would put a dark smudge on her face.
bool painted(const eng::Sprite* side) { return side->color() != ui::kBlack; }

constexpr eng::Color3B kRed{255, 0, 0};
constexpr ui::Look kBlush = ui::kHidden.tintedWith(kRed).alpha(150);
constexpr ui::Look kInked = ui::kShown.tintedWith(ui::kBlack);

const std::vector<ui::BubbleColumn> kBubbleColumns = {
    {128, 10}, {378, 9}, {648, 11}, {128, 6}, {378, 5}, {648, 4},
};

const std::vector<ui::FishRoute> kFishRoutes = {
    {{-100, 300}, 30, {900, 200}},
    {{-50, 400}, 30, {900, 400}},
    {{-150, 900}, 30, {900, 600}},
    {{-200, 800}, 30, {900, 200}},
};
constexpr float kFishScale = 0.5f;

struct Heroine {
    const char* body;
    const char* eyeBack;
};
// Any heroine but the second wears the first one's pictures.
const Heroine& heroine(int girlid) {
    static const Heroine first{"dressup_character_1.png", "dressup_eye-back.png"};
    static const Heroine second{"dressup_character_4.png", "dressup_eyeback_2.png"};
    return girlid == 2 ? second : first;
}

// Scrolling: each step moves by 300 points of the width-scaled space, and
// counts against the limit of its target.
constexpr float kStep = 300;
constexpr int kColumnSteps = 4, kListSteps = 2;
constexpr float kStepSeconds = 1;
constexpr float kPressedScale = 1.5f;
constexpr const char* kNextKey = "next_btn_method";
constexpr const char* kPreviousKey = "pre_btn_method";

constexpr int kKeepCode = -1;  // the accessory list leaves the list code alone

}  // namespace

// The figure is built bottom up: body, face, clothes, jewellery.
const ui::Row<M> M::kLayout[] = {
    {"background", "mainbg.jpg", 384, 512, 0, &M::background_},
    {"fish1", "fish1animation9_ipad.png", 900, 30, 0, &M::fish_},
    {"fish2", "fish1animation16_ipad.png", 1500, 20, 0, &M::fish_},
    {"fish3", "fish1animation26_ipad.png", 2000, 40, 0, &M::fish_},
    {"fish4", "fish1animation35_ipad.png", 2500, 50, 0, &M::fish_},
    {"bubble1", "mainscreen_bubble.png", 128, -30, 0, &M::bubbles_, ui::kShown.mean(0.15f)},
    {"bubble2", "mainscreen_bubble.png", 378, -30, 0, &M::bubbles_, ui::kShown.mean(0.2f)},
    {"bubble3", "mainscreen_bubble.png", 648, -30, 0, &M::bubbles_, ui::kShown.mean(0.15f)},
    {"bubble4", "mainscreen_bubble.png", 228, -30, 0, &M::bubbles_, ui::kShown.mean(0.22f)},
    {"bubble5", "mainscreen_bubble.png", 478, -30, 0, &M::bubbles_, ui::kShown.mean(0.26f)},
    {"bubble6", "mainscreen_bubble.png", 548, -30, 0, &M::bubbles_, ui::kShown.mean(0.24f)},
    {"wardrobePanel", "dressup_Penal.png", 677, 512, 0, &M::panel_},
    {"body", "dressup_character_1.png", 384, 502, 0, &M::body_},
    {"leftBlush", "dressup_blush1.png", 351, 805, 0, &M::leftBlush_, kBlush},
    {"rightBlush", "dressup_blush2.png", 406, 805, 0, &M::rightBlush_, kBlush},
    {"fullDress", "derssup_fulldress_1.png", 383, 501, 0, &M::fullDress_},
    {"pinkLips", "dressup_lips_pink.png", 378, 791, 0, &M::pinkLips_},
    {"greyLips", "dressup_gray_lip.png", 378, 791, 0, &M::greyLips_, ui::kHidden},
    {"whiteLips", "dressup_lips_white.png", 378, 791, 0, &M::whiteLips_},
    {"eyeBack", "dressup_eye-back.png", 377, 834, 0, &M::eyeBack_},
    {"eyeColour", "dressup_eye-colour.png", 377, 833, 0, &M::eyeColour_},
    {"greyEyeball", "dressup_gray_eyeball.png", 377, 833, 0, &M::greyEyeball_, ui::kHidden},
    {"leftEyeshade", "dressup_eyeshade1.png", 353, 842, 0, &M::leftEyeshade_},
    {"rightEyeshade", "dressup_eyeshade2.png", 403, 843, 0, &M::rightEyeshade_},
    {"leftEyebrow", "dressup_eyebro_left.png", 353, 847, 0, &M::leftEyebrow_, kInked},
    {"rightEyebrow", "dressup_eyebro_right.png", 402, 847, 0, &M::rightEyebrow_, kInked},
    {"leftLashes", "derssup_eyelash.png", 348, 837, 0, &M::leftLashes_, kInked},
    {"rightLashes", "dressup_eyelash1.png", 407, 837, 0, &M::rightLashes_, kInked},
    {"leftEyeliner", "dressup_eyeliner.png", 351, 833, 0, &M::leftEyeliner_, kInked},
    {"rightEyeliner", "dressup_eyeliner_1.png", 402, 833, 0, &M::rightEyeliner_, kInked},
    {"earring", "dressup_char_new_earring_1.png", kParked, kParked, 0, &M::earring_},
    {"necklace", "dressup_char_nackless_1.png", kParked, kParked, 1, &M::necklace_},
    {"halfDress", "derssup_char_half_dress_1.png", 380, 498, 0, &M::halfDress_, ui::kHidden},
    {"top", "dressup_char_new_top_1.png", 385, 507, 0, &M::top_, ui::kHidden},
    {"hair", "derssup_hair_char_1.png", 381, 501, 1, &M::hair_},
    {"crown", "dressup_char_new_crown_1.png", kParked, kParked, 2, &M::crown_},
    {"accessory", "Acce_1.png", kParked, kParked, 0, &M::accessory_, ui::kShown.turned(45)},
};

// Made after the close button; their scales are set once built.
const ui::Row<M> M::kArrows[] = {
    {"upButton", "merimaid_up.png", 510, 865, 50, &M::upButton_},
    {"downButton", "merimaid_down.png", 510, 100, 50, &M::downButton_},
};

// The column and the lists, in the order they are built. A box's tag is its
// picture number plus the list's tag base.
struct M::ListRow {
    const char* name;  // the menu; its boxes are `box` followed by their tag
    const char* box;
    const char* picture;
    int first, last;  // picture numbers
    int tagBase;
    void (M::*action)(eng::MenuItem*);
    float gap;  // between boxes, in points of the width-scaled space
    float heightFactor;
    eng::Menu* M::*menu;
};
const M::ListRow M::kLists[] = {
    {"categoryColumn", "category", "dressup_mainmenu_panel_%d.png", 1, 8, 200, &M::mainPanelAction, 3, 8, &M::column_},
    {"accessoryList", "accessoryBox", "dressup_accesso_%d.png", 0, 5, 0, &M::acces, 10, 6, &M::accessoryList_},
    {"dressList", "dressBox", "dressup_box_dress_%d.png", 1, 5, 0, &M::dressAction, 3, 11, &M::dressList_},
    {"necklaceList", "necklaceBox", "dressup_box_neckless_%d.png", 0, 5, 0, &M::nacklesAction, 3, 25, &M::necklaceList_},
    {"hairList", "hairBox", "makeup_hair_box_side_%d.png", 1, 5, 0, &M::hairAction, 30, 18, &M::hairList_},
    {"crownList", "crownBox", "dressup_box_crown_%d.png", 0, 5, 0, &M::crownAction, 3, 15, &M::crownList_},
    {"topList", "topBox", "dressup_box_halfdress_%d.png", 1, 5, 0, &M::halfdressAction, 3, 26, &M::topList_},
    {"halfDressList", "halfDressBox", "dressup_box_halfdress_short_%d.png", 1, 5, 0, &M::halfdress_1Action, 3, 27,
     &M::halfDressList_},
    {"earringList", "earringBox", "dressup_box_earring_%d.png", 0, 5, 0, &M::earringAction, 70, 25, &M::earringList_},
};
constexpr float kHairBoxScale = 0.5f;

// What each category button opens: the list, the code it sets, the height it
// stands at (a fraction of the width, in 1024ths) and whether the up and down
// buttons stay.
struct M::Opening {
    int tag;
    eng::Menu* M::*list;
    int code;
    float y;
    bool arrowsStay;
};
const M::Opening M::kOpenings[] = {
    {201, &M::accessoryList_, kKeepCode, 700, false}, {202, &M::dressList_, kDresses, 500, true},
    {203, &M::necklaceList_, kNecklaces, 700, false}, {204, &M::hairList_, kHair, 700, false},
    {205, &M::crownList_, kCrowns, 700, false},       {206, &M::halfDressList_, kHalfDresses, 700, false},
    {207, &M::earringList_, kEarrings, 700, false},   {208, &M::topList_, kTops, 500, true},
};
constexpr float kListX = 690, kColumnStartX = 675, kColumnBackX = 690;

eng::Ptr<eng::Scene> Mermaid_Dressup::scene() { return ui::sceneWith<Mermaid_Dressup>(); }

bool Mermaid_Dressup::init() {
    if (!begin("MermaidDressup")) return false;
    eng::Director::get().purgeCachedData();
    eng::log("eyebro_synk_id = %d", gameState.eyebro_synk_id);
    listSteps_.fill(0);
    openList_ = kNoList;
    setTouchEnabled(true);

    ui::addRows(this, this, kLayout, fit_);
    const Heroine& h = heroine(gameState.girlid);
    body_->setPicture(h.body);
    eyeBack_->setPicture(h.eyeBack);

    close_ = ui::addButton(this, "close", "close.png", 556, 180, 100, fit_, [this] { close(); });
    close_.menu->setVisible(false);
    ui::addRows(this, this, kArrows, fit_);
    for (eng::Sprite* arrow : {upButton_, downButton_}) arrow->setScale(fit_.mean(), fit_.sx);

    createSlidingLayer();
    fish();
    startbbl();

    buildFoldOutMenu({"bath.png", "makeover.png", "makeup.png"}, [this] { save(); });
    synkMethod();
    return true;
}

void Mermaid_Dressup::createSlidingLayer() {
    for (const ListRow& row : kLists) {
        std::vector<eng::Ptr<eng::MenuItem>> boxes;
        for (int n = row.first; n <= row.last; ++n) {
            std::string picture = numbered(row.picture, n);
            auto action = row.action;
            auto box = eng::MenuItemImage::create(picture, picture,
                                                  [this, action](eng::MenuItem* item) { (this->*action)(item); });
            box->setScale(fit_.sx, fit_.sy);
            if (row.menu == &M::hairList_) box->setScale(kHairBoxScale * fit_.mean());
            box->setTag(row.tagBase + n);
            box->setName(row.box + std::to_string(row.tagBase + n));
            boxes.push_back(box);
        }
        auto menu = eng::Menu::create(boxes);
        menu->setName(row.name);
        menu->alignItemsVertically(row.gap * fit_.H / game::kDesignWidth);
        eng::Size first = boxes.front()->contentSize();
        menu->setContentSize({fit_.sx * first.width, fit_.sy * (first.height + 40) * row.heightFactor});
        menu->setPosition(fit_.at(kParked, kParked));
        addChild(menu, kListZ);
        this->*row.menu = menu.get();
    }
    column_->setPosition(fit_.at(kColumnStartX, 0));
}

void Mermaid_Dressup::startbbl() { ui::startBubbles(bubbles_, kBubbleColumns, fit_); }

void Mermaid_Dressup::fish() {
    ui::startFish(fish_, kFishRoutes, fit_);
    for (eng::Sprite* f : fish_) f->setScale(kFishScale * fit_.mean());
}

// --- The wardrobe -------------------------------------------------------------

void Mermaid_Dressup::mainPanelAction(eng::MenuItem* item) {
    if (listOpen_ == 1) return;
    for (const Opening& o : kOpenings) {
        if (o.tag != item->tag()) continue;
        listOpen_ = 1;
        close_.menu->setVisible(true);
        column_->setPosition(fit_.at(kParked, 1000));
        eng::Menu* list = this->*o.list;
        list->stopAllActions();
        list->setPosition(fit_.W * kListX / game::kDesignWidth, fit_.W * o.y / game::kDesignHeight);
        if (!o.arrowsStay) {
            upButton_->setVisible(false);
            downButton_->setVisible(false);
        }
        if (o.code != kKeepCode) openList_ = o.code;
        return;
    }
}

// Everything stops where it is put, so a scroll still under way when the
// list goes away cannot carry the column or a list off later.
void Mermaid_Dressup::close() {
    listOpen_ = 0;
    upButton_->setVisible(true);
    downButton_->setVisible(true);
    openList_ = kNoList;
    listSteps_.fill(0);
    close_.menu->setVisible(false);
    column_->stopAllActions();
    column_->setPosition(fit_.at(kColumnBackX, 0));
    for (const ListRow& row : kLists) {
        if (row.menu == &M::column_) continue;
        (this->*row.menu)->stopAllActions();
        (this->*row.menu)->setPosition(fit_.at(kParked, kParked));
    }
}

// The boxes are tested whether or not the buttons show.
void Mermaid_Dressup::touchesBegan(const eng::TouchSet& touches) {
    if (!storeTouch(touches)) return;
    ui::firstHit(this, touchPoint_, {{upButton_, &M::pressUp}, {downButton_, &M::pressDown}});
}

void Mermaid_Dressup::pressUp() {
    eng::log("press nextBtn");
    upButton_->setScale(kPressedScale * fit_.mean());
    schedule(kNextKey, [this](float) { next_btn_method(); });
}

void Mermaid_Dressup::pressDown() {
    eng::log("press preBtn");
    downButton_->setScale(kPressedScale * fit_.mean());
    schedule(kPreviousKey, [this](float) { pre_btn_method(); });
}

void Mermaid_Dressup::touchesEnded(const eng::TouchSet& touches) {
    SceneLayer::touchesEnded(touches);
    unschedule(kNextKey);
    unschedule(kPreviousKey);
    upButton_->setScale(fit_.mean());
    downButton_->setScale(fit_.mean());
}

void Mermaid_Dressup::next_btn_method() {
    eng::log("next=%d", listSteps_[kCrowns / 100]);
    scrollStep(+1);
}

void Mermaid_Dressup::pre_btn_method() { scrollStep(-1); }

eng::Menu* Mermaid_Dressup::scrollTarget() const {
    for (const Opening& o : kOpenings)
        if (o.code == openList_) return this->*o.list;
    return column_;
}

// Steps started together add up, so a press that uses up k steps moves the
// target by k steps in about a second.
void Mermaid_Dressup::scrollStep(int direction) {
    int& steps = listSteps_[size_t(openList_ / 100)];
    const int limit = openList_ == kNoList ? kColumnSteps : kListSteps;
    steps += direction;
    if (steps > limit || steps < 0) {
        steps = steps < 0 ? 0 : limit;
        return;
    }
    eng::Menu* target = scrollTarget();
    eng::Vec2 to = target->position() + eng::Vec2(0, direction * fit_.W * kStep / game::kDesignWidth);
    target->runAction(eng::MoveTo::create(kStepSeconds, to));
}

// --- What the boxes put on ---------------------------------------------------------

// The figure wears either the full dress alone or the half dress with the top.
void Mermaid_Dressup::dressAction(eng::MenuItem* item) {
    eng::log("Tag = %d", item->tag());
    fullDress_->setVisible(true);
    halfDress_->setVisible(false);
    top_->setVisible(false);
    fullDress_->setPicture(numbered("derssup_fulldress_%d.png", item->tag()));
}

void Mermaid_Dressup::halfdress_1Action(eng::MenuItem* item) {
    eng::log("Tag = %d", item->tag());
    fullDress_->setVisible(false);
    halfDress_->setVisible(true);
    top_->setVisible(true);
    halfDress_->setPicture(numbered("derssup_char_half_dress_%d.png", item->tag()));
}

void Mermaid_Dressup::halfdressAction(eng::MenuItem* item) {
    fullDress_->setVisible(false);
    halfDress_->setVisible(true);
    top_->setVisible(true);
    top_->setPicture(numbered("dressup_char_new_top_%d.png", item->tag()));
}

void Mermaid_Dressup::hairAction(eng::MenuItem* item) {
    eng::log("Tag = %d", item->tag());
    hair_->setVisible(true);
    hair_->setPicture(numbered("derssup_hair_char_%d.png", item->tag()));
}

void Mermaid_Dressup::wearOrPark(eng::Sprite* layer, const char* pattern, int tag, eng::Vec2 design) {
    eng::log("Tag = %d", tag);
    if (tag == 0) {
        layer->setPosition(fit_.at(kParked, kParked));
        return;
    }
    layer->setPosition(fit_.at(design));
    layer->setPicture(numbered(pattern, tag));
}

// The accessory keeps the turn it was built with, whatever it shows.
void Mermaid_Dressup::acces(eng::MenuItem* item) { wearOrPark(accessory_, "Acce_%d.png", item->tag(), {473, 612}); }

void Mermaid_Dressup::nacklesAction(eng::MenuItem* item) {
    wearOrPark(necklace_, "dressup_char_nackless_%d.png", item->tag(), {385, 506});
}

void Mermaid_Dressup::crownAction(eng::MenuItem* item) {
    wearOrPark(crown_, "dressup_char_new_crown_%d.png", item->tag(), {378, 906});
}

void Mermaid_Dressup::earringAction(eng::MenuItem* item) {
    wearOrPark(earring_, "dressup_char_new_earring_%d.png", item->tag(), {377, 798});
}

// --- The carried-over make-up ------------------------------------------------------

// Each value either matches a step or leaves its layer as it was built.
void Mermaid_Dressup::synkMethod() {
    const GameState& g = gameState;
    rightEyebrow_->setColor(channels(g.new_eyebro_right_R, g.new_eyebro_right_G, g.new_eyebro_right_B));
    leftEyebrow_->setColor(channels(g.new_eyebro_left_R, g.new_eyebro_left_G, g.new_eyebro_left_B));
    if (g.eyeshadow_synk_id == 0) {
        leftEyeshade_->setVisible(false);
        rightEyeshade_->setVisible(false);
    }
    if (g.blush_synk_id == 1) {
        leftBlush_->setVisible(false);
        rightBlush_->setVisible(false);
    }
    if (g.eyelash_synk_id == 0) {
        leftLashes_->setColor(ui::kBlack);
        rightLashes_->setColor(ui::kBlack);
    }
    if (g.lips_synk_id == 1) {
        pinkLips_->setVisible(true);
        greyLips_->setVisible(false);
    }
    if (g.eyeball_synk_id == 0) {
        eyeColour_->setVisible(true);
        greyEyeball_->setVisible(false);
    }
    if (g.earring_synk_id == 0) earring_->setPosition(fit_.at(5000, 5000));
    if (g.eyeliner_synk_id == 0) {
        leftEyeliner_->setColor(ui::kBlack);
        rightEyeliner_->setColor(ui::kBlack);
    }
    if (g.hair_synk_id > 0) hair_->setPicture(numbered("derssup_hair_char_%d.png", g.hair_synk_id));
    leftEyeshade_->setColor(channels(g.new_eyeshad_left_R, g.new_eyeshad_left_G, g.new_eyeshad_left_B));
    rightEyeshade_->setColor(channels(g.new_eyeshad_right_R, g.new_eyeshad_right_G, g.new_eyeshad_right_B));
    for (eng::Sprite* side : {leftEyeshade_, rightEyeshade_})
        if (!painted(side)) side->setVisible(false);
    if (g.eyelash_synk_id > 0) {
        leftLashes_->setColor(channels(g.new_eyelash_left_R, g.new_eyelash_left_G, g.new_eyelash_left_B));
        rightLashes_->setColor(channels(g.new_eyelash_right_R, g.new_eyelash_right_G, g.new_eyelash_right_B));
    }
    if (g.earring_synk_id > 0) {
        earring_->setPosition(fit_.at(377, 798));
        earring_->setPicture(numbered("dressup_char_new_earring_%d.png", g.earring_synk_id));
    }
    if (g.lips_synk_id > 1) {
        pinkLips_->setVisible(false);
        greyLips_->setVisible(true);
        if (g.lips_synk_id <= palettes::kTags)
            greyLips_->setColor(palettes::colour(palettes::Kind::Lipstick, g.lips_synk_id));
    }
    if (g.blush_synk_id > 1) {  // at the opacity they were built with
        leftBlush_->setColor(channels(g.new_eyeblush_left_R, g.new_eyeblush_left_G, g.new_eyeblush_left_B));
        rightBlush_->setColor(channels(g.new_eyeblush_right_R, g.new_eyeblush_right_G, g.new_eyeblush_right_B));
        for (eng::Sprite* side : {leftBlush_, rightBlush_}) side->setVisible(painted(side));
    }
    if (g.eyeball_synk_id > 0) {
        eyeColour_->setVisible(false);
        greyEyeball_->setVisible(true);
        if (g.eyeball_synk_id <= palettes::kTags)
            greyEyeball_->setColor(palettes::colour(palettes::Kind::EyeColour, g.eyeball_synk_id));
    }
    eng::log("eyebro_synk_id = %d", g.eyebro_synk_id);
    eng::log("eyebro_synk_id_second = %d", g.eyebro_synk_id_second);
    // The make-up table names each liner's colour after the other side.
    if (g.eyeliner_synk_id >= 1) {
        rightEyeliner_->setColor(channels(g.new_eyeliner_left_R, g.new_eyeliner_left_G, g.new_eyeliner_left_B));
        leftEyeliner_->setColor(channels(g.new_eyeliner_right_R, g.new_eyeliner_right_G, g.new_eyeliner_right_B));
    }
}

// --- The picture -------------------------------------------------------------------

std::vector<eng::Node*> Mermaid_Dressup::controls() const {
    std::vector<eng::Node*> out = {upButton_, downButton_, column_, panel_};
    for (eng::Menu* m : menu_.menus()) out.push_back(m);
    for (eng::Menu* list : {dressList_, necklaceList_, hairList_, crownList_, topList_, halfDressList_, earringList_})
        out.push_back(list);
    out.push_back(close_.menu);
    return out;
}

// Each control comes back as it was: a close button with no list out, or up
// and down buttons over a list that hides them, would otherwise appear.
void Mermaid_Dressup::save() {
    std::vector<eng::Node*> hidden = controls();
    std::vector<bool> shown;
    for (eng::Node* n : hidden) {
        shown.push_back(n->isVisible());
        n->setVisible(false);
    }
    screeshot();
    for (size_t i = 0; i < hidden.size(); ++i) hidden[i]->setVisible(shown[i]);
}

// The scene is drawn and read back now, in the frame of the tap; encoding and
// writing the file happen in the background, and a failure is logged there.
void Mermaid_Dressup::screeshot() {
    const std::string& folder = eng::writablePath();
    if (folder.empty()) {
        eng::log("save: there is no writable folder, so the picture \"%s\" is not kept", kPictureFile);
        return;
    }
    eng::Size window = eng::Director::get().winSize();
    auto canvas = eng::RenderTexture::create(int(window.width), int(window.height));
    canvas->setPosition(window.width / 2, window.height / 2);
    canvas->begin();
    canvas->drawNode(parent());
    canvas->end();
    canvas->saveToFileInBackground(folder + kPictureFile, eng::PngChannels::Rgb);
}

// --- Leaving --------------------------------------------------------------------------

void Mermaid_Dressup::home() {
    gameState.shortMakeupReset();
    ui::open(ui::SceneId::ActivityMenu);
}

void Mermaid_Dressup::makeoverview() { gameState.shortMakeupReset(); }

void Mermaid_Dressup::more() {
    gameState.shortMakeupReset();
    ui::open(ui::SceneId::Bath);
}

void Mermaid_Dressup::makeupview() {
    gameState.shortMakeupReset();
    ui::open(ui::SceneId::FacialSpa);
}

// Back to the make-up table waiting underneath, with everything on it; a
// wardrobe reached any other way builds a new table.
void Mermaid_Dressup::dressupviewbtn() {
    if (gameState.makup_id == 100) {
        ui::pop();
        return;
    }
    gameState.shortMakeupReset();
    ui::open(ui::SceneId::MakeUp);
}

void Mermaid_Dressup::describe(ui::SceneState& state) const {
    ActivityLayer::describe(state);
    state.codes("listOpen", listOpen_, {0, 1});
    state.codes("openList", openList_, {kNoList, kDresses, kNecklaces, kHair, kCrowns, kHalfDresses, kEarrings, kTops});
    ui::SceneState& steps = state.group("listSteps");
    steps.range("column", listSteps_[0], 0, kColumnSteps);
    for (int code = kDresses; code <= kTops; code += 100)
        steps.range(std::to_string(code).c_str(), listSteps_[size_t(code / 100)], 0, kListSteps);
}
