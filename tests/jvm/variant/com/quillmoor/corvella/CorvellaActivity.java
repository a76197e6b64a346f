// A Java side that lacks showMore and whose getInstance throws: the game must run on without either.
package com.quillmoor.corvella;

import com.quillmoor.corvella.engine.EngineActivity;

public class CorvellaActivity extends EngineActivity {
    private static final CorvellaActivity instance = new CorvellaActivity();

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
        throw new IllegalStateException("no activity instance in this variant");
    }
}
