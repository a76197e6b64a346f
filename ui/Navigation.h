#pragma once
// Moving between scenes by name. A scene never includes the scene it leads
// to: it names it here, and the shell, which knows every scene, has filled
// in how each is built.
#include <string>
#include <vector>

#include "engine/scene/Layer.h"

namespace ui {

enum class SceneId { Splash, Title, HeroineSelection, ActivityMenu, Bath, FacialSpa, MakeUp, DressUp, Count };

using SceneFactory = eng::Ptr<eng::Scene> (*)();

// The scene's name, as its layer class is called.
const char* sceneName(SceneId id);

// Filled in once by the shell, before the first scene runs.
void setSceneFactory(SceneId id, SceneFactory factory);
// A freshly built scene; an empty one (and a log line) for a scene nobody registered.
eng::Ptr<eng::Scene> buildScene(SceneId id);

// The pictures a scene loads as it is built (for the heroine chosen now).
using ScenePictures = std::vector<std::string> (*)();
// Filled in by the shell for the scenes worth preparing.
void setScenePictures(SceneId id, ScenePictures pictures);
// The scene the player may open next: its pictures are decoded ahead, off
// the frame, so that opening it only uploads them. Replaces what the last
// call prepared.
void prepare(SceneId id);

// Each takes effect at the next frame, and only the first change asked for
// before then counts: a later one is dropped with a log line. Where the
// assets arrive over a network (eng::AssetGate), a change whose scene's files
// are not in yet waits for them while the running scene goes on; any later
// change calls it off.
//
// A new scene replaces the running one, and any scene waiting under it is
// dropped with it: every visit starts afresh and nothing piles up.
void open(SceneId id);
// A new scene goes on top; the running one waits underneath, paused, as it is.
void push(SceneId id);
// Back to the scene waiting underneath.
void pop();

}  // namespace ui
