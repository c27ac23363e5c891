// The format loaders, and what they share with the model table. Nothing outside this layer includes it.
#pragma once

#include <string>
#include <string_view>

#include "core/bytes.h"
#include "core/text.h"
#include "model/model.h"
#include "model/pictures.h"

// Each fills the record from a whole file, or fails with its format's kind of error.
void Mod_LoadAliasModel(model_t& model, ByteSpan data);
void Mod_LoadMd2Model(model_t& model, ByteSpan data);
void Mod_LoadMd3Model(model_t& model, ByteSpan data);
void Mod_LoadSpriteModel(model_t& model, ByteSpan data);
void Mod_LoadPicModel(model_t& model);
void Mod_LoadEffectModel(model_t& model);

enum class MapRole { World, Prop };

// False, and a console line, for a version that it does not know.
bool Mod_LoadBrushModel(model_t& model, ByteSpan data, MapRole role);

// Finds the record or adds it, unloaded.
model_t& Mod_RecordFor(std::string_view name);

// Forgets what the record holds on the hunk and in the cache.
void Mod_Unload(model_t& model);

// The models that need no file, and are not drawn.
inline bool IsEffectModelName(std::string_view name) { return name.starts_with("progs/fx_"); }

// What the names of a model's images and of a map's light file start with: a dot in a folder's name ends nothing.
inline std::string NameBeforeDot(const model_t& model) { return std::string(COM_StripExtension(model.name)); }

inline Vec3 ReadShortVector(ByteReader& in) {
    return {static_cast<float>(in.I16()), static_cast<float>(in.I16()), static_cast<float>(in.I16())};
}

// Uploads the self-lit texels of a picture as "fbrm_<name>"; 0 when it has none.
int UploadFullbrightMask(std::string_view name, const IndexedPicture& picture);
