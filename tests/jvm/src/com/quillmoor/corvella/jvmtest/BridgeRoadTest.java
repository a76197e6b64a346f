package com.quillmoor.corvella.jvmtest;

import com.quillmoor.corvella.NativeBridge;
import com.quillmoor.corvella.engine.EngineActivity;
import com.quillmoor.corvella.engine.EngineRenderer;
import com.sun.net.httpserver.HttpServer;

import java.io.IOException;
import java.io.OutputStream;
import java.lang.reflect.Method;
import java.net.InetAddress;
import java.net.InetSocketAddress;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.ArrayList;
import java.util.Arrays;
import java.util.Collections;
import java.util.Comparator;
import java.util.HashMap;
import java.util.HashSet;
import java.util.List;
import java.util.Map;
import java.util.Set;
import java.util.stream.Stream;

// Runs the game inside this JVM through its JNI library, the way the app's
// Java side does: one rendering thread, frames and touches through the
// natives, and the game's requests arriving as calls of the Java classes on
// the classpath.
//
// usage: BridgeRoadTest MODE ASSETS_DIR
//   complete          the whole Java side is there
//   without-showMore  CorvellaActivity lacks showMore and its getInstance throws
//   without-activity  there is no CorvellaActivity at all
public final class BridgeRoadTest {
    private static final String ACTIVITY = "com.quillmoor.corvella.CorvellaActivity";
    private static final List<String> ACTIVITY_METHODS =
            Arrays.asList("showMore", "hideMore", "mainScreenTrue", "mainScreenFalse", "getInstance");
    private static final int WIDTH = 768, HEIGHT = 1024;

    private static String mode;
    private static int checks;
    private static final Set<String> missing = new HashSet<>();
    private static final List<String> expectedCalls = new ArrayList<>();

    private BridgeRoadTest() {}

    // ---- checks ----

    private static void check(boolean ok, String what) {
        checks++;
        if (ok) return;
        System.err.println("FAILED [" + mode + "]: " + what);
        System.err.flush();
        System.exit(1);
    }

    private static void checkEqual(Object expected, Object actual, String what) {
        check(expected == null ? actual == null : expected.equals(actual),
                what + ": expected " + expected + ", got " + actual);
    }

    private static void checkNear(double expected, Object actual, String what) {
        check(actual instanceof Double && Math.abs((Double) actual - expected) < 1e-4,
                what + ": expected " + expected + ", got " + actual);
    }

    // ---- the game ----

    @SuppressWarnings("unchecked")
    private static Map<String, Object> dump() {
        String text = NativeBridge.nativeStateDump();
        check(text != null, "the state dump is a string");
        return (Map<String, Object>) Json.parse(text);
    }

    @SuppressWarnings("unchecked")
    private static <T> T at(Map<String, Object> dump, String... path) {
        Object v = dump;
        for (String key : path) {
            check(v instanceof Map && ((Map<String, Object>) v).containsKey(key),
                    "the state dump has " + String.join(".", path));
            v = ((Map<String, Object>) v).get(key);
        }
        return (T) v;
    }

    private static void frames(int n) {
        for (int i = 0; i < n; i++) EngineRenderer.nativeRender();
    }

    // A design point (origin bottom-left) as a frame pixel (origin top-left).
    private static float frameX(float x) {
        return x * WIDTH / 768f;
    }

    private static float frameY(float y) {
        return HEIGHT - y * HEIGHT / 1024f;
    }

    private static void tap(float x, float y) {
        EngineRenderer.nativeTouchesBegin(0, frameX(x), frameY(y));
        frames(1);
        EngineRenderer.nativeTouchesEnd(0, frameX(x), frameY(y));
        frames(2);  // a scene switch takes effect at the start of the next frame
    }

    // The requests so far must be exactly those expected, less the methods
    // this classpath lacks.
    private static void expectCalls(String when, String... calls) {
        for (String c : calls)
            if (!missing.contains(c)) expectedCalls.add(c);
        checkEqual(expectedCalls, EngineActivity.calls(), "requests to the Java side after " + when);
    }

    private static void expectScene(String scene, String when) {
        checkEqual(scene, at(dump(), "running"), "running scene after " + when);
    }

    private static List<String> logLines(Map<String, Object> dump, String prefix) {
        List<String> out = new ArrayList<>();
        for (Object line : (List<?>) at(dump, "log"))
            if (((String) line).startsWith(prefix)) out.add((String) line);
        return out;
    }

    // The settings file the game flushed, as key -> "type value".
    private static Map<String, String> settingsFile(Path dataDir) throws IOException {
        Map<String, String> out = new HashMap<>();
        List<String> lines = Files.readAllLines(dataDir.resolve("settings.txt"), StandardCharsets.UTF_8);
        for (String line : lines.subList(1, lines.size())) {
            String[] parts = line.split(" ", 3);
            if (parts.length == 3) out.put(parts[2], parts[0] + " " + parts[1]);
        }
        return out;
    }

    // ---- the classpath this run has ----

    private static void readMode(String arg) {
        mode = arg;
        Class<?> activity = null;
        try {
            activity = Class.forName(ACTIVITY);
        } catch (ClassNotFoundException e) {
            // the without-activity run
        }
        switch (arg) {
            case "complete":
                check(activity != null, ACTIVITY + " is on the classpath");
                break;
            case "without-showMore":
                check(activity != null, ACTIVITY + " is on the classpath");
                missing.add("showMore");
                break;
            case "without-activity":
                check(activity == null, ACTIVITY + " is not on the classpath");
                missing.addAll(ACTIVITY_METHODS);
                return;
            default:
                check(false, "known mode " + arg);
        }
        Set<String> present = new HashSet<>();
        for (Method m : activity.getDeclaredMethods()) present.add(m.getName());
        for (String m : ACTIVITY_METHODS)
            checkEqual(!missing.contains(m), present.contains(m), "the classpath's " + ACTIVITY + " has " + m);
    }

    // ---- the road ----

    public static void main(String[] args) throws Exception {
        if (args.length != 2) {
            System.err.println("usage: BridgeRoadTest complete|without-showMore|without-activity ASSETS_DIR");
            System.exit(2);
        }
        readMode(args[0]);
        Path dataDir = Files.createTempDirectory("corvella-jvm-");
        // A failed check exits at once; the hook still clears the folder away.
        Runtime.getRuntime().addShutdownHook(new Thread(() -> removeFolder(dataDir)));
        List<String> served = Collections.synchronizedList(new ArrayList<>());
        HttpServer server = HttpServer.create(new InetSocketAddress(InetAddress.getLoopbackAddress(), 0), 0);
        server.createContext("/", exchange -> {
            served.add(exchange.getRequestURI().toString());
            byte[] body = "ok".getBytes(StandardCharsets.UTF_8);
            exchange.sendResponseHeaders(200, body.length);
            try (OutputStream out = exchange.getResponseBody()) {
                out.write(body);
            }
        });
        server.start();
        String endpoint = "http://127.0.0.1:" + server.getAddress().getPort();
        try {
            road(args[1], dataDir, endpoint, served);
        } finally {
            server.stop(0);
        }
        System.out.println("BridgeRoadTest " + mode + ": all " + checks + " checks hold");
    }

    private static void removeFolder(Path folder) {
        try (Stream<Path> files = Files.walk(folder)) {
            files.sorted(Comparator.reverseOrder()).forEach(p -> p.toFile().delete());
        } catch (IOException e) {
            System.err.println("cannot remove " + folder + ": " + e);
        }
    }

    private static void road(String assetsDir, Path dataDir, String endpoint, List<String> served)
            throws Exception {
        // Callbacks before the game runs are dropped, not crashed on.
        NativeBridge.isAdColonyAdAvailable();
        EngineRenderer.nativeRender();

        NativeBridge.nativeConfigure(assetsDir, dataDir.toString(), endpoint);
        EngineRenderer.nativeInit(WIDTH, HEIGHT);
        frames(1);  // the first scene starts running with the first frame
        Map<String, Object> d = dump();
        checkEqual("SplashActivity", at(d, "running"), "first scene");
        Map<String, Object> settings = at(d, "settings");
        check(!settings.containsKey("isAdColonyAdAvailable"),
                "a callback before the renderer initialisation stores nothing: " + settings);
        checkNear(1.0, at(d, "settings", "Scale_Ratio"), "Scale_Ratio at launch");
        checkEqual(Boolean.FALSE, at(d, "settings", "Ad_Gravity_Bottom"), "Ad_Gravity_Bottom at launch");
        expectCalls("the splash", "hideMore");

        frames(9);
        d = dump();
        checkEqual(10.0, at(d, "frame"), "frames drawn");
        check(((Double) at(d, "stats", "drawCalls")) > 0, "the splash is drawn with GL");

        // The splash stays on the back key and asks for the activity instance.
        EngineRenderer.nativeBackKey();
        frames(1);
        expectScene("SplashActivity", "the back key on the splash");
        expectCalls("the back key on the splash", "getInstance");

        tap(398, 177);
        expectScene("TitleScreen", "the splash's play picture");
        expectCalls("the title", "mainScreenTrue", "showMore");

        tap(133, 38);
        expectScene("Mermaid_GirlSelection", "the title's play button");
        expectCalls("the heroine selection", "mainScreenFalse", "showMore");

        tap(384, 572);
        expectScene("Mermaid_LevelScreen", "the heroine");
        expectCalls("the activity menu", "mainScreenFalse", "showMore", "showInterstitialAd");

        checkMisses();
        callbacks(dataDir);
        analytics(endpoint, served);
        lifecycle();
        threads();

        NativeBridge.nativeShutdown();
        EngineRenderer.nativeRender();  // after shutdown: nothing happens, nothing breaks
    }

    // A missing class or method is skipped silently, however often it is asked
    // for; a Java method that throws is logged once and leaves the game running.
    private static void checkMisses() {
        Map<String, Object> d = dump();
        List<String> lines = logLines(d, "java: ");
        switch (mode) {
            case "complete":
                checkEqual(Collections.emptyList(), lines, "bridge log lines with the whole Java side");
                break;
            case "without-showMore":
                checkEqual(1, lines.size(), "bridge log lines (only the throw): " + lines);
                check(lines.get(0).contains(".getInstance(") && lines.get(0).contains("threw"),
                        "the throwing getInstance is logged once: " + lines);
                break;
            default:
                checkEqual(Collections.emptyList(), lines, "bridge log lines without the activity class");
        }
    }

    private static void callbacks(Path dataDir) throws IOException {
        // The advertisement at the top: 0.01 - (-90 / 100), the bottom edge kept.
        NativeBridge.ScaleMyView("-90");
        Map<String, Object> d = dump();
        checkNear(-90, at(d, "state", "ScalePixels"), "ScalePixels after \"-90\"");
        checkNear(0.91, at(d, "settings", "Scale_Ratio"), "Scale_Ratio after \"-90\"");
        check(!logLines(d, "-90 View Scale").isEmpty(), "the scale callback logs its value");
        frames(40);  // the 0.5 s scale-to
        d = dump();
        checkNear(0.91, at(d, "tree", "scaleY"), "the running scene's vertical scale");
        checkEqual(Arrays.asList(0.5, 0.0), at(d, "tree", "anchor"), "the running scene's anchor");
        String stored = settingsFile(dataDir).get("Scale_Ratio");
        check(stored != null && stored.startsWith("float "), "the settings file holds Scale_Ratio as a float: " + stored);
        // The division in single precision, the subtraction in double.
        checkEqual((float) (0.01 - (double) (-90f / 100f)), Float.parseFloat(stored.substring(6)),
                "Scale_Ratio in the settings file");

        // A null string reads as "", which is 0: the factor 0.01.
        NativeBridge.ScaleMyView(null);
        d = dump();
        checkNear(0, at(d, "state", "ScalePixels"), "ScalePixels after a null string");
        checkNear(0.01, at(d, "settings", "Scale_Ratio"), "Scale_Ratio after a null string");

        NativeBridge.isAdColonyAdAvailable();
        checkEqual(Boolean.TRUE, at(dump(), "settings", "isAdColonyAdAvailable"), "after isAdColonyAdAvailable");
        checkEqual("bool true", settingsFile(dataDir).get("isAdColonyAdAvailable"), "settings file after isAdColonyAdAvailable");
        NativeBridge.AdColonyVideoShown();
        checkEqual(Boolean.FALSE, at(dump(), "settings", "isAdColonyAdAvailable"), "after AdColonyVideoShown");
        checkEqual("bool false", settingsFile(dataDir).get("isAdColonyAdAvailable"), "settings file after AdColonyVideoShown");
        checkEqual(Arrays.asList("AdColony ad Available|AdColony ad Available",
                        "AdColony Video Compelte|AdColony Video Compelte"),
                EngineActivity.messageBoxes(), "message boxes shown by the Java side");

        frames(5);
        expectScene("Mermaid_LevelScreen", "the callbacks");
        expectCalls("the callbacks");  // they ask nothing of the Java side
    }

    // Every screen-view hit the game recorded reached the loopback server.
    private static void analytics(String endpoint, List<String> served) throws InterruptedException {
        long deadline = System.nanoTime() + 10_000_000_000L;
        List<String> hits = new ArrayList<>();
        while (true) {
            frames(1);  // answers are delivered on the rendering thread
            hits.clear();
            for (Object h : (List<?>) at(dump(), "analytics")) hits.add(((String) h).substring(endpoint.length()));
            if (served.size() >= hits.size() || System.nanoTime() > deadline) break;
            Thread.sleep(5);
        }
        check(hits.size() >= 3, "a screen-view hit for the title, the selection and the activity menu: " + hits);
        List<String> got = new ArrayList<>(served);
        Collections.sort(got);
        Collections.sort(hits);
        checkEqual(hits, got, "hits the loopback server received");
    }

    // Runs `body` on a thread of its own, as the host's UI thread, to the end.
    private static void onUiThread(Runnable body) throws InterruptedException {
        Thread ui = new Thread(body, "ui");
        ui.start();
        ui.join();
    }

    // The host's UI thread calls what it gets from its views and its
    // advertisements: those calls wait for the rendering thread's next frame.
    // What reads or runs the game itself is refused there.
    private static void threads() throws Exception {
        final Object[] answers = new Object[1];
        onUiThread(() -> {
            EngineRenderer.nativeBackKey();
            NativeBridge.isAdColonyAdAvailable();
            answers[0] = NativeBridge.nativeStateDump();
            EngineRenderer.nativeRender();
            NativeBridge.nativeShutdown();
        });
        checkEqual(null, answers[0], "a state dump asked for off the rendering thread");
        Map<String, Object> d = dump();
        expectScene("Mermaid_LevelScreen", "a back key from the UI thread, before the next frame");
        checkEqual(Boolean.FALSE, at(d, "settings", "isAdColonyAdAvailable"),
                "a callback from the UI thread waits for the next frame");
        for (String name : Arrays.asList("nativeStateDump", "nativeRender", "nativeShutdown"))
            checkEqual(1, logLines(d, "jni: " + name + " called off the rendering thread is refused").size(),
                    name + " off the rendering thread is refused with one line");
        frames(2);
        d = dump();
        expectScene("Mermaid_GirlSelection", "the UI thread's back key, after a frame");
        checkEqual(Boolean.TRUE, at(d, "settings", "isAdColonyAdAvailable"), "the UI thread's callback, after a frame");
        expectCalls("the UI thread's back key", "mainScreenFalse", "showMore");

        // Touches from the UI thread while the rendering thread draws: an
        // empty corner, so the scene stays. Fewer than the queue holds, so
        // none is dropped however slow the frames are.
        final float x = frameX(60), y = frameY(980);
        final boolean[] done = {false};
        Thread ui = new Thread(() -> {
            for (int i = 0; i < 1000; i++) {
                EngineRenderer.nativeTouchesBegin(3, x, y);
                EngineRenderer.nativeTouchesMove(3, x + 1, y);
                EngineRenderer.nativeTouchesEnd(3, x + 1, y);
            }
            synchronized (done) {
                done[0] = true;
            }
        }, "ui");
        ui.start();
        while (true) {
            synchronized (done) {
                if (done[0]) break;
            }
            frames(1);
        }
        ui.join();
        frames(1);
        d = dump();
        expectScene("Mermaid_GirlSelection", "touches from the UI thread on an empty corner");
        checkEqual(Arrays.asList(61.0, 980.0), at(d, "scene", "touchPoint"), "the last touch from the UI thread");
        checkEqual(Collections.emptyList(), logLines(d, "jni: nativeTouches"), "no touch dropped or refused");
    }

    private static void lifecycle() {
        long frame = ((Double) at(dump(), "frame")).longValue();
        EngineRenderer.nativeOnPause();
        frames(5);
        Map<String, Object> d = dump();
        checkEqual(Boolean.FALSE, at(d, "loopRunning"), "the frame loop in the background");
        checkEqual((double) frame, at(d, "frame"), "no frames in the background");
        EngineRenderer.nativeOnResume();
        frames(5);
        d = dump();
        checkEqual(Boolean.TRUE, at(d, "loopRunning"), "the frame loop back in the foreground");
        checkEqual((double) frame + 5, at(d, "frame"), "frames after coming back");

        // A new GL surface: the later-call form leaves the game where it was.
        EngineRenderer.nativeInit(WIDTH, HEIGHT);
        frames(2);
        d = dump();
        checkEqual("Mermaid_LevelScreen", at(d, "running"), "running scene after a new surface");
        checkEqual(1L, ((List<?>) at(d, "notifications")).stream().filter("event_come_to_foreground"::equals).count(),
                "event_come_to_foreground posts after a new surface");
        check(((Double) at(d, "stats", "drawCalls")) > 0, "the activity menu is drawn after a new surface");
        expectCalls("a new surface");
    }
}
