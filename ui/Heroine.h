#pragma once
// Which heroine's pictures a scene shows. Only the heroine selection sets the
// choice, to 1 or 2; any other value (none chosen yet) shows the first one's.

namespace ui {

// 0 for the first heroine, 1 for the second.
int heroineIndex();

// A scene's two pictures of one heroine: her figure (or face), and her eyes
// (or the eye back under them).
struct HeroinePictures {
    const char* figure;
    const char* eyes;
};

// The chosen heroine's entry of a scene's pictures of both.
template <class Pictures>
const Pictures& forHeroine(const Pictures (&both)[2]) {
    return both[heroineIndex()];
}

// A picture of the first heroine's as the chosen heroine's own; any other
// picture as it is. Rows that name the first heroine's pictures are built
// with the chosen one's, so her pictures are the only ones read.
const char* asChosenHeroine(const char* picture, const HeroinePictures (&both)[2]);

}  // namespace ui
