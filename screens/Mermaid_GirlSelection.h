#pragma once
#include "screens/PagingScreen.h"

// The heroine selection: one heroine large on a stand, arrows to page between
// the two, and a touch on her picks her and opens the activity menu.
class Mermaid_GirlSelection : public PagingScreen {
public:
    Mermaid_GirlSelection();
    static eng::Ptr<eng::Scene> scene();
    const char* className() const override { return "Mermaid_GirlSelection"; }
    bool init() override;

private:
    const char* pagePicture(int heroine) const override;
    void take(int heroine) override;  // picks her
    void leave() override;            // home: the title
};
