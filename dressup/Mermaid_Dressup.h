#pragma once
#include "ui/ActivityLayer.h"

// The dress-up wardrobe. Until the figure and the wardrobe arrive it holds
// the fold-out menu only. Leaving it for anything but a waiting make-up table
// clears the carried-over make-up.
class Mermaid_Dressup : public ui::ActivityLayer {
public:
    static eng::Ptr<eng::Scene> scene();
    const char* className() const override { return "Mermaid_Dressup"; }
    bool init() override;

    void home() override;
    void makeoverview() override;
    void more() override;
    void makeupview() override;
    void dressupviewbtn() override;
    void save();
};
