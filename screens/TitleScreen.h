#pragma once
#include "engine/scene/Layer.h"

// Stand-in until the title screen is built: an empty layer of the right class.
class TitleScreen : public eng::Layer {
public:
    static eng::Ptr<eng::Scene> scene();
    const char* className() const override { return "TitleScreen"; }
};
