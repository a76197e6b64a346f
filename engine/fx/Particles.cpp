/*
 * Simulates and draws particles on the CPU, configured from one of two presets. Each update ages
 * and moves the live particles, drops the dead and then emits new ones at a steady rate; draw
 * turns the live list into point sprites or quads. Both update and emit feed the bounds and
 * largest size that draw uses to cull and to choose its path, so these must match the live list.
 * One seeded generator supplies the randomness, so a run repeats only with the same seed and the
 * same time steps.
 */
#include "engine/fx/Particles.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/base/Log.h"
#include "engine/render/TextureCache.h"

namespace eng {

namespace {

// Far more than any screen needs; a bigger count is a typo, not a wish.
constexpr int kMaxParticles = 10000;

float channel(const Color4F& c, int i) {
    const float all[4] = {c.r, c.g, c.b, c.a};
    return all[i];
}

// What a system that was given no picture draws: a soft white dot, fading
// from the centre to nothing at the rim.
Ptr<Texture> softDot() {
    constexpr int n = 32;
    Image img;
    img.width = img.height = n;
    img.rgba.resize(size_t(n) * n * 4);
    for (int y = 0; y < n; ++y) {
        for (int x = 0; x < n; ++x) {
            // Distance from the middle in radii, measured at pixel centres. The corner pixels lie
            // at about 1.37, which the clamp below turns into zero alpha.
            float d = std::hypot(x + 0.5f - n / 2.0f, y + 0.5f - n / 2.0f) / (n / 2.0f);
            float a = std::clamp(1.0f - d, 0.0f, 1.0f);
            uint8_t* p = &img.rgba[(size_t(y) * n + x) * 4];
            p[0] = p[1] = p[2] = 255;
            // Squaring softens the rim: halfway out, 0.5 becomes 0.25, stored as 64.
            p[3] = uint8_t(std::lround(a * a * 255));
        }
    }
    return TextureCache::get().addPixels("(soft dot)", img);
}

}  // namespace

Ptr<ParticleSystem> ParticleSystem::create(Preset preset, int particles, uint32_t seed) {
    return make<ParticleSystem>(preset, particles, seed);
}

ParticleSystem::ParticleSystem(Preset preset, int particles, uint32_t seed)
    : preset_(preset), total_(particles), seed_(seed), rng_(seed) {
    if (total_ < 0 || total_ > kMaxParticles) {
        warn("ParticleSystem: %d particles is out of range; using %d", total_,
             std::clamp(total_, 0, kMaxParticles));
        total_ = std::clamp(total_, 0, kMaxParticles);
    }
    Config& c = cfg_;
    if (preset == Preset::Galaxy) {
        // Flung out from the centre, pulled back and spun round it: a swirl.
        c.life = 4, c.lifeVar = 1;
        c.angle = 90, c.angleVar = 360;
        c.speed = 60, c.speedVar = 10;
        c.radialAccel = -80, c.radialAccelVar = 0;
        c.tangentialAccel = 80, c.tangentialAccelVar = 0;
        // A negative end size means that each particle keeps its starting size; emit resolves it.
        c.startSize = 37, c.startSizeVar = 10, c.endSize = -1;
        c.colours = {{0.12f, 0.25f, 0.76f, 1}, {0, 0, 0.2f, 0}, {0.5f, 0.2f, 0.7f, 0}, {0, 0, 0, 0}};
        c.additive = true;
    } else {
        // Puffs from a strip along the bottom drifting up, swelling as they thin out.
        c.life = 4, c.lifeVar = 1;
        c.angle = 90, c.angleVar = 5;
        c.speed = 25, c.speedVar = 10;
        c.gravityY = 0;
        c.startSize = 60, c.startSizeVar = 10, c.endSize = 100;
        c.posVarX = 20, c.posVarY = 0;
        c.colours = {{0.8f, 0.8f, 0.8f, 0.6f}, {0.02f, 0.02f, 0.02f, 0.1f}, {0.5f, 0.5f, 0.5f, 0}, {0, 0, 0, 0}};
        c.additive = false;
    }
    // Spreads the full count over one average life, which keeps the system roughly full: 100
    // particles living 4 seconds come at 25 a second. A count of zero gives rate 0, and update
    // returns before dividing by it.
    c.emissionRate = total_ > 0 ? float(total_) / c.life : 0;
}

// If this yields no texture, draw falls back to the soft dot.
void ParticleSystem::setPicture(const std::string& file) { texture_ = TextureCache::get().addImage(file); }

// Reseeds as well as clears, so a restart replays the same particles. The old bounds may stay,
// since draw skips an empty list and update resets them.
void ParticleSystem::resetSystem() {
    live_.clear();
    emitCounter_ = 0;
    elapsed_ = 0;
    active_ = true;
    rng_.seed(seed_);
}

// Uniform in [-1, 1], from the system's own generator so runs repeat.
float ParticleSystem::rand11() {
    // The distribution is built anew on each call, so it carries nothing over a reseed.
    return std::uniform_real_distribution<float>(-1.0f, 1.0f)(rng_);
}

// Each rand11 call moves the shared generator on, even where the variance is zero. Adding,
// removing or reordering calls therefore changes the particles that a given seed produces.
void ParticleSystem::emit() {
    const Config& c = cfg_;
    Particle p;
    p.pos = Vec2(c.posVarX * rand11(), c.posVarY * rand11());
    float rad = (c.angle + c.angleVar * rand11()) * float(M_PI) / 180.0f;
    float speed = c.speed + c.speedVar * rand11();
    p.dir = Vec2(std::cos(rad) * speed, std::sin(rad) * speed);
    p.radialAccel = c.radialAccel + c.radialAccelVar * rand11();
    p.tangentialAccel = c.tangentialAccel + c.tangentialAccelVar * rand11();
    // The floor of 0.1 seconds keeps the divisions by life below finite.
    p.life = std::max(0.1f, c.life + c.lifeVar * rand11());
    p.size = std::max(0.0f, c.startSize + c.startSizeVar * rand11());
    float endSize = c.endSize < 0 ? p.size : c.endSize;
    // Change per second, so the end size is reached as life runs out: 60 to 100 over 4 seconds is
    // 10 a second.
    p.sizeDelta = (endSize - p.size) / p.life;
    const Colours& k = c.colours;
    for (int i = 0; i < 4; ++i) {
        float start = std::clamp(channel(k.start, i) + channel(k.startVar, i) * rand11(), 0.0f, 1.0f);
        float end = std::clamp(channel(k.end, i) + channel(k.endVar, i) * rand11(), 0.0f, 1.0f);
        p.color[i] = start;
        p.colorDelta[i] = (end - start) / p.life;
    }
    live_.push_back(p);
    // The pass over older particles is already done, so a new one must add itself to the bounds.
    cover(p);
}

// Treats the particle as a square centred on its position. This only ever widens the bounds, which
// is why update resets them first.
void ParticleSystem::cover(const Particle& p) {
    float half = p.size / 2;
    boundsMin_.x = std::min(boundsMin_.x, p.pos.x - half);
    boundsMin_.y = std::min(boundsMin_.y, p.pos.y - half);
    boundsMax_.x = std::max(boundsMax_.x, p.pos.x + half);
    boundsMax_.y = std::max(boundsMax_.y, p.pos.y + half);
    largest_ = std::max(largest_, p.size);
}

void ParticleSystem::update(float dt) {
    if (dt <= 0) return;
    elapsed_ += dt;
    constexpr float kHuge = 3.4e38f;
    // Starts inside out, so that the first particle covered sets both corners.
    boundsMin_ = Vec2(kHuge, kHuge);
    boundsMax_ = Vec2(-kHuge, -kHuge);
    largest_ = 0;
    // Age and move what is alive; order is kept so drawing order repeats too.
    for (auto& p : live_) {
        p.life -= dt;
        // The dead are left for the sweep below, and neither move nor widen the bounds.
        if (p.life <= 0) continue;
        Vec2 radial;
        float len = std::sqrt(p.pos.x * p.pos.x + p.pos.y * p.pos.y);
        // A particle exactly at the centre has no outward direction; both directions stay zero and
        // only gravity acts on it.
        if (len > 0) radial = Vec2(p.pos.x / len, p.pos.y / len);
        // The outward direction turned a quarter anticlockwise: (1, 0) becomes (0, 1).
        Vec2 tangential(-radial.y, radial.x);
        Vec2 accel = radial * p.radialAccel + tangential * p.tangentialAccel + Vec2(cfg_.gravityX, cfg_.gravityY);
        p.dir += accel * dt;
        // Uses the velocity just changed, so the path depends on the step size.
        p.pos += p.dir * dt;
        p.size = std::max(0.0f, p.size + p.sizeDelta * dt);
        for (int i = 0; i < 4; ++i) p.color[i] = std::clamp(p.color[i] + p.colorDelta[i] * dt, 0.0f, 1.0f);
        cover(p);
    }
    live_.erase(std::remove_if(live_.begin(), live_.end(), [](const Particle& p) { return p.life <= 0; }),
                live_.end());

    // A stopped system emits nothing more, but its live particles have already been moved above
    // and live out their time.
    if (!active_ || cfg_.emissionRate <= 0) return;
    float every = 1.0f / cfg_.emissionRate;
    emitCounter_ += dt;
    // At 25 a second the interval is 0.04 s: a step of 0.1 s emits two and carries 0.02 s over.
    while (int(live_.size()) < total_ && emitCounter_ > every) {
        emit();
        emitCounter_ -= every;
    }
    // A full system does not bank emissions to burst out later.
    if (int(live_.size()) >= total_) emitCounter_ = std::min(emitCounter_, every);
}

void ParticleSystem::draw(Renderer& r, const Affine& nodeToWorld) {
    if (live_.empty()) return;
    if (!texture_) texture_ = softDot();
    // All four corners are mapped, because two would not describe the box once it is rotated.
    const Vec2 region[4] = {nodeToWorld.apply(boundsMin_), nodeToWorld.apply({boundsMax_.x, boundsMin_.y}),
                            nodeToWorld.apply({boundsMin_.x, boundsMax_.y}), nodeToWorld.apply(boundsMax_)};
    if (r.cullRegion(region, int(live_.size()))) return;
    const Blend blend = cfg_.additive ? Blend::Additive : Blend::Premultiplied;
    const float fade = float(opacity()) / 255.0f;
    auto byte = [](float v) { return uint8_t(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    // The drawn part of the picture (all of it, unless it is trimmed in an
    // atlas page), as a share of the particle's square. Image row 0 (the
    // top) sits at v0.
    const Rect share = texture_->drawnShare();
    // Squares that stay squares, wholly on the target, with the whole
    // picture over each: one point sprite per particle.
    const bool square = nodeToWorld.b == 0 && nodeToWorld.c == 0 && nodeToWorld.a == nodeToWorld.d && nodeToWorld.a > 0;
    const bool whole = share.minX() == 0 && share.minY() == 0 && share.maxX() == 1 && share.maxY() == 1;
    if (square && whole && r.pointsFit(region, largest_ * nodeToWorld.a)) {
        for (const auto& p : live_) {
            float a = p.color[3] * fade;
            // Colour is multiplied by the faded alpha for both blend modes: 0.8 at alpha 0.5 gives
            // 102.
            const uint8_t rgba[4] = {byte(p.color[0] * a), byte(p.color[1] * a), byte(p.color[2] * a), byte(a)};
            r.drawPoint(texture_.get(), nodeToWorld.apply(p.pos), p.size * nodeToWorld.a, rgba, blend);
        }
        return;
    }
    const TexturePart& part = texture_->part();
    // Shifts the share so that it is centred on the particle: a whole picture runs from -0.5 to
    // 0.5, and size 60 reaches 30 each way.
    const float l = share.minX() - 0.5f, rt = share.maxX() - 0.5f;
    const float b = share.minY() - 0.5f, t = share.maxY() - 0.5f;
    // Same order as the corners below: bottom left, bottom right, top left, top right. The bottom
    // pair takes v1, as the picture's top row is at v0.
    const float us[4] = {part.u0, part.u1, part.u0, part.u1};
    const float vs[4] = {part.v1, part.v1, part.v0, part.v0};
    for (const auto& p : live_) {
        float a = p.color[3] * fade;
        uint8_t cr = byte(p.color[0] * a), cg = byte(p.color[1] * a), cb = byte(p.color[2] * a), ca = byte(a);
        const Vec2 corners[4] = {{p.pos.x + l * p.size, p.pos.y + b * p.size},
                                 {p.pos.x + rt * p.size, p.pos.y + b * p.size},
                                 {p.pos.x + l * p.size, p.pos.y + t * p.size},
                                 {p.pos.x + rt * p.size, p.pos.y + t * p.size}};
        Quad q;
        for (int i = 0; i < 4; ++i) {
            Vec2 w = nodeToWorld.apply(corners[i]);
            q.v[i] = Vertex{w.x, w.y, us[i], vs[i], cr, cg, cb, ca};
        }
        r.drawQuad(texture_.get(), q, blend);
    }
}

// Velocity and life are not checked, though a velocity that is not finite reaches the position at
// the next step. An empty system passes.
bool ParticleSystem::particlesFinite() const {
    for (const auto& p : live_) {
        float values[] = {p.pos.x, p.pos.y, p.size, p.color[0], p.color[1], p.color[2], p.color[3]};
        for (float v : values)
            if (!std::isfinite(v)) return false;
    }
    return true;
}

void ParticleSystem::dumpFields(nlohmann::ordered_json& out) const {
    // Stays empty until setPicture or a draw with live particles supplies a texture.
    out["picture"] = texture_ ? texture_->file() : "";
    out["preset"] = preset_ == Preset::Galaxy ? "galaxy" : "smoke";
    out["particles"] = total_;
    out["additive"] = cfg_.additive;
}

void ParticleSystem::onEnter() {
    scheduleUpdate();
    Node::onEnter();
}

}  // namespace eng
