// Stands in for the app's own Java side: the GL renderer that drives the game on its rendering thread.
package com.quillmoor.corvella.engine;

import com.quillmoor.corvella.NativeBridge;

public final class EngineRenderer {
    static {
        NativeBridge.load();
    }

    private EngineRenderer() {}

    // Each time the GL surface is created; with no GL context current the game makes its own off-screen one.
    public static native void nativeInit(int width, int height);
    // One frame of 1/60 s.
    public static native void nativeRender();
    // Touches in frame pixels, origin top-left. These and the four below may come from the UI thread:
    // they run at the rendering thread's next frame.
    public static native void nativeTouchesBegin(int id, float x, float y);
    public static native void nativeTouchesMove(int id, float x, float y);
    public static native void nativeTouchesEnd(int id, float x, float y);
    public static native void nativeBackKey();
    public static native void nativeOnPause();
    public static native void nativeOnResume();
}
