#pragma once
#include <vector>

#include "engine/fx/Particles.h"
#include "engine/render/RenderTexture.h"
#include "engine/scene/Sprite.h"
#include "ui/ActivityLayer.h"
#include "ui/Layout.h"
#include "ui/MenuPanel.h"

// The facial spa: the heroine's face in close-up under dirt, two wrinkles,
// eleven pimples and stray brow hairs, and a tool tray along the bottom that
// two arrows scroll. Four cleaning tools are dragged over the face and put
// back when the finger lifts; a cucumber dish lays slices on the eyes; each
// of four creams is painted on as a mask, rinsed off with a shower (taking
// one layer of dirt with it) and its drops dried with a towel.
//
// The face the player sees is a snapshot: the skin, dirt and features are
// drawn into a full-screen canvas on entry, on each cream and on closing a
// treatment, never in between, so a rinsed-off layer of dirt shows until the
// treatment closes. What lies above the canvas (wrinkles, pimples, hairs,
// the towel, masks, tools, drops) is live.
//
// The layout rows and the touch handlers are in `wedding_makeover.cpp`, the
// cleaning tools in `CleaningTools.cpp`, the creams and the rinse in
// `Creams.cpp`, and what those two share (the snapshot, the slices, the
// tray's buttons) in `SharedParts.cpp`.
class wedding_makeover : public ui::ActivityLayer {
public:
    static eng::Ptr<eng::Scene> scene();
    const char* className() const override { return "wedding_makeover"; }
    bool init() override;

    void touchesBegan(const eng::TouchSet& touches) override;
    void touchesMoved(const eng::TouchSet& touches) override;
    void touchesEnded(const eng::TouchSet& touches) override;
    void describe(ui::SceneState& state) const override;

    void more() override;
    void makeupview() override;
    void dressupviewbtn() override;

    // Redraws the snapshot of the face from the pictures it shows.
    void reset();
    void startbbl();
    // One scroll step of the tray each; run every frame while an arrow is held.
    void next_btn_method();
    void pre_btn_method();

    // The tray's nine buttons.
    void bluemask_cream1();
    void foundation_cream2();
    void redmask_cream3();
    void greenmask_cream4();
    void method_eyebrowcutter();
    void method_pimpleremover();
    void method_cucumber();
    void method_steam();
    void method_wrinklecleaner();

    void check_opacity();
    void check_showeropacity();
    void water_drop_opacitydown();

    // Cream codes, as brushCream, showerCream and towelCream hold them.
    static constexpr int kNoCream = 0, kBlue = 10, kFoundation = 20, kRed = 30, kGreen = 40;

private:
    using Sprite = eng::Sprite;
    // Tools and the close button wait here until used.
    static constexpr float kParked = 100000;
    // A cut hair, a removed pimple, the slices and the moving towels go here.
    static constexpr float kAway = 20000;
    static constexpr const char* kFullDish = "cucumber2_dish.png";
    static constexpr const char* kEmptyDish = "dish.png";

    using Button = eng::MenuItemImage;

    // One of the tray's buttons: its member, picture and callback, in tray order.
    struct TrayButton {
        const char* picture;
        Button* wedding_makeover::*button;
        void (wedding_makeover::*callback)();
        const char* name;  // the callback's name
    };
    // A cleaning tool dragged over the face; the steamer has no probe and no
    // work on the face, its cloud follows the finger instead.
    struct CleaningTool {
        int wedding_makeover::*chosen;
        Button* wedding_makeover::*button;
        Sprite* wedding_makeover::*inHand;
        Sprite* wedding_makeover::*probe;
        float probeLeft, probeUp;  // the probe's design offset from the finger
        void (wedding_makeover::*work)();
    };
    // A cream: its tray button, its three tools and moving towel, its mask,
    // the dirt layer its rinse takes away and the line the rinse logs.
    struct Cream {
        int code;
        Button* wedding_makeover::*button;
        Sprite* wedding_makeover::*brush;
        Sprite* wedding_makeover::*towel;
        Sprite* wedding_makeover::*shower;
        Sprite* wedding_makeover::*movingTowel;
        bool brushTurns;
        const char* mask;
        Sprite* wedding_makeover::*dirt;
        const char* rinseLog;
    };

    static const ui::Row<wedding_makeover> kFace[], kFeatures[], kSkin[], kTools[], kCoverings[], kArrows[];
    static const TrayButton kTray[9];
    static const CleaningTool kCleaningTools[4];
    static const Cream kCreams[4];

    bool buildTray();
    void buildEffects();
    void buildGroup(std::vector<Sprite*>& group, const char* name, const char* picture,
                    const std::vector<eng::Vec2>& points, int z, const ui::Look& look);
    void showHeroine();
    void tuckUnderSnapshot();

    // Touch-began: the arrows, then the close button and the cream tools.
    void pressNext();
    void pressPrevious();
    void stopScrolling();

    // Cleaning tools.
    void chooseTool(int wedding_makeover::*chosen);
    const CleaningTool* chosenTool() const;
    void useTool(const CleaningTool& tool);
    void putBack(const CleaningTool& tool);
    void putBackAtTouchEnd();
    void cutHair();
    void removePimple();
    void puffSteam();
    void takeCucumbersOff();
    void putCucumbersAway();
    void showDish(const char* picture);
    // Every tray button answers, or none does.
    void enableTray(bool enabled);

    // Creams.
    void startTreatment(const Cream& cream);
    void closeTreatment();
    void pickUpCreamTools();
    // The held brush, towel and shower follow the finger.
    void paint();
    void dry();
    // False when the finger is above the rinse line: the move ends there.
    bool moveShower();
    void rinse();
    void putCreamToolsBack();
    const Cream* creamOf(int code) const;
    using CreamTool = Sprite* wedding_makeover::*Cream::*;
    const Cream* creamUnderTouch(CreamTool tool) const;

    eng::Vec2 fromTouch(float right, float up) const { return touchPoint_ + fit_.offset(right, up); }

    int trayIndex_ = 0;  // 0..21
    int eyebrowcutterOn_ = 0, pimpleremoverOn_ = 0, wrinklecleanerOn_ = 0, steamOn_ = 0, cucumberOn_ = 0;
    int brushCream_ = kNoCream, showerCream_ = kNoCream, towelCream_ = kNoCream;
    int lastBrushCream_ = kNoCream, lastShowerCream_ = kNoCream;
    // A tool chosen by the release of this very touch stays chosen, and one
    // chosen before it goes back. Otherwise the end of a touch puts the
    // chosen tool back when it was chosen as the touch began, or when any
    // finger has dragged it since.
    bool toolChosenAtTouchStart_ = false;
    int wedding_makeover::*chosenByThisRelease_ = nullptr;
    bool toolDragged_ = false;

    Sprite* background_ = nullptr;
    std::vector<Sprite*> bubbles_;
    Sprite* face_ = nullptr;
    Sprite* eyes_ = nullptr;
    Sprite* eyeBorder_ = nullptr;
    Sprite* eyeColour_ = nullptr;
    Sprite* lips_ = nullptr;
    Sprite* eyeOutline_ = nullptr;
    Sprite* eyebrows_ = nullptr;
    Sprite* shelf_ = nullptr;

    ui::MenuPanel* tray_ = nullptr;
    Button* blueCreamButton_ = nullptr;
    Button* foundationButton_ = nullptr;
    Button* redCreamButton_ = nullptr;
    Button* greenCreamButton_ = nullptr;
    Button* cutterButton_ = nullptr;
    Button* pimpleRemoverButton_ = nullptr;
    Button* dishButton_ = nullptr;
    Button* steamerButton_ = nullptr;
    Button* wrinkleCleanerButton_ = nullptr;

    Sprite* dirt1_ = nullptr;
    Sprite* dirt2_ = nullptr;
    Sprite* dirt3_ = nullptr;
    Sprite* dirt4_ = nullptr;
    Sprite* leftWrinkle_ = nullptr;
    Sprite* rightWrinkle_ = nullptr;
    std::vector<Sprite*> pimples_, leftBrowHairs_, rightBrowHairs_;

    Sprite* cutter_ = nullptr;
    Sprite* pimpleRemover_ = nullptr;
    Sprite* wrinkleCleaner_ = nullptr;
    Sprite* steamer_ = nullptr;
    Sprite* cutterProbe_ = nullptr;
    Sprite* pimpleRemoverProbe_ = nullptr;
    Sprite* wrinkleCleanerProbe_ = nullptr;
    Sprite* showerProbe_ = nullptr;

    Sprite* blueBrush_ = nullptr;
    Sprite* blueTowel_ = nullptr;
    Sprite* blueShower_ = nullptr;
    Sprite* foundationBrush_ = nullptr;
    Sprite* foundationTowel_ = nullptr;
    Sprite* foundationShower_ = nullptr;
    Sprite* redBrush_ = nullptr;
    Sprite* redTowel_ = nullptr;
    Sprite* redShower_ = nullptr;
    Sprite* greenBrush_ = nullptr;
    Sprite* greenTowel_ = nullptr;
    Sprite* greenShower_ = nullptr;
    Sprite* close_ = nullptr;
    Sprite* creamMask_ = nullptr;

    eng::RenderTexture* snapshot_ = nullptr;
    eng::Node* underSnapshot_ = nullptr;
    eng::ParticleSystem* showerWater_ = nullptr;
    eng::ParticleSystem* steamCloud_ = nullptr;

    std::vector<Sprite*> drops_;
    Sprite* blueMovingTowel_ = nullptr;
    Sprite* foundationMovingTowel_ = nullptr;
    Sprite* greenMovingTowel_ = nullptr;
    Sprite* redMovingTowel_ = nullptr;
    Sprite* leftCucumber_ = nullptr;
    Sprite* rightCucumber_ = nullptr;
    Sprite* towelOverlay_ = nullptr;
    Sprite* nextArrow_ = nullptr;
    Sprite* previousArrow_ = nullptr;
};
