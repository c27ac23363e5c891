// Where a map's textures get their pixels, and what their names do.
#include "kit/archive.h"
#include "tests/model/model_test.h"
#include "tests/model/tiny_files.h"

namespace {

using testing::Each;
using testing::ElementsAre;

class MapTextures : public ModelTest {
protected:
    std::span<bsptexture_t*> LoadTextures(const std::vector<TinyMap::Texture>& list, TinyMap file = TinyMap()) {
        file.SetTextures(list);
        return LoadWorld(file.File()).textures;
    }

    Bytes FirstTexel(const bsptexture_t* texture) {
        const Bytes& pixels = pictures.textures.at(texture->texnum).pixels;
        return {pixels.begin(), pixels.begin() + 4};
    }
};

TEST_F(MapTextures, OwnPixelsMakeMasksAndEffects) {
    // The last number fills the texture. Palette entries from 224 up glow, so 224 gets a mask and
    // 223 does not; the names nofb1 and snow1 opt out even at 230. With -1 no pixels are stored.
    const auto textures = LoadTextures({{"lamp", 16, 16, 224},
                                        {"dull", 16, 16, 223},
                                        {"nofb1", 16, 16, 230},
                                        {"snow1", 16, 16, 230},
                                        {"absent", 64, 32, -1},
                                        {"*LAVA_FX940"},
                                        {"skyrain1", 256, 128}});
    EXPECT_EQ(pictures.NameOf(textures[0]->fullbright), "fbrm_lamp");
    for (const int i : {1, 2, 3}) EXPECT_EQ(textures[i]->fullbright, -1) << textures[i]->name;
    EXPECT_EQ(pictures.NameOf(textures[4]->texnum), "notexture");
    // The map's size is kept although the pixels come from notexture, because texture coordinates
    // are counted in the map's texels.
    EXPECT_EQ(textures[4]->width, 64);
    EXPECT_TRUE(textures[5]->lava_fx);
    EXPECT_THAT(textures[5]->color, ElementsAre(225, 100, 0));
    EXPECT_TRUE(textures[6]->skyrain);
    EXPECT_EQ(pictures.sky_bytes_per_pixel, 1);
}

TEST_F(MapTextures, ExternalImagesComeFirstAndKeepTheMapsSize) {
    pictures.images["wall"] = {1, 1, {9, 9, 9, 254}};
    // The glow threshold lies between these two texels: 11 11 10 comes back with alpha 0, while 11
    // 11 11 keeps its 255.
    pictures.images["wall_luma"] = {2, 1, {11, 11, 10, 255, 11, 11, 11, 255}};
    pictures.images["sky1"] = {256, 128, Bytes(256 * 128 * 4)};
    const bsptexture_t& wall = *LoadTextures({{"wall", 32, 16}, {"sky1"}})[0];
    EXPECT_THAT(FirstTexel(&wall), ElementsAre(9, 9, 9, 254));
    EXPECT_EQ(std::tuple(wall.width, wall.alpha, wall.map_pixels), std::tuple(32, true, false));
    EXPECT_THAT(pictures.textures.at(wall.fullbright).pixels, ElementsAre(11, 11, 10, 0, 11, 11, 11, 255));
    EXPECT_EQ(pictures.sky_bytes_per_pixel, 4);
}

TEST_F(MapTextures, Version30UsesItsPalettesAndThenTheWads) {
    kit::Texture stored = {"inwad", {16, 16, 3}};
    stored.palette[3] = {40, 50, 60};
    Put("textures/set.wad", kit::Wad3File({stored}));
    TinyMap file(30);
    // The absent wad and the empty entry between the semicolons are passed over. Of a path with
    // slashes of either kind only the file name counts, and it is looked up in textures.
    file.entity_text = R"({ "wad" "c:\art\gone.wad;;..\art/set.wad" })";

    const auto textures =
        LoadTextures({{"own"}, {"{grate", 16, 16, 255}, {"inwad", 16, 16, -1}, {"lost", 16, 16, -1}}, file);
    EXPECT_THAT(FirstTexel(textures[0]), ElementsAre(7, 20, 30, 255));
    // Index 255 under a name that begins with a brace is a hole, with colour and alpha both 0.
    EXPECT_THAT(FirstTexel(textures[1]), Each(0));
    EXPECT_TRUE(textures[1]->alpha);
    EXPECT_THAT(FirstTexel(textures[2]), ElementsAre(40, 50, 60, 255));
    EXPECT_EQ(pictures.NameOf(textures[3]->texnum), "notexture");
}

TEST_F(MapTextures, FormAnimationChains) {
    const auto t = LoadTextures({{"+1lava"}, {"+Alava"}, {"+0lava"}, {"+0gap"}, {"+1gap"}, {"+3gap"}});
    // Times count two ticks to a frame: +0 and +1 make a total of 4, and +1 shows from 2 to 4. The
    // last frame leads back to the first, and +A, alone in its chain, to itself. The two chains
    // name each other's first frame as the alternate.
    EXPECT_EQ(std::tuple(t[0]->anim_total, t[0]->anim_min, t[0]->anim_max), std::tuple(4, 2, 4));
    EXPECT_EQ(std::tuple(t[0]->anim_next, t[2]->anim_next, t[1]->anim_next), std::tuple(t[2], t[0], t[1]));
    EXPECT_EQ(std::tuple(t[0]->alternate_anims, t[1]->alternate_anims), std::tuple(t[1], t[2]));
    // There is no frame 2, so +1gap has no follower, while +3gap still leads back to +0gap and the
    // total is 4 x 2 = 8.
    EXPECT_EQ(std::tuple(t[4]->anim_next, t[5]->anim_next, t[5]->anim_total), std::tuple(nullptr, t[3], 8));
}

TEST_F(MapTextures, WithBadNamesOrSizesAreRefused) {
    // A frame is named by a digit or a letter from a to j, so k is refused.
    EXPECT_THAT([&] { LoadTextures({{"+klava"}}); }, Fails<FatalError>("Bad animating texture +klava in maps/"));
    EXPECT_THAT([&] { LoadTextures({{"odd", 24, 16}}); }, Fails<HostError>("Texture odd is not 16 aligned in maps/"));
    EXPECT_THAT([&] { LoadTextures({{"flat", 16, 0}}); }, Fails<HostError>("bad size in maps/test.bsp"));
}

}  // namespace
