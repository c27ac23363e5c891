// Keeps a copy of the context's state, and tells the driver only what changes.
#include "video/driver.h"

#include <GL/gl.h>

#include <algorithm>

#include "platform/window.h"

// Turns the plain values of gl_state.h into OpenGL calls by two routes. A DrawState goes through
// Driver_Apply, which compares it with context.applied, and Driver_Draw then draws under it.
// Matrices, viewport, fog and hints have setters that flush the batch first, so geometry collected
// earlier is still drawn under the old value. Both routes trust the copies in context to match the
// real one, so Driver_Init has to run for a new context before anything else, and a GL call that
// bypasses the copies would leave them stale.
DrawState gl_state;
Color gl_color = kWhite;

namespace {

struct Context {
    bool ready = false;
    DrawState applied;
    int bound[2] = {};  // A unit that is switched off keeps its binding.
    Matrix projection;
    Matrix model_view;
    Rect viewport;
    Fog fog;
    bool nicest = true;
    // Outside the functions that switch them, both select the first unit.
    void (*select_unit)(GLenum) = nullptr;
    // Set together with select_unit or not at all, so a test of either pointer covers both.
    void (*select_array_unit)(GLenum) = nullptr;
} context;

struct BlendFactors {
    GLenum source;
    GLenum destination;
};

// Off falls through to one and zero, which is plain replacement. Blending is disabled then anyway.
BlendFactors FactorsOf(Blend blend) {
    switch (blend) {
        case Blend::Off: break;
        case Blend::Alpha: return {GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA};
        case Blend::AddAlpha: return {GL_SRC_ALPHA, GL_ONE};
        case Blend::Add: return {GL_ONE, GL_ONE};
        case Blend::Multiply: return {GL_ZERO, GL_SRC_COLOR};
        case Blend::MultiplyTwice: return {GL_DST_COLOR, GL_SRC_COLOR};
        case Blend::Brighten: return {GL_DST_COLOR, GL_ONE_MINUS_SRC_ALPHA};
        case Blend::Premultiplied: return {GL_ONE, GL_ONE_MINUS_SRC_ALPHA};
    }
    return {GL_ONE, GL_ZERO};
}

void Switch(GLenum feature, bool was_on, bool on) {
    if (on != was_on) (on ? glEnable : glDisable)(feature);
}

// The unit only picks the slot of the copy. The binding goes to whichever unit is selected, so the
// caller must have selected this one.
void Bind(int unit, int texture) {
    if (context.bound[unit] == texture) return;
    context.bound[unit] = texture;
    glBindTexture(GL_TEXTURE_2D, texture);
}

// Going from texture 5 to 0 and back to 5 costs one disable and one enable. The binding survives,
// so nothing is bound again.
void ApplyUnit(int unit, int old_texture, int texture) {
    Switch(GL_TEXTURE_2D, old_texture > 0, texture > 0);
    // Runs even when old and new texture are equal, because Driver_EditTexture may have bound
    // another in between. After drawing with 3 and editing 8, drawing with 3 again finds 8 in the
    // copy and rebinds.
    if (texture > 0) Bind(unit, texture);
}

void ApplySecondUnit(int old_texture, int texture) {
    // Without the entry points a second texture is ignored, and drawing goes on with the first
    // alone.
    if (texture == old_texture || !context.select_unit) return;
    context.select_unit(GL_TEXTURE1_ARB);
    ApplyUnit(1, old_texture, texture);
    context.select_unit(GL_TEXTURE0_ARB);
    // The coordinate array follows only on and off. A change from texture 5 to 7 leaves it
    // enabled.
    if ((texture > 0) == (old_texture > 0)) return;
    context.select_array_unit(GL_TEXTURE1_ARB);
    (texture > 0 ? glEnableClientState : glDisableClientState)(GL_TEXTURE_COORD_ARRAY);
    context.select_array_unit(GL_TEXTURE0_ARB);
}

// Acts on the selected unit, which is the first. The second keeps OpenGL's default of modulating,
// which is what multiplies texture2 in.
void SetTexEnv(TexEnv env) {
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE,
              env == TexEnv::Replace    ? GL_REPLACE
              : env == TexEnv::Modulate ? GL_MODULATE
                                        : GL_DECAL);
}

void SetBlend(Blend blend) {
    (blend == Blend::Off ? glDisable : glEnable)(GL_BLEND);
    const BlendFactors factors = FactorsOf(blend);
    glBlendFunc(factors.source, factors.destination);
}

void SetCull(Cull cull) {
    (cull == Cull::Off ? glDisable : glEnable)(GL_CULL_FACE);
    glCullFace(cull == Cull::Back ? GL_BACK : GL_FRONT);
}

void SendFog(const Fog& fog) {
    const float color[] = {fog.color.x, fog.color.y, fog.color.z, 0.5f};
    glFogi(GL_FOG_MODE, fog.mode == Fog::Mode::Linear ? GL_LINEAR : GL_EXP);
    glFogfv(GL_FOG_COLOR, color);
    glFogf(GL_FOG_START, fog.start);
    glFogf(GL_FOG_END, fog.end);
    // OpenGL rejects a negative density with an error and would keep the previous one.
    glFogf(GL_FOG_DENSITY, std::max(fog.density, 0.0f));
}

void SendHints(bool nicest) {
    glHint(GL_PERSPECTIVE_CORRECTION_HINT, nicest ? GL_NICEST : GL_FASTEST);
    glHint(GL_FOG_HINT, nicest ? GL_NICEST : GL_FASTEST);
}

// Draws what is batched and stores the value, unless it is the same as before.
template <typename T>
bool Change(T& cached, const T& value) {
    if (cached == value) return false;
    // The flush comes while both the copy and the driver still hold the old value. The callers
    // send the new one only after this returns true.
    Batch_Flush();
    cached = value;
    return true;
}

}  // namespace

void Driver_Init() {
    // This also clears the multitexture entry points, so Driver_EnableMultitexture has to come
    // afterwards.
    context = {.ready = true};
    gl_state = {};
    gl_color = kWhite;

    glLineWidth(2);
    glClearColor(0, 0, 0, 0);
    glAlphaFunc(GL_GREATER, 0);
    glDepthFunc(GL_LEQUAL);
    // The test passes where the lowest stencil bit is 0, and a drawn fragment raises the value.
    // The first one turns 0 into 1, and the next at that pixel fails. A fragment that fails the
    // depth test leaves the pixel open.
    glStencilFunc(GL_EQUAL, 0, 1);
    glStencilOp(GL_KEEP, GL_KEEP, GL_INCR);
    for (const GLenum array : {GL_VERTEX_ARRAY, GL_COLOR_ARRAY, GL_TEXTURE_COORD_ARRAY}) glEnableClientState(array);

    // In all else the standing state is what a new context has.
    SetTexEnv(gl_state.env);
    // Sent outright, since context.applied already holds these values and Driver_Apply would see
    // no difference. A new context starts with blending and culling off, unlike the standing
    // state.
    SetBlend(gl_state.blend);
    SetCull(gl_state.cull);
    SendFog(context.fog);
    SendHints(context.nicest);
}

void Driver_Shutdown() {
    // Has to precede the reset, while the copies still describe the context that the batch is
    // drawn in.
    Batch_Flush();
    context = {};
}

bool Driver_IsReady() { return context.ready; }

bool Driver_EnableMultitexture() {
    const platform::GlFunction select_unit = platform::FindGlFunction("glActiveTextureARB");
    const platform::GlFunction select_array_unit = platform::FindGlFunction("glClientActiveTextureARB");
    if (!select_unit || !select_array_unit) return false;
    context.select_unit = reinterpret_cast<void (*)(GLenum)>(select_unit);
    context.select_array_unit = reinterpret_cast<void (*)(GLenum)>(select_array_unit);
    return true;
}

// Does not flush, so geometry meant for the earlier state must be drawn before this call. The
// reference `old` looks into context.applied, which is why the assignment comes last.
void Driver_Apply(const DrawState& state) {
    const DrawState& old = context.applied;
    ApplyUnit(0, old.texture, state.texture);
    ApplySecondUnit(old.texture2, state.texture2);
    if (state.env != old.env) SetTexEnv(state.env);
    if (state.blend != old.blend) SetBlend(state.blend);
    if (state.cull != old.cull) SetCull(state.cull);
    if (state.depth_write != old.depth_write) glDepthMask(state.depth_write);
    if (state.depth_min != old.depth_min || state.depth_max != old.depth_max) {
        glDepthRange(state.depth_min, state.depth_max);
    }
    // OpenGL refuses sizes of 0 or less, so anything up to 1 is sent as 1.
    if (state.point_size != old.point_size) glPointSize(state.point_size > 1 ? state.point_size : 1);
    Switch(GL_ALPHA_TEST, old.alpha_test, state.alpha_test);
    Switch(GL_DEPTH_TEST, old.depth_test, state.depth_test);
    Switch(GL_FOG, old.fog, state.fog);
    Switch(GL_STENCIL_TEST, old.stencil_once, state.stencil_once);
    Switch(GL_POINT_SMOOTH, old.smooth_points, state.smooth_points);
    context.applied = state;
}

// The arrays point into the caller's memory, which glDrawElements has finished reading when it
// returns.
void Driver_Draw(Primitive primitive, const Vertex* vertices, std::span<const VertexIndex> indices) {
    glVertexPointer(3, GL_FLOAT, sizeof(Vertex), &vertices->position);
    glColorPointer(4, GL_UNSIGNED_BYTE, sizeof(Vertex), &vertices->color);
    glTexCoordPointer(2, GL_FLOAT, sizeof(Vertex), &vertices->uv);
    if (context.applied.texture2 > 0 && context.select_array_unit) {
        context.select_array_unit(GL_TEXTURE1_ARB);
        glTexCoordPointer(2, GL_FLOAT, sizeof(Vertex), &vertices->uv2);
        context.select_array_unit(GL_TEXTURE0_ARB);
    }
    const GLenum mode = primitive == Primitive::Triangles ? GL_TRIANGLES
                        : primitive == Primitive::Lines   ? GL_LINES
                                                          : GL_POINTS;
    glDrawElements(mode, static_cast<GLsizei>(indices.size()), GL_UNSIGNED_INT, indices.data());
}

void Driver_EditTexture(int texture) {
    Batch_Flush();
    Bind(0, texture);
}

const Matrix& GL_ModelView() { return context.model_view; }

void GL_SetProjection(const Matrix& projection) {
    if (!Change(context.projection, projection)) return;
    glMatrixMode(GL_PROJECTION);
    glLoadMatrixf(projection.m.data());
    // GL_SetModelView loads its matrix without choosing a mode, so the model-view mode must be
    // current again here.
    glMatrixMode(GL_MODELVIEW);
}

void GL_SetModelView(const Matrix& model_view) {
    if (Change(context.model_view, model_view)) glLoadMatrixf(model_view.m.data());
}

void GL_SetViewport(Rect viewport) {
    if (!Change(context.viewport, viewport)) return;
    // Negative sizes are an error to OpenGL. The copy keeps the size as it was asked for.
    glViewport(viewport.x, viewport.y, std::max(viewport.width, 0), std::max(viewport.height, 0));
}

void GL_SetFog(const Fog& fog) {
    if (Change(context.fog, fog)) SendFog(fog);
}

void GL_SetQualityHints(bool nicest) {
    if (Change(context.nicest, nicest)) SendHints(nicest);
}

void GL_Clear(ClearBuffers buffers) {
    Batch_Flush();
    // The depth mask holds for clears too.
    if (buffers.depth && !context.applied.depth_write) {
        // Recorded in the copy, so that the next Driver_Apply with depth writes off sees a
        // difference and closes the mask again.
        context.applied.depth_write = true;
        glDepthMask(GL_TRUE);
    }
    glClear((buffers.color ? GL_COLOR_BUFFER_BIT : 0) | (buffers.depth ? GL_DEPTH_BUFFER_BIT : 0) |
            (buffers.stencil ? GL_STENCIL_BUFFER_BIT : 0));
}

void GL_SetClearColor(Color color) {
    glClearColor(color.r / 255.0f, color.g / 255.0f, color.b / 255.0f, color.a / 255.0f);
}

void GL_Finish() {
    Batch_Flush();
    glFinish();
}

void GL_SetDrawBuffer(DrawBuffer buffer) {
    // What is batched so far belongs to the buffer selected until now.
    Batch_Flush();
    glDrawBuffer(buffer == DrawBuffer::Front ? GL_FRONT : GL_BACK);
}
