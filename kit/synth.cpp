// The synthesiser's oscillators, envelopes, filters and reverberation.
#include "kit/synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>

namespace kit {
namespace {

// Builds sounds as buffers of samples at kSynthRate. Oscillate and the noise sources fill a
// buffer, and each envelope, filter or mix then returns a new Signal, so calls chain without
// shared state. OneShot and Loop end a chain by setting the peak and packing the samples into a
// Sound. The order of a chain matters, since Level, Drive and OneShot's trimming measure the whole
// buffer as it stands.
constexpr float kHalfTurn = std::numbers::pi_v<float>;
constexpr float kSixtyDecibelsDown = 0.001f;

size_t Count(float time) { return static_cast<size_t>(std::lround(time * kSynthRate)); }

// Gives a glide's frequency sample by sample, in cycles a sample.
class Glider {
public:
    // The ratio is the count-th root of to / from, so equal times give equal musical intervals.
    // From 100 to 400 Hz over two samples it is 2. Neither end may be zero.
    Glider(Glide glide, size_t count)
        : frequency_(glide.from / kSynthRate), ratio_(std::pow(double{glide.to} / glide.from, 1.0 / count)) {}

    // Multiplies before it returns, so the first value is one step past `from` and the last is
    // `to`: 200, then 400 in that example.
    float Next() { return static_cast<float>(frequency_ *= ratio_); }

private:
    double frequency_;
    double ratio_;
};

// `shape` is given the phase, from 0 to 1, and its step.
Signal Oscillate(Glide pitch, size_t count, float (*shape)(float, float)) {
    Signal signal{std::vector<float>(count)};
    Glider glider(pitch, count);
    double phase = 0;
    for (float& sample : signal.samples) {
        const float step = glider.Next();
        sample = shape(static_cast<float>(phase), step);
        phase += step;
        // Wrapping keeps the phase small, so that it loses no precision as a float late in a long
        // signal.
        phase -= std::floor(phase);
    }
    return signal;
}

float SineShape(float phase, float) { return std::sin(2 * kHalfTurn * phase); }

// The jump is rounded off over a sample on either side, which keeps most of its overtones from aliasing.
float SawShape(float phase, float step) {
    // Dividing by the step counts samples since the jump. At phase 0 the correction is 1, which
    // puts the sample at 0, midway through the jump.
    const float after = std::max(0.0f, 1 - phase / step);
    const float before = std::max(0.0f, 1 - (1 - phase) / step);
    return 2 * phase - 1 + after * after - before * before;
}

struct Bands {
    float low;
    float band;
    float high;
};

// A state-variable filter with trapezoidal integrators, which stays stable while its frequency moves.
Signal Filter(Signal signal, Glide frequency, float resonance, float Bands::* output) {
    Glider glider(frequency, signal.samples.size());
    const float damping = 1 / resonance;
    float first = 0;
    float second = 0;
    for (float& sample : signal.samples) {
        // The tangent runs to infinity at half a cycle a sample, so the frequency stops at 0.49,
        // about 5402 Hz.
        const float gain = std::tan(kHalfTurn * std::min(glider.Next(), 0.49f));
        // Band and low depend on this sample's high, and high on them. This is that loop solved
        // for high, so no delay creeps in.
        const float high = (sample - (damping + gain) * first - second) / (1 + gain * (damping + gain));
        const float band = gain * high + first;
        const float low = gain * band + second;
        // The integrators' states move only after all three outputs are taken from the old ones.
        first = gain * high + band;
        second = gain * band + low;
        // The band is scaled by the damping so that its centre passes at gain 1, however strong
        // the resonance.
        sample = Bands{low, band * damping, high}.*output;
    }
    return signal;
}

// Echoes that die away in the given time.
Signal Comb(Signal signal, size_t delay, float decay) {
    // One trip's share of the 60 dB. A delay of 307 samples with a decay of 0.5 s gives about
    // 0.68.
    const float feedback = std::pow(kSixtyDecibelsDown, static_cast<float>(delay) / (decay * kSynthRate));
    std::vector<float>& samples = signal.samples;
    // Works upwards in place, so the sample read already holds its own echoes and they repeat.
    for (size_t i = delay; i < samples.size(); ++i) samples[i] += feedback * samples[i - delay];
    return signal;
}

// Smears each echo into many, and leaves the colour alone.
Signal Diffuse(const Signal& in, size_t delay) {
    constexpr float kGain = 0.6f;
    // An all-pass: an impulse comes out as -0.6, then 0.64, then 0.384 and so on, one delay apart.
    Signal out = in * -kGain;
    for (size_t i = delay; i < in.samples.size(); ++i) {
        out.samples[i] += in.samples[i - delay] + kGain * out.samples[i - delay];
    }
    return out;
}

// From 0 to 1. The standard's distributions differ from library to library; its generators do not.
float Draw(std::mt19937& generator) { return static_cast<float>(generator() >> 8) / (1 << 24); }

}  // namespace

Signal Signal::Attack(float time) const {
    Signal out = *this;
    const size_t count = std::min(Count(time), samples.size());
    for (size_t i = 0; i < count; ++i) out.samples[i] *= static_cast<float>(i) / static_cast<float>(count);
    return out;
}

Signal Signal::Release(float time) const {
    // A release is an attack on the reversed signal, so the very last sample becomes 0.
    Signal out = Signal{{samples.rbegin(), samples.rend()}}.Attack(time);
    std::ranges::reverse(out.samples);
    return out;
}

Signal Signal::Decay(float time) const {
    Signal out = *this;
    const float ratio = std::pow(kSixtyDecibelsDown, 1 / (time * kSynthRate));
    float gain = 1;
    for (float& sample : out.samples) sample *= gain *= ratio;
    return out;
}

Signal Signal::Tremolo(Glide rate, float depth) const {
    Signal out = Oscillate(rate, samples.size(), SineShape);
    // The gain swings between 1 and 1 - depth. With a depth of 0.4 it starts at 0.8, where the
    // sine is 0.
    for (size_t i = 0; i < samples.size(); ++i) out.samples[i] = samples[i] * (1 - depth * (1 - out.samples[i]) / 2);
    return out;
}

Signal Signal::LowPass(Glide cutoff, float resonance) const { return Filter(*this, cutoff, resonance, &Bands::low); }
Signal Signal::HighPass(Glide cutoff, float resonance) const { return Filter(*this, cutoff, resonance, &Bands::high); }
Signal Signal::BandPass(Glide centre, float resonance) const { return Filter(*this, centre, resonance, &Bands::band); }

Signal Signal::Level(float peak) const {
    float loudest = 0;
    for (const float sample : samples) loudest = std::max(loudest, std::abs(sample));
    // A silent signal has no peak to scale, and comes back as it is.
    return loudest > 0 ? *this * (peak / loudest) : *this;
}

Signal Signal::Drive(float amount) const {
    // Levelling first makes the distortion depend on `amount` alone, not on how loud the signal
    // came in.
    Signal out = Level(amount);
    for (float& sample : out.samples) sample = std::tanh(sample);
    return out.Level(1);
}

Signal Signal::After(float silence) const {
    Signal out = *this;
    out.samples.insert(out.samples.begin(), Count(silence), 0);
    return out;
}

Signal Signal::Reverb(float decay, float wet) const {
    Signal source = *this;
    // The echoes only fill samples that exist, so the tail needs its room beforehand.
    source.samples.resize(samples.size() + Count(decay * 0.7f));
    source = source.LowPass(2800);

    Signal room;
    for (const size_t delay : {307, 373, 419, 487}) room = room + Comb(source, delay, decay);  // No common factors.
    return *this + Diffuse(Diffuse(room, 61), 19).After(0.015f) * (wet / 4);
}

Sound Signal::OneShot(float peak) const {
    // The high-pass takes out any constant offset. It comes before Level because it changes the
    // peak, and the trimming comes before Release so that the fade falls on what is still audible.
    Signal out = HighPass(25).Level(peak);
    while (!out.samples.empty() && std::abs(out.samples.back()) < peak * kSixtyDecibelsDown) out.samples.pop_back();
    return {.samples = out.Attack(0.001f).Release(0.01f).samples, .rate = kSynthRate};
}

Sound Signal::Loop(float peak, float overlap) const {
    // At most half, so that the head and the tail are never the same samples.
    const size_t shared = std::min(Count(overlap), samples.size() / 2);
    const size_t length = samples.size() - shared;
    Signal out = *this;
    for (size_t i = 0; i < shared; ++i) {
        const float angle = kHalfTurn / 2 * static_cast<float>(i) / static_cast<float>(shared);
        // Sine and cosine keep the power even through the fade. At i = 0 this is samples[length],
        // which follows the last sample kept, so the loop joins up.
        out.samples[i] = samples[i] * std::sin(angle) + samples[length + i] * std::cos(angle);
    }
    out.samples.resize(length);
    return {.samples = out.Level(peak).samples, .rate = kSynthRate, .loop_start = 0};
}

Signal operator+(Signal a, const Signal& b) {
    a.samples.resize(std::max(a.samples.size(), b.samples.size()));
    for (size_t i = 0; i < b.samples.size(); ++i) a.samples[i] += b.samples[i];
    return a;
}

Signal operator*(Signal signal, float gain) {
    for (float& sample : signal.samples) sample *= gain;
    return signal;
}

Signal Sine(Glide pitch, float time) { return Oscillate(pitch, Count(time), SineShape); }
Signal Saw(Glide pitch, float time) { return Oscillate(pitch, Count(time), SawShape); }

Signal Noise(float time, uint32_t seed) {
    std::mt19937 generator(seed);
    Signal signal{std::vector<float>(Count(time))};
    for (float& sample : signal.samples) sample = 2 * Draw(generator) - 1;
    return signal;
}

Signal Crackle(float clicks_per_second, float time, uint32_t seed) {
    // Another seed than the noise's own. With the same one, a low draw would pick just the samples
    // close to -1.
    std::mt19937 generator(~seed);
    Signal signal = Noise(time, seed);
    for (float& sample : signal.samples) sample *= Draw(generator) < clicks_per_second / kSynthRate ? 1 : 0;
    return signal;
}

float Transposed(float hertz, int semitones) { return hertz * std::exp2(static_cast<float>(semitones) / 12); }

}  // namespace kit
