// The particle textures: their numbers, their stand-ins and the picker.
#include <algorithm>
#include <map>

#include "effects/classic/atlas.h"
#include "effects/decorations.h"
#include "effects/particle_textures.h"
#include "tests/effects/effects_test.h"

namespace {

// Puts small TGA files into the game directory, starts the effects and compares the numbers that
// the particle textures received. Images have to be in place before the start, because that is
// when the numbers are handed out. The tests then look at three users of those numbers: the atlas,
// a flame that steps through its frames, and the random picker.
class ParticlePictures : public WithEffects<CoreTest> {
protected:
    void PutImage(const std::string& name, int side = 8) {
        // The counter gives each image its own red value, so no two of a test's pictures are
        // alike; it would wrap to 0 after 255.
        const Color color = {++images_put_, 0, 0};
        Put(name + ".tga", Image_EncodeTGA({side, side, std::vector<Color>(side * side, color)}));
    }

    // Bound before the pictures load and read afterwards, so it has to refer to the object that
    // loading fills; a copy would keep the old numbers.
    const ParticleTextures& textures = Part_Textures();

private:
    std::uint8_t images_put_ = 0;
};

TEST_F(ParticlePictures, MissingOnesShareOrTakeNumbersInTheOrderOfLoading) {
    Start();
    const int first = textures.plain;
    EXPECT_THAT(textures.fly, testing::Each(first));
    // The offsets count from the plain texture, so adding, dropping or reordering a load shifts
    // them.
    EXPECT_THAT(textures.smoke, testing::ElementsAre(first + 3, first + 5, first + 7, first + 9));
    EXPECT_EQ(textures.rain, textures.snow[2] + 1);
    EXPECT_THAT(textures.fcycle, testing::Each(textures.fire));
    EXPECT_EQ(textures.zing[3], first + 27);
    EXPECT_EQ(Part_Decorations().cloud_texture, 0);
}

TEST_F(ParticlePictures, TheGamesImagesReplaceTheBuiltInOnes) {
    for (const char* name : {"particle/fly1", "particle/flama", "textures/clouds", "textures/detail"}) PutImage(name);
    PutImage("particle/blood", 512);
    Start();
    EXPECT_EQ(textures.fly[1], textures.bparticle + 1);
    EXPECT_EQ(textures.fire, textures.flama);
    EXPECT_NE(Part_Decorations().cloud_texture, 0);
    EXPECT_NE(Part_Decorations().detail_texture, 0);

    // One large image does not crowd the rest out of the atlas.
    EXPECT_EQ(particle_atlas.Find(textures.blood), nullptr);
    EXPECT_NE(particle_atlas.Find(textures.bubble), nullptr);
}

TEST_F(ParticlePictures, FlamesRunThroughTheCycleToItsLastFrame) {
    for (int i = 0; i < 6; ++i) PutImage("particle/fcycle" + std::to_string(i));
    Start();
    for (const int frame : {0, 1}) {
        Part_Emit({.texnum = textures.fcycle[frame],
                   .alpha = 200,
                   .size = 9,
                   .flags = Motion::Flame,
                   .org = kInAir,
                   .die = After(9)});
    }
    // This is one second in steps of a millisecond, well inside the flames' life of 9.
    Advance(1000, 0.001);
    EXPECT_EQ(Live()[0].texnum, textures.fcycle[0]);
    EXPECT_EQ(Live()[1].texnum, textures.fcycle[5]);
}

TEST_F(ParticlePictures, ThePickerReachesOnePastItsClassVeryRarely) {
    Start();
    std::map<int, int> picks;
    for (int i = 0; i < 600000; ++i) ++picks[Part_PickTexture(TextureClass::Snow)];
    EXPECT_EQ(picks.size(), 4u);
    for (const int snow : textures.snow) EXPECT_NEAR(picks[snow], 200000, 3000);
    // The tolerance lets the count run from 1 to 35, so the overrun has to happen at least once in
    // 600000 picks. It lands on rain because rain's number directly follows the last snow.
    EXPECT_NEAR(picks[textures.rain], 18, 17);
}

}  // namespace
