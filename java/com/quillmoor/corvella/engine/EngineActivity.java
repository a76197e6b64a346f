// Stands in for the app's own Java side, which on a phone shows the ads and dialogs; here it records the requests.
package com.quillmoor.corvella.engine;

import java.util.ArrayList;
import java.util.List;

public class EngineActivity {
    // Every request from the game, in order, by method name (the activity's too).
    private static final List<String> calls = new ArrayList<>();
    // Every message box the game asked for, as "title|message".
    private static final List<String> messageBoxes = new ArrayList<>();

    protected static synchronized void record(String call) {
        calls.add(call);
    }

    public static synchronized List<String> calls() {
        return new ArrayList<>(calls);
    }

    public static synchronized List<String> messageBoxes() {
        return new ArrayList<>(messageBoxes);
    }

    public static void showInterstitialAd() {
        record("showInterstitialAd");
    }

    public static synchronized void showMessageBox(String title, String message) {
        messageBoxes.add(title + "|" + message);
    }
}
