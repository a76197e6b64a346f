/*
 * Runs a scene that pages through large pictures, with every name, position and destination read
 * from the table given at construction. Building it calls the table's enter hook, then creates the
 * sprites; a touch is then matched against them and steps the page, takes it or leaves. The page
 * number is the state these paths share, and a step is followed by a redraw of the picture.
 */
#include "screens/PagingScreen.h"

#include "engine/audio/Audio.h"
#include "ui/ArrowPaging.h"
#include "ui/Heroine.h"
#include "ui/SoundToggle.h"

bool PagingScreen::init() {
    if (!begin(table_.screenName)) return false;
    table_.enter();
    current_ = 1;
    setTouchEnabled(true);
    ui::addSprite(this, "background", "mainbg.jpg", {384, 512}, 0, ui::kShown, fit_);
    ui::addSprite(this, "stand", "char_sel_stand.png", {384, 49}, 0, ui::kShown, fit_);
    // Made with the first heroine's picture, then shown as the chosen one's.
    page_ = ui::addSprite(this, table_.pageName, table_.pictures[0][0], {384, 572}, 1, ui::kShown, fit_);
    showPage();
    nextArrow_ = ui::addSprite(this, "nextArrow", "char_sel_next.png", {table_.nextX, 38}, 1, ui::kShown, fit_);
    // Hidden at the start because page 1 has no page before it.
    previousArrow_ =
        ui::addSprite(this, "previousArrow", "char_sel_pre.png", {table_.previousX, 38}, 1, ui::kHidden, fit_);
    leave_ = ui::addSprite(this, table_.leaveName, table_.leavePicture, {table_.leaveX, 38}, 1, ui::kShown, fit_);
    sound_ = ui::addSoundButton(this, ui::kFrontSoundPictures, table_.soundX, 34, 100, fit_, [this] { sound(); });
    return true;
}

void PagingScreen::showPage() {
    // Pages count from 1 but the rows from 0, so page 2 reads row 1; the column is the heroine's.
    // The page sprite must exist before this runs.
    page_->setPicture(table_.pictures[current_ - 1][ui::heroineIndex()]);
    if (table_.shown) table_.shown(current_);
}

void PagingScreen::sound() { ui::toggleSound(sound_.item, ui::kFrontSoundPictures); }

// The boxes count whether or not their sprite shows: touching where a hidden
// arrow sits still pulses it and re-applies the limit.
void PagingScreen::touchesBegan(const eng::TouchSet& touches) {
    if (!storeTouch(touches)) return;
    ui::firstHit(this, touchPoint_,
                 {
                     {nextArrow_, &PagingScreen::next},
                     {previousArrow_, &PagingScreen::previous},
                     {page_, &PagingScreen::take},
                     {leave_, &PagingScreen::leave},
                 });
}

void PagingScreen::next() {
    // The paging helper is built afresh for each step, so current_ alone remembers the page
    // between touches.
    current_ = ui::ArrowPaging{nextArrow_, previousArrow_, table_.pages}.stepNext(current_, fit_);
    showPage();
}

void PagingScreen::previous() {
    current_ = ui::ArrowPaging{nextArrow_, previousArrow_, table_.pages}.stepPrevious(current_, fit_);
    showPage();
}

void PagingScreen::keyBackClicked() {
    eng::Audio::get().stopAllEffects();
    leave();
}

void PagingScreen::describe(ui::SceneState& state) const {
    SceneLayer::describe(state);
    state.range("current", current_, 1, table_.pages);
}
