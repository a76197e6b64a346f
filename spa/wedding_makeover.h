#pragma once
#include "engine/scene/Layer.h"

// Stand-in until the real scene exists: its back key walks back to the activity menu.
class wedding_makeover : public eng::Layer {
public:
    static eng::Ptr<eng::Scene> scene();
    const char* className() const override { return "wedding_makeover"; }
    bool init() override;
    void keyBackClicked() override;
};
