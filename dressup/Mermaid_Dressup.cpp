// The wardrobe scene built: the figure bottom up, the category column and
// its lists, the fish and bubbles and the fold-out menu; and where its
// fold-out entries lead.
#include "dressup/Mermaid_Dressup.h"

#include <string>

#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "services/GameState.h"
#include "ui/Ambient.h"
#include "ui/Heroine.h"
#include "ui/Navigation.h"

using dressup::kParked;
using dressup::numbered;

namespace {

using M = Mermaid_Dressup;

// The column's design x when the scene opens. close() uses its own value, 690, when it brings the
// column back, so changing one does not move the other.
constexpr float kColumnStartX = 675;
constexpr float kHairBoxScale = 0.5f;

// The column and the lists share one z. They do not compete for the same place, because
// mainPanelAction() parks the column before it brings a list in.
constexpr int kListZ = 13;

constexpr eng::Color3B kRed{255, 0, 0};
// Blushes start hidden, and synkMethod() shows them once painted. It scales the strength against
// this same opacity: strength 255 gives (255 * 150 + 127) / 255 = 150, strength 128 gives 75.
constexpr ui::Look kBlush = ui::kHidden.tintedWith(kRed).alpha(dressup::kBlushOpacity);
// Black is only the starting colour: synkMethod() recolours brows, liners and lashes from the
// make-up look, and lashes left unpainted stay black.
constexpr ui::Look kInked = ui::kShown.tintedWith(ui::kBlack);

// Small bubbles, and fish made far out to the right that cross on a slant.
constexpr ui::BubbleSizes kBubbleSizes = {0.15f, 0.2f, 0.15f, 0.22f, 0.26f, 0.24f};
// Both addFish() and startFish() read this table, so the fish that are made and the routes they
// swim stay in step.
const ui::FishRoutes kFish = {{
    {{900, 30}, 0, {-100, 300}, 30, {900, 200}},
    {{1500, 20}, 0, {-50, 400}, 30, {900, 400}},
    {{2000, 40}, 0, {-150, 900}, 30, {900, 600}},
    {{2500, 50}, 0, {-200, 800}, 30, {900, 200}},
}};
constexpr float kFishScale = 0.5f;

// Her figure and the eye back under her eyes.
const ui::HeroinePictures kHeroines[2] = {
    {"dressup_character_1.png", "dressup_eye-back.png"},
    {"dressup_character_4.png", "dressup_eyeback_2.png"},
};

}  // namespace

// The fish and the bubbles swim over the background, then the figure is
// built bottom up: body, face, clothes, jewellery.
const ui::Row<M> M::kBackdrop = {"background", "mainbg.jpg", 384, 512, 0, &M::background_};
// The grey lips follow the pink ones because synkMethod() tints the grey layer and leaves the pink
// visible beneath a lipstick weaker than 255. Necklace, crown and accessory start parked but not
// hidden, so wearOrPark() only has to move them and change their picture; half dress and top start
// hidden because wearDress() switches them by visibility.
const ui::Row<M> M::kLayout[] = {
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
    {"earring", "dressup_char_new_earring_1.png", kParked.x, kParked.y, 0, &M::earring_},
    {"necklace", "dressup_char_nackless_1.png", kParked.x, kParked.y, 1, &M::necklace_},
    {"halfDress", "derssup_char_half_dress_1.png", 380, 498, 0, &M::halfDress_, ui::kHidden},
    {"top", "dressup_char_new_top_1.png", 385, 507, 0, &M::top_, ui::kHidden},
    {"hair", "derssup_hair_char_1.png", 381, 501, 1, &M::hair_},
    {"crown", "dressup_char_new_crown_1.png", kParked.x, kParked.y, 2, &M::crown_},
    {"accessory", "Acce_1.png", kParked.x, kParked.y, 0, &M::accessory_, ui::kShown.turned(45)},
};

// Made after the close button; their scales are set once built.
const ui::Row<M> M::kArrows[] = {
    {"upButton", "merimaid_up.png", 510, 865, 50, &M::upButton_},
    {"downButton", "merimaid_down.png", 510, 100, 50, &M::downButton_},
};

// The column and the lists, in the order they are built.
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

// The tags are those of the column's boxes: base 200 plus pictures 1 to 8 gives 201 to 208. The
// tag alone ties a button to its list, so the order of kLists does not matter here. A code also
// picks the list's slot in listSteps_, as code / 100.
const M::Opening M::kOpenings[] = {
    {201, &M::accessoryList_, dressup::kKeepCode, 700, false}, {202, &M::dressList_, kDresses, 500, true},
    {203, &M::necklaceList_, kNecklaces, 700, false}, {204, &M::hairList_, kHair, 700, false},
    {205, &M::crownList_, kCrowns, 700, false},       {206, &M::halfDressList_, kHalfDresses, 700, false},
    {207, &M::earringList_, kEarrings, 700, false},   {208, &M::topList_, kTops, 500, true},
};

// The order matters: the rows fill the sprite members that the later steps use, so the layout must
// exist before the heroine's pictures are set, the arrows before they are bound, and the column
// and lists before a tap or a scroll can reach them.
bool Mermaid_Dressup::init() {
    if (!begin("MermaidDressup")) return false;
    eng::Director::get().purgeCachedData();
    eng::log("eyebro_synk_id = %d", gameState.eyebro_synk_id);
    // Slot 0 counts the column's scroll steps and slot code / 100 those of a list. With kNoList as
    // the open code, scrolling acts on the column.
    listSteps_.fill(0);
    openList_ = kNoList;
    setTouchEnabled(true);

    ui::addRow(this, this, kBackdrop, fit_);
    fish_ = ui::addFish(this, kFish, fit_);
    bubbles_ = ui::addBubbles(this, ui::kThreeColumns, kBubbleSizes, 0, fit_);
    ui::addRows(this, this, kLayout, fit_);
    // The layout was built with the first heroine's figure and eye back; both are replaced
    // together so that they match the chosen one.
    const ui::HeroinePictures& h = ui::forHeroine(kHeroines);
    body_->setPicture(h.figure);
    eyeBack_->setPicture(h.eyes);

    // Hidden until a category opens: mainPanelAction() shows it and close() hides it again.
    close_ = ui::addButton(this, "close", "close.png", 556, 180, 100, fit_, [this] { close(); });
    close_.menu->setVisible(false);
    ui::addRows(this, this, kArrows, fit_);
    for (eng::Sprite* arrow : {upButton_, downButton_}) arrow->setScale(fit_.mean(), fit_.sx);
    // next_btn_method() counts one step up and pre_btn_method() one down; scrollStep() does the
    // limiting, so a press at either end moves nothing.
    arrows_.bind(this, upButton_, downButton_, fit_, [this] { next_btn_method(); }, [this] { pre_btn_method(); });

    createSlidingLayer();
    fish();
    startbbl();

    buildFoldOutMenu({{"bath.png", ui::SceneId::Bath},
                      {"makeover.png", ui::SceneId::FacialSpa},
                      {"makeup.png", ui::SceneId::MakeUp}},
                     [this] { save(); });
    // This recolours and shows sprites from kLayout and may bring the earring in from its parked
    // place, so it has to come after they are built.
    synkMethod();
    return true;
}

// Builds one menu per row of kLists and stores it in the member the row names, which is how the
// openings, close() and scrollTarget() reach it. Each row needs at least one picture, since the
// menu's size is taken from its first box.
void Mermaid_Dressup::createSlidingLayer() {
    for (const ListRow& row : kLists) {
        std::vector<eng::Ptr<eng::MenuItem>> boxes;
        for (int n = row.first; n <= row.last; ++n) {
            std::string picture = numbered(row.picture, n);
            // A lambda cannot capture a field of the row by name, so the method pointer is copied
            // into a local first.
            auto action = row.action;
            auto box = eng::MenuItemImage::create(picture, picture,
                                                  [this, action](eng::MenuItem* item) { (this->*action)(item); });
            box->setScale(fit_.sx, fit_.sy);
            // Replaces the scale just set: hair boxes are drawn at half size, with the same factor
            // both ways.
            if (row.menu == &M::hairList_) box->setScale(kHairBoxScale * fit_.mean());
            // The actions read their item from this tag. With base 0 it is the picture number, and
            // tag 0, in the lists that start at 0, makes wearOrPark() take the item off.
            box->setTag(row.tagBase + n);
            box->setName(row.box + std::to_string(row.tagBase + n));
            boxes.push_back(box);
        }
        auto menu = eng::Menu::create(boxes);
        menu->setName(row.name);
        menu->alignItemsVertically(row.gap * fit_.H / game::kDesignWidth);
        eng::Size first = boxes.front()->contentSize();
        // The height comes from the first box and the row's factor, not from the number of boxes.
        // A box 100 high with factor 8 gives (100 + 40) * 8 = 1120, times fit_.sy.
        menu->setContentSize({fit_.sx * first.width, fit_.sy * (first.height + 40) * row.heightFactor});
        kParked.put(menu.get(), fit_);
        addChild(menu, kListZ);
        // A plain pointer is enough here, as the menu lives on as a child of this layer.
        this->*row.menu = menu.get();
    }
    // The loop parked the column along with the lists; it alone is brought back into view, and
    // only now is column_ set.
    column_->setPosition(fit_.at(kColumnStartX, 0));
}

void Mermaid_Dressup::startbbl() { ui::startBubbles(bubbles_, ui::kThreeColumns, fit_); }

// The scale is set after startFish(), one factor for both directions so that the fish keep their
// proportions on any screen shape.
void Mermaid_Dressup::fish() {
    ui::startFish(fish_, kFish, fit_);
    for (eng::Sprite* f : fish_) f->setScale(kFishScale * fit_.mean());
}
// --- Leaving --------------------------------------------------------------------------

void Mermaid_Dressup::makeoverview() { gameState.shortMakeupReset(); }

// Back to the make-up table waiting underneath, with everything on it; a
// wardrobe reached any other way builds a new table. Leaving for anywhere
// else clears the carried-over make-up.
void Mermaid_Dressup::leave(ui::SceneId to) {
    // Returning here skips the reset below, so the look survives. Both conditions must hold:
    // leaving for the bath clears the make-up even when makup_id is 100.
    if (to == ui::SceneId::MakeUp && gameState.makup_id == 100) return ui::pop();
    // The reset comes before the new scene is opened, so a scene that reads gameState while it is
    // built finds the make-up already cleared.
    gameState.shortMakeupReset();
    ui::open(to);
}

void Mermaid_Dressup::describe(ui::SceneState& state) const {
    ActivityLayer::describe(state);
    state.codes("listOpen", listOpen_, {0, 1});
    // The accessory list has no code here, because opening it leaves openList_ unchanged.
    state.codes("openList", openList_, {kNoList, kDresses, kNecklaces, kHair, kCrowns, kHalfDresses, kEarrings, kTops});
    ui::SceneState& steps = state.group("listSteps");
    steps.range("column", listSteps_[0], 0, dressup::kColumnSteps);
    // Relies on the list codes lying 100 apart from kDresses up to kTops; a code outside that run
    // would not be reported. The ranges hold because scrollStep() clamps: at 2 steps, one more
    // makes 3 and is set back to 2.
    for (int code = kDresses; code <= kTops; code += 100)
        steps.range(std::to_string(code).c_str(), listSteps_[size_t(code / 100)], 0, dressup::kListSteps);
}
