#pragma once
#include "ui/Navigation.h"
#include "ui/SceneLayer.h"

// The two front screens that page: one large picture on a stand, arrows to
// page through the pictures, a touch on the picture to take it and a button
// to leave. Each screen is this scene with its own table.
class PagingScreen : public ui::SceneLayer {
public:
    struct Table {
        const char* className;
        const char* screenName;  // the screen-view hit
        void (*enter)();         // what the screen does before it is built
        const char* pageName;    // the node of the large picture
        const char* const (*pictures)[2];  // by page: for heroine 1 and 2
        int pages;                         // pages are 1..pages
        void (*take)(int page);
        void (*shown)(int page);  // what showing a page does beyond its picture (null: nothing)
        float nextX, previousX;  // the arrows' design x
        const char* leaveName;   // the button that leaves: its name, picture and x
        const char* leavePicture;
        float leaveX;
        ui::SceneId leaveTo;  // where it and the back key lead
        float soundX;
    };

    const char* className() const override { return table_.className; }
    bool init() override;
    void touchesBegan(const eng::TouchSet& touches) override;
    // Every effect stops, then the screen leaves as its leave button does.
    void keyBackClicked() override;
    void describe(ui::SceneState& state) const override;

    void sound();

protected:
    explicit PagingScreen(const Table& table) : table_(table) {}

private:
    void next();
    void previous();
    void take() { table_.take(current_); }
    void leave() { ui::open(table_.leaveTo); }
    void showPage();

    const Table& table_;
    int current_ = 1;  // the page shown
    eng::Sprite* page_ = nullptr;
    eng::Sprite* nextArrow_ = nullptr;
    eng::Sprite* previousArrow_ = nullptr;
    eng::Sprite* leave_ = nullptr;
    ui::Button sound_;
};
