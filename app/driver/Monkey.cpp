#include "app/driver/Monkey.h"

#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <deque>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "app/driver/Game.h"
#include "app/driver/Invariants.h"
#include "engine/base/StopSignal.h"
#include "engine/scene/Director.h"
#include "engine/ui/Menu.h"

namespace driver {

namespace {

// splitmix64: tiny, and the same numbers from every compiler and library,
// which the standard distributions do not promise.
class Random {
public:
    explicit Random(uint64_t seed) : state_(seed) {}
    uint64_t next() {
        uint64_t z = (state_ += 0x9e3779b97f4a7c15ull);
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
        return z ^ (z >> 31);
    }
    long below(long n) { return n <= 0 ? 0 : long(next() % uint64_t(n)); }
    float between(float lo, float hi) { return lo + (hi - lo) * float(next() >> 40) / float(1ull << 24); }
    bool chance(int percent) { return below(100) < percent; }

private:
    uint64_t state_;
};

struct BrokenInvariant {
    std::string what;
};

// Strings the Java side might hand the scale callback, odd ones first.
const char* const kScaleTexts[] = {
    "", " ", "0", "-1", "-100", "1", "50", "100", "150", "250", "abc", "12abc", "  42", "+7", "0x20", "1e3",
    "3.9", "-0", "2147483647", "2147483648", "-2147483649", "99999999999999999999", "NaN", "inf", "%d%s%n",
    "\xd9\xa3", "\xff\xfe\xfd", "\t9",
};

class Monkey {
public:
    Monkey(Game& game, uint64_t seed, long events) : game_(game), random_(seed), seed_(seed), events_(events) {}

    int run() {
        auto started = std::chrono::steady_clock::now();
        long firstFrame = game_.framesRun();
        game_.setAfterFrame([this] {
            seen_.insert(eng::Director::get().runningScene()->layerClassName());
            if (std::string what = invariants_.check(); !what.empty()) throw BrokenInvariant{what};
        });
        long event = 0;
        int code = 0;
        try {
            for (event = 1; event <= events_ && !eng::stopSignal(); ++event) play();
        } catch (const BrokenInvariant& broken) {
            report(event, broken.what);
            code = 3;
        }
        game_.setAfterFrame(nullptr);
        if (code) return code;
        double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        std::string scenes;
        for (auto& s : seen_) scenes += " " + s;
        struct rusage usage {};
        getrusage(RUSAGE_SELF, &usage);  // the peak of the whole process so far
        std::fprintf(stderr, "monkey: seed %llu: %ld events, %ld frames, %.1f s, peak %ld MiB; scenes reached:%s\n",
                     static_cast<unsigned long long>(seed_), event - 1, game_.framesRun() - firstFrame, seconds,
                     usage.ru_maxrss / 1024, scenes.c_str());
        return 0;
    }

private:
    // What a touch aims at (see aimed() below): a button or a sprite, or only
    // one kind, falling back on the other when the scene has none of it.
    // Shown keeps to pictures that show: a scroll arrow or a tray's tool
    // among a scene's many hidden pictures.
    enum class Aim { Any, Button, Sprite, Shown };

    void play() {
        // Each kind of event and its share, per mille, in each mood. Roaming
        // plays everything; working stays in the scene (no back key, no
        // lifecycle or Java-side event), so the activity scenes' tools, panels
        // and lists are worked through and not only glimpsed on the way out.
        struct Kind {
            int perMille;
            void (Monkey::*play)();
        };
        static const Kind kRoaming[] = {
            {270, &Monkey::aimedTap},  {60, &Monkey::tapAnywhere}, {150, &Monkey::drag},
            {20, &Monkey::wander},
            {40, &Monkey::press},      {80, &Monkey::finger},      {30, &Monkey::strayTouch},
            {130, &Monkey::wait},      {60, &Monkey::back},        {20, &Monkey::background},
            {40, &Monkey::foreground}, {2, &Monkey::loseContext},  {50, &Monkey::scaleView},
            {30, &Monkey::adCallback}, {18, &Monkey::adGravity},
        };
        static const Kind kWorking[] = {
            {320, &Monkey::aimedTap}, {30, &Monkey::tapAnywhere}, {220, &Monkey::drag},
            {120, &Monkey::press},    {50, &Monkey::finger},      {10, &Monkey::strayTouch},
            {70, &Monkey::wait},      {130, &Monkey::chain},      {50, &Monkey::wander},
        };
        if (--moodLeft_ <= 0) {
            working_ = random_.chance(50);
            moodLeft_ = 100 + random_.below(400);
        }
        long roll = random_.below(1000);
        auto pick = [&](const auto& kinds) {
            for (const Kind& k : kinds)
                if ((roll -= k.perMille) < 0) return (this->*k.play)();
            wait();  // the rest of a table whose shares fall short of 1000
        };
        working_ ? pick(kWorking) : pick(kRoaming);
    }

    // --- events -------------------------------------------------------------

    void aimedTap() { tap(aimed()); }
    void tapAnywhere() { tap(anywhere()); }

    void tap(eng::Vec2 p) {
        note("tap " + point(p));
        game_.tap(0, p);
    }

    void drag() {
        eng::Vec2 from = aimed(), to = random_.chance(50) ? aimed() : anywhere();
        long moves = 1 + random_.below(12);
        note("drag " + point(from) + " " + point(to) + " " + std::to_string(moves));
        game_.drag(0, from, to, moves);
    }

    // A button tapped, then a few touches in the same scene: what choosing a
    // category, an item or a tool and then using it takes (a lipstick drawn
    // over the lips, a spa tool held over the face, a row scrolled with its
    // arrows and a button further along tapped). Odds are a button tapped
    // before or after the one that opens a panel has closed it again, so
    // the follow-ups are several. Half the chains first hold a sprite (an
    // arrow, as often as not) and let the row's glide end, so the buttons
    // it brought on stand still to be tapped.
    void chain() {
        if (random_.chance(50)) pressThenSettle();
        tap(aimed(Aim::Button));
        long follow = 1 + random_.below(5);
        for (long i = 0; i < follow; ++i) {
            long roll = random_.below(100);
            if (roll < 35) wander();
            else if (roll < 60) pressThenSettle();
            else if (roll < 90) tap(aimed(Aim::Button));
            else aimedTap();
        }
    }

    void pressThenSettle() {
        press(Aim::Shown);
        long frames = 30 + random_.below(40);
        note("frames " + std::to_string(frames));
        game_.frames(frames);
    }

    // A long drag through a few targets, a frame after each move: a brush
    // or a tool taken from a tray and kept on the face for a while.
    void wander() {
        eng::Vec2 p = aimed(random_.chance(50) ? Aim::Sprite : Aim::Any);
        note("down 0 " + point(p));
        game_.touch(eng::TouchPhase::Began, 0, p.x, p.y);
        long legs = 2 + random_.below(4);
        for (long leg = 0; leg < legs; ++leg) {
            eng::Vec2 to = aimed(Aim::Sprite);
            long moves = 4 + random_.below(40);
            // One line for the leg keeps a failure's report short; the
            // replay of the seed plays every move.
            note("# " + std::to_string(moves) + " moves evenly to " + point(to) + ", a frame after each");
            for (long i = 1; i <= moves; ++i) {
                float t = float(i) / float(moves);
                game_.touch(eng::TouchPhase::Moved, 0, p.x + (to.x - p.x) * t, p.y + (to.y - p.y) * t);
                game_.frames(1);
            }
            p = to;
        }
        note("up 0 " + point(p));
        game_.touch(eng::TouchPhase::Ended, 0, p.x, p.y);
        game_.frames(1);
    }

    // A finger held on a target for a while, wandering a little: what holds
    // and scroll arrows need, which a tap's one frame does not give.
    void press() { press(Aim::Any); }
    void press(Aim aim) {
        eng::Vec2 p = aimed(aim);
        long frames = 2 + random_.below(random_.chance(70) ? 30 : 150);
        note("down 0 " + point(p));
        game_.touch(eng::TouchPhase::Began, 0, p.x, p.y);
        long held = 0;  // frames run since the last line noted
        for (long i = 0; i < frames; ++i) {
            if (random_.chance(20)) {
                p = {p.x + random_.between(-6, 6), p.y + random_.between(-6, 6)};
                if (held) note("frames " + std::to_string(held));
                held = 0;
                note("move 0 " + point(p));
                game_.touch(eng::TouchPhase::Moved, 0, p.x, p.y);
            }
            game_.frames(1);
            ++held;
        }
        note("frames " + std::to_string(held));
        note("up 0 " + point(p));
        game_.touch(eng::TouchPhase::Ended, 0, p.x, p.y);
        game_.frames(1);
    }

    // Fingers 1 to 4 go down, move and go up in any order, over other touches.
    void finger() {
        int id = 1 + int(random_.below(4));
        bool down = fingersDown_.count(id) != 0;
        eng::Vec2 p = random_.chance(70) ? aimed() : anywhere();
        eng::TouchPhase phase = !down ? eng::TouchPhase::Began
                                : random_.chance(60) ? eng::TouchPhase::Moved
                                                     : eng::TouchPhase::Ended;
        if (phase == eng::TouchPhase::Began) fingersDown_.insert(id);
        if (phase == eng::TouchPhase::Ended) fingersDown_.erase(id);
        touchThenFrame(phase, id, p);
    }

    // Moves and ends of touches that never began, and a second begin.
    void strayTouch() {
        static const eng::TouchPhase kPhases[] = {eng::TouchPhase::Moved, eng::TouchPhase::Ended,
                                                  eng::TouchPhase::Began};
        eng::TouchPhase phase = kPhases[random_.below(3)];
        int id = phase == eng::TouchPhase::Began ? 0 : 5 + int(random_.below(5));
        touchThenFrame(phase, id, anywhere());
    }

    void touchThenFrame(eng::TouchPhase phase, int id, eng::Vec2 p) {
        const char* word = phase == eng::TouchPhase::Began ? "down" : phase == eng::TouchPhase::Moved ? "move" : "up";
        note(std::string(word) + " " + std::to_string(id) + " " + point(p));
        game_.touch(phase, id, p.x, p.y);
        game_.frames(1);
    }

    // Mostly a few frames, now and then a few seconds.
    void wait() {
        long frames = 1 + random_.below(random_.chance(80) ? 20 : 240);
        note("frames " + std::to_string(frames));
        game_.frames(frames);
    }

    void back() {
        after("back", [this] { game_.back(); });
    }
    void background() {
        after("background", [this] { game_.background(); });
    }
    void foreground() {
        after("foreground", [this] { game_.foreground(); });
    }

    template <class F>
    void after(const char* line, F deliver) {
        note(line);
        deliver();
        game_.frames(1);
    }

    void loseContext() {
        note("context-lost");
        std::string error;
        if (!game_.loseContext(error)) throw BrokenInvariant{"no new GL context: " + error};
        game_.frames(1);
    }

    void scaleView() {
        std::string text = random_.chance(5) ? std::string(size_t(1 + random_.below(5000)), '9')
                                             : kScaleTexts[random_.below(std::size(kScaleTexts))];
        note("java ScaleMyView " + text);
        game_.java("ScaleMyView", text);
        game_.frames(1);
    }

    void adCallback() {
        const char* name = random_.chance(50) ? "isAdColonyAdAvailable" : "AdColonyVideoShown";
        after((std::string("java ") + name).c_str(), [&] { game_.java(name, ""); });
    }

    void adGravity() {
        bool bottom = random_.chance(50);
        note(std::string("setting Ad_Gravity_Bottom ") + (bottom ? "true" : "false"));
        game_.setting("Ad_Gravity_Bottom", bottom);
        game_.frames(1);
    }

    // --- where fingers land -----------------------------------------------

    // Most touches go where something can be hit: an enabled button that
    // shows, or a sprite whose box a scene's touch handlers may test (shown
    // or not), the part of it on the screen, in scene points. Buttons first.
    // Sprites of one picture count as one target (then one of them is
    // taken): a face's dozen pimples or a brow's hairs would otherwise
    // crowd out the one arrow that scrolls a tray.
    struct Areas {
        std::vector<std::string> pictures;  // in the order first met
        std::vector<std::string> shown;     // those with a sprite that shows
        std::map<std::string, std::vector<eng::Rect>> boxes;
        bool empty() const { return pictures.empty(); }
    };

    eng::Vec2 aimed(Aim aim = Aim::Any) {
        std::vector<eng::Rect> buttons;
        Areas areas;
        if (const eng::Scene* running = eng::Director::get().runningScene())
            collect(running, eng::Affine::identity(), true, buttons, areas);
        const std::vector<eng::Rect>* pick = &buttons;
        bool sprite = aim == Aim::Sprite || aim == Aim::Shown || (aim == Aim::Any && random_.chance(40));
        const std::vector<std::string>& pictures =
            aim == Aim::Shown && !areas.shown.empty() ? areas.shown : areas.pictures;
        if (!areas.empty() && (buttons.empty() || sprite))
            pick = &areas.boxes[pictures[size_t(random_.below(long(pictures.size())))]];
        if (pick->empty()) return anywhere();
        const eng::Rect& box = (*pick)[size_t(random_.below(long(pick->size())))];
        return {random_.between(box.minX(), box.maxX()), random_.between(box.minY(), box.maxY())};
    }

    // Anywhere on the screen, and now and then a little off it.
    eng::Vec2 anywhere() {
        eng::Size win = eng::Director::get().winSize();
        float margin = random_.chance(10) ? 40.0f : 0.0f;
        return {random_.between(-margin, win.width + margin), random_.between(-margin, win.height + margin)};
    }

    void collect(const eng::Node* node, const eng::Affine& parentToWorld, bool shown, std::vector<eng::Rect>& buttons,
                 Areas& areas) {
        eng::Affine world = parentToWorld * node->nodeToParent();
        shown = shown && node->isVisible();
        eng::Size win = eng::Director::get().winSize();
        eng::Rect box = world.apply(eng::Rect(0, 0, node->contentSize().width, node->contentSize().height));
        float x0 = std::max(box.minX(), 0.0f), x1 = std::min(box.maxX(), win.width);
        float y0 = std::max(box.minY(), 0.0f), y1 = std::min(box.maxY(), win.height);
        // A backdrop covers everything; aiming at it is aiming anywhere.
        bool target = x1 > x0 && y1 > y0 && (x1 - x0) * (y1 - y0) < win.width * win.height * 0.9f;
        eng::Rect onScreen(x0, y0, x1 - x0, y1 - y0);
        if (auto* item = dynamic_cast<const eng::MenuItem*>(node)) {
            if (target && shown && item->isEnabled()) buttons.push_back(onScreen);
            return;  // its pictures are part of it
        }
        if (auto* sprite = dynamic_cast<const eng::Sprite*>(node); sprite && target) {
            auto& boxes = areas.boxes[sprite->picture()];
            if (boxes.empty()) areas.pictures.push_back(sprite->picture());
            if (shown && std::find(areas.shown.begin(), areas.shown.end(), sprite->picture()) == areas.shown.end())
                areas.shown.push_back(sprite->picture());
            boxes.push_back(onScreen);
        }
        for (auto& c : node->children()) collect(c.get(), world, shown, buttons, areas);
    }

    // --- the record ---------------------------------------------------------

    static std::string point(eng::Vec2 p) {
        char buf[64];
        std::snprintf(buf, sizeof buf, "%.2f %.2f", double(p.x), double(p.y));
        return buf;
    }

    // The last events as script lines, for the report.
    void note(std::string line) {
        recent_.push_back(std::move(line));
        if (recent_.size() > kRecent) recent_.pop_front();
    }

    void report(long event, const std::string& what) {
        std::fprintf(stderr, "monkey: seed %llu, event %ld of %ld, frame %ld: %s\n",
                     static_cast<unsigned long long>(seed_), event, events_, eng::Director::get().frameCount(),
                     what.c_str());
        std::fprintf(stderr, "monkey: the last events, as script lines:\n");
        for (auto& line : recent_) std::fprintf(stderr, "  %s\n", line.c_str());
        std::fprintf(stderr, "monkey: replay with \"monkey %llu %ld\"; the state dump follows on standard output\n",
                     static_cast<unsigned long long>(seed_), event);
        std::string error;
        game_.dump("-", error);
    }

    static constexpr size_t kRecent = 24;
    Game& game_;
    Random random_;
    uint64_t seed_;
    long events_;
    Invariants invariants_;
    std::set<int> fingersDown_;
    bool working_ = false;
    long moodLeft_ = 0;
    std::set<std::string> seen_;
    std::deque<std::string> recent_;
};

}  // namespace

int runMonkey(Game& game, uint64_t seed, long events) { return Monkey(game, seed, events).run(); }

}  // namespace driver
