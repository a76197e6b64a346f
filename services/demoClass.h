#pragma once
// The game's requests to the Java side (promotion button, home-screen pop-up,
// interstitial advertisement, activity instance) and the screen fitting that
// the Java side's scale callback applies. All fire-and-forget.

namespace javaside {
// Class paths of the Java side the requests address.
inline constexpr const char* kActivityClass = "com/quillmoor/corvella/CorvellaActivity";
inline constexpr const char* kEngineActivityClass = "com/quillmoor/corvella/engine/EngineActivity";
inline constexpr const char* kBridgeClass = "com/quillmoor/corvella/NativeBridge";
}  // namespace javaside

class demoClass {
public:
    static void ShowMoreButton();
    static void HideMoreButton();
    static void ShowHomeScreenPopup(bool homeScreen);
    static void ShowFullScreenAd();
    static void ActivityInstance();
    // Squeezes the running scene vertically by the last ScalePixels.
    static void ScaleMyView_Global();
};
