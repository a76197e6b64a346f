#pragma once
#include "engine/scene/Layer.h"

// Stand-in until the real scene exists: its back key walks back to the activity menu.
class Mermaid_Dressup : public eng::Layer {
public:
    static eng::Ptr<eng::Scene> scene();
    const char* className() const override { return "Mermaid_Dressup"; }
    bool init() override;
    void keyBackClicked() override;
};
