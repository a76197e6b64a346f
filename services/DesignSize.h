#pragma once
// The space every scene is laid out in: 768 x 1024 points, portrait,
// stretched over the whole screen whatever its shape. A fact of the game;
// the engine only learns it when the game sets its design resolution.
namespace game {

inline constexpr int kDesignWidth = 768;
inline constexpr int kDesignHeight = 1024;

}  // namespace game
