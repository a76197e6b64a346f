#pragma once
#include "ui/ActivityLayer.h"

// The bath. Until its tub and tools arrive it holds the fold-out menu only.
class BathView : public ui::ActivityLayer {
public:
    static eng::Ptr<eng::Scene> scene();
    const char* className() const override { return "BathView"; }
    bool init() override;

    void more() override;
    void makeupview() override;
    void dressupviewbtn() override;
};
