/*
 * Gives scenes their common start-up, their record of the last touch and a shared back-key
 * response. begin fills fit_, so layout that uses it has to come after.
 */
#include "ui/SceneLayer.h"

#include "services/GoogleAnalytics.h"
#include "services/demoClass.h"
#include "engine/base/Log.h"

namespace ui {

bool SceneLayer::begin(const char* screenName) {
    if (!eng::Layer::init()) return false;
    if (screenName) GoogleAnalytics::sendScreenView(this, screenName);
    setKeypadEnabled(true);
    fit_ = ScreenFit::read();
    return true;
}

bool SceneLayer::storeTouch(const eng::TouchSet& touches) {
    if (touches.empty()) return false;
    // Only the first touch of the set is kept; an empty set leaves the old point, which
    // touchesEnded then logs.
    touchPoint_ = convertToNodeSpace(touches.front()->location());
    return true;
}

void SceneLayer::touchesEnded(const eng::TouchSet& touches) {
    storeTouch(touches);
    eng::log("--->  X : %3.0f  Y : %3.0f", touchPoint_.x, touchPoint_.y);
}

void SceneLayer::describe(SceneState& state) const { state.point("touchPoint", touchPoint_); }

void stayOnBackKey(eng::Layer* layer) {
    // The qualified name skips virtual dispatch, so an override can call this function without
    // recursing.
    layer->eng::Layer::keyBackClicked();
    eng::log("Open Web View......");
    demoClass::ActivityInstance();
    eng::log("Back Key Click");
}

}  // namespace ui
