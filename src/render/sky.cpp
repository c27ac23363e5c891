// Makes the sky's textures, and draws the layers and the box.
#include "render/sky.h"

#include <vector>

#include "core/cmd.h"
#include "core/console.h"
#include "core/host_state.h"
#include "core/text.h"
#include "render/frame.h"
#include "render/skybox_script.h"
#include "render/variables.h"
#include "render/world/emitters.h"
#include "video/image.h"
#include "video/textures.h"

namespace {

constexpr int kLayerSize = 128;

// The length, in texels, of the direction from the eye that a layer is mapped by.
constexpr float kDomeRadius = 378;

struct Layer {
    CvarHandle speed;
    CvarHandle squash;  // how much flatter than a sphere the dome is
    int texture = 0;
};

struct {
    Layer back = {CvarHandle("sv_skyvalue"), CvarHandle("sv_skydim")};
    Layer front = {CvarHandle("sv_skyspeedscale"), CvarHandle("sv_skyflattern")};
    std::string box_name;
    SkyBoxFaces box_faces = {};
} sky;

// Where a face lies on the cube from -1 to 1, and which way its picture runs.
struct BoxFace {
    Vec3 middle;
    Vec3 across;
    Vec3 down;
};

// In the order of kSkyBoxSuffixes.
constexpr BoxFace kBoxFaces[] = {
    {{0, 1, 0}, {1, 0, 0}, {0, 0, -1}},  {{-1, 0, 0}, {0, 1, 0}, {0, 0, -1}}, {{0, -1, 0}, {-1, 0, 0}, {0, 0, -1}},
    {{1, 0, 0}, {0, -1, 0}, {0, 0, -1}}, {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}},   {{0, 0, -1}, {1, 0, 0}, {0, -1, 0}},
};

// One half of the sky's picture. `clear` stands in for palette index 0.
std::vector<Color> CutLayer(ByteSpan pixels, int bytes_per_pixel, int left, Color clear) {
    std::vector<Color> layer;
    for (int y = 0; y < kLayerSize; ++y) {
        for (int x = 0; x < kLayerSize; ++x) {
            const ByteSpan pixel = pixels.subspan((y * 2 * kLayerSize + left + x) * bytes_per_pixel);
            if (bytes_per_pixel == 1) {
                layer.push_back(pixel[0] == 0 ? clear : vid_rgba_palette[pixel[0]]);
            } else {
                layer.push_back({pixel[0], pixel[1], pixel[2], pixel[3]});
            }
        }
    }
    return layer;
}

// Filtering blends the clouds' edges with the colour of the holes between them, which should be that of the sky behind.
Color TransparentAverage(std::span<const Color> pixels) {
    size_t r = 0;
    size_t g = 0;
    size_t b = 0;
    for (const Color pixel : pixels) {
        r += pixel.r;
        g += pixel.g;
        b += pixel.b;
    }
    const auto mean = [&](size_t sum) { return static_cast<uint8_t>(sum / pixels.size()); };
    return {mean(r), mean(g), mean(b), 0};
}

void Upload(Layer& layer, std::span<const Color> pixels, bool alpha) {
    if (layer.texture == 0) layer.texture = GL_ReserveTextures(1);
    GL_UploadTexture(layer.texture, kLayerSize, kLayerSize, pixels, alpha);
}

int LoadBoxFace(const std::string& name, const char* suffix) {
    const std::string stems[] = {"gfx/env/" + name, "env/" + name, "gfx/env/rozovevu"};
    for (const std::string& stem : stems) {
        const std::string path = stem + suffix;
        // Only the usual place may lack the face without a word: the later ones are the fallbacks.
        const std::optional<Image> image = loadimage(path, &stem != &stems[0]);
        if (!image) continue;
        // Textures are never freed, so a server must not get a new one for each spelling of a name. The search ends a
        // name at the first dot of its last part, and can do without its folder and its case.
        const std::string_view found_by = COM_SkipPath(COM_StripExtension(path));
        return GL_LoadTexture("gfx/env/" + ToLower(found_by), image->width, image->height, image->pixels,
                              {.mipmap = true, .alpha = image->HasAlpha()});
    }
    return 0;
}

void DrawLayer(const Layer& layer, Blend blend, Surfaces surfaces, const BrushPlacement& placement) {
    const auto scroll = static_cast<float>(std::fmod(layer.speed.value() * realtime * 0.1, kLayerSize));
    const float squash = layer.squash.value();
    gl_state.texture = layer.texture;
    gl_state.blend = blend;
    R_EmitSurfaces(surfaces, [&](const PolyVertex& corner) {
        Vec3 direction = placement.ToWorld(corner.position) - r_view.origin;
        direction.z *= squash;
        const Vec3 on_dome = Normalized(direction) * kDomeRadius;
        return Vertex{corner.position, {(scroll + on_dome.x) / kLayerSize, (scroll + on_dome.y) / kLayerSize}};
    });
}

}  // namespace

void R_InitSky(ByteSpan pixels, int bytes_per_pixel) {
    const std::vector<Color> back = CutLayer(pixels, bytes_per_pixel, kLayerSize, vid_rgba_palette[0]);
    Upload(sky.back, back, false);
    Upload(sky.front, CutLayer(pixels, bytes_per_pixel, 0, TransparentAverage(back)), true);
}

void R_LoadSkyBox(std::string_view name) {
    sky.box_name = name;
    if (name.empty()) return;
    for (size_t face = 0; face < sky.box_faces.size(); ++face) {
        sky.box_faces[face] = LoadBoxFace(sky.box_name, kSkyBoxSuffixes[face]);
    }
}

const std::string& R_SkyBoxName() { return sky.box_name; }

void R_SetSkyBoxFaces(const SkyBoxFaces& faces) { sky.box_faces = faces; }

void R_LoadSky_f() {
    if (Cmd_Argc() == 2) return R_LoadSkyBox(Cmd_Argv(1));
    if (Cmd_Argc() > 2) return Con_Printf("Usage: loadsky skyname\n");
    if (sky.box_name.empty()) return Con_Printf("Error: No skybox has been set\n");
    Con_Printf("Current sky: %s\n", sky.box_name.c_str());
}

void R_DrawSkyBox() {
    if (sky.box_name.empty()) return;
    R_StepSkyboxAnimation();
    const Color tint = R_SkyboxFrameColour();

    // Half a texel of a usual face is left out all round, so that filtering does not bring in the opposite edge.
    constexpr float kFirst = 1.0f / 512;
    constexpr float kLast = 1 - kFirst;

    // The box fits within the far plane, but counts as lying on it.
    const float size = R_FarDistance() / 2;
    const DrawScope scope;
    if (tint != kWhite) gl_state.env = TexEnv::Modulate;
    gl_state.depth_min = gl_state.depth_max;
    gl_state.depth_write = false;
    gl_state.blend = Blend::Off;
    gl_state.cull = Cull::Off;
    if (gl_fogenable.on()) gl_state.fog = false;
    for (size_t i = 0; i < sky.box_faces.size(); ++i) {
        const BoxFace& face = kBoxFaces[i];
        const auto corner = [&](float s, float t) {
            return r_view.origin + (face.middle + face.across * s + face.down * t) * size;
        };
        gl_state.texture = sky.box_faces[i];
        const std::span<Vertex, 4> quad = Batch_Quad();
        quad[0] = {corner(-1, -1), {kFirst, kFirst}, tint};
        quad[1] = {corner(1, -1), {kLast, kFirst}, tint};
        quad[2] = {corner(1, 1), {kLast, kLast}, tint};
        quad[3] = {corner(-1, 1), {kFirst, kLast}, tint};
    }
}

void R_DrawSkyChain(Surfaces surfaces, const BrushPlacement& placement) {
    if (!r_dosky.on()) return;
    for (const bspsurface_t* surface : surfaces) R_EmitWeather(*surface, placement);
    if (!sky.box_name.empty()) return;

    const DrawScope scope;
    if (gl_fogenable.on() && !gl_fogsky.on()) gl_state.fog = false;
    DrawLayer(sky.back, Blend::Off, surfaces, placement);
    DrawLayer(sky.front, Blend::Alpha, surfaces, placement);
}
