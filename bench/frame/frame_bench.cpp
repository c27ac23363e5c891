// Whole frames of the sample's first level, against the least that any frame costs the software rasteriser.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "bench/figures.h"
#include "core/args.h"
#include "core/cmd.h"
#include "core/error.h"
#include "core/random.h"
#include "host/host.h"
#include "platform/system.h"
#include "sample/levels/landmarks.h"
#include "scene/client_state.h"
#include "scene/screen_state.h"
#include "server/server.h"
#include "server/world.h"
#include "tests/support/temp_dir.h"
#include "video/draw.h"
#include "video/textures.h"

namespace {

constexpr float kFrameSeconds = 0.02f;

void Frame() {
    Host_Frame(kFrameSeconds);
    GL_Finish();
}

// The engine as a player starts it, on one rasteriser thread.
struct Game {
    Game() {
        setenv("SDL_VIDEODRIVER", "offscreen", true);
        setenv("SDL_AUDIODRIVER", "dummy", true);
        setenv("LP_NUM_THREADS", "1", true);
        base.LinkSample();
        COM_InitArgv({"-nolan", "-width", "640", "-height", "480", "+map", "start"});
        Host_Init({.basedir = base.path(), .heap_size = 64 << 20});
        for (int i = 0; i < 1000 && (!cls.signed_on() || scr.console_height > 0); ++i) Frame();
        if (!cls.signed_on()) Sys_Error("The first level did not start");
        Cbuf_AddLine("noclip; god; notarget");
    }

    ~Game() { Host_Shutdown(); }

    TempDir base;
};

void StartGame() { static const Game game; }

// Stands there until the surfaces in sight have given off their usual number of particles.
void Visit(const sample::Viewpoint& viewpoint) {
    edict_t& player = EDICT_NUM(1);
    for (int i = 0; i < 50; ++i) {
        player.origin() = viewpoint.eye - Vec3{0, 0, cl.viewheight};
        player.velocity() = {};
        SV_LinkEdict(player, false);
        cl.viewangles = viewpoint.angles;
        Frame();
    }
}

// In seconds. Whatever else the machine does can only slow a frame down.
double BestTime(auto frame) {
    double best = HUGE_VAL;
    for (int i = 0; i < 100; ++i) {
        const double start = Sys_Seconds();
        frame();
        best = std::min(best, Sys_Seconds() - start);
    }
    return best;
}

// The mean over the viewpoints. The counters give each one's milliseconds.
void LevelFrame(benchmark::State& state) {
    StartGame();
    for (auto _ : state) {
        double total = 0;
        for (const sample::Viewpoint& viewpoint : sample::start::kViewpoints) {
            Visit(viewpoint);
            const double seconds = BestTime(Frame);
            state.counters[viewpoint.name] = seconds * 1000;
            total += seconds;
        }
        state.SetIterationTime(total / std::size(sample::start::kViewpoints));
    }
}

int NoiseTexture(const char* name, int side, TextureOptions options) {
    std::vector<Color> pixels(side * side);
    for (Color& pixel : pixels) pixel = MakeColor(Splat(RandomFraction()));
    return GL_LoadTexture(name, side, side, pixels, options);
}

// It fills the window, at a distance where its texture shrinks a little, as most walls' do.
void DrawOneWall() {
    static const int wall = NoiseTexture("wall", 64, {.mipmap = true});
    static const int lightmap = NoiseTexture("lightmap", 128, {});
    GL_Clear({.color = true, .depth = true, .stencil = true});
    GL_SetViewport(VID_GetWindowSize());
    GL_SetProjection(Matrix::Frustum(-4, 4, -3, 3, 4, 4096));
    GL_SetModelView({});
    gl_state = {.texture = wall, .texture2 = lightmap, .blend = Blend::Off, .cull = Cull::Off, .depth_test = true};
    const std::span<Vertex, 4> quad = Batch_Quad();
    quad[0] = {{-400, -300, -400}, {0, 0}, kWhite, {0, 0}};
    quad[1] = {{400, -300, -400}, {12, 0}, kWhite, {0.4f, 0}};
    quad[2] = {{400, 300, -400}, {12, 9}, kWhite, {0.4f, 0.3f}};
    quad[3] = {{-400, 300, -400}, {0, 9}, kWhite, {0, 0.3f}};
    VID_EndFrame();
    GL_Finish();
}

void BareFrame(benchmark::State& state) {
    StartGame();
    for (auto _ : state) state.SetIterationTime(BestTime(DrawOneWall));
}

BENCHMARK(LevelFrame)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BareFrame)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

const Figure kRow({.title = "Frame of the first level, 640 x 480",
                   .benchmark = "LevelFrame",
                   .reference_title = "A clear and one wall",
                   .reference = "BareFrame",
                   .goal = AtMost(4)});

}  // namespace
