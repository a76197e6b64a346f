#pragma once
// Tells the navigation how every scene of the game is built.
namespace shell {

void registerScenes();

}  // namespace shell
