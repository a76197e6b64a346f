#pragma once
#include "engine/base/Application.h"

// The application object: created by the first renderer initialisation and
// kept for the life of the process.
class GameApp : public eng::Application {
public:
    ~GameApp() override;
    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;
};
