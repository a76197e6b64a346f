// Stands in for the app's own Java side, which on a phone shows the promotion button and pop-up; here it records the requests.
package com.quillmoor.corvella;

import com.quillmoor.corvella.engine.EngineActivity;

public class CorvellaActivity extends EngineActivity {
    private static final CorvellaActivity instance = new CorvellaActivity();

    public static CorvellaActivity showMore() {
        record("showMore");
        return instance;
    }

    public static CorvellaActivity hideMore() {
        record("hideMore");
        return instance;
    }

    public static CorvellaActivity mainScreenTrue() {
        record("mainScreenTrue");
        return instance;
    }

    public static CorvellaActivity mainScreenFalse() {
        record("mainScreenFalse");
        return instance;
    }

    public static CorvellaActivity getInstance() {
        record("getInstance");
        return instance;
    }
}
