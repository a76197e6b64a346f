#pragma once
#include <array>
#include <vector>

#include "dressup/DressupTables.h"
#include "engine/ui/Menu.h"
#include "ui/ActivityLayer.h"
#include "ui/HeldArrows.h"

// The dress-up wardrobe, the end of the player's road. The heroine stands in
// the middle as a stack of pictures (body, face, clothes, jewellery) wearing
// the make-up from the make-up table; the panel on the right holds a column
// of eight categories, each of which slides out a list of boxes that put an
// item on. The finished look can be saved as a picture. Leaving for anything
// but a waiting make-up table clears the carried-over make-up.
class Mermaid_Dressup : public ui::SceneOf<Mermaid_Dressup, ui::ActivityLayer> {
public:
    const char* className() const override { return "Mermaid_Dressup"; }
    bool init() override;

    // The fold-out menu's destinations.
    void makeoverview() override;
    void leave(ui::SceneId to) override;

    // The wardrobe.
    void createSlidingLayer();
    void mainPanelAction(eng::MenuItem* item);
    void close();
    void next_btn_method();
    void pre_btn_method();
    void touchesBegan(const eng::TouchSet& touches) override;
    void touchesEnded(const eng::TouchSet& touches) override;

    // What the boxes put on.
    void dressAction(eng::MenuItem* item);
    void halfdress_1Action(eng::MenuItem* item);
    void halfdressAction(eng::MenuItem* item);
    void hairAction(eng::MenuItem* item);
    void acces(eng::MenuItem* item);
    void nacklesAction(eng::MenuItem* item);
    void crownAction(eng::MenuItem* item);
    void earringAction(eng::MenuItem* item);

    // The make-up from the make-up table, once, as the last step of init().
    void synkMethod();

    // Keeps the look as "Makeover.png" in the writable folder.
    void save();
    void screeshot();

    void startbbl();
    void fish();

    void describe(ui::SceneState& state) const override;

    // List codes: which list is out (the accessory list counts as none).
    static constexpr int kNoList = 0, kDresses = 100, kNecklaces = 200, kHair = 300, kCrowns = 400,
                         kHalfDresses = 500, kEarrings = 600, kTops = 700;

private:
    using ListRow = dressup::ListRow;
    using Opening = dressup::Opening;
    static const ui::Row<Mermaid_Dressup> kBackdrop, kLayout[], kArrows[];
    static const ListRow kLists[9];
    static const Opening kOpenings[8];

    // One step of the column, or of the list that is out, up (+1) or down (-1).
    void scrollStep(int direction);
    // The list of that code; the column for none.
    eng::Menu* scrollTarget() const;
    // The full dress alone, or the half dress with the top; `layer` shows
    // its picture for `tag`.
    void wearDress(bool full, eng::Sprite* layer, const char* pattern, int tag);
    // An item that can be taken off: worn at `design` with its picture for
    // `tag`, or parked by box 0.
    void wearOrPark(eng::Sprite* layer, const char* pattern, int tag, eng::Vec2 design);
    // Everything the snapshot leaves out, in the order it is hidden.
    std::vector<eng::Node*> controls() const;

    eng::Sprite* background_ = nullptr;
    std::vector<eng::Sprite*> fish_, bubbles_;
    eng::Sprite* panel_ = nullptr;
    eng::Sprite* body_ = nullptr;
    eng::Sprite* leftBlush_ = nullptr;
    eng::Sprite* rightBlush_ = nullptr;
    eng::Sprite* fullDress_ = nullptr;
    eng::Sprite* pinkLips_ = nullptr;
    eng::Sprite* greyLips_ = nullptr;
    eng::Sprite* whiteLips_ = nullptr;
    eng::Sprite* eyeBack_ = nullptr;
    eng::Sprite* eyeColour_ = nullptr;
    eng::Sprite* greyEyeball_ = nullptr;
    eng::Sprite* leftEyeshade_ = nullptr;
    eng::Sprite* rightEyeshade_ = nullptr;
    eng::Sprite* leftEyebrow_ = nullptr;
    eng::Sprite* rightEyebrow_ = nullptr;
    eng::Sprite* leftLashes_ = nullptr;
    eng::Sprite* rightLashes_ = nullptr;
    eng::Sprite* leftEyeliner_ = nullptr;
    eng::Sprite* rightEyeliner_ = nullptr;
    eng::Sprite* earring_ = nullptr;
    eng::Sprite* necklace_ = nullptr;
    eng::Sprite* halfDress_ = nullptr;
    eng::Sprite* top_ = nullptr;
    eng::Sprite* hair_ = nullptr;
    eng::Sprite* crown_ = nullptr;
    eng::Sprite* accessory_ = nullptr;
    eng::Sprite* upButton_ = nullptr;
    eng::Sprite* downButton_ = nullptr;
    ui::HeldArrows arrows_;
    ui::Button close_;

    eng::Menu* column_ = nullptr;
    eng::Menu* accessoryList_ = nullptr;
    eng::Menu* dressList_ = nullptr;
    eng::Menu* necklaceList_ = nullptr;
    eng::Menu* hairList_ = nullptr;
    eng::Menu* crownList_ = nullptr;
    eng::Menu* topList_ = nullptr;
    eng::Menu* halfDressList_ = nullptr;
    eng::Menu* earringList_ = nullptr;

    int listOpen_ = 0;
    int openList_ = kNoList;
    std::array<int, 8> listSteps_{};  // the column's, then one per list code 100 to 700
};
