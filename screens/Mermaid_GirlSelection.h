#pragma once
#include "screens/PagingScreen.h"

// The heroine selection: one heroine large on a stand, arrows to page between
// the two, and a touch on her picks her and opens the activity menu.
class Mermaid_GirlSelection : public PagingScreen {
public:
    Mermaid_GirlSelection() : PagingScreen(kTable) {}
    static eng::Ptr<eng::Scene> scene() { return ui::sceneWith<Mermaid_GirlSelection>(); }

private:
    static const Table kTable;
};
