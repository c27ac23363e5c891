// The sounds that the sample's rules play. The tuned ones are in A minor, like the music.
#include <initializer_list>

#include "sample/audio/voices.h"
#include "sample/game.h"

namespace sample {
namespace {

using kit::Crackle;
using kit::Noise;
using kit::Saw;
using kit::Signal;
using kit::Sine;

// Semitones from A.
Signal Arpeggio(std::initializer_list<int> notes, float interval, float ring) {
    // The notes are added to an empty signal. They overlap wherever `ring` exceeds `interval`, so
    // the sum can rise well above one chime and is levelled at the end. The whole lasts one
    // interval per note after the first, plus one ring: "health" takes 3 * 0.065 + 0.6 = 0.795
    // seconds.
    Signal sum;
    float start = 0;
    for (const int note : notes) {
        sum = sum + Chime(kit::Transposed(440, note), ring).After(start);
        start += interval;
    }
    return sum.Level(1);
}

Signal Fire() {
    // Pitch and filter fall together, so the bolt gets duller as it gets lower.
    const Signal bolt = Saw({1300, 110}, 0.28f).LowPass({4200, 500}, 3).Decay(0.4f).Level(0.7f);
    return (bolt + Thump(190, 0.22f) + Hiss({3200, 800}, 0.12f, 1) * 0.7f).Drive(1.6f).Reverb(0.45f, 0.2f);
}

Signal Explode() {
    const Signal roar = Noise(1.2f, 2).LowPass({3200, 110}).Decay(1.3f).Drive(2.5f);
    return (roar + Thump(120, 0.7f) + Clang(310, 0.6f) * 0.2f).Drive(1.5f).Reverb(0.8f, 0.25f);
}

// Stone dragged over stone.
Signal Door() {
    const Signal grit = Crackle(420, 1.1f, 3).BandPass({700, 1100}, 1.5f).Level(0.6f);
    const Signal rumble = Noise(1.1f, 4).LowPass({130, 190}, 2.5f).Tremolo(13, 0.5f).Level(1);
    // The thump stays outside the attack, so it is heard at once while the grinding takes 0.12
    // seconds to swell.
    return Thump(110, 0.2f) * 0.7f + (grit + rumble).Attack(0.12f).Release(0.4f);
}

// A winch and its chain.
Signal Lift() {
    // The second saw runs slightly sharp of an octave above the first, 105 against 104 hertz at
    // the start, which makes the two beat slowly.
    const Signal winch = (Saw({52, 62}, 2) + Saw({105, 125}, 2) * 0.5f).LowPass(420, 2).Tremolo(9, 0.3f).Level(1);
    Signal chain;
    for (int link = 0; link < 15; ++link) {
        // Even links ring at 910 hertz and odd ones at 760. The last starts at 1.82 seconds and
        // ends at 1.9, just inside the winch's two seconds; more links or a wider spacing would
        // outlast it.
        chain = chain + Clang(link % 2 ? 760 : 910, 0.08f).After(0.13f * static_cast<float>(link));
    }
    return (winch + chain * 0.25f).Attack(0.15f).Release(0.5f);
}

Signal Teleport() {
    const Signal rush = Noise(0.7f, 5).BandPass({300, 4000}, 5).Attack(0.2f).Release(0.4f).Level(0.7f);
    // The tone climbs three octaves, from 220 to 1760 hertz, while its tremolo quickens from 14 to
    // 40.
    const Signal rise = Sine({220, 1760}, 0.6f).Tremolo({14, 40}, 0.8f).Attack(0.05f).Release(0.4f) * 0.4f;
    return (rush + rise + Arpeggio({7, 12, 15, 19, 24}, 0.06f, 0.6f).After(0.2f) * 0.6f).Reverb(0.9f, 0.35f);
}

// Two voices a little apart, roughened: something large and made of stone.
Signal Growl(float from, float to, float time) {
    // The second voice starts 6% above the first and ends 41% above it, so the two spread apart.
    // For 62 to 104 hertz it goes from about 66 to 147.
    const Signal throats = Voice({from, to}, {520, 330}, {1050, 760}, time) +
                           Voice({from * 1.06f, to * 1.41f}, {700, 420}, {1500, 950}, time) * 0.6f;
    return throats.Tremolo({34, 22}, 0.6f).Drive(2.5f).LowPass(2600);
}

Signal Crumble() {
    return Thump(100, 0.4f) + Crackle(110, 0.9f, 6).BandPass({1300, 500}, 2).Decay(1.4f).Release(0.3f).Level(0.7f);
}

// A flame over a soft drone. The loop holds a whole number of the drone's cycles.
Signal Hum() {
    // The loop is 4.25 seconds less the 0.25 handed to Loop. In four seconds the three tones make
    // 440, 660 and 882 cycles, and the tremolos at 0.5 and 2.25 hertz make 2 and 9. A new pitch,
    // rate or length must keep these whole, or the seam will click.
    const Signal drone = Sine(110, 4.25f) + Sine(165, 4.25f).Tremolo(0.5f, 0.6f) * 0.5f + Sine(220.5f, 4.25f) * 0.25f;
    return drone * 0.25f + Noise(4.25f, 7).LowPass(420).HighPass(60).Tremolo(2.25f, 0.4f).Level(0.6f) +
           Crackle(11, 4.25f, 8).BandPass(2100, 2).Level(0.8f);
}

}  // namespace

void MakeGameSounds(Game& game) {
    // Like the engine's sounds, but below "sound/game/". The peak sets how loud a sound is beside
    // the others, whatever the levels inside it.
    const auto add = [&](const std::string& name, float peak, const Signal& signal) {
        game.Write("sound/game/" + name + ".wav", kit::WavFile(signal.OneShot(peak)));
    };
    add("fire", 0.55f, Fire());
    add("explode", kLoud, Explode());

    add("jump", 0.3f, Voice({135, 175}, {480, 600}, 1150, 0.16f) + Hiss({700, 1600}, 0.2f, 9).Attack(0.03f) * 0.6f);
    add("land", 0.45f, Thump(125, 0.2f) + Hiss(900, 0.12f, 10) * 0.5f);
    add("pain", 0.5f, Voice({205, 130}, {720, 520}, {1250, 1000}, 0.28f).Drive(1.5f) + Thump(150, 0.12f) * 0.6f);
    // The thump comes at 0.85 seconds, when the one-second voice has nearly faded: the body drops
    // after the cry.
    add("death", 0.6f,
        (Voice({215, 70}, {780, 380}, {1300, 800}, 1).Tremolo({7, 16}, 0.35f) + Thump(100, 0.35f).After(0.85f) * 0.8f)
            .Reverb(0.8f, 0.25f));
    add("splash", 0.55f,
        Hiss({2400, 600}, 0.9f, 11).Attack(0.02f) + Thump(140, 0.2f) * 0.5f +
            Bubbles(18, 300, 0.6f, 12).After(0.1f) * 0.45f);

    add("pickup", 0.4f, (Clang(980, 0.08f) * 0.5f + Arpeggio({7, 12}, 0.07f, 0.35f).After(0.03f)).Reverb(0.4f, 0.2f));
    add("health", 0.4f, Arpeggio({3, 7, 10, 15}, 0.065f, 0.6f).Reverb(0.7f, 0.3f));
    add("button", 0.4f, (Hiss(2000, 0.025f, 13) * 0.6f + Chime(659, 0.7f).After(0.02f)).Reverb(0.6f, 0.25f));
    add("teleport", 0.55f, Teleport());

    add("door", 0.55f, Door());
    add("lift", 0.4f, Lift());
    add("stop", 0.6f, (Thump(105, 0.35f) + Clang(180, 0.3f) * 0.3f + Hiss(650, 0.1f, 14) * 0.5f).Reverb(0.5f, 0.25f));

    add("monster_alert", 0.6f, Growl(62, 104, 0.8f).Reverb(0.7f, 0.3f));
    // The hiss rises over 0.15 seconds and outlasts the quarter-second growl, so the growl leads
    // into it.
    add("monster_attack", 0.6f, Growl(110, 80, 0.25f) * 0.6f + Hiss({500, 2400}, 0.4f, 15).Attack(0.15f).Level(1));
    add("monster_pain", 0.55f, Growl(165, 105, 0.3f) + Clang(420, 0.15f) * 0.4f);
    // The crumbling starts 0.4 seconds before the growl ends, so no gap opens between them.
    add("monster_death", 0.65f, (Growl(125, 38, 1.1f) + Crumble().After(0.7f)).Reverb(0.8f, 0.25f));

    game.Write("sound/game/hum.wav", kit::WavFile(Hum().Loop(0.4f, 0.25f)));
}

}  // namespace sample
