#pragma once
#include "ui/ActivityLayer.h"

// The make-up table. Until its face and panels arrive it holds the fold-out
// menu only. Its dress-up entry puts the wardrobe on top of it, so the look
// comes back as it was when the wardrobe's make-up entry returns.
class MakeUp : public ui::ActivityLayer {
public:
    static eng::Ptr<eng::Scene> scene();
    const char* className() const override { return "MakeUp"; }
    bool init() override;

    void more() override;
    void makeupview() override;
    void dressupviewbtn() override;
};
