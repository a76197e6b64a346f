// The finished look: the make-up carried over from the make-up table, and
// the picture the save entry keeps.
#include "dressup/Mermaid_Dressup.h"

#include "dressup/DressupTables.h"
#include "engine/Engine.h"
#include "engine/base/Log.h"
#include "engine/render/RenderTexture.h"
#include "services/GameState.h"
#include "services/MakeupPalettes.h"

using dressup::kBlushOpacity;
using dressup::numbered;

namespace {

constexpr const char* kPictureFile = "Makeover.png";

// The figure's brows and liners are drawn dark, and the colour lies over that.
eng::Color3B overDark(const PaintedPart& part) { return mix(ui::kBlack, part.colour, part.strength); }

}  // namespace

// The painted parts come from the look the make-up table handed on; eye
// colour, earring and hair from the ids it chose.
void Mermaid_Dressup::synkMethod() {
    const GameState& g = gameState;
    const MakeupLook& look = g.look;
    leftEyebrow_->setColor(overDark(look.leftEyebrow));
    rightEyebrow_->setColor(overDark(look.rightEyebrow));
    leftEyeliner_->setColor(overDark(look.leftLiner));
    rightEyeliner_->setColor(overDark(look.rightLiner));
    leftLashes_->setColor(look.leftLashes.painted ? look.leftLashes.colour : ui::kBlack);
    rightLashes_->setColor(look.rightLashes.painted ? look.rightLashes.colour : ui::kBlack);
    // Shades, blushes and lipstick show as strongly as on the table's face,
    // a blush painted in full as strongly as it was built. A bare eyeshade
    // still takes its bare colour; a bare blush stays as built.
    struct Layer {
        eng::Sprite* sprite;
        const PaintedPart& part;
        int fullOpacity;
        bool tintedBare;
    };
    for (const Layer& l : {Layer{leftEyeshade_, look.leftEyeShadow, 255, true},
                           Layer{rightEyeshade_, look.rightEyeShadow, 255, true},
                           Layer{leftBlush_, look.leftBlush, kBlushOpacity, false},
                           Layer{rightBlush_, look.rightBlush, kBlushOpacity, false},
                           Layer{greyLips_, look.lips, 255, false}}) {
        l.sprite->setVisible(l.part.painted);
        if (l.part.painted || l.tintedBare) l.sprite->setColor(l.part.colour);
        if (l.part.painted) l.sprite->setOpacity(uint8_t((l.part.strength * l.fullOpacity + 127) / 255));
    }
    pinkLips_->setVisible(!look.lips.painted || look.lips.strength < 255);
    if (g.eyeball_synk_id == 0) {
        eyeColour_->setVisible(true);
        greyEyeball_->setVisible(false);
    }
    if (g.earring_synk_id == 0) earring_->setPosition(fit_.at(5000, 5000));
    if (g.hair_synk_id > 0) hair_->setPicture(numbered("derssup_hair_char_%d.png", g.hair_synk_id));
    if (g.earring_synk_id > 0) {
        earring_->setPosition(fit_.at(377, 798));
        earring_->setPicture(numbered("dressup_char_new_earring_%d.png", g.earring_synk_id));
    }
    if (g.eyeball_synk_id > 0) {
        eyeColour_->setVisible(false);
        greyEyeball_->setVisible(true);
        if (g.eyeball_synk_id <= palettes::kTags)
            greyEyeball_->setColor(palettes::colour(palettes::Kind::EyeColour, g.eyeball_synk_id));
    }
    eng::log("eyebro_synk_id = %d", g.eyebro_synk_id);
    eng::log("eyebro_synk_id_second = %d", g.eyebro_synk_id_second);
}

// --- The picture -------------------------------------------------------------------

std::vector<eng::Node*> Mermaid_Dressup::controls() const {
    std::vector<eng::Node*> out = {upButton_, downButton_, column_, panel_};
    for (eng::Menu* m : menu_.menus()) out.push_back(m);
    for (eng::Menu* list : {dressList_, necklaceList_, hairList_, crownList_, topList_, halfDressList_, earringList_,
                            accessoryList_})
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
        eng::warn("save: there is no writable folder, so the picture \"%s\" is not kept", kPictureFile);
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
