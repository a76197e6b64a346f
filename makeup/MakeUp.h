#pragma once
#include "engine/scene/Layer.h"

// Stand-in until the real scene exists: its back key walks back to the activity menu.
class MakeUp : public eng::Layer {
public:
    static eng::Ptr<eng::Scene> scene();
    const char* className() const override { return "MakeUp"; }
    bool init() override;
    void keyBackClicked() override;
};
