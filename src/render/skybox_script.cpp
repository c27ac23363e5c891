// Reads the frames of the animated skybox and steps through them.
#include "render/skybox_script.h"

#include <array>

#include "core/console.h"
#include "model/script_reader.h"
#include "render/picture_script.h"
#include "render/sky.h"
#include "scene/client_state.h"
#include "video/image.h"

namespace {

// Keeps the frames of an animated skybox and moves through them by the client's clock.
// Draw_LoadSkyboxScript fills the shared `animation`, R_StepSkyboxAnimation chooses a frame and
// hands its faces to the sky code, and R_SkyboxFrameColour returns the tint that goes with them.
// The step comes first in a draw, so that faces and tint belong to the same frame.
constexpr int kMaxFrames = 100;

struct Frame {
    // Empty until the block's "file" is read. Stepping onto such a frame leaves the former faces
    // and tint in place.
    std::optional<SkyBoxFaces> faces;
    PictureSettings settings;  // only the colour counts
    float delay = 0;           // 0 ends the cycle
};

struct Position {
    int frame = 0;
    double next_step_time = 0;
    Color tint = kWhite;
};

struct {
    std::array<Frame, kMaxFrames> frames;
    int count = 0;
    Position position;
} animation;

void LoadFaces(Frame& frame, std::string_view name) {
    SkyBoxFaces& faces = frame.faces.emplace();
    for (size_t i = 0; i < faces.size(); ++i) {
        faces[i] = GL_LoadImageTexture("gfx/env/" + std::string(name) + kSkyBoxSuffixes[i], {.mipmap = true});
    }
    // These defaults overwrite what the block has set so far, so "delay" and "set" take effect
    // only after "file".
    frame.settings.color = Splat(1);
    frame.delay = 0;
    ++animation.count;
}

void ReadBlock(ScriptReader& reader, Frame& frame) {
    while (const std::optional<std::string> keyword = reader.NextKeyword()) {
        if (keyword == "file") LoadFaces(frame, reader.Word());
        if (keyword == "delay") frame.delay = reader.Number();
        if (keyword == "set") frame.settings.Read(reader);
    }
}

}  // namespace

void Draw_LoadSkyboxScript() {
    animation = {};
    const std::optional<std::string> text = LoadScriptFile("skybox.txt");
    if (!text) return Con_Printf(" &f9000 *Failed to load rskybox script.&r\n");
    Con_Printf(" *Loaded skybox script\n");
    ScriptReader reader(*text);
    while (const std::optional<int> number = NextNumberedBlock(reader, 0, kMaxFrames - 1)) {
        ReadBlock(reader, animation.frames[*number]);
    }
}

// Were the old step time kept, a clock that restarts near 0 would leave the animation waiting
// until it caught up.
void Draw_ResetSkyboxAnimation() { animation.position = {}; }

void R_StepSkyboxAnimation() {
    Position& position = animation.position;
    if (position.next_step_time >= cl.time) return;
    const int next = position.frame + 1;
    // The test against kMaxFrames comes first because it guards the index. With frames 0 to 2
    // loaded, count is 3: after frame 2, next is 3, which passes the count test, but the unused
    // frame 3 has a delay of 0 and the cycle returns to frame 0.
    position.frame = next < kMaxFrames && next <= animation.count && animation.frames[next].delay != 0 ? next : 0;

    const Frame& frame = animation.frames[position.frame];
    position.next_step_time = cl.time + frame.delay;
    if (!frame.faces) return;
    R_SetSkyBoxFaces(*frame.faces);
    position.tint = MakeColor(frame.settings.color);
}

Color R_SkyboxFrameColour() { return animation.position.tint; }
