#include "screens/TitleScreen.h"

#include "ui/ScreenFit.h"

eng::Ptr<eng::Scene> TitleScreen::scene() { return ui::sceneWith<TitleScreen>(); }
