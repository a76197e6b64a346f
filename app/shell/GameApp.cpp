/*
 * Launches the game and stops or restarts animation and sound as it leaves and regains the
 * foreground. Launch resets the state, sets up the view and registers the scenes before it runs
 * the first one.
 */
#include "app/shell/GameApp.h"

#include "services/DesignSize.h"
#include "services/GameState.h"
#include "engine/Engine.h"
#include "engine/audio/Audio.h"
#include "engine/store/Settings.h"
#include "app/shell/SceneTable.h"
#include "ui/Navigation.h"

GameApp::~GameApp() = default;

bool GameApp::applicationDidFinishLaunching() {
    auto& settings = eng::Settings::get();
    // These two values are set anew at each launch, whatever the store held before.
    settings.setFloat("Scale_Ratio", 1.0f);
    settings.flush();
    settings.setBool("Ad_Gravity_Bottom", false);
    settings.flush();

    gameState.launchReset();

    auto& director = eng::Director::get();
    director.setOpenGLView(&eng::glView());
    eng::glView().setDesignResolutionSize(game::kDesignWidth, game::kDesignHeight, eng::ResolutionPolicy::ExactFit);
    // Must come before buildScene, which finds Splash by its id.
    shell::registerScenes();
    director.runWithScene(ui::buildScene(ui::SceneId::Splash));
    return true;
}

// Whatever is halted here needs its counterpart in applicationWillEnterForeground.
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
