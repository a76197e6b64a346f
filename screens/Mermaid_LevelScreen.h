#pragma once
#include "screens/PagingScreen.h"

// The activity menu: one large picture of an activity, drawn for the chosen
// heroine, with arrows to page through the four; a touch on the picture opens
// that activity. Every visit asks for a full-screen advertisement.
class Mermaid_LevelScreen : public PagingScreen {
public:
    Mermaid_LevelScreen();
    static eng::Ptr<eng::Scene> scene();
    const char* className() const override { return "Mermaid_LevelScreen"; }
    bool init() override;

private:
    const char* pagePicture(int activity) const override;
    void take(int activity) override;  // opens it
    void leave() override;             // back: the heroine selection

    int heroineColumn_ = 0;  // which heroine's pictures: girlid - 1
};
