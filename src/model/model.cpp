// The table of models: finding records by name, and loading them when they are needed.
#include "model/model.h"

#include <algorithm>
#include <deque>
#include <unordered_map>
#include <vector>

#include "core/cmd.h"
#include "core/console.h"
#include "core/damaged_file.h"
#include "core/error.h"
#include "core/files.h"
#include "core/guards.h"
#include "core/text.h"
#include "model/alias.h"
#include "model/load/loaders.h"
#include "model/scripts.h"
#include "model/sprite.h"

// Keeps one record per model name and fills it on demand. A load request returns the record at
// once while its data is present; otherwise the record is cleared, a loader is picked by name or
// by the first four bytes of the file, and the traits that go with the name and the script are
// applied on top. The functions share one table, which also knows the current world and the loads
// in progress. Mod_Init replaces that table, so it has to run before records are handed out.
cvar_t gl_subdivide_size{"gl_subdivide_size", "128", CvarFlag::Archive};
cvar_t gl_decalfolder{"gl_decalfolder", "mapmodel"};

namespace {

struct {
    // A deque, since adding at its end leaves existing records where they are. The name index, the
    // loading stack and the callers hold plain pointers to them.
    std::deque<model_t> records;
    std::unordered_map<std::string, model_t*, TextHash, std::equal_to<>> by_name;
    std::vector<const model_t*> loading;  // a texture script can start one load inside another
    model_t* world = nullptr;
    int counted = 0;  // against kMaxKnownModels
} table;

// The cache may drop the data of these types, so a cleared needload does not prove that they are
// loaded, and IsLoaded asks the cache as well.
bool LivesInCache(const model_t& model) { return model.type == ModelType::Alias || model.type == ModelType::Md3; }

bool IsLoaded(model_t& model) { return !model.needload && (!LivesInCache(model) || Cache_Check(model.cache)); }

model_t* FindOrAdd(std::string_view name) { return name.empty() ? nullptr : &Mod_RecordFor(name); }

// A submodel that the world lacks may stand in a file of its own.
std::string FileNameOf(const model_t& model) {
    // With the default folder, "*5" is looked for as "mapmodel/5".
    return model.name.starts_with('*') ? gl_decalfolder.string + "/" + model.name.substr(1) : model.name;
}

// The name decides before the content does. Data with none of the four marks, or shorter than four
// bytes, goes to the brush loader, the only one whose refusal is reported here as false.
bool LoadByMagic(model_t& model, ByteSpan data, MapRole role) {
    const std::string_view magic = AsText(data).substr(0, 4);
    if (model.name.starts_with("pics/")) {
        Mod_LoadPicModel(model);
    } else if (magic == "VXPO") {
        Mod_LoadAliasModel(model, data);
    } else if (magic == "VXP2") {
        Mod_LoadMd2Model(model, data);
    } else if (magic == "VXP3") {
        Mod_LoadMd3Model(model, data);
    } else if (magic == "VXSP") {
        Mod_LoadSpriteModel(model, data);
    } else {
        return Mod_LoadBrushModel(model, data, role);
    }
    return true;
}

bool LoadFromFile(model_t& model, MapRole role, bool crash) {
    const std::optional<Bytes> data = COM_LoadFile(FileNameOf(model));
    if (!data) {
        if (crash) Sys_Error("Mod_NumForName: %s not found", model.name.c_str());
        return false;
    }
    if (ReadingFile(model.name, [&] { return LoadByMagic(model, *data, role); })) return true;
    if (crash) Host_Error("Mod_LoadModel: %s has wrong version number", model.name.c_str());
    return false;
}

model_t* Load(model_t& model, MapRole role, bool crash) {
    // A map's script may plant the map itself as its grass.
    if (std::find(table.loading.begin(), table.loading.end(), &model) != table.loading.end()) return nullptr;
    table.loading.push_back(&model);
    // Runs on early returns too. An entry left on the stack would make later loads of this model
    // give null.
    const ScopeExit done([] { table.loading.pop_back(); });

    // This sets needload, which is cleared only at the end, so a load that fails partway is tried
    // again at the next request.
    Mod_Unload(model);
    model.flags = {};
    model.builtin = IsEffectModelName(model.name);
    if (model.builtin) {
        Mod_LoadEffectModel(model);
    } else if (!LoadFromFile(model, role, crash)) {
        return nullptr;
    }
    // The name table comes first because it resets the corona and the lighting, which the script
    // may then replace.
    Mod_ApplyNameTable(model);
    R_FindModelScript(model.name, model);
    model.needload = false;
    return &model;
}

// The world's submodels share its look, which is known only once it has loaded.
void ShareTraitsWithSubmodels(const model_t& world) {
    for (int i = 1; i < world.numsubmodels; i++) {
        // The cast limits the copy to the traits, so the submodel keeps its own name and surfaces.
        // A count of 4 includes the map and gives "*1" to "*3".
        static_cast<ModelTraits&>(Mod_RecordFor("*" + std::to_string(i))) = world;
    }
}

// The file may have been replaced by one of another format since the caller looked at the record.
template <typename Header>
const Header& HeaderOf(model_t& model, ModelType type, AliasKind kind = AliasKind::None) {
    // The type is tested only after this call, because the call may load the record and so change
    // its type.
    const void* const data = Mod_Extradata(&model);
    if (model.type != type || model.alias_kind != kind) {
        Host_Error("Mod_Extradata: %s is not the expected kind of model", model.name.c_str());
    }
    return *static_cast<const Header*>(data);
}

void Mod_ListCached_f() {
    Con_Printf("Cached models:\n");
    for (const model_t& model : table.records) Con_Printf("%8p : %s\n", model.cache.data, model.name.c_str());
}

}  // namespace

void Mod_Init() {
    table = {};
    Cvar_RegisterVariable(gl_subdivide_size);
    Cmd_AddCommand("mcache", Mod_ListCached_f);
}

model_t& Mod_RecordFor(std::string_view name) {
    if (const auto found = table.by_name.find(name); found != table.by_name.end()) return *found->second;
    // Records are never given up. So that a server which names too many does not spoil the next game too, the count
    // starts afresh with the error.
    if (table.counted++ == kMaxKnownModels) {
        table.counted = 0;
        Host_Error("mod_numknown == MAX_MOD_KNOWN");
    }

    model_t& model = table.records.emplace_back();
    model.name = name;
    table.by_name.emplace(model.name, &model);
    return model;
}

// Name, type and traits stay. The brush arrays are views, so resetting them frees nothing.
void Mod_Unload(model_t& model) {
    if (model.cache.data) Cache_Free(model.cache);
    static_cast<BrushData&>(model) = {};
    model.alias_kind = AliasKind::None;
    model.sprite = nullptr;
    model.needload = true;
}

void Mod_FlagAllForReload() {
    table.world = nullptr;
    for (model_t& model : table.records) {
        if (!LivesInCache(model)) Mod_Unload(model);
    }
}

model_t* Mod_LoadModel(model_t* model, bool crash) {
    if (!model) {
        Con_Printf("Model is null in Mod_LoadModel\n");
        return nullptr;
    }
    return IsLoaded(*model) ? model : Load(*model, MapRole::Prop, crash);
}

model_t* Mod_LoadByName(std::string_view name, bool crash) { return Mod_LoadModel(FindOrAdd(name), crash); }

model_t* Mod_LoadWorld(std::string_view name, bool crash) {
    model_t* const model = FindOrAdd(name);
    if (!model || model == table.world) return model;

    // Cleared first, so that a failed load leaves no world instead of the previous one. Load is
    // called directly because a map already loaded as a prop must be loaded again in the world
    // role.
    table.world = nullptr;
    if (!Load(*model, MapRole::World, crash)) return nullptr;
    if (model->type != ModelType::Brush) {
        if (crash) Host_Error("%s is not a map", model->name.c_str());
        Con_Printf("%s is not a map\n", model->name.c_str());
        return nullptr;
    }
    ShareTraitsWithSubmodels(*model);
    table.world = model;
    return model;
}

model_t* Mod_World() { return table.world; }

void Mod_TouchByName(std::string_view name) {
    // An unknown name gets a record here, but nothing is loaded.
    if (model_t* const model = FindOrAdd(name)) Cache_Check(model->cache);
}

void* Mod_Extradata(model_t* model) {
    if (Mod_LoadModel(model, true)) {
        // A brush model has neither cached data nor a sprite, so asking for its data ends in the
        // error below.
        if (void* const data = LivesInCache(*model) ? model->cache.data : model->sprite) return data;
    }
    Sys_Error("Mod_Extradata: caching failed");
}

const aliasheader_t& Mod_AliasHeader(model_t& model) {
    return HeaderOf<aliasheader_t>(model, ModelType::Alias, AliasKind::Mdl);
}

const Md2Header& Mod_Md2Header(model_t& model) { return HeaderOf<Md2Header>(model, ModelType::Alias, AliasKind::Md2); }

const Md3Header& Mod_Md3Header(model_t& model) { return HeaderOf<Md3Header>(model, ModelType::Md3); }

const spriteheader_t& Mod_SpriteHeader(model_t& model) { return HeaderOf<spriteheader_t>(model, ModelType::Sprite); }
