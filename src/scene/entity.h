// The entities that the local player sees: their record, their tables and the list of those drawn this frame.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "core/flags.h"
#include "core/vec3.h"
#include "net/protocol.h"

struct BspElement;
struct efrag_t;
struct model_t;

inline constexpr int kMaxStaticEntities = 8192;
inline constexpr int kMaxTempEntities = 1024;
inline constexpr int kMaxVisibleEntities = 1024;

// The bits of entity_t::effects2.
enum class ExtendedEffectBit : uint32_t {
    VoreTrail = 1,
    BigFire = 2,
    FogMaker = 4,
    Waterfall = 8,
    FogMakerLite = 16,
    SparkShower = 32,
    BubbleBurst = 64,
    Bob = 128,
};

// The one effect that an entity has by number. Any other number may arrive, and does nothing.
enum class NumberedEffect : int32_t {
    None = 0,
    SpinYaw = 1,
    SpinRoll = 2,
    SpinPitch = 3,
    SpinAll = 4,
    Bob = 5,
    Snow = 6,
    DarkMotes = 7,
    OrangeSmoke = 8,
    WhiteSmoke = 9,
    SmokeShell = 10,
    EngineFire = 11,
    CounterBob = 12,
    CounterBobLow = 13,
    WobblingJet = 14,
    BlackSmoke = 15,
    RisingSmokeTrail = 16,
    FallingSmokeTrail = 17,
    EngineFireSmall = 18,
    RingTrail = 19,
    Invisible = 20,
    EngineFire2 = 21,
    FlickeringLight = 27,
    Smoke = 28,
    Bright = 29,
    Dark = 30,
    OnTop = 32,  // a sprite that nothing hides
    SmokeDense = 33,
    SmokeSmall = 34,
    Torch = 36,
    BlueJet = 37,
    StretchedTrail = 48,
    Flare = 49,
    HugeFlare = 50,
    BlendedViewModel = 51,
    OnTopInSight = 52,  // likewise, unless a wall hides its origin
    PaletteTrail = 53,
    FadedOut = 54,  // set by the renderer on an entity that distance has faded away
    BobOutOfStep = 55,
    Sheen = 56,  // these two are for brush entities
    EnvMap = 57,
};

// The colour map's 64 light levels of 256 palette indices, with a player's colours in the shirt and trouser ranges.
using ColorTranslation = std::array<uint8_t, 64 * 256>;

// What an entity looks like wherever an update says nothing else.
struct ReceivedBaseline {
    Vec3 origin;
    Vec3 angles;
    uint8_t modelindex = 0;
    uint8_t frame = 0;
    uint8_t colormap = 0;
    uint8_t skin = 0;
};

struct entity_t {
    // From the server's messages. Of each pair, the newer comes first.
    bool force_link = false;  // jump to the newest position instead of sliding there
    ReceivedBaseline baseline;
    double msgtime = 0;  // server time of the last message that carried this entity
    std::array<Vec3, 2> msg_origins{};
    std::array<Vec3, 2> msg_angles{};

    // What to draw. Frame and skin come from outside and may lie beyond what the model has.
    Vec3 origin;
    Vec3 angles;
    model_t* model = nullptr;  // null: not drawn
    int frame = 0;
    int skinnum = 0;
    float syncbase = 0;                          // animation phase, 0 to 1
    const ColorTranslation* colormap = nullptr;  // null: the base colour map
    float alpha = 1;
    float scale = 1;
    float glow_size = 0;  // radius of the entity's own light
    Vec3 glow_color;
    Vec3 light_offset;
    Flags<EffectBit> effects;
    Flags<ExtendedEffectBit> effects2;
    NumberedEffect effect = NumberedEffect::None;

    // Kept for the particle effects.
    Vec3 trail_origin;     // one frame ago
    Vec3 trail_oldorigin;  // two frames ago
    float trail_time = 0;  // client time before which a paced effect spawns nothing
    float trail_strength = 0;

    // World-space bounds of a brush entity, for line traces.
    Vec3 absmin;
    Vec3 absmax;

    // The renderer's blends between placements and between poses. A start time of 0 restarts a placement blend.
    float translate_start_time = 0;
    Vec3 previous_origin;
    Vec3 current_origin;
    float rotate_start_time = 0;
    Vec3 previous_angles;
    Vec3 current_angles;
    float frame_start_time = 0;
    int previous_pose = 0;
    int current_pose = 0;
    const model_t* posed_model = nullptr;  // the model that the two poses belong to

    // The renderer's other notes.
    efrag_t* efrag = nullptr;
    BspElement* topnode = nullptr;
    int visframe = 0;
    Vec3 smoothed_light;
    float next_spark_time = 0;
    int last_footstep_frame = 0;
};

// The entities to draw this frame.
class visentlist_t {
public:
    // Returns false, and drops the entity, when the list is full.
    bool Add(entity_t& entity) {
        if (full()) return false;
        entities_[count_++] = &entity;
        return true;
    }
    void Clear() { count_ = 0; }
    void Truncate(size_t count) { count_ = count < count_ ? count : count_; }
    bool full() const { return count_ == entities_.size(); }
    std::span<entity_t* const> entities() const { return {entities_.data(), count_}; }

private:
    std::array<entity_t*, kMaxVisibleEntities> entities_{};
    size_t count_ = 0;
};

// Indexed by the server's entity numbers; entry 0 is the world.
extern const std::span<entity_t, kMaxEntities> cl_entities;
extern visentlist_t cl_visents;

// The entity that the view follows: normally the local player.
entity_t& CL_ViewEntity();

// The server's number for an entity, or -1 for a static or temporary entity and the weapon in view.
int CL_EntityNumber(const entity_t& entity);

// A cleared entity that lasts as long as the map. Null when the table is full.
entity_t* CL_NewStaticEntity();
std::span<entity_t> CL_StaticEntities();

// A cleared entity that lasts for this frame and is already on the visible list. Null when there is no room.
entity_t* CL_NewTempEntity();
void CL_ClearTempEntities();

// Takes back, when it ends, the temporary entities made and the entities listed while it lived.
class [[nodiscard]] VisibleEntityScope {
public:
    VisibleEntityScope();
    VisibleEntityScope(const VisibleEntityScope&) = delete;
    VisibleEntityScope& operator=(const VisibleEntityScope&) = delete;
    ~VisibleEntityScope();

private:
    size_t listed_;
    size_t temporary_;
};

// Forgets every entity of the last map.
void CL_ClearEntities();
