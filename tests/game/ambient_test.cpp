// The bubbles and fish of the title, the wardrobe and the two face scenes:
// where the routes put them at chosen times. The routes start when the scene enters, and their first step moves
// nothing, so after the road to the title the clock of every route reads 0.
#include <gtest/gtest.h>

#include <cmath>

#include "Harness.h"
#include "Roads.h"

using harness::json;

namespace {

struct Point {
    double x, y;
};

// An endless route: glide from the start to `target` in `d` seconds, jump to
// `back`, and glide again from there.
Point along(Point created, Point target, double d, Point back, double t) {
    Point from = created;
    if (t >= d) {
        t = std::fmod(t, d);
        from = back;
    }
    double f = t / d;
    return {from.x + (target.x - from.x) * f, from.y + (target.y - from.y) * f};
}

struct Route {
    const char* name;
    Point created, target;
    double duration;
    Point back;
};

// Bubbles rise in their columns from y = -30 to 1052; bubbles 4 to 6 are made
// away from their columns.
Route bubble(const char* name, double createdX, double column, double d) {
    return {name, {createdX, -30}, {column, 1052}, d, {column, -30}};
}

// Both scenes' bubbles rise in the same columns; bubbles 4 to 6 are made away
// from theirs.
std::vector<Route> withBubbles(std::initializer_list<Route> fish) {
    std::vector<Route> routes = {
        bubble("bubble1", 128, 128, 10), bubble("bubble2", 378, 378, 9), bubble("bubble3", 648, 648, 11),
        bubble("bubble4", 228, 128, 6),  bubble("bubble5", 478, 378, 5), bubble("bubble6", 548, 648, 4),
    };
    routes.insert(routes.end(), fish);
    return routes;
}

const std::vector<Route> kTitleRoutes = withBubbles({
    {"fish1", {900, 700}, {-30, 700}, 10, {900, 700}},
    {"fish2", {900, 900}, {-30, 400}, 15, {900, 900}},
    {"fish3", {900, 600}, {-30, 900}, 20, {900, 600}},
    {"fish4", {900, 400}, {-30, 800}, 25, {900, 400}},
});

// The wardrobe's fish start far right, low, and each swims 30 s to its own
// corner.
const std::vector<Route> kWardrobeRoutes = withBubbles({
    {"fish1", {900, 30}, {-100, 300}, 30, {900, 200}},
    {"fish2", {1500, 20}, {-50, 400}, 30, {900, 400}},
    {"fish3", {2000, 40}, {-150, 900}, 30, {900, 600}},
    {"fish4", {2500, 50}, {-200, 800}, 30, {900, 200}},
});

// The face scenes have no fish, and their bubbles rise in two columns: bubble
// 2 straight up at 128, bubble 5 over to 648.
const std::vector<Route> kTwoColumnRoutes = {
    bubble("bubble1", 128, 128, 10), bubble("bubble2", 128, 128, 9), bubble("bubble3", 648, 648, 11),
    bubble("bubble4", 228, 128, 6),  bubble("bubble5", 478, 648, 5), bubble("bubble6", 548, 648, 4),
};

// The dumps at each moment after `road`, when the routes' clocks read `start`.
template <class Check>
void atMoments(const std::string& road, const std::vector<double>& moments, double start,
               const std::vector<Route>& routes, Check check) {
    std::vector<std::string> steps;
    double previous = 0;
    for (double t : moments) {
        steps.push_back(t == previous ? "frames 0" : "seconds " + std::to_string(t - previous));
        previous = t;
    }
    auto dumps = roads::dumpsAfter(road, steps);
    for (size_t i = 0; i < dumps.size(); ++i)
        for (const Route& r : routes) {
            Point want = along(r.created, r.target, r.duration, r.back, start + moments[i]);
            const json& n = roads::node(dumps[i], r.name);
            SCOPED_TRACE(std::string(r.name) + " at " + std::to_string(moments[i]) + " s");
            EXPECT_NEAR(n["x"].get<double>(), want.x, 0.5);
            EXPECT_NEAR(n["y"].get<double>(), want.y, 0.5);
            check(dumps[i], r, n);
        }
}

// Moments chosen inside first rounds and inside later ones, away from the
// ends of the rounds (where a frame decides which side of the jump we are on).
TEST(TitleAmbient, EveryRouteIsWhereItsTableSays) {
    atMoments(roads::kToTitle, {0, 1.5, 3, 4.5, 7, 13.25, 16.5, 31}, 0, kTitleRoutes,
              [](const json& dump, const Route&, const json& n) {
                  EXPECT_EQ(dump["running"], "TitleScreen");
                  EXPECT_EQ(n["actions"], 1);
              });
}

// The activity menu opens the wardrobe as its picture is touched, so the
// release's frame has already run when the road ends. Its fish swim at half size.
TEST(WardrobeAmbient, EveryRouteIsWhereItsTableSays) {
    atMoments(roads::kToDressUp, {0, 4.5, 13.25, 31, 47}, 1.0 / 60, kWardrobeRoutes,
              [](const json& dump, const Route& r, const json& n) {
                  EXPECT_EQ(dump["running"], "Mermaid_Dressup");
                  if (r.name[0] == 'f') {
                      EXPECT_DOUBLE_EQ(n["scaleX"].get<double>(), 0.5);
                  }
              });
}

TEST(FaceSceneAmbient, BubblesRiseInTwoColumns) {
    const std::pair<std::string, std::string> scenes[] = {
        {roads::kToFacial, "wedding_makeover"},
        {roads::kToMakeUp, "MakeUp"},
    };
    for (const auto& [road, running] : scenes) {
        SCOPED_TRACE(running);
        atMoments(road, {0, 4.5, 13.25}, 1.0 / 60, kTwoColumnRoutes,
                  [&](const json& dump, const Route&, const json&) { EXPECT_EQ(dump["running"], running); });
    }
}

// Bubble 4's first rise is slanted (228 -> 128), every later one straight.
TEST(TitleAmbient, DriftingBubbleSlantsOnlyOnItsFirstRise) {
    auto d = roads::dumpsAfter(roads::kToTitle, {"frames 0", "seconds 3", "seconds 2.9", "seconds 0.2", "seconds 3"});
    auto x = [&](int i) { return roads::node(d[i], "bubble4")["x"].get<double>(); };
    auto y = [&](int i) { return roads::node(d[i], "bubble4")["y"].get<double>(); };
    EXPECT_DOUBLE_EQ(x(0), 228);
    EXPECT_DOUBLE_EQ(y(0), -30);
    EXPECT_NEAR(x(1), 178, 0.5);                     // halfway up, halfway over
    EXPECT_NEAR(x(2), 128 + 100 * 0.1 / 6, 0.5);     // near the top
    EXPECT_NEAR(y(3), -30 + 1082 * 0.1 / 6, 0.5);    // back below the screen, rising again
    EXPECT_NEAR(x(3), 128, 0.01);
    EXPECT_NEAR(x(4), 128, 0.01);                    // the second rise is straight
    EXPECT_NEAR(y(4), -30 + 1082 * 3.1 / 6, 0.5);
}

// Time stands still in the background and the routes carry on afterwards.
TEST(TitleAmbient, RoutesPauseInTheBackground) {
    auto d = roads::dumpsAfter(roads::kToTitle, {"seconds 2\nbackground\nseconds 5", "foreground\nseconds 1"});
    Point at2 = along({900, 700}, {-30, 700}, 10, {900, 700}, 2);
    Point at3 = along({900, 700}, {-30, 700}, 10, {900, 700}, 3);
    EXPECT_NEAR(roads::node(d[0], "fish1")["x"].get<double>(), at2.x, 0.5);
    EXPECT_NEAR(roads::node(d[1], "fish1")["x"].get<double>(), at3.x, 0.5);
}

}  // namespace
