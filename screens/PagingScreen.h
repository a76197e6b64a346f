#pragma once
#include "engine/scene/Sprite.h"
#include "ui/Layout.h"
#include "ui/SceneLayer.h"

// The two front screens that page: one large picture on a stand, arrows to
// page through the pictures, a touch on the picture to take it and a button
// to leave. Each screen is this scene with its own table.
class PagingScreen : public ui::SceneLayer {
public:
    struct Table {
        const char* screenName;  // the screen-view hit
        const char* pageName;    // the node of the large picture
        float nextX, previousX;  // the arrows' design x
        const char* leaveName;   // the button that leaves, and its picture and x
        const char* leavePicture;
        float leaveX;
        float soundX;
        int pages;  // pages are 1..pages
    };

    void touchesBegan(const eng::TouchSet& touches) override;
    // Every effect stops, then the screen leaves as its leave button does.
    void keyBackClicked() override;
    void describe(ui::SceneState& state) const override;

    void sound();

protected:
    explicit PagingScreen(const Table& table) : table_(table) {}
    // Builds the scene at page 1; what a screen does first comes before.
    bool build();

    // The page's picture, what taking it does, and where the leave button leads.
    virtual const char* pagePicture(int page) const = 0;
    virtual void take(int page) = 0;
    virtual void leave() = 0;

    int current_ = 1;  // the page shown

private:
    void next();
    void previous();
    void takePage() { take(current_); }
    void showPage() { page_->setPicture(pagePicture(current_)); }

    const Table& table_;
    eng::Sprite* page_ = nullptr;
    eng::Sprite* nextArrow_ = nullptr;
    eng::Sprite* previousArrow_ = nullptr;
    eng::Sprite* leave_ = nullptr;
    ui::Button sound_;
};
