#pragma once
#include <vector>

#include "engine/fx/Particles.h"
#include "engine/scene/Snapshot.h"
#include "ui/ActivityLayer.h"
#include "ui/HeldArrows.h"
#include "ui/MenuPanel.h"
#include "ui/OutOfSight.h"

// The facial spa: the heroine's face in close-up under dirt, two wrinkles,
// eleven pimples and stray brow hairs, and a tool tray along the bottom that
// two arrows scroll. Four cleaning tools are dragged over the face and put
// back when the finger lifts; a cucumber dish lays slices on the eyes; each
// of four creams is painted on as a mask, rinsed off with a shower (taking
// one layer of dirt with it) and its drops dried with a towel.
//
// The face the player sees is a snapshot: the skin, dirt and features as
// they were on entry, on each cream and on closing a treatment, never in
// between, so a rinsed-off layer of dirt shows until the treatment closes.
// The first frame after it is taken (the entry's, say) draws the pictures it
// covers in its place; its canvas is drawn in the next frame, or as soon as
// the shower may change the dirt. What lies above
// the canvas (wrinkles, pimples, hairs, the towel, masks, tools, drops) is
// live.
//
// The layout rows and the touch handlers are in `wedding_makeover.cpp`, the
// cleaning tools in `CleaningTools.cpp`, the creams and the rinse in
// `Creams.cpp`, and what those two share (the snapshot, the slices, the
// tray's buttons) in `SharedParts.cpp`.
class wedding_makeover : public ui::SceneOf<wedding_makeover, ui::ActivityLayer> {
public:
    const char* className() const override { return "wedding_makeover"; }
    bool init() override;

    void touchesBegan(const eng::TouchSet& touches) override;
    void touchesMoved(const eng::TouchSet& touches) override;
    void touchesEnded(const eng::TouchSet& touches) override;
    void describe(ui::SceneState& state) const override;

    // The snapshot of the face becomes the pictures it shows, as they are now.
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

    // The wrinkle cleaner's work; the drops a rinse raises and a towel dries.
    void fadeWrinkles();
    void raiseDrops();
    void dryDrops();

    // Cream codes, as brushCream, showerCream and towelCream hold them.
    static constexpr int kNoCream = 0, kBlue = 10, kFoundation = 20, kRed = 30, kGreen = 40;

private:
    using Sprite = eng::Sprite;
    // Tools and the close button wait here until used.
    static constexpr ui::OutOfSight kParked{100000, 100000};
    // A cut hair, a removed pimple, the slices and the moving towels go here.
    static constexpr ui::OutOfSight kAway{20000, 20000};
    static constexpr const char* kFullDish = "cucumber2_dish.png";
    static constexpr const char* kEmptyDish = "dish.png";

    using Button = eng::MenuItemImage;

    // One of the tray's buttons, in tray order: its picture and callback.
    struct TrayButton {
        const char* picture;
        void (wedding_makeover::*callback)();
        const char* name;  // the callback's name
    };
    static constexpr int kTraySize = 9;
    // The tray starts with the four creams, in the order of kCreams; the dish is seventh.
    static constexpr int kDishSlot = 6;

    // A cleaning tool dragged over the face, by its row in kCleaningTools:
    // what it is built as, its tray button and the work it does. The steamer
    // has no probe and no work on the face, its cloud follows the finger instead.
    struct CleaningTool {
        const char* name;     // its node; its probe is name + "Probe"
        const char* picture;
        bool hasProbe;
        int slot;                  // its tray button
        float probeLeft, probeUp;  // the probe's design offset from the finger
        void (wedding_makeover::*work)();
        const char* chosenName;  // its `chosen` in the dump
    };
    enum { kCutter, kPimpleRemover, kWrinkleCleaner, kSteamer, kCleaningToolCount };
    // What each cleaning tool has built, and whether it is chosen (0 or 1).
    struct CleaningKit {
        Sprite* inHand = nullptr;
        Sprite* probe = nullptr;
        int chosen = 0;
    };

    // A cream, by its row in kCreams (which is also its tray button): its
    // code, its tools' names and brush, its mask, the dirt layer its rinse
    // takes away and the line the rinse logs.
    struct Cream {
        int code;
        const char* name;  // its tools are name + "Brush", "Towel", "Shower", "MovingTowel"
        const char* brushPicture;
        bool brushTurns;
        const char* mask;
        Sprite* wedding_makeover::*dirt;
        const char* rinseLog;
    };
    static constexpr int kCreamCount = 4;
    // What each cream lays out: its brush, towel and shower, and the towel that moves.
    struct CreamKit {
        Sprite* brush = nullptr;
        Sprite* towel = nullptr;
        Sprite* shower = nullptr;
        Sprite* movingTowel = nullptr;
    };

    static const ui::Row<wedding_makeover> kBackdrop, kFace[], kFeatures[], kSkin[], kTreatment[], kCoverings[],
        kArrows[];
    static const TrayButton kTray[kTraySize];
    static const CleaningTool kCleaningTools[kCleaningToolCount];
    static const Cream kCreams[kCreamCount];

    bool buildTray();
    void buildCleaningTools();
    void buildCreamTools();
    void buildMovingTowels();
    void buildEffects();
    void buildGroup(std::vector<Sprite*>& group, const char* name, const char* picture,
                    const std::vector<eng::Vec2>& points, int z, const ui::Look& look);
    void tuckUnderSnapshot();

    // Cleaning tools.
    void chooseTool(int tool);
    const CleaningTool* chosenTool() const;
    CleaningKit& kitOf(const CleaningTool& tool);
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
    const CreamKit& kitOf(const Cream& cream) const;
    Button* buttonOf(const Cream& cream) const;
    using CreamTool = Sprite* CreamKit::*;
    const Cream* creamUnderTouch(CreamTool tool) const;

    // The touch point moved by a design offset.
    eng::Vec2 fromTouch(float right, float up) const;

    int trayIndex_ = 0;  // 0..21
    int cucumberOn_ = 0;
    int brushCream_ = kNoCream, showerCream_ = kNoCream, towelCream_ = kNoCream;
    int lastBrushCream_ = kNoCream, lastShowerCream_ = kNoCream;
    // A tool chosen by the release of this very touch stays chosen, and one
    // chosen before it goes back. Otherwise the end of a touch puts the
    // chosen tool back when it was chosen as the touch began, or when any
    // finger has dragged it since.
    bool toolChosenAtTouchStart_ = false;
    const CleaningTool* chosenByThisRelease_ = nullptr;
    bool toolDragged_ = false;

    Sprite *background_ = nullptr, *face_ = nullptr, *eyes_ = nullptr, *eyeBorder_ = nullptr;
    Sprite *eyeColour_ = nullptr, *lips_ = nullptr, *eyeOutline_ = nullptr, *eyebrows_ = nullptr, *shelf_ = nullptr;
    std::vector<Sprite*> bubbles_;

    ui::MenuPanel* tray_ = nullptr;
    Button* trayButtons_[kTraySize] = {};

    Sprite *dirt1_ = nullptr, *dirt2_ = nullptr, *dirt3_ = nullptr, *dirt4_ = nullptr;
    Sprite *leftWrinkle_ = nullptr, *rightWrinkle_ = nullptr;
    std::vector<Sprite*> pimples_, leftBrowHairs_, rightBrowHairs_;

    CleaningKit tools_[kCleaningToolCount];
    Sprite* showerProbe_ = nullptr;
    CreamKit creams_[kCreamCount];
    Sprite *close_ = nullptr, *creamMask_ = nullptr;

    eng::Snapshot* snapshot_ = nullptr;
    eng::Node* underSnapshot_ = nullptr;
    eng::ParticleSystem* showerWater_ = nullptr;
    eng::ParticleSystem* steamCloud_ = nullptr;

    std::vector<Sprite*> drops_;
    Sprite *leftCucumber_ = nullptr, *rightCucumber_ = nullptr, *towelOverlay_ = nullptr;
    Sprite *nextArrow_ = nullptr, *previousArrow_ = nullptr;
    ui::HeldArrows arrows_;
};
