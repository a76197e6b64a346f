package com.quillmoor.corvella.jvmtest;

import com.quillmoor.corvella.NativeBridge;
import com.quillmoor.corvella.engine.EngineRenderer;

// Starts the game in this JVM (audio included) and renders until the process
// is stopped from outside. The game's library must leave SIGTERM and SIGINT to
// the JVM: ending by itself after a while means the signal was swallowed.
//
// usage: StopOnSignal ASSETS_DIR DATA_DIR
public final class StopOnSignal {
    private StopOnSignal() {}

    public static void main(String[] args) throws Exception {
        NativeBridge.nativeConfigure(args[0], args[1], "none");
        EngineRenderer.nativeInit(768, 1024);
        for (int i = 0; i < 5; i++) EngineRenderer.nativeRender();
        System.out.println("running");
        System.out.flush();
        long end = System.nanoTime() + 30_000_000_000L;
        while (System.nanoTime() < end) {
            EngineRenderer.nativeRender();
            Thread.sleep(10);
        }
        System.out.println("still running: the stop signal was swallowed");
        System.exit(1);
    }
}
