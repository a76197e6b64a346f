#include "ui/SceneLayer.h"

#include "app/demoClass.h"
#include "engine/base/Log.h"

namespace ui {

void SceneLayer::storeTouch(const eng::TouchSet& touches) {
    if (!touches.empty()) touchPoint_ = touches.front()->location();
}

void SceneLayer::touchesEnded(const eng::TouchSet& touches) {
    storeTouch(touches);
    eng::log("--->  X : %3.0f  Y : %3.0f", touchPoint_.x, touchPoint_.y);
}

void stayOnBackKey(eng::Layer* layer) {
    layer->eng::Layer::keyBackClicked();
    eng::log("Open Web View......");
    demoClass::ActivityInstance();
    eng::log("Back Key Click");
}

}  // namespace ui
