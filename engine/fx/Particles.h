#pragma once
// Particle effects with ready-made presets. Each system draws its own seeded
// random numbers, so headless runs repeat exactly.
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "engine/scene/Node.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"

namespace eng {

class ParticleSystem : public Node {
public:
    enum class Preset { Galaxy, Smoke };
    // Straight (not premultiplied) RGBA, 0..1. Each particle starts at
    // `start` give or take `startVar` per channel, ends at `end` give or take
    // `endVar`, and fades evenly between the two over its life; channels are
    // clamped to 0..1 as the particle is made.
    struct Colours {
        Color4F start, startVar, end, endVar;
    };
    static Ptr<ParticleSystem> create(Preset preset, int particles, uint32_t seed = 1);
    ParticleSystem(Preset preset, int particles, uint32_t seed);
    const char* className() const override { return "ParticleSystem"; }

    void setTexture(Ptr<Texture> t) { texture_ = t; }
    // Without a picture of its own a system draws a soft white dot.
    void setPicture(const std::string& file);
    Texture* texture() const { return texture_.get(); }
    int totalParticles() const { return total_; }
    int liveParticles() const { return int(live_.size()); }
    // Every live particle's position, size and colour is a finite number.
    bool particlesFinite() const;
    // A preset's colours and blend suit its own effect; a scene may give the
    // same motion another look. Particles already alive keep theirs.
    void setColours(const Colours& colours) { cfg_.colours = colours; }
    const Colours& colours() const { return cfg_.colours; }
    // Additive particles add light (a glow); the others cover what is behind.
    void setAdditive(bool additive) { cfg_.additive = additive; }
    // Side of a new particle's square, in points, give or take `variance`;
    // it keeps that size for its life. Particles already alive keep theirs.
    void setStartSize(float size, float variance) {
        cfg_.startSize = size, cfg_.startSizeVar = variance, cfg_.endSize = -1;
    }
    bool additive() const { return cfg_.additive; }
    void stopSystem() { active_ = false; }
    void resetSystem();

    void update(float dt) override;
    void draw(Renderer& r, const Affine& nodeToWorld) override;
    void dumpFields(nlohmann::ordered_json& out) const override;
    void onEnter() override;

private:
    struct Particle {
        Vec2 pos, dir;  // in the node's space; dir is the velocity
        float size, sizeDelta, life;
        float radialAccel, tangentialAccel;
        float color[4], colorDelta[4];  // not premultiplied
    };
    struct Config {
        float life, lifeVar, emissionRate;
        float angle, angleVar, speed, speedVar, gravityX, gravityY;
        float radialAccel, radialAccelVar, tangentialAccel, tangentialAccelVar;
        float startSize, startSizeVar, endSize;  // endSize < 0: keep the start size
        float posVarX, posVarY;
        Colours colours;
        bool additive;
    };
    void emit();
    float rand11();
    // Grows the box that holds every live particle, in the node's space.
    void cover(const Particle& p);

    Preset preset_;
    Config cfg_{};
    int total_;
    uint32_t seed_;
    std::vector<Particle> live_;
    // Kept as they move, so a system far off screen is skipped in one test,
    // with the side of the largest particle.
    Vec2 boundsMin_, boundsMax_;
    float largest_ = 0;
    float emitCounter_ = 0, elapsed_ = 0;
    bool active_ = true;
    std::mt19937 rng_;
    Ptr<Texture> texture_;
};

}  // namespace eng
