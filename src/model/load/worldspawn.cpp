// The keys of a map's first entity that concern the loader: its skybox, its fog and its texture WADs.
#include <algorithm>
#include <cmath>
#include <vector>

#include "core/console.h"
#include "core/text.h"
#include "model/load/map_file.h"

namespace {

constexpr std::string_view kSkyKeys[] = {"sky", "skyname", "_skybox", "zlsky"};

// A key whose value is a row of numbers, each for one variable or, where none is named, unused.
struct FogKey {
    std::string_view key;
    size_t count;
    std::array<std::string_view, 4> variables;
    float scale = 1;
};

constexpr FogKey kFogKeys[] = {
    {"fog", 4, {"", "gl_fogred", "gl_foggreen", "gl_fogblue"}},
    {"_fog_color", 3, {"gl_fogred", "gl_foggreen", "gl_fogblue"}, 0.01f},
    {"_fog_start", 1, {"gl_fogstart"}},
    {"_fog_end", 1, {"gl_fogend"}},
    {"fog_red", 1, {"gl_fogred"}},
    {"fog_green", 1, {"gl_foggreen"}},
    {"fog_blue", 1, {"gl_fogblue"}},
};

std::vector<float> LeadingNumbers(std::string_view text) {
    std::vector<float> numbers;
    while (const std::optional<std::string_view> word = COM_ParseToken(text)) {
        const std::optional<float> number = ParseFloat(*word);
        if (!number || !std::isfinite(*number)) break;
        numbers.push_back(*number);
    }
    return numbers;
}

void SetFog(const FogKey& fog, std::string_view value) {
    const std::vector<float> numbers = LeadingNumbers(value);
    if (numbers.size() < fog.count) return;
    for (size_t i = 0; i < fog.count; i++) {
        // The variables are the renderer's, so a dedicated server has none.
        if (cvar_t* const variable = Cvar_FindVar(fog.variables[i])) {
            Cvar_Set(*variable, COM_TempPrintf("%f", numbers[i] * fog.scale));
        }
    }
}

void SetSky(std::string_view name) {
    if (IsPlainArgument(name)) {
        Mod_Pictures().LoadSkyBox(name);
    } else {
        Con_Printf("Bad sky name, ignoring\n");
    }
}

// The list holds paths on the author's machine, of which only the file names mean anything here.
void LoadWads(std::string_view list) {
    while (!list.empty()) {
        const std::string_view path = list.substr(0, list.find(';'));
        list.remove_prefix(std::min(path.size() + 1, list.size()));
        const std::string_view file = path.substr(path.find_last_of("/\\:") + 1);
        if (file.empty()) continue;

        const std::string name = Mod_Pictures().ThemeFolder() + "/" + std::string(file);
        Con_Printf(" *Loading wad data '%s'  \n", name.c_str());
        W_LoadTextureWadFile(name, false);
    }
}

void ApplyKey(std::string_view key, std::string_view value, MapRole role) {
    if (key == "wad") LoadWads(value);
    if (role != MapRole::World) return;

    if (std::find(std::begin(kSkyKeys), std::end(kSkyKeys), key) != std::end(kSkyKeys)) SetSky(value);
    for (const FogKey& fog : kFogKeys) {
        if (key == fog.key) SetFog(fog, value);
    }
}

}  // namespace

void CL_ParseWorldspawnKeys(std::string_view entities, MapRole role) {
    if (COM_ParseToken(entities) != "{") return;
    for (auto key = COM_ParseToken(entities); key && key != "}"; key = COM_ParseToken(entities)) {
        const std::optional<std::string_view> value = COM_ParseToken(entities);
        if (!value) return;
        ApplyKey(key->substr(0, key->find_last_not_of(' ') + 1), *value, role);
    }
}
