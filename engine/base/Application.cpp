/*
 * Tracks the most recently constructed application; its destructor clears the pointer only if it
 * still points to that object.
 */
#include "engine/base/Application.h"

namespace eng {
namespace {
Application* g_instance = nullptr;
}

Application::Application() { g_instance = this; }

Application::~Application() {
    if (g_instance == this) g_instance = nullptr;
}

Application* Application::instance() { return g_instance; }

int Application::run() {
    applicationDidFinishLaunching();
    return 0;
}

}  // namespace eng
