// Stands in for the app's own Java side: the bridge class that declares the game's native callbacks.
package com.quillmoor.corvella;

public final class NativeBridge {
    // The library's path; without it the library is looked up by name on java.library.path.
    public static final String LIBRARY_PROPERTY = "corvella.library";

    private static boolean loaded;

    private NativeBridge() {}

    public static synchronized void load() {
        if (loaded) return;
        String path = System.getProperty(LIBRARY_PROPERTY);
        if (path != null && !path.isEmpty()) System.load(path);
        else System.loadLibrary("corvella");
        loaded = true;
    }

    static {
        load();
    }

    // Before the first renderer initialisation: where the game reads and writes.
    public static native void nativeConfigure(String assetsDir, String dataDir, String analyticsEndpoint);

    // The game's callbacks. From any thread: off the rendering thread they run at its next frame.
    public static native void ScaleMyView(String pixels);
    public static native void isAdColonyAdAvailable();
    public static native void AdColonyVideoShown();

    // The whole game state as JSON; null off the rendering thread.
    public static native String nativeStateDump();
    // Stops the game's services; for a process that ends.
    public static native void nativeShutdown();
}
