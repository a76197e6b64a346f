#pragma once
#include "screens/PagingScreen.h"

// The heroine selection: one heroine large on a stand, arrows to page between
// the two, and a touch on her picks her and opens the activity menu.
struct Mermaid_GirlSelection : ui::SceneOf<Mermaid_GirlSelection, PagingScreen> {
    Mermaid_GirlSelection() : SceneOf(kTable) {}
    static const Table kTable;
};
