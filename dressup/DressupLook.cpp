// The finished look: the make-up carried over from the make-up table, and
// the picture the save entry keeps.
#include "dressup/Mermaid_Dressup.h"

#include "dressup/DressupTables.h"
#include "engine/Engine.h"
#include "engine/base/Log.h"
#include "engine/render/RenderTexture.h"
#include "services/GameState.h"
#include "services/MakeupPalettes.h"

using dressup::numbered;

namespace {

constexpr const char* kPictureFile = "Makeover.png";

// A shared colour channel is the low 8 bits of its value.
eng::Color3B channels(int r, int g, int b) { return {uint8_t(r & 0xff), uint8_t(g & 0xff), uint8_t(b & 0xff)}; }

// No blush or eye-shadow colour is black: a side still black was never
// painted at the table, and wearing it would put a dark smudge on her face.
bool painted(const eng::Sprite* side) { return side->color() != ui::kBlack; }

}  // namespace


// Each value either matches a step or leaves its layer as it was built.
void Mermaid_Dressup::synkMethod() {
    const GameState& g = gameState;
    rightEyebrow_->setColor(channels(g.new_eyebro_right_R, g.new_eyebro_right_G, g.new_eyebro_right_B));
    leftEyebrow_->setColor(channels(g.new_eyebro_left_R, g.new_eyebro_left_G, g.new_eyebro_left_B));
    if (g.eyeshadow_synk_id == 0) {
        leftEyeshade_->setVisible(false);
        rightEyeshade_->setVisible(false);
    }
    if (g.blush_synk_id == 1) {
        leftBlush_->setVisible(false);
        rightBlush_->setVisible(false);
    }
    if (g.eyelash_synk_id == 0) {
        leftLashes_->setColor(ui::kBlack);
        rightLashes_->setColor(ui::kBlack);
    }
    if (g.lips_synk_id == 1) {
        pinkLips_->setVisible(true);
        greyLips_->setVisible(false);
    }
    if (g.eyeball_synk_id == 0) {
        eyeColour_->setVisible(true);
        greyEyeball_->setVisible(false);
    }
    if (g.earring_synk_id == 0) earring_->setPosition(fit_.at(5000, 5000));
    if (g.eyeliner_synk_id == 0) {
        leftEyeliner_->setColor(ui::kBlack);
        rightEyeliner_->setColor(ui::kBlack);
    }
    if (g.hair_synk_id > 0) hair_->setPicture(numbered("derssup_hair_char_%d.png", g.hair_synk_id));
    leftEyeshade_->setColor(channels(g.new_eyeshad_left_R, g.new_eyeshad_left_G, g.new_eyeshad_left_B));
    rightEyeshade_->setColor(channels(g.new_eyeshad_right_R, g.new_eyeshad_right_G, g.new_eyeshad_right_B));
    for (eng::Sprite* side : {leftEyeshade_, rightEyeshade_})
        if (!painted(side)) side->setVisible(false);
    if (g.eyelash_synk_id > 0) {
        leftLashes_->setColor(channels(g.new_eyelash_left_R, g.new_eyelash_left_G, g.new_eyelash_left_B));
        rightLashes_->setColor(channels(g.new_eyelash_right_R, g.new_eyelash_right_G, g.new_eyelash_right_B));
    }
    if (g.earring_synk_id > 0) {
        earring_->setPosition(fit_.at(377, 798));
        earring_->setPicture(numbered("dressup_char_new_earring_%d.png", g.earring_synk_id));
    }
    if (g.lips_synk_id > 1) {
        pinkLips_->setVisible(false);
        greyLips_->setVisible(true);
        if (g.lips_synk_id <= palettes::kTags)
            greyLips_->setColor(palettes::colour(palettes::Kind::Lipstick, g.lips_synk_id));
    }
    if (g.blush_synk_id > 1) {  // at the opacity they were built with
        leftBlush_->setColor(channels(g.new_eyeblush_left_R, g.new_eyeblush_left_G, g.new_eyeblush_left_B));
        rightBlush_->setColor(channels(g.new_eyeblush_right_R, g.new_eyeblush_right_G, g.new_eyeblush_right_B));
        for (eng::Sprite* side : {leftBlush_, rightBlush_}) side->setVisible(painted(side));
    }
    if (g.eyeball_synk_id > 0) {
        eyeColour_->setVisible(false);
        greyEyeball_->setVisible(true);
        if (g.eyeball_synk_id <= palettes::kTags)
            greyEyeball_->setColor(palettes::colour(palettes::Kind::EyeColour, g.eyeball_synk_id));
    }
    eng::log("eyebro_synk_id = %d", g.eyebro_synk_id);
    eng::log("eyebro_synk_id_second = %d", g.eyebro_synk_id_second);
    // The make-up table names each liner's colour after the other side.
    if (g.eyeliner_synk_id >= 1) {
        rightEyeliner_->setColor(channels(g.new_eyeliner_left_R, g.new_eyeliner_left_G, g.new_eyeliner_left_B));
        leftEyeliner_->setColor(channels(g.new_eyeliner_right_R, g.new_eyeliner_right_G, g.new_eyeliner_right_B));
    }
}

// --- The picture -------------------------------------------------------------------

std::vector<eng::Node*> Mermaid_Dressup::controls() const {
    std::vector<eng::Node*> out = {upButton_, downButton_, column_, panel_};
    for (eng::Menu* m : menu_.menus()) out.push_back(m);
    for (eng::Menu* list : {dressList_, necklaceList_, hairList_, crownList_, topList_, halfDressList_, earringList_})
        out.push_back(list);
    out.push_back(close_.menu);
    return out;
}

// Each control comes back as it was: a close button with no list out, or up
// and down buttons over a list that hides them, would otherwise appear.
void Mermaid_Dressup::save() {
    std::vector<eng::Node*> hidden = controls();
    std::vector<bool> shown;
    for (eng::Node* n : hidden) {
        shown.push_back(n->isVisible());
        n->setVisible(false);
    }
    screeshot();
    for (size_t i = 0; i < hidden.size(); ++i) hidden[i]->setVisible(shown[i]);
}

// The scene is drawn and read back now, in the frame of the tap; encoding and
// writing the file happen in the background, and a failure is logged there.
void Mermaid_Dressup::screeshot() {
    const std::string& folder = eng::writablePath();
    if (folder.empty()) {
        eng::log("save: there is no writable folder, so the picture \"%s\" is not kept", kPictureFile);
        return;
    }
    eng::Size window = eng::Director::get().winSize();
    auto canvas = eng::RenderTexture::create(int(window.width), int(window.height));
    canvas->setPosition(window.width / 2, window.height / 2);
    // A banner's squeeze is the scene's own scale: drawn without its own
    // placement, the scene fills the canvas whole, as the look really is.
    eng::Node* scene = parent();
    canvas->begin();
    canvas->drawNode(scene, scene->nodeToParent().inverse());
    canvas->end();
    canvas->saveToFileInBackground(folder + kPictureFile, eng::PngChannels::Rgb);
}
