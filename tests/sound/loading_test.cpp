// The sound table, WAV files sound and damaged, and the conversion to the output's rate.
#include "core/random.h"
#include "tests/sound/sound_test.h"

namespace {

using testing::ElementsAre;
using testing::HasSubstr;

// Builds WAV files in memory, damages some of them, and checks what the loader makes of them:
// converted samples, loop points, or a refusal with its message. Loaded() gives the samples as
// plain integers whatever their width, and an empty list for a refusal. Patched() overwrites
// header fields at fixed offsets, which hold only while no chunk has been inserted before them.
// Printed() hands over its text once, so each check sees just what was printed since the one
// before.
class Loading : public SoundTest {
protected:
    // Offsets into the 44-byte header that WavFile() writes. The channel count follows the format
    // tag, at kFormatTag + 2.
    static constexpr size_t kFormatTag = 20, kRate = 24, kBits = 34, kDataLength = 40;

    std::vector<int> Loaded(ByteSpan file) {
        sfxcache_t* const data = S_LoadSound(Add(file));
        if (!data) return {};
        if (data->width == 1) return {data->samples<int8_t>().begin(), data->samples<int8_t>().end()};
        return {data->samples<int16_t>().begin(), data->samples<int16_t>().end()};
    }

    static Bytes AtRate(kit::Sound sound, int rate) {
        // Only the stated rate changes, not the samples, so any difference after loading comes
        // from the conversion.
        sound.rate = rate;
        return kit::WavFile(sound);
    }

    static Bytes Patched(Bytes file, size_t offset, const kit::Writer& patch) {
        std::ranges::copy(patch.bytes(), file.begin() + offset);
        return file;
    }
};

TEST_F(Loading, SamplesAreConvertedToTheNearestEarlierOne) {
    const kit::Sound wide = Samples({1000, -2000, 3000, -4000});
    EXPECT_THAT(Loaded(AtRate(wide, 22050)), ElementsAre(1000, -2000, 3000, -4000));
    // The output runs at 22050, so a file at twice that rate keeps every second sample, and one at
    // half of it has each sample doubled.
    EXPECT_THAT(Loaded(AtRate(wide, 44100)), ElementsAre(1000, 3000));
    EXPECT_THAT(Loaded(AtRate(Samples({127, -5}, 8), 11025)), ElementsAre(127, 127, -5, -5));
    Run("loadas8bit 1");
    // The low byte is dropped, which rounds down: -2000 / 256 is -7.8 and becomes -8.
    EXPECT_THAT(Loaded(AtRate(wide, 22050)), ElementsAre(3, -8, 11, -16));
}

TEST_F(Loading, ALongSoundIsConvertedToItsEnd) {
    constexpr int kLength = 9'000'000;  // In 256ths, more than an int holds.
    // 9,000,000 * 256 is about 2.3 billion, above the 2,147,483,647 that an int holds. The rate is
    // a hundred times the output's, so 90,000 samples remain.
    Bytes file = Patched(AtRate(Samples({0}, 8), 22050 * 100), kDataLength, kit::Writer().I32(kLength));
    // The bytes are unsigned with 128 as silence, so this fill loads as 77.
    file.resize(44 + kLength, 128 + 77);
    EXPECT_EQ(Loaded(file).back(), 77);
}

TEST_F(Loading, CuePointsAndMarksMakeLoops) {
    const struct {
        std::optional<int> start, length;
        // Both count converted samples. The ten samples at 11025 become twenty, so a start of 4 is
        // 8, and a length of 3 ends the sound at 7, which is 14. A start at or past the end, or a
        // negative one, gives no loop.
        int loop_start, samples;
    } cases[] = {
        {{}, {}, kNoLoop, 20},        {4, {}, 8, 20},     {4, 3, 8, 14}, {10, {}, kNoLoop, 20}, {-5, {}, kNoLoop, 20},
        {INT32_MAX, {}, kNoLoop, 20}, {4, 0, kNoLoop, 8},
    };
    for (const auto& row : cases) {
        kit::Sound sound = Samples(std::vector(10, 1), 16, row.start);
        sound.loop_length = row.length;
        const sfxcache_t& data = *S_LoadSound(Add(AtRate(sound, 11025)));
        EXPECT_EQ(std::pair(data.loop_start, data.length), std::pair(row.loop_start, row.samples)) << &row - cases;
    }
    kit::Sound sound = Samples({1, 2, 3}, 16, 2);
    sound.loop_length = INT32_MAX;
    // Add() itself loads the sound, so the error comes out of it.
    EXPECT_THAT([&] { Add(sound); }, Fails<FatalError>("has a bad loop length"));
}

TEST_F(Loading, OddChunksArePaddedAndDataIsCutAtTheEndOfTheFile) {
    // The length is patched before the extra chunk goes in, since that moves the field by 12
    // bytes.
    Bytes file = Patched(kit::WavFile(Samples({5, 6})), kDataLength, kit::Writer().I32(INT32_MAX));
    // Three bytes of content and one of padding. A reader that did not skip the padding would look
    // for the next chunk one byte too early.
    const Bytes odd = kit::Writer().Text("note").I32(3).Text("abc").U8(0).bytes();
    file.insert(file.begin() + 12, odd.begin(), odd.end());
    EXPECT_THAT(Loaded(file), ElementsAre(5, 6));
}

TEST_F(Loading, FilesThatCannotBePlayedAreRefusedWithAReason) {
    Run("developer 1");
    const Bytes good = kit::WavFile(Samples(std::vector(4000, 1)));
    const struct {
        size_t offset;
        kit::Writer patch;
        const char* message;
    } cases[] = {
        {8, kit::Writer().Text("WAVY"), "Missing RIFF/WAVE chunks"},
        {12, kit::Writer().Text("FMT "), "Missing fmt chunk"},
        {kFormatTag, kit::Writer().I16(3), "Microsoft PCM format only"},
        {kFormatTag + 2, kit::Writer().I16(2), "is a stereo sample"},
        {kRate, kit::Writer().I32(0), "unsupported format"},
        {kRate, kit::Writer().I32(1), "is too long"},
        {kBits, kit::Writer().I16(4), "unsupported format"},
        {kBits, kit::Writer().I16(24), "unsupported format"},
        {kDataLength, kit::Writer().I32(-2), "Missing data chunk"},
    };
    for (const auto& row : cases) {
        EXPECT_EQ(S_LoadSound(Add(Patched(good, row.offset, row.patch))), nullptr) << row.message;
        EXPECT_THAT(Printed(), HasSubstr(row.message));
    }
    EXPECT_THAT(Run("play gone/missing"), HasSubstr("Couldn't load sound/gone/missing.wav\n"));
}

// The heartbeat and the mixer ask for a sound every frame, so a refusal is said once, until a load succeeds. What is
// wrong inside a file goes to the console; which file it is, to the developer.
TEST_F(Loading, ARefusedSoundIsReportedOnceAndWhichFileToTheDeveloper) {
    const Bytes good = kit::WavFile(Samples(std::vector(4000, 1)));
    const struct {
        Bytes file;
        const char* to_everyone;
        const char* to_developer;
    } cases[] = {
        {Patched(good, 8, kit::Writer().Text("WAVY")), "", "Couldn't load sound/made1.wav\n"},
        {Patched(good, 12, kit::Writer().Text("FMT ")), "Missing fmt chunk\n", "Couldn't load sound/made2.wav\n"},
        {Patched(good, kFormatTag, kit::Writer().I16(3)), "Microsoft PCM format only\n",
         "Couldn't load sound/made3.wav\n"},
        {Patched(good, kFormatTag + 2, kit::Writer().I16(2)), "", "made4.wav is a stereo sample\n"},
        {Patched(good, kBits, kit::Writer().I16(4)), "Sound made5.wav has an unsupported format\n",
         "Couldn't load sound/made5.wav\n"},
        {Patched(good, kDataLength, kit::Writer().I32(-2)), "Missing data chunk\n", "Couldn't load sound/made6.wav\n"},
        {Patched(good, kRate, kit::Writer().I32(1)), "Sound made7.wav is too long\n", ""},
    };
    for (const auto& row : cases) {
        Run("developer 0");
        sfx_t* const sound = Add(row.file);
        EXPECT_EQ(Printed(), row.to_everyone) << &row - cases;
        // The sound has been refused once in Add(), so these attempts have nothing new to say.
        for (int frame = 0; frame < 3; ++frame) S_LoadSound(sound);
        EXPECT_EQ(Printed(), "") << &row - cases;
        Run("developer 1");
        EXPECT_EQ(S_LoadSound(sound), nullptr);
        // Once the developer's messages are on, the next refusal prints what was held back, and
        // only the first time.
        EXPECT_EQ(Printed(), row.to_developer) << &row - cases;
        for (int frame = 0; frame < 3; ++frame) S_LoadSound(sound);
        EXPECT_EQ(Printed(), "") << &row - cases;
    }

    EXPECT_THAT(Run("play gone"), HasSubstr("Couldn't load sound/gone.wav\n"));
    EXPECT_EQ(Run("play gone"), "");
    // This load succeeds, which makes a later failure news again.
    Put("sound/gone.wav", good);
    EXPECT_EQ(Run("play gone"), "");
    // Without the flush the loaded data would still be there, and the emptied file would not be
    // read.
    Cache_Flush();
    Put("sound/gone.wav", "");
    EXPECT_THAT(Run("play gone"), HasSubstr("gone.wav"));
}

TEST_F(Loading, DamagedFilesLoadAndMixWithinBounds) {
    kit::Sound sound = Samples({1, 2, 3, 4, 5, 6}, 16, 1);
    sound.loop_length = 4;
    const Bytes good = kit::WavFile(sound);
    for (int round = 0; round < 600; ++round) {
        Bytes file = good;
        file[Random() % file.size()] = static_cast<uint8_t>(Random());
        // The new size can be zero, so empty files are covered too.
        if (round % 3 == 0) file.resize(Random() % file.size());
        try {
            S_StartSound(kPlayer, 1, Add(file), {}, 1, 1);
        } catch (const FatalError& error) {
            // A bad loop length is the one fatal error that damage may cause.
            EXPECT_THAT(error.what(), HasSubstr("bad loop length"));
        }
        // Fifty frames outlast the six samples, so the mixer also meets the loop or the end of
        // what was loaded.
        S_PaintMix(S_PaintedTime() + 50);
    }
}

TEST_F(Loading, TheTableKeepsOneRecordANameUntilItIsFull) {
    EXPECT_EQ(&S_FindName("a.wav"), &S_FindName("a.wav"));
    EXPECT_NE(&S_FindName("a.wav"), &S_FindName("A.wav"));
    S_FindName(std::string(254, 'x'));
    EXPECT_THAT([] { S_FindName(std::string(255, 'x')); }, Fails<HostError>("Sound name too long"));
    EXPECT_THAT(Run("play " + std::string(255, 'x')), HasSubstr("Sound name too long"));
    while (S_KnownSounds().size() < 4096) S_FindName(std::to_string(S_KnownSounds().size()));
    // The loop names each record after the current size of the table, so no name repeats until all
    // 4096 places are taken.
    EXPECT_THAT([] { S_FindName("one more"); }, Fails<HostError>("out of sfx_t"));
}

TEST_F(Loading, TheListShowsWhatIsResident) {
    Add(Samples({1, 2, 3}, 16, 0));
    Add(Samples({1, 2}, 8));
    // With this off, Add() only names the sound. It holds no data and is missing from the list.
    Run("precache 0");
    Add(Samples({1}));
    EXPECT_EQ(Run("soundlist"), "L(16b)      6 : made1.wav\n ( 8b)      2 : made2.wav\nTotal resident: 8\n");
}

}  // namespace
