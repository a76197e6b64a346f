// The eighteen item panels. A category's select panel holds what the player
// chooses; its swatch panels stand at the same place and lay the colours
// over the select items, so each box shows what it paints.
#include <cstdio>

#include "makeup/MakeUp.h"
#include "ui/MenuPanel.h"

using Kind = palettes::Kind;
using NoMakeup = makeup::PanelRow::NoMakeup;
using ui::kShown;

namespace {

constexpr NoMakeup kNoItem{NoMakeup::None, kShown, nullptr};
constexpr const char* kNoMakeupPicture = "makeup_noimage.png";
constexpr NoMakeup noMakeupSprite(ui::Look look) { return {NoMakeup::Sprite, look, kNoMakeupPicture}; }
constexpr NoMakeup noMakeupButton(ui::Look look, const char* picture = kNoMakeupPicture) {
    return {NoMakeup::ImageButton, look, picture};
}

constexpr ui::Look kLying = kShown.turned(-70);  // eyebrow pencils, tilted to the left
constexpr ui::Look kTilted = kShown.turned(-45);  // eyeliner pens
constexpr ui::Look kSmall = kShown.mean(0.4f);

}  // namespace

// In the order they are made: the swatch panels over their select panel,
// except the lashes', whose select panel is drawn over the swatches.
const MakeUp::PanelRow MakeUp::kPanels[] = {
    {"panel1", &MakeUp::blushSelect_, 1, 30, noMakeupButton(kShown.mean(0.5f)), "blush_box.png", false, kShown, {},
     0, &MakeUp::blush_brush_method, 85, 10400, 60},
    {"panel2", &MakeUp::blushSwatchA_, 2, 30, kNoItem, "blush_grey1.png", false, kShown, Kind::Blush, 0, nullptr, 85,
     10400, 60},
    {"panel3", &MakeUp::blushSwatchB_, 2, 30, kNoItem, "blush_grey2.png", false, kShown, Kind::Blush, 0, nullptr, 85,
     10400, 60},
    {"panel4", &MakeUp::lipstickSelect_, 1, 30, noMakeupButton(kShown.mean(0.3f)), "lipsstick_btm.png", false, kShown,
     {}, 0, &MakeUp::lipstick_brush_method, 15, 4950, 50},
    // Its invisible first item lets the select panel's no-lipstick item show.
    {"panel5", &MakeUp::lipstickSwatch_, 1, 30, noMakeupSprite(kShown.alpha(0)), "lipsstick_top.png", false, kShown,
     Kind::Lipstick, 0, nullptr, 15, 4950, 50},
    {"panel6", &MakeUp::eyeShadowSelect_, 0, 30, noMakeupSprite(kShown.ofHeight(0.4f)), "eyeshade_box.png", false,
     kShown.ofHeight(0.8f), {}, 0, &MakeUp::eyeshodow_brush_method, 85, 8400, 60},
    {"panel7", &MakeUp::eyeShadowSwatchA_, 0, 30, noMakeupSprite(kShown.ofHeight(0.4f)), "eyeshade_up.png", false,
     kShown.ofHeight(0.8f), Kind::EyeShadow, 0, nullptr, 85, 8400, 60},
    {"panel8", &MakeUp::eyeShadowSwatchB_, 0, 30, noMakeupSprite(kShown.ofHeight(0.4f)), "eyeshade_grey.png", false,
     kShown.ofHeight(0.8f), Kind::EyeShadow, 0, nullptr, 85, 8400, 60},
    {"panel9", &MakeUp::earringSelect_, 0, 5, noMakeupButton(kSmall, "dressup_box_earring_0.png"),
     "dressup_box_earring_%d.png", false, kShown, {}, 0, &MakeUp::earing_brush_method, 85, 7150, 60},
    {"panel10", &MakeUp::eyeColourSelect_, 0, 30, noMakeupSprite(kShown.mean(0.3f)), "eyeball_box.png", false,
     kShown.mean(0.7f), {}, 0, &MakeUp::eyeball_brush_method, 85, 7200, 60},
    {"panel11", &MakeUp::eyeColourSwatch_, 1, 30, kNoItem, "eyeball.png", false, kShown.mean(0.7f), Kind::EyeColour,
     0, nullptr, 85, 7200, 60},
    {"panel12", &MakeUp::eyebrowSelect_, 0, 30, noMakeupSprite(kSmall), "eyebrow_stick.png", false, kLying, {}, 0,
     &MakeUp::eyebro_brush_method, 10, 8500, 60},
    {"panel13", &MakeUp::eyebrowSwatch_, 0, 30, noMakeupSprite(kSmall.hide()), "eyebrow_top.png", false, kLying,
     Kind::Eyebrows, 0, nullptr, 10, 8500, 60},
    {"panel14", &MakeUp::hairSelect_, 1, 5, kNoItem, "makeup_hair_box_side_%d.png", false, kShown, {}, 0,
     &MakeUp::hair_brush_method, 85, 5, 5},
    {"panel15", &MakeUp::linerSelect_, 0, 30, noMakeupSprite(kSmall), "eyeliner_middle.png", false, kTilted, {}, 30,
     &MakeUp::eyeliner_brush_method, 5, 7600, 60},
    {"panel16", &MakeUp::linerSwatch_, 0, 30, noMakeupSprite(kSmall.hide()), "eyeliner_top.png", false, kTilted,
     Kind::Liner, 30, nullptr, 5, 7600, 60},
    // The lash swatches show the liner colours; what the lashes are painted
    // differs at three tags (the choice action's palette).
    {"panel17", &MakeUp::lashSwatch_, 0, 30, noMakeupButton(kSmall.hide()), "eyelash_brsh.png", true, kShown,
     Kind::Liner, 0, nullptr, 10, 8100, 60},
    {"panel18", &MakeUp::lashSelect_, 0, 30, noMakeupButton(kSmall), "eyelash_stick.png", true, kShown, {}, 0,
     &MakeUp::hair_lash_method, 10, 8100, 60},
};

void MakeUp::buildPanels() {
    for (const PanelRow& row : kPanels) {
        std::vector<eng::Ptr<eng::MenuItem>> items;
        for (int tag = row.first; tag <= row.last; ++tag) items.push_back(makeItem(row, tag));
        eng::Ptr<ui::MenuPanel> panel = ui::MenuPanel::createWithArray(items);
        panel->setName(row.name);
        panel->alignItemsHorizontally(row.gap * fit_.sx);
        panel->setContentSize(eng::Size(row.width * fit_.sx, row.height * fit_.sy));
        addChild(panel, makeup::kPanelZ);
        this->*row.keep = panel.get();
        park(panel.get());
    }
}

eng::Ptr<eng::MenuItem> MakeUp::makeItem(const PanelRow& row, int tag) {
    bool noMakeup = row.none.form != NoMakeup::None && tag == row.first;
    char picture[48];
    std::snprintf(picture, sizeof picture, noMakeup ? row.none.picture : row.picture, tag);
    eng::MenuItem::Callback pressed;
    if (row.action) pressed = [this, action = row.action](eng::MenuItem* item) { choose(action, item->tag()); };

    eng::Ptr<eng::MenuItem> item;
    bool imageButton = noMakeup ? row.none.form == NoMakeup::ImageButton : row.imageButtons;
    if (imageButton) item = eng::MenuItemImage::create(picture, picture, pressed);
    else item = eng::MenuItemSprite::create(eng::Sprite::create(picture), nullptr, pressed);
    item->setName(std::string(row.name) + "Item" + std::to_string(tag));
    item->setTag(tag);

    (noMakeup ? row.none.look : row.look).applyTo(item.get(), fit_);
    if (!noMakeup && row.palette) item->setColor(palettes::colour(*row.palette, tag));
    if (row.hiddenTag != 0 && tag == row.hiddenTag) item->setVisible(false);
    return item;
}

// A parked panel also stops where its scrolling left it, so the next time
// its category opens it stands exactly at its open place.
void MakeUp::park(eng::Menu* panel) {
    panel->stopAllActions();
    makeup::kParking.put(panel, fit_);
}

void MakeUp::parkPanels() {
    for (const PanelRow& row : kPanels) park(this->*row.keep);
}
