#pragma once
// The application object: the platform calls its launch handler once and its
// background and foreground handlers as the app leaves and returns.
namespace eng {

class Application {
public:
    Application();
    virtual ~Application();
    static Application* instance();

    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() = 0;
    virtual void applicationWillEnterForeground() = 0;

    // Starts the application: runs the launch handler.
    int run();
};

}  // namespace eng
