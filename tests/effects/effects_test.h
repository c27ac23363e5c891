// The fixture of the effects' tests: both particle systems in a hall with pools of each liquid and an open roof.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "core/cvar.h"
#include "core/random.h"
#include "effects/classic/pool.h"
#include "effects/particles.h"
#include "effects/typed/pool.h"
#include "effects/typed_particles.h"
#include "kit/image.h"
#include "kit/map.h"
#include "model/model.h"
#include "scene/flares.h"
#include "tests/support/core_test.h"
#include "video/vid.h"

// The floor is at height 0, and the liquids are 400 deep.
inline constexpr Vec3 kInAir = {1000, 1000, 300};
inline constexpr Vec3 kInWater = {-1000, -1000, 200};
inline constexpr Vec3 kInLava = {1000, -1500, 200};
inline constexpr Vec3 kInSlime = {-1500, 1000, 200};
inline constexpr Vec3 kInSky = {1000, 1000, 1950};
inline constexpr Vec3 kInRock = {1000, 1000, -50};

inline kit::Bytes HallFile() {
    kit::Map map;
    map.Add(kit::Room({-2000, -2000, 0}, {2000, 2000, 2000}, {"wall", 16}));
    map.Add(kit::Box({-2000, -2000, 1900}, {2000, 2000, 2000}, {"sky1", 16}, kit::Contents::Sky));
    map.Add(kit::Box({-1400, -1400, 0}, {-600, -600, 400}, {"*water", 16}, kit::Contents::Water));
    map.Add(kit::Box({900, -1600, 0}, {1100, -1400, 400}, {"*lava", 16}, kit::Contents::Lava));
    map.Add(kit::Box({-1600, 900, 0}, {-1400, 1100, 400}, {"*slime", 16}, kit::Contents::Slime));
    return kit::Compile(map).bsp;
}

inline std::span<particle_t> Live() { return particle_pool.live(); }
inline std::span<typedparticle_t> TypedLive() { return typed_pool.live(); }

inline int FlareCount() { return static_cast<int>(std::ranges::count(R_Flares(), true, &flare_t::active)); }

inline void Tick(double seconds) {
    cl.oldtime = cl.time;
    cl.time += seconds;
}

// Runs both systems for some frames. The default length is exact in binary.
inline constexpr float kFrame = 1.0f / 64;
inline void Advance(int frames = 1, double seconds = kFrame) {
    for (int i = 0; i < frames; ++i) {
        Tick(seconds);
        Part_Update();
        TPart_Update();
    }
}

inline void ClearEffects() {
    Part_ClearAll();
    TPart_Clear();
    R_ClearFlares();
}

inline testing::Matcher<Vec3> IsNear(Vec3 expected, float tolerance = 0.01f) {
    return testing::FieldsAre(testing::FloatNear(expected.x, tolerance), testing::FloatNear(expected.y, tolerance),
                              testing::FloatNear(expected.z, tolerance));
}

// `Base` is CoreTest or, to draw, GlTest.
template <typename Base>
class WithEffects : public Base {
protected:
    explicit WithEffects(std::vector<std::string> arguments = {}) : Base(std::move(arguments)) {
        static cvar_t gravity{"sv_gravity", "800"};
        static cvar_t wind{"r_autowindx", "0"};
        static cvar_t auto_fog{"r_autofogfog", "0"};
        Cvar_RegisterVariables({&gravity, &wind, &auto_fog});

        const kit::Bytes palette = kit::PaletteFile();
        VID_SetPalette(std::span(palette).template first<kPaletteBytes>());
        Mod_Init();
        R_InitNoTexture();
        SeedRandom(7);
        cl.time = cl.oldtime = 10;
    }

    // Apart from the constructor, so that a test can put images in place first.
    void Start() {
        TPart_Init();
        Part_Init();
        this->Put("maps/hall.bsp", HallFile());
        cl.worldmodel = Mod_LoadWorld("maps/hall.bsp", true);
        this->Printed();
    }
};

class EffectsTest : public WithEffects<CoreTest> {
protected:
    explicit EffectsTest(std::vector<std::string> arguments = {}) : WithEffects(std::move(arguments)) { Start(); }
};
