/*
 * Brings the game up at launch, from stored settings and shared state to the first scene, and
 * halts or resumes the frame loop together with music and effects as the app leaves or regains the
 * foreground.
 */
#include "app/GameApp.h"

#include "app/GameState.h"
#include "engine/Engine.h"
#include "engine/audio/Audio.h"
#include "engine/store/Settings.h"
#include "screens/SplashActivity.h"

GameApp::~GameApp() = default;

bool GameApp::applicationDidFinishLaunching() {
    auto& settings = eng::Settings::get();
    // Both stored values are overwritten at each launch, so nothing an earlier run saved under
    // these keys lasts.
    settings.setFloat("Scale_Ratio", 1.0f);
    settings.flush();
    settings.setBool("Ad_Gravity_Bottom", false);
    settings.flush();

    gameState.launchReset();

    auto& director = eng::Director::get();
    director.setOpenGLView(&eng::glView());
    director.setAnimationInterval(1.0 / 60);
    eng::glView().setDesignResolutionSize(768, 1024, eng::ResolutionPolicy::ExactFit);
    director.runWithScene(SplashActivity::scene());
    return true;
}

void GameApp::applicationDidEnterBackground() {
    eng::Director::get().stopAnimation();
    eng::Audio::get().pauseBackgroundMusic();
    eng::Audio::get().pauseAllEffects();
}

void GameApp::applicationWillEnterForeground() {
    eng::Director::get().startAnimation();
    eng::Audio::get().resumeBackgroundMusic();
    eng::Audio::get().resumeAllEffects();
}
