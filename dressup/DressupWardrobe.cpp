// The wardrobe at work: a category slides its list in, close brings the
// column back, the up and down buttons scroll, and the boxes put items on.
#include "dressup/Mermaid_Dressup.h"

#include "engine/actions/Action.h"
#include "engine/base/Log.h"

using dressup::kParked;
using dressup::numbered;

namespace {

using M = Mermaid_Dressup;

constexpr float kListX = 690, kColumnBackX = 690;
// Where the column waits while a list is out.
constexpr ui::OutOfSight kColumnParked{kParked.x, 1000};

// Scrolling: each step moves by 300 points of the width-scaled space, and
// counts against the limit of its target.
constexpr float kStep = 300;
constexpr float kStepSeconds = 1;

}  // namespace


void Mermaid_Dressup::mainPanelAction(eng::MenuItem* item) {
    if (listOpen_ == 1) return;
    for (const Opening& o : kOpenings) {
        if (o.tag != item->tag()) continue;
        listOpen_ = 1;
        close_.menu->setVisible(true);
        kColumnParked.put(column_, fit_);
        eng::Menu* list = this->*o.list;
        list->stopAllActions();
        list->setPosition(fit_.W * kListX / game::kDesignWidth, fit_.W * o.y / game::kDesignHeight);
        if (!o.arrowsStay) {
            upButton_->setVisible(false);
            downButton_->setVisible(false);
        }
        if (o.code != dressup::kKeepCode) openList_ = o.code;
        return;
    }
}

// Everything stops where it is put, so a scroll still under way when the
// list goes away cannot carry the column or a list off later.
void Mermaid_Dressup::close() {
    listOpen_ = 0;
    upButton_->setVisible(true);
    downButton_->setVisible(true);
    openList_ = kNoList;
    listSteps_.fill(0);
    close_.menu->setVisible(false);
    column_->stopAllActions();
    column_->setPosition(fit_.at(kColumnBackX, 0));
    for (const ListRow& row : kLists) {
        if (row.menu == &M::column_) continue;
        (this->*row.menu)->stopAllActions();
        kParked.put(this->*row.menu, fit_);
    }
}

// The boxes are tested whether or not the buttons show.
void Mermaid_Dressup::touchesBegan(const eng::TouchSet& touches) {
    if (!storeTouch(touches)) return;
    arrows_.pressAt(touchPoint_);
}

void Mermaid_Dressup::touchesEnded(const eng::TouchSet& touches) {
    SceneLayer::touchesEnded(touches);
    arrows_.release();
}

void Mermaid_Dressup::next_btn_method() {
    eng::log("next=%d", listSteps_[kCrowns / 100]);
    scrollStep(+1);
}

void Mermaid_Dressup::pre_btn_method() { scrollStep(-1); }

eng::Menu* Mermaid_Dressup::scrollTarget() const {
    for (const Opening& o : kOpenings)
        if (o.code == openList_) return this->*o.list;
    return column_;
}

// Steps started together add up, so a press that uses up k steps moves the
// target by k steps in about a second.
void Mermaid_Dressup::scrollStep(int direction) {
    int& steps = listSteps_[size_t(openList_ / 100)];
    const int limit = openList_ == kNoList ? dressup::kColumnSteps : dressup::kListSteps;
    steps += direction;
    if (steps > limit || steps < 0) {
        steps = steps < 0 ? 0 : limit;
        return;
    }
    eng::Menu* target = scrollTarget();
    eng::Vec2 to = target->position() + eng::Vec2(0, direction * fit_.W * kStep / game::kDesignWidth);
    target->runAction(eng::MoveTo::create(kStepSeconds, to));
}

// --- What the boxes put on ---------------------------------------------------------

// The figure wears either the full dress alone or the half dress with the top.
void Mermaid_Dressup::wearDress(bool full, eng::Sprite* layer, const char* pattern, int tag) {
    fullDress_->setVisible(full);
    halfDress_->setVisible(!full);
    top_->setVisible(!full);
    layer->setPicture(numbered(pattern, tag));
}

void Mermaid_Dressup::dressAction(eng::MenuItem* item) {
    eng::log("Tag = %d", item->tag());
    wearDress(true, fullDress_, "derssup_fulldress_%d.png", item->tag());
}

// The half dress list.
void Mermaid_Dressup::halfdress_1Action(eng::MenuItem* item) {
    eng::log("Tag = %d", item->tag());
    wearDress(false, halfDress_, "derssup_char_half_dress_%d.png", item->tag());
}

// The top list.
void Mermaid_Dressup::halfdressAction(eng::MenuItem* item) {
    wearDress(false, top_, "dressup_char_new_top_%d.png", item->tag());
}

void Mermaid_Dressup::hairAction(eng::MenuItem* item) {
    eng::log("Tag = %d", item->tag());
    hair_->setVisible(true);
    hair_->setPicture(numbered("derssup_hair_char_%d.png", item->tag()));
}

void Mermaid_Dressup::wearOrPark(eng::Sprite* layer, const char* pattern, int tag, eng::Vec2 design) {
    eng::log("Tag = %d", tag);
    if (tag == 0) {
        kParked.put(layer, fit_);
        return;
    }
    layer->setPosition(fit_.at(design));
    layer->setPicture(numbered(pattern, tag));
}

// The accessory keeps the turn it was built with, whatever it shows.
void Mermaid_Dressup::acces(eng::MenuItem* item) { wearOrPark(accessory_, "Acce_%d.png", item->tag(), {473, 612}); }

void Mermaid_Dressup::nacklesAction(eng::MenuItem* item) {
    wearOrPark(necklace_, "dressup_char_nackless_%d.png", item->tag(), {385, 506});
}

void Mermaid_Dressup::crownAction(eng::MenuItem* item) {
    wearOrPark(crown_, "dressup_char_new_crown_%d.png", item->tag(), {378, 906});
}

void Mermaid_Dressup::earringAction(eng::MenuItem* item) {
    wearOrPark(earring_, "dressup_char_new_earring_%d.png", item->tag(), {377, 798});
}
