#pragma once
#include "ui/ActivityLayer.h"

// The facial spa. Until its face and tools arrive it holds the fold-out menu only.
class wedding_makeover : public ui::ActivityLayer {
public:
    static eng::Ptr<eng::Scene> scene();
    const char* className() const override { return "wedding_makeover"; }
    bool init() override;

    void more() override;
    void makeupview() override;
    void dressupviewbtn() override;
};
