#pragma once
// What the wardrobe's files share: the rows of the category column and of
// the lists, what each category button opens, and a few common rules.
#include <cstdint>
#include <cstdio>
#include <string>

#include "dressup/Mermaid_Dressup.h"

namespace dressup {

// Far outside the screen: a parked item is not worn.
inline constexpr float kParked = 10000;
// How many scroll steps the column and each list may take.
inline constexpr int kColumnSteps = 4, kListSteps = 2;
inline constexpr int kKeepCode = -1;  // the accessory list leaves the list code alone
// The blushes' opacity as built, which a blush painted in full wears.
inline constexpr uint8_t kBlushOpacity = 150;

inline std::string numbered(const char* pattern, int n) {
    char name[128];
    std::snprintf(name, sizeof name, pattern, n);
    return name;
}

}  // namespace dressup

// The column and the lists, in the order they are built. A box's tag is its
// picture number plus the list's tag base.
struct Mermaid_Dressup::ListRow {
    const char* name;  // the menu; its boxes are `box` followed by their tag
    const char* box;
    const char* picture;
    int first, last;  // picture numbers
    int tagBase;
    void (Mermaid_Dressup::*action)(eng::MenuItem*);
    float gap;  // between boxes, in points of the width-scaled space
    float heightFactor;
    eng::Menu* Mermaid_Dressup::*menu;
};

// What each category button opens: the list, the code it sets, the height it
// stands at (a fraction of the width, in 1024ths) and whether the up and down
// buttons stay.
struct Mermaid_Dressup::Opening {
    int tag;
    eng::Menu* Mermaid_Dressup::*list;
    int code;
    float y;
    bool arrowsStay;
};
