#pragma once
// The make-up table: the heroine's face close up, a shelf with a row of nine
// category buttons, and for each category a strip of items to scroll and
// choose from. A choice changes the face at once (eye colour, earrings,
// hair) or puts an applicator in hand, which the next drag paints with.
// Every choice and every painted side is written to the shared game state,
// from which the wardrobe dresses its figure. The dress-up entry puts the
// wardrobe on top of this scene, so the look comes back as it was.
#include <vector>

#include "engine/ui/Menu.h"
#include "makeup/MakeUpTables.h"
#include "ui/ActivityLayer.h"
#include "ui/HeldArrows.h"

class MakeUp : public ui::SceneOf<MakeUp, ui::ActivityLayer> {
public:
    const char* className() const override { return "MakeUp"; }
    bool init() override;

    // Covered by the wardrobe or left, the table lets go of a held arrow:
    // the finger's lift goes to the scene on top.
    void onExit() override;
    void touchesBegan(const eng::TouchSet& touches) override;
    void touchesMoved(const eng::TouchSet& touches) override;
    void touchesEnded(const eng::TouchSet& touches) override;
    void describe(ui::SceneState& state) const override;

    void leave(ui::SceneId to) override;

    // `activeTool`: the applicator in hand.
    enum Tool { kNoTool = 0, kBlushBrush = 10, kEyeShadowBrush = 20, kEyebrowPencil = 30, kLinerPen = 40,
                kLipstick = 50, kLashWand = 60 };

    // One of the nine categories: its button, its panels, how far they scroll.
    using Category = makeup::Category;
    // One of the eighteen item panels.
    using PanelRow = makeup::PanelRow;
    // One of the six applicators: what shows it in hand, how it paints.
    using Applicator = makeup::Applicator;
    // A category button: its panels come up in place of the row.
    void showCategory(const Category& category);
    void close();
    // Run every frame while an arrow is held: one 100-point step of the row
    // or of the open panels, up to the category's limit.
    void next_btn_method();
    void pre_btn_method();

    // What the panel items do with the chosen item's tag.
    void blush_brush_method(int tag);
    void lipstick_brush_method(int tag);
    void eyeshodow_brush_method(int tag);
    void earing_brush_method(int tag);
    void eyeball_brush_method(int tag);
    void eyebro_brush_method(int tag);
    void hair_brush_method(int tag);
    void eyeliner_brush_method(int tag);
    void hair_lash_method(int tag);

    void startbbl();

private:
    using Choice = makeup::Choice;
    static const ui::Row<MakeUp> kBackdrop, kBrowsAndLiners[], kShadowAndLashTools[], kEyesLipsAndHair[],
        kHandTools[], kFaceBrowsAndArrows[];
    static const PanelRow kPanels[];
    static const Category kCategories[];
    static const Applicator kApplicators[];

    void buildFace();
    void buildLashes();
    void buildCategoryRow();
    void buildPanels();
    eng::Ptr<eng::MenuItem> makeItem(const PanelRow& row, int tag);
    const Category* category(int code) const;

    // A panel item's release: the choice, and a note that this release must
    // not put away the applicator it may have put in hand.
    void choose(Choice action, int tag);
    // What every applicator's choice does: nothing while it is in hand; the
    // no-make-up item wipes its part; any other item puts it in hand in the
    // item's colour.
    void choose(const Applicator& applicator, int tag);
    const Applicator* applicatorOf(int tool) const;
    // Another category's applicator goes back before a new one is taken.
    void takeInHand(Tool tool);
    // The end of a touch that did not choose: the applicator in hand goes back.
    void putAway();
    void scroll(int direction);
    void park(eng::Menu* panel);
    void parkPanels();

    // Hands the painted parts to the wardrobe as the face now shows them.
    void handOnLook() const;

    // What an applicator's choice does beyond the shared part: the no-make-up
    // item's wipe, and what taking it in hand does first.
    void wipeBlush(int tag);
    void recolourCheeks(int tag);
    void wipeLips(int tag);
    void wipeEyeShadow(int tag);
    void wipeEyebrows(int tag);
    void keepPaintedBrows(int tag);
    void wipeLiner(int tag);
    void wipeLashes(int tag);
    void takeLash(int tag);
    // And beyond putting it away.
    void putLipstickBack();
    void putLashBack();

    void paintBlush(eng::Vec2 p);
    void paintEyeShadow(eng::Vec2 p);
    void paintEyebrows(eng::Vec2 p);
    void paintLiner(eng::Vec2 p);
    void paintLips(eng::Vec2 p);
    void paintLashes(eng::Vec2 p);

    // Face layers, in the order they are made.
    eng::Sprite* background_ = nullptr;
    std::vector<eng::Sprite*> bubbles_;
    eng::Sprite* heroine_ = nullptr;
    eng::Sprite* lipColour_ = nullptr;
    eng::Sprite* lipstickBody_ = nullptr;
    eng::Sprite* lipstickBullet_ = nullptr;
    eng::Sprite* leftEyebrow_ = nullptr;
    eng::Sprite* rightEyebrow_ = nullptr;
    eng::Sprite* leftEyebrowColour_ = nullptr;
    eng::Sprite* rightEyebrowColour_ = nullptr;
    eng::Sprite* eyeShadowStick_ = nullptr;
    eng::Sprite* eyeShadowBrush_ = nullptr;
    eng::Sprite* leftLiner_ = nullptr;
    eng::Sprite* rightLiner_ = nullptr;
    eng::Sprite* leftLinerColour_ = nullptr;
    eng::Sprite* rightLinerColour_ = nullptr;
    std::vector<eng::Sprite*> leftLashes_, rightLashes_;  // 1..19
    eng::Sprite* leftEyeShadow_ = nullptr;
    eng::Sprite* rightEyeShadow_ = nullptr;
    eng::Sprite* lashBrush_ = nullptr;
    eng::Sprite* lashWand_ = nullptr;
    eng::Sprite* eyeBack_ = nullptr;
    eng::Sprite* blueEyes_ = nullptr;
    eng::Sprite* tintedEyes_ = nullptr;
    eng::Sprite* linerPen_ = nullptr;
    eng::Sprite* linerTip_ = nullptr;
    eng::Sprite* lipsArea_ = nullptr;
    eng::Sprite* lipShine_ = nullptr;
    eng::Sprite* earring_ = nullptr;
    eng::Sprite* hair_ = nullptr;
    eng::Sprite* leftCheek_ = nullptr;
    eng::Sprite* rightCheek_ = nullptr;
    eng::Sprite* shelf_ = nullptr;
    // Applicators made after the panels, and the two points they paint from.
    eng::Sprite* eyebrowPencil_ = nullptr;
    eng::Sprite* eyebrowPencilTip_ = nullptr;
    eng::Sprite* tipMarker_ = nullptr;
    eng::Sprite* blushBrush_ = nullptr;
    eng::Sprite* lashTipMarker_ = nullptr;
    // The black brows of the bare face, under the colour layers for good.
    eng::Sprite* leftFaceBrow_ = nullptr;
    eng::Sprite* rightFaceBrow_ = nullptr;
    eng::Sprite* next_ = nullptr;
    eng::Sprite* previous_ = nullptr;
    ui::HeldArrows arrows_;

    ui::Button close_;
    eng::Menu* categoryRow_ = nullptr;
    // The eighteen item panels, in the order they are made.
    eng::Menu* blushSelect_ = nullptr;
    eng::Menu* blushSwatchA_ = nullptr;
    eng::Menu* blushSwatchB_ = nullptr;
    eng::Menu* lipstickSelect_ = nullptr;
    eng::Menu* lipstickSwatch_ = nullptr;
    eng::Menu* eyeShadowSelect_ = nullptr;
    eng::Menu* eyeShadowSwatchA_ = nullptr;
    eng::Menu* eyeShadowSwatchB_ = nullptr;
    eng::Menu* earringSelect_ = nullptr;
    eng::Menu* eyeColourSelect_ = nullptr;
    eng::Menu* eyeColourSwatch_ = nullptr;
    eng::Menu* eyebrowSelect_ = nullptr;
    eng::Menu* eyebrowSwatch_ = nullptr;
    eng::Menu* hairSelect_ = nullptr;
    eng::Menu* linerSelect_ = nullptr;
    eng::Menu* linerSwatch_ = nullptr;
    eng::Menu* lashSwatch_ = nullptr;
    eng::Menu* lashSelect_ = nullptr;

    int activeTool_ = kNoTool;
    int openCategory_ = 0;  // the code of the category whose panels are up
    int categoryOpen_ = 0;  // 1 while they are
    // Arrow steps taken: the row's, and each category's since it was opened.
    int rowSteps_ = 0;
    int blushSteps_ = 0, lipstickSteps_ = 0, eyeShadowSteps_ = 0, earringSteps_ = 0, eyeColourSteps_ = 0,
        eyebrowSteps_ = 0, hairSteps_ = 0, linerSteps_ = 0, lashSteps_ = 0;
    // 100 once that side was painted with the eyebrow colour in hand.
    int leftEyebrowPainted_ = 0, rightEyebrowPainted_ = 0;
    int chosenLipstick_ = 0;
    int chosenLash_ = 0;
    eng::Color3B lashColour_{0, 0, 0};
    // 1 from a panel item's choice until its touch ends.
    int choiceRelease_ = 0;
};
