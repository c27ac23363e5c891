// Animation, scrolling and turbulence of a texture script's stages.
#include "render/script_stage.h"

#include "core/host_state.h"
#include "core/math.h"
#include "video/draw.h"

namespace {

// Works out what a stage of a texture script shows at this moment, and draws 2D pictures through
// such scripts. R_DrawScriptPic walks the chain of stages, taking a texture from R_ScriptTexture
// and the corners from PictureCoordinates, which adds scroll and turbulence. Animation runs on
// host_time and stores its progress in the stage; scroll and turbulence are worked out afresh from
// realtime.
int R_ScriptAnimFrame(TextureScript& stage) {
    // If the clock has been set back, the stored time would lie in the future and hold the frame
    // until the clock passed it.
    if (host_time < stage.anim_step_time) stage.anim_step_time = 0;
    const double elapsed = host_time - stage.anim_step_time;
    if (elapsed > stage.animtime) {
        // The frame moves on by every step since the step time, but the step time by one step: after a stall the
        // frames run fast until it has caught up.
        const double frame = elapsed / stage.animtime + stage.anim_frame;
        // With 4 frames, an animtime of 0.1 and 0.22 elapsed, frame 3 gives 2.2 + 3 = 5.2, which
        // wraps to 1.2 and so to frame 1.
        stage.anim_frame = ToInt(std::fmod(frame, static_cast<double>(stage.anim.size())));
        stage.anim_step_time += stage.animtime;
    }
    return stage.anim[stage.anim_frame].texnum;
}

TexCoord PictureCoordinates(const TextureScript& stage, float s, float t) {
    const TexCoord scroll = R_ScriptScroll(stage);
    return {stage.texscale * (scroll.s + s + R_ScriptTurbulence(stage, s, s)),
            stage.texscale * (scroll.t + t + R_ScriptTurbulence(stage, t, t))};
}

}  // namespace

int R_ScriptTexture(TextureScript& stage) { return stage.anim.empty() ? stage.map.texnum : R_ScriptAnimFrame(stage); }

TexCoord R_ScriptScroll(const TextureScript& stage) {
    // fmod keeps the sign of the speed: at a realtime of 3, a speed of 0.5 gives 0.5 and -0.5
    // gives -0.5.
    const auto scrolled = [](float speed) { return static_cast<float>(std::fmod(speed * realtime, 1)); };
    return {scrolled(stage.scroll_s), scrolled(stage.scroll_t)};
}

float R_ScriptTurbulence(const TextureScript& stage, float along, float across) {
    // Leaving here also means that turb_divisor has to be non-zero only for stages with
    // turbulence.
    if (!stage.turb) return 0;
    const double wave = std::sin(stage.turb_frequency * 0.05 * (realtime + 0.1 * along));
    return static_cast<float>(wave * std::sin(realtime + 0.1 * across) / stage.turb_divisor);
}

void R_DrawScriptPic(int x, int y, const pic_t& pic) {
    const ScreenRect rect = {static_cast<float>(x), static_cast<float>(y), static_cast<float>(pic.width),
                             static_cast<float>(pic.height)};
    // Index 0 ends the chain, so a picture without a script draws nothing here.
    for (int index = pic.script; index != 0; index = R_TextureScript(index).next_stage) {
        TextureScript& stage = R_TextureScript(index);
        const int texture = R_ScriptTexture(stage);
        const DrawScope scope;
        // A stage without a texture of its own shows the picture's.
        gl_state.texture = texture != 0 ? texture : pic.texture;
        gl_state.env = TexEnv::Modulate;
        if (stage.blendfunc != 0) gl_color = MakeColor(1, 1, 1, stage.alpha);
        Draw_Quad(rect, PictureCoordinates(stage, pic.sl, pic.tl), PictureCoordinates(stage, pic.sh, pic.th));
    }
}
