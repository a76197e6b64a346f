/*
 * Looks over the game's state between frames and returns the first broken rule as a line of text,
 * an empty string meaning that none was found. The checks run from the scene stack through the
 * node trees, the shared state and the running scene's members to the object counts, and a failure
 * ends the pass. The stack goes first because the later steps rely on there being a running scene.
 * Only the object counts carry anything from one call to the next.
 */
#include "app/driver/Invariants.h"

#include <cmath>
#include <cstring>

#include "engine/actions/Action.h"
#include "engine/fx/Particles.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "services/GameState.h"
#include "services/GoogleAnalytics.h"
#include "ui/SceneLayer.h"

namespace driver {

namespace {

bool finite(eng::Vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

// The first node, depth first, whose numbers are out of bounds.
std::string checkNode(const eng::Node* node, const std::string& parentPath) {
    // A nameless node appears under its class name, so the reported path has no empty steps.
    std::string path = parentPath + "/" + (node->name().empty() ? node->className() : node->name());
    const char* broken = nullptr;
    int opacity = node->opacity();
    // The chain keeps one fault per node, the first that applies; a parent is tested before its
    // children, so its fault hides theirs.
    if (!finite(node->position())) broken = "position is not finite";
    else if (!finite(node->anchorPoint())) broken = "anchor is not finite";
    else if (!std::isfinite(node->scaleX()) || !std::isfinite(node->scaleY())) broken = "scale is not finite";
    else if (!std::isfinite(node->rotation())) broken = "rotation is not finite";
    else if (!std::isfinite(node->contentSize().width) || !std::isfinite(node->contentSize().height))
        broken = "size is not finite";
    else if (opacity < 0 || opacity > 255) broken = "opacity is outside 0..255";
    else if (auto* p = dynamic_cast<const eng::ParticleSystem*>(node); p && !p->particlesFinite())
        broken = "a particle's position, size or colour is not finite";
    if (broken) return path + ": " + broken;
    for (auto& c : node->children())
        if (std::string b = checkNode(c.get(), path); !b.empty()) return b;
    return {};
}

// One scene, or the make-up table with the wardrobe pushed on it.
std::string checkStack() {
    auto& director = eng::Director::get();
    const auto& stack = director.sceneStack();
    if (stack.empty()) return "the scene stack is empty";
    if (stack.back().get() != director.runningScene()) return "the running scene is not the top of the stack";
    if (stack.size() == 1) return {};
    std::string names;
    for (auto& s : stack) names += std::string(names.empty() ? "" : ", ") + s->layerClassName();
    // The order counts: the wardrobe on top of the make-up table passes, the reverse is reported.
    // The size test comes first and keeps both indexes in range.
    if (stack.size() == 2 && std::strcmp(stack[0]->layerClassName(), "MakeUp") == 0 &&
        std::strcmp(stack[1]->layerClassName(), "Mermaid_Dressup") == 0)
        return {};
    return "the scene stack holds " + names;
}

std::string firstOf(const std::vector<std::string>& lines, const char* what) {
    return lines.empty() ? std::string() : std::string(what) + lines.front();
}

}  // namespace

Invariants::Counts Invariants::liveCounts() {
    // Cached pictures stay for later visits; anything else must go with its scene.
    return {eng::Node::liveCount(), eng::Action::liveCount(),
            eng::Texture::liveCount() - long(eng::TextureCache::get().count())};
}

// The title screen is where every road leads back to: each time it starts,
// the same objects must exist as the first time.
std::string Invariants::checkTitleCounts() {
    auto& director = eng::Director::get();
    // Counts are compared once per scene entry, at the first check after it. Without this, objects
    // the title screen makes while it runs would be held against the count from its start.
    if (director.scenesEntered() == scenesEntered_) return {};
    scenesEntered_ = director.scenesEntered();
    if (std::strcmp(director.runningScene()->layerClassName(), "TitleScreen") != 0) return {};
    Counts now = liveCounts();
    // A sender whose answer is still on its way outlives its scene by design.
    now.nodes -= GoogleAnalytics::waitingWithoutAScene();
    // The first visit sets the baseline, which is never replaced, so a slow leak adds up against
    // it instead of moving it along.
    if (!haveTitleCounts_) {
        titleCounts_ = now;
        haveTitleCounts_ = true;
        return {};
    }
    // The match is exact: with 50 nodes at first, both 51 and 49 are reported.
    if (now == titleCounts_) return {};
    auto three = [](const Counts& c) {
        return std::to_string(c.nodes) + " nodes, " + std::to_string(c.actions) + " actions, " +
               std::to_string(c.textures) + " textures outside the cache";
    };
    return "the title screen starts with " + three(now) + " where it first started with " + three(titleCounts_);
}

std::string Invariants::check() {
    if (std::string s = checkStack(); !s.empty()) return s;
    auto& director = eng::Director::get();
    const eng::Scene* running = director.runningScene();
    if (std::string s = checkNode(running, ""); !s.empty()) return s;
    if (const eng::Node* overlay = director.overlay())
        if (std::string s = checkNode(overlay, "overlay"); !s.empty()) return s;
    if (std::string s = firstOf(gameState.outOfRange(), "shared state: "); !s.empty()) return s;
    // Only the first child that is a SceneLayer is asked to describe itself; a scene with none
    // passes this step.
    for (auto& c : running->children()) {
        if (auto* layer = dynamic_cast<const ui::SceneLayer*>(c.get())) {
            ui::SceneState state;
            layer->describe(state);
            if (std::string s = firstOf(state.violations(), "scene member "); !s.empty())
                return std::string(layer->className()) + " " + s;
            break;
        }
    }
    // Reached only when all else holds, so a pass that failed earlier leaves the remembered scene
    // entry and the baseline untouched.
    return checkTitleCounts();
}

}  // namespace driver
