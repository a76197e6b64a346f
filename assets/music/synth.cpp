// Renders the background tune: a slow, calm underwater loop of soft pads, a
// glassy arpeggio, a music-box melody, a round bass and a few bubble blips.
//
// The loop is rendered into a circular buffer, so a note still ringing at the
// end of the loop continues at its start, and the reverb and echo run over
// the loop several times and keep only the last pass, so their tails also
// wrap around. The file therefore loops without a seam or a click.
//
// Usage: corvella_synth OUTPUT.wav   (16-bit stereo PCM, 44.1 kHz)

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <vector>

namespace {

constexpr int kRate = 44100;
constexpr double kPi = 3.14159265358979323846;
constexpr double kBpm = 56.0;
constexpr int kBars = 8;
constexpr int kBeatsPerBar = 4;
constexpr double kBeat = 60.0 / kBpm;  // seconds
const int kLoop = static_cast<int>(std::lround(kBars * kBeatsPerBar * kBeat * kRate));

struct Stereo {
    std::vector<float> l, r;
    explicit Stereo(int n) : l(n, 0.f), r(n, 0.f) {}
};

// Table sine, argument in cycles: the tune calls it a hundred million times.
struct SineTable {
    static constexpr int kSize = 4096;
    float v[kSize + 1];
    SineTable() {
        for (int i = 0; i <= kSize; ++i) v[i] = static_cast<float>(std::sin(2 * kPi * i / kSize));
    }
};
const SineTable kSine;

double sine(double cycles) {
    const double x = (cycles - std::floor(cycles)) * SineTable::kSize;
    const int i = static_cast<int>(x);
    return kSine.v[i] + (x - i) * (kSine.v[i + 1] - kSine.v[i]);
}

double midiToHz(int note) { return 440.0 * std::pow(2.0, (note - 69) / 12.0); }

// A small deterministic generator so every build renders the same file.
struct Rng {
    uint32_t s = 0x2545F491u;
    double next() {  // 0..1
        s ^= s << 13;
        s ^= s >> 17;
        s ^= s << 5;
        return (s & 0xFFFFFF) / double(0x1000000);
    }
};

// Attack / sustain / release envelope with cosine-shaped ramps (no corners,
// so nothing clicks).
double ramp(double x) { return x <= 0 ? 0 : x >= 1 ? 1 : 0.5 - 0.5 * std::cos(kPi * x); }

double asr(double t, double attack, double hold, double release) {
    if (t < attack) return ramp(t / attack);
    if (t < attack + hold) return 1.0;
    return 1.0 - ramp((t - attack - hold) / release);
}

// Adds a mono voice to the loop at a start time, wrapping past the end.
// `voice(t)` returns the sample at t seconds after the note starts.
template <class Voice>
void place(Stereo& out, double startSec, double lengthSec, double gain, double pan, Voice voice) {
    const int start = static_cast<int>(std::lround(startSec * kRate));
    const int n = std::min(static_cast<int>(lengthSec * kRate), kLoop - 1);
    const float gl = static_cast<float>(gain * std::cos((pan + 1) * kPi / 4));
    const float gr = static_cast<float>(gain * std::sin((pan + 1) * kPi / 4));
    for (int i = 0; i < n; ++i) {
        const float v = static_cast<float>(voice(i / double(kRate)));
        const int k = (start + i) % kLoop;
        out.l[k] += v * gl;
        out.r[k] += v * gr;
    }
}

// Warm pad: three slightly detuned soft waves (a few low harmonics only).
void pad(Stereo& out, double start, double hold, int note, double gain, double pan) {
    const double f = midiToHz(note);
    const double attack = 1.4, release = 2.6;
    const double detuned[3] = {f * std::pow(2.0, -5 / 1200.0), f, f * std::pow(2.0, 6 / 1200.0)};
    place(out, start, attack + hold + release, gain, pan, [=](double t) {
        double s = 0;
        for (double fd : detuned) {
            const double c = fd * t;
            s += sine(c) + 0.25 * sine(2 * c + 0.05) + 0.08 * sine(3 * c + 0.17);
        }
        return s / 3 * asr(t, attack, hold, release);
    });
}

// Glassy bell for the arpeggio: two-operator FM with a fast-fading index.
void bell(Stereo& out, double start, int note, double gain, double pan) {
    const double f = midiToHz(note);
    const double length = 2.8;
    place(out, start, length, gain, pan, [=](double t) {
        const double index = 1.1 * std::exp(-t / 0.25);
        const double mod = index * sine(f * 3.5 * t) / (2 * kPi);
        const double env = ramp(t / 0.006) * std::exp(-t / 0.9) * (1 - ramp((t - length + 0.3) / 0.3));
        return sine(f * t + mod) * env;
    });
}

// Music-box flute for the melody: sine with a touch of vibrato.
void flute(Stereo& out, double start, double hold, int note, double gain, double pan) {
    const double f = midiToHz(note);
    const double attack = 0.08, release = 0.9;
    place(out, start, attack + hold + release, gain, pan, [=](double t) {
        const double vib = 0.004 * ramp(t / 0.6) * sine(4.8 * t);
        const double c = f * t * (1 + vib);
        const double body = sine(c) + 0.18 * sine(3 * c) + 0.06 * sine(2 * c);
        const double ping = 0.35 * sine(f * 4 * t) * std::exp(-t / 0.05);
        return (body + ping) * asr(t, attack, hold, release);
    });
}

void bass(Stereo& out, double start, double hold, int note, double gain) {
    const double f = midiToHz(note);
    const double attack = 0.35, release = 1.2;
    place(out, start, attack + hold + release, gain, 0.0, [=](double t) {
        const double c = f * t;
        return (sine(c) + 0.2 * sine(2 * c)) * asr(t, attack, hold, release);
    });
}

// A bubble: a short rising chirp.
void bubble(Stereo& out, double start, double baseHz, double gain, double pan) {
    const double length = 0.09;
    place(out, start, length, gain, pan, [=](double t) {
        const double cycles = baseHz * (t + 9.0 * t * t);  // frequency rises ~2.6x
        return sine(cycles) * sine(0.5 * t / length);
    });
}

// Freeverb-style room: parallel damped combs into series all-passes.
struct Comb {
    std::vector<float> buf;
    int pos = 0;
    float store = 0, feedback, damp;
    Comb(int n, float fb, float d) : buf(n, 0.f), feedback(fb), damp(d) {}
    float run(float in) {
        const float y = buf[pos];
        store = y * (1 - damp) + store * damp;
        buf[pos] = in + store * feedback;
        pos = (pos + 1) % static_cast<int>(buf.size());
        return y;
    }
};

struct Allpass {
    std::vector<float> buf;
    int pos = 0;
    explicit Allpass(int n) : buf(n, 0.f) {}
    float run(float in) {
        const float b = buf[pos];
        buf[pos] = in + b * 0.5f;
        pos = (pos + 1) % static_cast<int>(buf.size());
        return b - in;
    }
};

struct Reverb {
    std::vector<Comb> combs;
    std::vector<Allpass> passes;
    Reverb(int spread) {
        for (int n : {1557, 1617, 1491, 1422, 1277, 1356}) combs.emplace_back(n + spread, 0.82f, 0.35f);
        for (int n : {556, 441, 341}) passes.emplace_back(n + spread);
    }
    float run(float in) {
        float s = 0;
        for (auto& c : combs) s += c.run(in);
        for (auto& a : passes) s = a.run(s);
        return s / combs.size();
    }
};

struct Delay {
    std::vector<float> buf;
    int pos = 0;
    explicit Delay(int n) : buf(n, 0.f) {}
    float read() const { return buf[pos]; }
    void write(float v) {
        buf[pos] = v;
        pos = (pos + 1) % static_cast<int>(buf.size());
    }
};

// Runs the effects over the dry loop three times and keeps the last pass:
// by then every tail that left the end has been fed back into the start.
Stereo addSpace(const Stereo& dry) {
    Stereo wet(kLoop);
    Reverb revL(0), revR(23);
    Delay echoL(static_cast<int>(0.75 * kBeat * kRate)), echoR(static_cast<int>(0.75 * kBeat * kRate));
    float lpL = 0, lpR = 0, echoLp = 0;
    const float soften = 0.35f;  // one-pole low-pass: the muffled underwater feel
    for (int pass = 0; pass < 3; ++pass) {
        for (int i = 0; i < kLoop; ++i) {
            const float inL = dry.l[i], inR = dry.r[i];
            // Ping-pong echo, darker on each bounce.
            const float eL = echoL.read(), eR = echoR.read();
            echoLp = 0.7f * echoLp + 0.3f * eL;
            echoL.write(inR * 0.3f + eR * 0.38f);
            echoR.write(inL * 0.3f + echoLp * 0.38f);
            const float mono = 0.5f * (inL + inR);
            const float rl = revL.run(mono * 0.6f + eL * 0.3f);
            const float rr = revR.run(mono * 0.6f + eR * 0.3f);
            const float l = inL * 0.78f + eL * 0.45f + rl * 1.1f;
            const float r = inR * 0.78f + eR * 0.45f + rr * 1.1f;
            lpL += soften * (l - lpL);
            lpR += soften * (r - lpR);
            if (pass == 2) {
                wet.l[i] = lpL;
                wet.r[i] = lpR;
            }
        }
    }
    return wet;
}

void compose(Stereo& out) {
    // One chord per bar, in D major: pad voicing and the bass root.
    struct Chord { int pad[4]; int root; };
    const Chord chords[kBars] = {
        {{50, 54, 57, 61}, 38},  // Dmaj7
        {{50, 54, 57, 59}, 35},  // Bm7
        {{50, 54, 55, 59}, 43},  // Gmaj7
        {{52, 55, 57, 59}, 45},  // A7sus (Em/A)
        {{49, 52, 54, 57}, 42},  // F#m7
        {{50, 54, 57, 59}, 35},  // Bm7
        {{50, 54, 55, 59}, 40},  // Em9
        {{50, 52, 55, 57}, 45},  // A7sus4
    };
    // Arpeggio tones per bar (chord tones an octave up).
    const int arps[kBars][5] = {
        {62, 66, 69, 73, 74}, {59, 62, 66, 69, 71}, {62, 66, 67, 71, 74}, {61, 64, 69, 71, 73},
        {61, 64, 66, 69, 73}, {59, 62, 66, 69, 71}, {64, 66, 67, 71, 74}, {62, 64, 67, 69, 74},
    };
    const int pattern[8] = {0, 1, 2, 3, 4, 3, 2, 1};
    const double bar = kBeatsPerBar * kBeat;

    for (int b = 0; b < kBars; ++b) {
        const double t0 = b * bar;
        for (int v = 0; v < 4; ++v)
            pad(out, t0, bar - 1.0, chords[b].pad[v], 0.055, -0.6 + 0.4 * v);
        bass(out, t0, bar - 1.2, chords[b].root, 0.12);
        for (int e = 0; e < 8; ++e) {
            const double accent = (e % 4 == 0) ? 1.0 : 0.7;
            bell(out, t0 + e * kBeat / 2, arps[b][pattern[e]], 0.05 * accent, (e % 2) ? 0.45 : -0.45);
        }
    }

    // Melody: {bar, beat, midi note, length in beats}. The last phrase climbs
    // back to the first note, so the loop point sounds like a new phrase.
    struct Note { int bar; double beat; int midi; double beats; };
    const Note melody[] = {
        {0, 0, 78, 2}, {0, 2.5, 76, 0.5}, {0, 3, 74, 1},
        {1, 0, 71, 3},
        {2, 0, 74, 1}, {2, 1, 76, 1}, {2, 2, 78, 1.5}, {2, 3.5, 81, 0.5},
        {3, 0, 76, 3.5},
        {4, 0, 73, 2}, {4, 2, 76, 1}, {4, 3, 81, 1},
        {5, 0, 78, 3},
        {6, 0, 79, 1.5}, {6, 1.5, 78, 0.5}, {6, 2, 76, 1}, {6, 3, 71, 1},
        {7, 0, 69, 2}, {7, 2, 73, 1}, {7, 3, 76, 1},
    };
    for (const Note& n : melody)
        flute(out, n.bar * bar + n.beat * kBeat, n.beats * kBeat * 0.8, n.midi, 0.06, 0.1);

    // Bubbles: little clusters at fixed pseudo-random places.
    Rng rng;
    for (int c = 0; c < 9; ++c) {
        const double at = (c + 0.3 + 0.4 * rng.next()) * (kLoop / double(kRate)) / 9;
        const int count = 2 + static_cast<int>(rng.next() * 3);
        const double pan = rng.next() * 1.6 - 0.8;
        for (int k = 0; k < count; ++k)
            bubble(out, at + k * (0.07 + 0.06 * rng.next()), 380 + 420 * rng.next(), 0.025, pan);
    }
}

bool writeWav(const char* path, const Stereo& s) {
    FILE* f = std::fopen(path, "wb");
    if (!f) return false;
    auto u32 = [&](uint32_t v) { std::fwrite(&v, 4, 1, f); };
    auto u16 = [&](uint16_t v) { std::fwrite(&v, 2, 1, f); };
    const uint32_t bytes = static_cast<uint32_t>(kLoop) * 4;
    std::fwrite("RIFF", 1, 4, f); u32(36 + bytes); std::fwrite("WAVE", 1, 4, f);
    std::fwrite("fmt ", 1, 4, f); u32(16); u16(1); u16(2); u32(kRate); u32(kRate * 4); u16(4); u16(16);
    std::fwrite("data", 1, 4, f); u32(bytes);
    float peak = 1e-6f;
    for (int i = 0; i < kLoop; ++i) peak = std::max({peak, std::fabs(s.l[i]), std::fabs(s.r[i])});
    const float gain = 0.8f / peak;  // leave headroom for the encoder
    std::vector<int16_t> pcm(static_cast<size_t>(kLoop) * 2);
    for (int i = 0; i < kLoop; ++i) {
        pcm[2 * i] = static_cast<int16_t>(std::lround(s.l[i] * gain * 32767));
        pcm[2 * i + 1] = static_cast<int16_t>(std::lround(s.r[i] * gain * 32767));
    }
    std::fwrite(pcm.data(), sizeof(int16_t), pcm.size(), f);
    return std::fclose(f) == 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT.wav\n", argv[0]);
        return 2;
    }
    Stereo dry(kLoop);
    compose(dry);
    if (!writeWav(argv[1], addSpace(dry))) {
        std::fprintf(stderr, "corvella_synth: cannot write %s\n", argv[1]);
        return 1;
    }
    std::printf("corvella_synth: %s, %.2f s loop\n", argv[1], kLoop / double(kRate));
    return 0;
}
