// How things are drawn: the state of the graphics library, as plain values.
//
// Assign to gl_state and gl_color freely. Nothing reaches the driver until geometry is added under a state that differs
// from the batch's, so setting a value and setting it back costs nothing.
//
//     const DrawScope scope;  // puts both back when it ends
//     gl_state.texture = flare.texture;
//     gl_state.env = TexEnv::Modulate;
//     gl_state.blend = Blend::AddAlpha;
#pragma once

#include <cstdint>
#include <cstring>

#include "video/color.h"
#include "video/matrix.h"
#include "video/vid.h"

enum class TexEnv : std::uint8_t {
    Replace,   // The texture alone. One without alpha leaves the vertex's alpha in force.
    Modulate,  // The texture times the colour so far.
    Decal,     // The texture over the colour, by the texture's alpha.
};

// With the source and destination factors.
enum class Blend : std::uint8_t {
    Off,            // By far the cheapest: use it for whatever is opaque.
    Alpha,          // source alpha, one minus source alpha
    AddAlpha,       // source alpha, one
    Add,            // one, one
    Multiply,       // zero, source colour
    MultiplyTwice,  // destination colour, source colour
    Brighten,       // destination colour, one minus source alpha
    Premultiplied,  // one, one minus source alpha
};

// Polygons of the world and of models are wound clockwise, so Front hides their far sides.
enum class Cull : std::uint8_t { Off, Front, Back };

// The defaults are the standing state, which every pass finds and leaves.
struct DrawState {
    int texture = 0;   // 0 draws untextured.
    int texture2 = 0;  // Multiplied in through the second unit at Vertex::uv2. Needs vid.multitexture.
    float depth_min = 0;
    float depth_max = 1;
    float point_size = 1;
    TexEnv env = TexEnv::Replace;
    Blend blend = Blend::Alpha;
    Cull cull = Cull::Front;
    bool alpha_test = false;  // Drops fragments whose alpha is 0.
    bool depth_test = false;  // Passes less or equal.
    bool depth_write = true;
    bool fog = false;           // As set by GL_SetFog.
    bool stencil_once = false;  // Touches each pixel at most once until the stencil buffer is cleared.
    bool smooth_points = false;
    std::uint8_t unused[3] = {};  // Leaves no padding, so that two states compare as bytes.

    // As bytes, because every batched draw asks. Floats that are equal in value but not in their bits, such as -0 and
    // 0, only cost a flush.
    bool operator==(const DrawState& other) const {
        return std::memcmp(this, &other, sizeof other) == 0;  // NOLINT(bugprone-suspicious-memory-comparison)
    }
};
static_assert(sizeof(DrawState) == 32);

extern DrawState gl_state;

// The colour of what the 2D drawers draw. It goes into the vertices, so a change never ends a batch.
extern Color gl_color;

class [[nodiscard]] DrawScope {
public:
    DrawScope() = default;
    DrawScope(const DrawScope&) = delete;
    DrawScope& operator=(const DrawScope&) = delete;
    ~DrawScope() {
        gl_state = state_;
        gl_color = color_;
    }

private:
    DrawState state_ = gl_state;
    Color color_ = gl_color;
};

// The functions below act at once: when they change anything, they draw what is batched first.

const Matrix& GL_ModelView();
void GL_SetProjection(const Matrix& projection);
void GL_SetModelView(const Matrix& model_view);

// Multiplies a placement into the model-view matrix for as long as it lives. That ends the batch twice, so small
// things are better placed with Matrix::Transform.
class [[nodiscard]] MatrixScope {
public:
    explicit MatrixScope(const Matrix& placement = {}) { GL_SetModelView(saved_ * placement); }
    MatrixScope(const MatrixScope&) = delete;
    MatrixScope& operator=(const MatrixScope&) = delete;
    ~MatrixScope() { GL_SetModelView(saved_); }

private:
    Matrix saved_ = GL_ModelView();
};

// In window pixels, from the lower left.
void GL_SetViewport(Rect viewport);

struct Fog {
    enum class Mode { Linear, Exponential };

    Mode mode = Mode::Linear;
    Vec3 color;
    float start = 0;  // Linear
    float end = 1;
    float density = 1;  // Exponential

    bool operator==(const Fog&) const = default;
};

void GL_SetFog(const Fog& fog);

// Asks for the nicest or the fastest fog and perspective correction.
void GL_SetQualityHints(bool nicest);

struct ClearBuffers {
    bool color = false;
    bool depth = false;
    bool stencil = false;
};

// Clears the whole window. Depth and stencil share their memory: clearing both at once is the cheapest.
void GL_Clear(ClearBuffers buffers);
void GL_SetClearColor(Color color);

// Returns when everything so far has been drawn.
void GL_Finish();

// The back buffer is the standing one. What is drawn into the front shows while it is drawn, with no frame to present.
enum class DrawBuffer : std::uint8_t { Back, Front };
void GL_SetDrawBuffer(DrawBuffer buffer);
