// Each heroine keeps her own eye colour in every close-up and on the
// wardrobe figure: her iris is in her own eye back, and the natural-eye
// layers both heroines share must leave it showing. A chosen eye colour
// covers it whole, so it shows alike on both.
#include <gtest/gtest.h>

#include <ostream>
#include <vector>

#include "Harness.h"
#include "MakeUpTable.h"
#include "Roads.h"
#include "engine/render/Image.h"

namespace {

struct Rgb {
    int r, g, b;
};
struct Point {
    double x, y;  // design points
};

// The colours at two points of a screenshot the script ends with.
std::vector<Rgb> colours(const std::string& script, const Point* points) {
    const std::string file = harness::tempDir() + "/eyes.png";
    harness::Run r = harness::run(script + "frames 2\nscreenshot " + file + "\n");
    EXPECT_EQ(r.exitCode, 0) << r.stderrText;
    eng::Image shot;
    std::string error;
    EXPECT_TRUE(shot.load(file, error)) << error;
    std::vector<Rgb> out;
    for (int i = 0; i < 2; ++i) {
        Point p = points[i];
        if (shot.width == 0) {
            out.push_back({0, 0, 0});
            continue;
        }
        uint32_t v = shot.pixel(int(p.x), shot.height - 1 - int(p.y));
        out.push_back({int(v >> 24), int(v >> 16 & 0xff), int(v >> 8 & 0xff)});
    }
    return out;
}

std::ostream& operator<<(std::ostream& os, const Rgb& c) {
    return os << "(" << c.r << ", " << c.g << ", " << c.b << ")";
}

bool skyBlue(const Rgb& c) { return c.b > c.r + 80 && c.b >= c.g; }
bool amberBrown(const Rgb& c) { return c.r > c.b + 80 && c.r > c.g; }

// A point of each iris, between the pupil and the rim and clear of the
// glints and the shine.
const Point kCloseUp[] = {{229, 518}, {517, 518}};
const Point kFigure[] = {{344, 831}, {393, 831}};

struct Scene {
    const char* name;
    int nexts;  // pages of the activity menu before it
    const Point* irises;
};
const Scene kScenes[] = {{"make-up table", 2, kCloseUp}, {"facial spa", 0, kCloseUp}, {"wardrobe", 3, kFigure}};

TEST(HeroineEyes, EachKeepsHerOwnIrisColourInEveryScene) {
    for (const Scene& s : kScenes) {
        auto first = colours(roads::toActivity(s.nexts, roads::kToLevel), s.irises);
        auto second = colours(roads::toActivity(s.nexts, roads::kToLevelWithHeroine2), s.irises);
        for (int eye = 0; eye < 2; ++eye) {
            EXPECT_TRUE(skyBlue(first[eye])) << s.name << ", heroine 1, eye " << eye << ": " << first[eye];
            EXPECT_TRUE(amberBrown(second[eye])) << s.name << ", heroine 2, eye " << eye << ": " << second[eye];
        }
    }
}

TEST(HeroineEyes, AChosenColourCoversEitherHeroinesIrisAlike) {
    struct Chosen {
        const char* where;
        std::string (*road)(const std::string& level);
        const Point* irises;
    };
    const Chosen cases[] = {
        {"make-up table, eye colour 5",
         [](const std::string& level) {
             return table::choose("eyecolor_method", "panel10", 5, roads::toActivity(2, level)) + table::kClose;
         },
         kCloseUp},
        {"wardrobe, eye colour 7 carried over",
         [](const std::string& level) { return roads::toDressUpWith("state eyeball_synk_id 7\n", level); }, kFigure},
    };
    for (const Chosen& c : cases) {
        auto first = colours(c.road(roads::kToLevel), c.irises);
        auto second = colours(c.road(roads::kToLevelWithHeroine2), c.irises);
        for (int eye = 0; eye < 2; ++eye) {
            EXPECT_NEAR(first[eye].r, second[eye].r, 3) << c.where << ", eye " << eye;
            EXPECT_NEAR(first[eye].g, second[eye].g, 3) << c.where << ", eye " << eye;
            EXPECT_NEAR(first[eye].b, second[eye].b, 3) << c.where << ", eye " << eye;
        }
    }
}

}  // namespace
