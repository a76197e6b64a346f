// The touch dispatcher: single-touch handlers asked in priority order, a
// claimed touch's moves and end going back only to whoever claimed it,
// swallowing, what the multi-touch handlers are left with, and handlers
// coming and going in the middle of an event.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/input/Touch.h"

using namespace eng;

namespace {

using Log = std::vector<std::string>;

// Joins the ids in the order the set yields them, so touches 2 and 4 give "2,4" and an empty set
// gives "". Expected logs that name several touches depend on that order.
std::string ids(const TouchSet& set) {
    std::string s;
    for (Touch* t : set) s += (s.empty() ? "" : ",") + std::to_string(t->id());
    return s;
}

// Writes one "name:phase:id" entry for each call and takes its answer to a new touch from the
// function it was given. A test can so read from the log alone who was asked, and in what order.
class Claimer : public TargetedTouchHandler {
public:
    Claimer(std::string name, Log& log, std::function<bool(Touch*)> claims)
        : name_(std::move(name)), log_(log), claims_(std::move(claims)) {}
    bool touchBegan(Touch* t) override {
        log_.push_back(name_ + ":began:" + std::to_string(t->id()));
        // The hook runs after the entry is logged but before the claim is answered, so whatever it
        // adds or removes changes the dispatcher while it is still in the middle of this touch.
        if (onBegan) onBegan(t);
        return claims_(t);
    }
    void touchMoved(Touch* t) override { log_.push_back(name_ + ":moved:" + std::to_string(t->id())); }
    void touchEnded(Touch* t) override { log_.push_back(name_ + ":ended:" + std::to_string(t->id())); }
    void touchCancelled(Touch* t) override { log_.push_back(name_ + ":cancelled:" + std::to_string(t->id())); }
    std::function<void(Touch*)> onBegan;

private:
    std::string name_;
    // Shared by the handlers of a test, which makes the order of calls between handlers visible.
    // send() clears the same object in place, so the reference stays good from event to event.
    Log& log_;
    std::function<bool(Touch*)> claims_;
};

// Logs one entry per call, not per touch: two touches handed over together read "first:began:2,4",
// while a Claimer asked about both would leave two entries.
class Watcher : public StandardTouchHandler {
public:
    Watcher(std::string name, Log& log) : name_(std::move(name)), log_(log) {}
    void touchesBegan(const TouchSet& t) override {
        log_.push_back(name_ + ":began:" + ids(t));
        if (onBegan) onBegan();
    }
    void touchesMoved(const TouchSet& t) override { log_.push_back(name_ + ":moved:" + ids(t)); }
    void touchesEnded(const TouchSet& t) override { log_.push_back(name_ + ":ended:" + ids(t)); }
    void touchesCancelled(const TouchSet& t) override { log_.push_back(name_ + ":cancelled:" + ids(t)); }
    std::function<void()> onBegan;

private:
    std::string name_;
    Log& log_;
};

auto always = [](Touch*) { return true; };
auto never = [](Touch*) { return false; };

class TouchTest : public ::testing::Test {
protected:
    // Makes a touch whose points follow from its id, (2, 2) for id 2. The handlers here look only
    // at the id, so the place has no bearing on the routing.
    Touch* touch(int id) {
        auto t = make<Touch>();
        t->setTouchInfo(id, Vec2(float(id), float(id)), Vec2(float(id), float(id)));
        // Keeps the touch alive until the fixture goes. Tests hold only the raw pointer and send
        // it again in later events.
        touches_.push_back(t);
        return t.get();
    }
    // Sends one event and returns what the handlers logged for it.
    Log send(TouchPhase phase, const TouchSet& set) {
        // Cleared before dispatching and returned as a copy, so each result holds the calls of
        // exactly one event, even when an earlier result was dropped.
        log_.clear();
        dispatcher_.dispatch(phase, set);
        return log_;
    }

    // Handlers are locals of the test bodies and are registered by address, so no event may be
    // sent once a body has ended, in TearDown for instance.
    TouchDispatcher dispatcher_;
    Log log_;
    std::vector<Ptr<Touch>> touches_;
};

// A lower priority value is asked earlier. The swallows flag matters only together with a claim: a
// handler that declines lets the touch pass on whatever the flag says.
struct HandlerSpec {
    std::string name;
    int priority;
    bool swallows, claims;
};
struct RouteCase {
    const char* name;
    std::vector<HandlerSpec> targeted;  // in the order they are added
    Log began, moved, ended;            // for one touch, id 1
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// RouteCase. Failures then show the case's name instead of its raw bytes.
void PrintTo(const RouteCase& c, std::ostream* os) { *os << c.name; }

// Where it can, a case adds its handlers out of priority order, so adding order cannot pass for
// priority. In the second case early (-5) claims without swallowing, late (10) is asked too and
// swallows, and so "all" hears nothing.
const RouteCase kRouteCases[] = {
    {"LowerPriorityValueAskedFirstAndSwallows",
     {{"late", 10, true, true}, {"early", -5, true, true}},
     {"early:began:1"},
     {"early:moved:1"},
     {"early:ended:1"}},
    {"NonSwallowingClaimPassesItOn",
     {{"late", 10, true, true}, {"early", -5, false, true}},
     {"early:began:1", "late:began:1"},
     {"early:moved:1", "late:moved:1"},
     {"early:ended:1", "late:ended:1"}},
    {"DeclinedTouchReachesEveryoneAndTheMultiTouchHandler",
     {{"late", 10, true, false}, {"early", -5, true, false}},
     {"early:began:1", "late:began:1", "all:began:1"},
     {"all:moved:1"},
     {"all:ended:1"}},
    {"NonSwallowingClaimStillReachesTheMultiTouchHandler",
     {{"peek", 0, false, true}},
     {"peek:began:1", "all:began:1"},
     {"peek:moved:1", "all:moved:1"},
     {"peek:ended:1", "all:ended:1"}},
    {"EqualPrioritiesKeepTheOrderOfAdding",
     {{"b", 0, true, false}, {"a", 0, true, false}, {"c", 0, true, true}},
     {"b:began:1", "a:began:1", "c:began:1"},
     {"c:moved:1"},
     {"c:ended:1"}},
    {"OnlyTheClaimerHearsMovesAndTheEnd",
     {{"decline", -10, true, false}, {"claim", 0, true, true}, {"after", 10, true, true}},
     {"decline:began:1", "claim:began:1"},
     {"claim:moved:1"},
     {"claim:ended:1"}},
};

class TouchRouting : public TouchTest, public ::testing::WithParamInterface<RouteCase> {};

TEST_P(TouchRouting, BeganMovedEnded) {
    const RouteCase& c = GetParam();
    // Held by pointer because the dispatcher is given each handler's address: a vector of Claimer
    // objects would move them as it grows.
    std::vector<std::unique_ptr<Claimer>> handlers;
    for (auto& h : c.targeted) {
        handlers.push_back(std::make_unique<Claimer>(h.name, log_, h.claims ? std::function<bool(Touch*)>(always)
                                                                             : std::function<bool(Touch*)>(never)));
        dispatcher_.addTargetedHandler(handlers.back().get(), h.priority, h.swallows);
    }
    Watcher all("all", log_);
    dispatcher_.addStandardHandler(&all, 0);
    Touch* t = touch(1);
    // Began has to come first, since that is when claims are made; the expected moves and end
    // follow from the answers given here.
    EXPECT_EQ(send(TouchPhase::Began, {t}), c.began);
    EXPECT_EQ(send(TouchPhase::Moved, {t}), c.moved);
    EXPECT_EQ(send(TouchPhase::Ended, {t}), c.ended);
    // Once ended, the touch belongs to nobody: a stray move goes to the
    // multi-touch handler alone.
    EXPECT_EQ(send(TouchPhase::Moved, {t}), Log{"all:moved:1"});
}

// The name becomes part of the test's name, so each case needs a unique one made of letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(Dispatch, TouchRouting, ::testing::ValuesIn(kRouteCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TouchTest, CancelGoesToTheClaimerAsCancel) {
    Claimer c("c", log_, always);
    dispatcher_.addTargetedHandler(&c, 0, true);
    Touch* t = touch(1);
    // Only sets up the claim, so the result is dropped. Without it the cancel would have no
    // claimer to go to.
    send(TouchPhase::Began, {t});
    EXPECT_EQ(send(TouchPhase::Cancelled, {t}), Log{"c:cancelled:1"});
}

// Two fingers at once: the single-touch handler takes the one it wants and
// the multi-touch handlers get the rest, in one set.
TEST_F(TouchTest, MultiTouchHandlersGetWhatIsLeft) {
    // With ids 1, 2 and 4 this claims just the first and leaves two touches over, enough to show
    // that the rest arrives as one set.
    Claimer odd("odd", log_, [](Touch* t) { return t->id() % 2 == 1; });
    dispatcher_.addTargetedHandler(&odd, 0, true);
    Watcher first("first", log_), second("second", log_);
    // The handler with the later priority is added first, so "first" before "second" in the log
    // can only come from the priorities.
    dispatcher_.addStandardHandler(&second, 5);
    dispatcher_.addStandardHandler(&first, -5);
    Touch* a = touch(1);
    Touch* b = touch(2);
    Touch* c = touch(4);
    EXPECT_EQ(send(TouchPhase::Began, {a, b, c}),
              (Log{"odd:began:1", "odd:began:2", "odd:began:4", "first:began:2,4", "second:began:2,4"}));
    EXPECT_EQ(send(TouchPhase::Moved, {a, b, c}), (Log{"odd:moved:1", "first:moved:2,4", "second:moved:2,4"}));
    // Only the claimed finger lifts: the multi-touch handlers are not called.
    EXPECT_EQ(send(TouchPhase::Ended, {a}), Log{"odd:ended:1"});
    // The single-touch handler was asked about both of these and declined, so it does not hear
    // them end.
    EXPECT_EQ(send(TouchPhase::Ended, {b, c}), (Log{"first:ended:2,4", "second:ended:2,4"}));
}

// Each touch is claimed on its own: a handler that claimed one finger is not
// sent another finger's moves.
TEST_F(TouchTest, ClaimsAreKeptPerTouch) {
    // Touch 1 is claimed and swallowed here, so the second handler is not asked about it. Touch 2
    // is declined here and goes on to the second handler, which leaves two claims open at once.
    Claimer one("one", log_, [](Touch* t) { return t->id() == 1; });
    Claimer two("two", log_, [](Touch* t) { return t->id() == 2; });
    dispatcher_.addTargetedHandler(&one, 0, true);
    dispatcher_.addTargetedHandler(&two, 1, true);
    Touch* a = touch(1);
    Touch* b = touch(2);
    send(TouchPhase::Began, {a});
    send(TouchPhase::Began, {b});
    EXPECT_EQ(send(TouchPhase::Moved, {b}), Log{"two:moved:2"});
    EXPECT_EQ(send(TouchPhase::Moved, {a, b}), (Log{"one:moved:1", "two:moved:2"}));
}

TEST_F(TouchTest, HandlerRemovedDuringDispatchIsNotCalledAfterwards) {
    Claimer first("first", log_, never), gone("gone", log_, always), last("last", log_, never);
    Watcher goneToo("goneToo", log_), stays("stays", log_);
    dispatcher_.addTargetedHandler(&first, 0, true);
    dispatcher_.addTargetedHandler(&gone, 1, true);
    dispatcher_.addTargetedHandler(&last, 2, true);
    dispatcher_.addStandardHandler(&goneToo, 0);
    dispatcher_.addStandardHandler(&stays, 1);
    // Runs while the first handler is being asked, before the turn of either handler it removes.
    // Had "gone" still been called, it would have claimed and swallowed the touch, and neither
    // "last" nor "stays" would be in the log.
    first.onBegan = [&](Touch*) {
        dispatcher_.removeHandler(static_cast<TargetedTouchHandler*>(&gone));
        dispatcher_.removeHandler(static_cast<StandardTouchHandler*>(&goneToo));
    };
    Touch* t = touch(1);
    EXPECT_EQ(send(TouchPhase::Began, {t}), (Log{"first:began:1", "last:began:1", "stays:began:1"}));
    // Five were added and two removed, one of each kind.
    EXPECT_EQ(dispatcher_.handlerCount(), 3u);
}

// A handler that claimed a touch and is then removed hears nothing more of it.
TEST_F(TouchTest, RemovedClaimerHearsNoMore) {
    Claimer c("c", log_, always);
    Watcher all("all", log_);
    dispatcher_.addTargetedHandler(&c, 0, true);
    dispatcher_.addStandardHandler(&all, 0);
    Touch* t = touch(1);
    send(TouchPhase::Began, {t});
    dispatcher_.removeHandler(static_cast<TargetedTouchHandler*>(&c));
    Log moved = send(TouchPhase::Moved, {t});
    // Counts only the removed handler's entry, so the test leaves open whether the multi-touch
    // handler gets the move.
    EXPECT_EQ(std::count(moved.begin(), moved.end(), "c:moved:1"), 0);
}

TEST_F(TouchTest, HandlersAddedDuringDispatchWaitForTheNextEvent) {
    Claimer early("early", log_, never), added("added", log_, always);
    Watcher later("later", log_);
    dispatcher_.addTargetedHandler(&early, 0, true);
    early.onBegan = [&](Touch* t) {
        // Touch 1 alone triggers the adding, so asking this handler about a later touch could not
        // register the two again.
        if (t->id() != 1) return;
        dispatcher_.addTargetedHandler(&added, -10, true);  // ahead of everyone
        dispatcher_.addStandardHandler(&later, 0);
    };
    Touch* a = touch(1);
    // Nobody claimed the touch, yet "later" is missing as well: waiting for the next event holds
    // for both kinds of handler.
    EXPECT_EQ(send(TouchPhase::Began, {a}), Log{"early:began:1"});
    EXPECT_EQ(dispatcher_.handlerCount(), 3u);
    // The touch that was going on when they came is not theirs.
    EXPECT_EQ(send(TouchPhase::Moved, {a}), Log{"later:moved:1"});
    Touch* b = touch(2);
    // Now -10 counts: the new handler is asked before "early" at 0, and since it claims and
    // swallows, neither "early" nor "later" hears of touch 2.
    EXPECT_EQ(send(TouchPhase::Began, {b}), Log{"added:began:2"});
}

// Adding during a dispatch and removing again before it ends leaves nothing behind.
TEST_F(TouchTest, AddedAndRemovedWithinOneDispatch) {
    Claimer early("early", log_, never), flicker("flicker", log_, always);
    dispatcher_.addTargetedHandler(&early, 0, true);
    early.onBegan = [&](Touch*) {
        dispatcher_.addTargetedHandler(&flicker, -1, true);
        // The handler is still waiting to join at this point, so the removal has to reach those
        // waiting too. Otherwise it would join when the dispatch ends and the count would be 2.
        dispatcher_.removeHandler(static_cast<TargetedTouchHandler*>(&flicker));
    };
    send(TouchPhase::Began, {touch(1)});
    EXPECT_EQ(dispatcher_.handlerCount(), 1u);
}

TEST_F(TouchTest, AddingTwiceKeepsOneEntry) {
    Claimer c("c", log_, never);
    dispatcher_.addTargetedHandler(&c, 0, true);
    // The second call differs in priority, so an entry kept per priority would show up as two
    // "c:began:1" lines. The test does not settle which priority holds.
    dispatcher_.addTargetedHandler(&c, 5, true);
    EXPECT_EQ(send(TouchPhase::Began, {touch(1)}), Log{"c:began:1"});
}

}  // namespace
