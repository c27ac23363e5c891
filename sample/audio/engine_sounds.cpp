// The sounds that the engine asks for by name: menus, impacts, weather, steps and the two ambients.
#include "sample/audio/voices.h"
#include "sample/game.h"

namespace sample {
namespace {

using kit::Crackle;
using kit::Noise;
using kit::Saw;
using kit::Signal;
using kit::Sine;

// A short hiss marks the hit, and the whine falls to 35% of its pitch, from 3400 to 1190 hertz for
// the first of the three.
Signal Ricochet(float hertz, float time, uint32_t seed) {
    const kit::Glide whine{hertz, hertz * 0.35f};
    // Tone and noise follow the same glide, so that the noise sticks to the whine as it falls.
    const Signal flight = Sine(whine, time) * 0.5f + Noise(time, seed).BandPass(whine, 14).Level(1);
    return Hiss(3000, 0.04f, seed) + flight.Tremolo({90, 35}, 0.5f).Attack(0.02f).Decay(time * 1.3f) * 0.7f;
}

Signal Arc(float time, uint32_t seed) {
    // Without its low end the crackle is heard as dry snaps. The saw likewise loses its 120 hertz
    // base and keeps a thin buzz of high overtones.
    const Signal snaps = Crackle(500, time, seed).HighPass(1400).Drive(3);
    return (snaps + Saw(120, time).HighPass(1800).Level(0.35f)).Decay(time * 1.5f).Release(time / 3);
}

Signal Blast() {
    const Signal roar = Noise(1.8f, 11).LowPass({2600, 70}).Decay(2).Drive(3);
    // The debris starts late but ends at 1.55 seconds, within the 1.8 of the roar.
    const Signal debris = Crackle(70, 1.4f, 12).BandPass(1500, 2).Decay(1.6f).Level(0.2f).After(0.15f);
    return (roar + Thump(95, 1) + debris).Drive(1.4f).Reverb(0.9f, 0.2f);
}

Signal Thunder() {
    // The crack lasts 0.9 seconds and lies over the start of a four-second roll, which swells in
    // more slowly.
    const Signal crack = Crackle(1100, 0.9f, 21).LowPass({4000, 500}).Decay(1).Drive(3) * 0.7f;
    const Signal roll = Noise(4, 22).LowPass({380, 70}).Tremolo({5, 1.1f}, 0.6f).Attack(0.1f).Decay(7).Release(1.5f);
    return (crack + roll.Drive(2)).Reverb(1.2f, 0.3f);
}

Signal Step(float hertz, float time, uint32_t seed) {
    // Uses both `seed` and `seed + 1`, so that its two hisses differ. Callers therefore space
    // their seeds by two: 15, 17, 19.
    return Thump(hertz, time) + Hiss(hertz * 7, time * 0.6f, seed) * 0.5f +
           Hiss(2200, 0.07f, seed + 1).After(0.03f) * 0.15f;
}

Signal Water() {
    // Longer than the bubbles, whose last drip can end at 6.39 seconds, so they never lengthen the
    // signal.
    const Signal flow = Noise(6.5f, 31).BandPass(650, 0.8f).LowPass(1500).Tremolo(0.5f, 0.4f).Level(0.45f);
    return flow + Bubbles(130, 380, 6.3f, 32) * 0.7f;
}

// Gusts of different lengths and pitches, so that the loop is hard to hear.
Signal Wind() {
    // The rates fit the loop, which is the nine seconds less the one handed to Loop. In eight
    // seconds 0.125, 0.25 and 0.375 hertz make one, two and three whole gusts. Change length and
    // rates together, or the swell will jump at the seam.
    const auto gust = [](float hertz, float rate, uint32_t seed) {
        return Noise(9, seed).BandPass(hertz, 6).Tremolo(rate, 0.9f).Level(1);
    };
    return Noise(9, 41).LowPass(220).HighPass(50).Level(0.8f) + gust(340, 0.125f, 42) + gust(520, 0.25f, 43) * 0.6f +
           gust(790, 0.375f, 44) * 0.3f;
}

}  // namespace

void MakeEngineSounds(Game& game) {
    // Takes a path below "sound/" without its extension. It is for sounds that play once; the two
    // ambients at the end go through Loop and write their files themselves.
    const auto add = [&](const std::string& name, float peak, const Signal& signal) {
        game.Write("sound/" + name + ".wav", kit::WavFile(signal.OneShot(peak)));
    };
    add("misc/menu1", 0.3f, Chime(880, 0.12f) + Hiss(2500, 0.015f, 1) * 0.3f);
    add("misc/menu2", 0.4f, (Chime(440, 0.35f) + Chime(659, 0.45f).After(0.07f)).Reverb(0.4f, 0.2f));
    add("misc/menu3", 0.3f, Chime(587, 0.09f) + Thump(300, 0.05f) * 0.5f);
    add("misc/talk", 0.35f, Chime(1047, 0.2f) + Chime(1319, 0.3f).After(0.09f));
    add("misc/h2ohit1", 0.5f, Hiss({1800, 700}, 0.5f, 2).Attack(0.015f) + Bubbles(9, 350, 0.35f, 3) * 0.5f);

    add("weapons/tink1", 0.4f, Clang(1650, 0.22f) + Hiss(3500, 0.02f, 4) * 0.7f);
    add("weapons/ric1", 0.45f, Ricochet(3400, 0.35f, 5));
    add("weapons/ric2", 0.45f, Ricochet(2700, 0.5f, 6));
    add("weapons/ric3", 0.45f, Ricochet(4100, 0.28f, 7));
    add("weapons/r_exp3", kLoud, Blast());
    add("weapons/lhit", 0.6f, Arc(0.6f, 8) + Thump(160, 0.2f) * 0.6f);
    // The saw climbs instead of falling and fades in over half its length, so it winds up beneath
    // the arc.
    add("weapons/lstart", 0.55f,
        Saw({70, 420}, 0.4f).Tremolo(55, 0.7f).Attack(0.2f).Release(0.1f) * 0.5f + Arc(0.5f, 9));
    add("wizard/hit", 0.5f, Hiss({3200, 900}, 0.4f, 10) + Sine({900, 160}, 0.2f).Decay(0.25f) * 0.7f);
    add("hknight/hit", 0.55f, Hiss({1400, 300}, 0.45f, 11) + Thump(170, 0.25f) + Arc(0.25f, 12) * 0.3f);
    add("boss1/out1", 0.65f,
        Noise(2, 13).LowPass({700, 120}).Attack(0.15f).Decay(3).Release(0.6f).Drive(2) +
            Bubbles(24, 90, 1.5f, 14) * 0.6f);
    for (const int number : {1, 2, 3, 4}) {
        // Higher numbers last longer, from 0.16 to 0.34 seconds, and each has its own seed, 51 to
        // 54.
        add("spark" + std::to_string(number), 0.4f, Arc(0.1f + 0.06f * static_cast<float>(number), 50 + number));
    }

    add("demon/dland2", 0.65f, Step(95, 0.35f, 15));
    add("autofoot", 0.25f, Step(150, 0.12f, 17));
    add("autofot2", 0.4f, Step(100, 0.22f, 19));
    // Two thumps 0.17 seconds apart, the second higher and weaker. The low-pass over both takes
    // off the edge that Thump's drive adds.
    add("beat1", 0.6f, (Thump(85, 0.2f) + Thump(105, 0.16f).After(0.17f) * 0.7f).Attack(0.006f).LowPass(260));

    add("ambience/thunder1", kLoud, Thunder());
    game.Write("sound/ambience/water1.wav", kit::WavFile(Water().Loop(0.6f, 0.5f)));
    game.Write("sound/ambience/wind2.wav", kit::WavFile(Wind().Loop(0.6f, 1)));
}

}  // namespace sample
