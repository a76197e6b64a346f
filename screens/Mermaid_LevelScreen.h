#pragma once
#include "screens/PagingScreen.h"

// The activity menu: one large picture of an activity, drawn for the chosen
// heroine, with arrows to page through the four; a touch on the picture opens
// that activity. Every visit asks for a full-screen advertisement.
struct Mermaid_LevelScreen : ui::SceneOf<Mermaid_LevelScreen, PagingScreen> {
    Mermaid_LevelScreen() : SceneOf(kTable) {}
    static const Table kTable;
};
