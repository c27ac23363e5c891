// The render scripts, which change how textures and models look: their tables, and the lookups that loaders make.
#pragma once

#include <string>
#include <string_view>
#include <vector>

struct model_t;

inline constexpr int kMaxScripts = 512;  // in each table, counting record 0, which stands for no script
inline constexpr int kMaxScriptAnimFrames = 20;

struct ScriptImage {
    std::string name;
    int texnum = 0;  // 0 until it is resolved, and when there is no such image
};

struct ScriptGrass {
    std::string model_name;
    float density = 0;
    model_t* model = nullptr;  // null: nothing is planted
};

// One stage of a texture's look. All numbers are finite.
struct TextureScript {
    std::string name;

    bool has_map = false;
    ScriptImage map;  // without a "map" keyword, the image of the script's own name
    float texscale = 1;
    float alpha = 1;
    int blendfunc = 0;
    int envmap = 0;

    std::vector<ScriptImage> anim;  // empty: not animated
    float animtime = 1;             // seconds a frame; above 0 when there are frames
    int anim_frame = 0;             // these two are the renderer's
    double anim_step_time = 0;

    float scroll_s = 0;  // repeats a second
    float scroll_t = 0;

    bool turb = false;
    float turb_frequency = 0;
    float turb_divisor = 1;  // not 0 when `turb` is set; a negative one turns the wobble over
    float turbvert = 0;      // amplitude of the vertex wave

    ScriptGrass grass;
    ScriptGrass grass2;
    ScriptImage detail;
    int detail_scale = 0;
    bool water = false;
    bool smokefire = false;

    std::string stage_name;
    int next_stage = 0;  // 0 ends the chain, and every chain ends
};

// Read "scripts/textures.txt" and "scripts/models.txt", replacing the tables.
void R_LoadTextureScripts();
void R_LoadModelScripts();

// The index of the first script of that name, whatever its case, with its images and models loaded; 0 for none.
int R_FindTextureScript(std::string_view name);
void R_ResolveTextureScript(int index);

// `index` is 0 or one that a lookup gave.
TextureScript& R_TextureScript(int index);

// Applies the script of the model's name and returns its index; 0 when there is none.
int R_FindModelScript(std::string_view name, model_t& model);
