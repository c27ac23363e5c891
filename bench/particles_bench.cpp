// A frame of 10,000 particles of mixed textures, blending and motion, against the bare drawing of the same quads.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <vector>

#include "bench/core.h"
#include "bench/figures.h"
#include "effects/chance.h"
#include "effects/classic/pool.h"
#include "effects/particle_textures.h"
#include "effects/particles.h"
#include "kit/image.h"
#include "kit/map.h"
#include "model/model.h"
#include "scene/view.h"
#include "video/batch.h"

namespace {

constexpr int kParticleCount = 10000;

// Pillars give the lookups and the traces a tree of some depth to walk.
model_t* LoadHall(const TempDir& base) {
    kit::Map map;
    map.Add(kit::Room(Splat(-1024), Splat(1024), {"wall", 8}));
    for (int i = 0; i < 64; ++i) {
        // Integer division and remainder lay out 8 by 8 pillars, 200 apart, from -700 to 700:
        // number 10 stands at x = -500, y = -300. Each runs from floor to ceiling.
        const Vec3 foot = {static_cast<float>(i / 8 * 200 - 700), static_cast<float>(i % 8 * 200 - 700), -1024};
        map.Add(kit::Prism(foot, 16, 2048, 6, {"wall", 8}));
    }
    kit::Save(base.path() + "/kestrune/maps/pillars.bsp", kit::Compile(map).bsp);
    return Mod_LoadWorld("maps/pillars.bsp", true);
}

void StartVideo() {
    static const kit::Bytes colormap = kit::ColorMapFile();
    kit::Bytes palette = kit::PaletteFile();
    setenv("SDL_VIDEODRIVER", "offscreen", false);
    VID_Init(std::span(palette).first<kPaletteBytes>(), colormap.data());

    // The eye is at the origin, looking along +x with +z up. The model view below must agree with
    // this: its two rotations take +x to OpenGL's -z and +y to the left of the screen.
    r_view = {.forward = {1, 0, 0}, .right = {0, -1, 0}, .up = {0, 0, 1}};
    GL_SetViewport(VID_GetWindowSize());
    GL_SetProjection(Matrix::Frustum(-4, 4, -3, 3, 4, 4096));
    GL_SetModelView(Matrix::Rotation(-90, {1, 0, 0}) * Matrix::Rotation(90, {0, 0, 1}));
    gl_state.depth_test = true;
}

particle_t RandomParticle() {
    constexpr Motion kMotions[] = {Motion::Puff, Motion::Spark, Motion::Flutter, Motion::Flame, Motion::RisingSmoke};
    const ParticleTextures& textures = Part_Textures();
    // The + 1 puts zing's last texture within reach; the numbers from plain to there are taken to
    // be one unbroken run. The cloud lies around a point 600 units ahead of the eye, and die is
    // far beyond the 1/72 s at which Cloud sets the clock.
    return {.texnum = textures.plain + Random() % (textures.zing.back() - textures.plain + 1),
            .color = MakeColor(PerAxis(RandomFraction)),
            .alpha = 100 + Rnd(150),
            .size = 2 + Rnd(4),
            .additive = Coin(),
            .flags = kMotions[Random() % std::size(kMotions)],
            .bounce = Bits(1),
            .org = Vec3{600, 0, 0} + Jitter(250),
            .vel = Jitter(100),
            .die = 1000};
}

// The particles that every timed frame starts from. None is so near a wall that the frame frees it.
const std::vector<particle_t>& Cloud() {
    // The first benchmark to ask runs the set-up, outside its timed loop, and both then work on
    // the same particles. RandomParticle reads the textures and the contents checks need the
    // world, so both are ready before the particles are drawn.
    static const std::vector<particle_t> cloud = [] {
        const TempDir& base = StartCore();
        StartVideo();
        Mod_Init();
        R_InitNoTexture();
        Part_Init();
        cl.worldmodel = LoadHall(base);
        cl.time = 1.0 / 72;

        std::vector<particle_t> particles;
        while (particles.size() < kParticleCount) {
            const particle_t p = RandomParticle();
            // cl.time serves as the length of the step: at 72 units a second a particle moves 1
            // unit in 1/72 s. One that starts or lands anywhere but in empty space is dropped, and
            // another is tried.
            const Vec3 next = p.org + p.vel * static_cast<float>(cl.time);
            if (Part_ContentsAt(p.org) == Contents::Empty && Part_ContentsAt(next) == Contents::Empty)
                particles.push_back(p);
        }
        return particles;
    }();
    return cloud;
}

void ClearScreen() {
    GL_Clear({.color = true, .depth = true, .stencil = true});
    GL_Finish();
}

void ParticleFrame(benchmark::State& state) {
    const std::vector<particle_t>& cloud = Cloud();
    for (auto _ : state) {
        // Updating moves the particles, so each iteration emits the cloud afresh. ClearScreen
        // waits for OpenGL to finish, which keeps the clearing out of the timed part.
        state.PauseTiming();
        Part_ClearAll();
        for (const particle_t& p : cloud) Part_Emit(p);
        ClearScreen();
        state.ResumeTiming();

        Part_Update();
        Part_Draw(ParticlePass::Submerged);
        Part_Draw(ParticlePass::OpenAir);
        GL_Finish();
    }
    if (particle_pool.live().size() != kParticleCount) state.SkipWithError("the frame changed the number of particles");
}

void PreparedQuads(benchmark::State& state) {
    std::vector<Vertex> vertices;
    std::vector<VertexIndex> indices;
    for (const particle_t& p : Cloud()) {
        // Two triangles make a quad. The corners are counted from the vertices already there, so
        // this must come before the four are added: the second particle gets 4, 5, 6, 4, 6, 7.
        for (const VertexIndex corner : {0, 1, 2, 0, 2, 3}) indices.push_back(vertices.size() + corner);
        for (const TexCoord uv : {TexCoord{0, 1}, {0, 0}, {1, 0}, {1, 1}}) {
            // The texture coordinates also pick the corner: {0, 1} lies half a side to the right
            // and half a side up. A particle of size 4 gives a quad 6 units wide.
            const Vec3 offset = r_view.right * (0.5f - uv.s) + r_view.up * (uv.t - 0.5f);
            vertices.push_back({p.org + offset * (1.5f * p.size), uv, p.color});
        }
    }

    const DrawScope scope;
    gl_state.texture = Part_Textures().plain;
    gl_state.env = TexEnv::Modulate;
    gl_state.cull = Cull::Off;
    gl_state.depth_write = false;
    for (auto _ : state) {
        state.PauseTiming();
        ClearScreen();
        state.ResumeTiming();

        Batch_DrawArrays(vertices, indices);
        GL_Finish();
    }
}

void Briefly(benchmark::internal::Benchmark* timed) {
    timed->UseRealTime()->Iterations(10)->Repetitions(10)->Unit(benchmark::kMillisecond);
}

BENCHMARK(ParticleFrame)->Apply(Briefly);
BENCHMARK(PreparedQuads)->Apply(Briefly);

const Figure kRow({.title = "Particles: update and draw 10,000",
                   .benchmark = "ParticleFrame",
                   .reference_title = "One prepared vertex array",
                   .reference = "PreparedQuads",
                   .goal = AtMost(2)});

}  // namespace
