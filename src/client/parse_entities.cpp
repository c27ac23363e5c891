// Messages about entities: baselines, updates and static entities.
#include <algorithm>

#include "client/chase.h"
#include "client/connection.h"
#include "client/parse.h"
#include "core/random.h"
#include "model/model.h"
#include "render/efrags.h"
#include "scene/client_state.h"

namespace {

using UpdateBits = Flags<UpdateBit>;

constexpr std::string_view kCameraPointModel = "progs/fx_infocam.mdl";
constexpr float kFreshTrailStrength = 9;

// Entity messages rely on what the server info sets up. For one, PlayerColormap divides by
// cl.maxclients, which is at least 1 once there is a world.
void RequireWorld() {
    if (!cl.worldmodel) Host_Error("CL_ParseServerMessage: entity before the server info");
}

// Returns the entity and stretches the count of those in use to take it in: number 40 raises a
// count of 12 to 41. The check comes first, so a bad number changes nothing.
entity_t& CL_EntityNum(int number, int lowest) {
    if (number < lowest || number >= kMaxEntities) Host_Error("CL_EntityNum: %i is an invalid number", number);
    cl.num_entities = std::max(cl.num_entities, number + 1);
    return cl_entities[number];
}

ReceivedBaseline ReadBaseline(MessageReader& message) {
    ReceivedBaseline baseline;
    baseline.modelindex = message.Byte();
    baseline.frame = message.Byte();
    baseline.colormap = message.Byte();
    baseline.skin = message.Byte();
    for (int axis = 0; axis < 3; ++axis) {
        // Origin and angle alternate axis by axis in the message, so this cannot be split into two
        // loops.
        baseline.origin[axis] = message.Coord();
        baseline.angles[axis] = message.Angle();
    }
    return baseline;
}

UpdateBits ReadUpdateBits(MessageReader& message, uint32_t bits) {
    // Each test sees the bits gathered so far, so the flag for one byte may itself arrive in an
    // earlier one. The bytes are widened to unsigned before the shift, since a large byte shifted
    // by 24 would not fit into an int.
    if (bits & kUpdateMore1) bits |= uint32_t{message.Byte()} << 8;
    if (bits & kUpdateMore2) bits |= uint32_t{message.Byte()} << 16;
    if (bits & kUpdateMore3) bits |= uint32_t{message.Byte()} << 24;
    return UpdateBits::FromBits(bits);
}

// The fields of one update. Each is read if its bit is set, so they must be asked for in the order of the message.
struct UpdateFields {
    // A reference to the caller's reader, so each field that is read moves the shared cursor,
    // although the methods are const.
    MessageReader& message;
    UpdateBits bits;

    // A field that was not sent gets the value passed here, which is the baseline's or a fixed
    // default and not the one from the last update. An update is thus complete in itself, and
    // nothing lingers from a lost one.
    uint8_t Byte(UpdateBit bit, uint8_t otherwise) const { return bits.has(bit) ? message.Byte() : otherwise; }
    float Coord(UpdateBit bit, float otherwise) const { return bits.has(bit) ? message.Coord() : otherwise; }
    float Angle(UpdateBit bit, float otherwise) const { return bits.has(bit) ? message.Angle() : otherwise; }
    float Float(UpdateBit bit, float otherwise) const { return bits.has(bit) ? message.Float() : otherwise; }
};

const ColorTranslation* PlayerColormap(int player) {
    // Players count from 1, and 0 means no translation. With 4 clients, 4 uses scores[3], 6 wraps
    // to 2 and uses scores[1], and 8 wraps to 0 and gives none.
    if (player > cl.maxclients) player %= cl.maxclients;
    return player == 0 ? nullptr : &cl.scores[player - 1].translations;
}

void SetModel(entity_t& entity, model_t* model) {
    // The phase is picked only when the model changes. Picking it at every update would make a
    // randomly timed animation jump.
    if (model && model != entity.model) entity.syncbase = model->synctype == SyncType::Random ? RandomFraction() : 0;
    entity.model = model;
}

void ReadLooks(entity_t& entity, const UpdateFields& fields) {
    const ReceivedBaseline& baseline = entity.baseline;
    SetModel(entity, cl.model_precache[fields.Byte(kUpdateModel, baseline.modelindex)]);
    entity.frame = fields.Byte(kUpdateFrame, baseline.frame);
    entity.colormap = PlayerColormap(fields.Byte(kUpdateColormap, baseline.colormap));
    entity.skinnum = fields.Byte(kUpdateSkin, baseline.skin);
    // Baselines hold no effects, so they end as soon as an update leaves them out.
    entity.effects = Flags<EffectBit>::FromBits(fields.Byte(kUpdateEffects, 0));
}

void ReadPlacement(entity_t& entity, const UpdateFields& fields) {
    // Slot 0 is the latest place and slot 1 the one before it, so the old one has to be moved
    // before the loop overwrites it.
    entity.msg_origins[1] = entity.msg_origins[0];
    entity.msg_angles[1] = entity.msg_angles[0];
    for (int axis = 0; axis < 3; ++axis) {
        entity.msg_origins[0][axis] = fields.Coord(kUpdateOrigin[axis], entity.baseline.origin[axis]);
        entity.msg_angles[0][axis] = fields.Angle(kUpdateAngle[axis], entity.baseline.angles[axis]);
    }
}

void ReadExtras(entity_t& entity, const UpdateFields& fields) {
    entity.alpha = fields.Float(kUpdateAlpha, 1);
    entity.scale = fields.Float(kUpdateScale, 1);
    entity.glow_size = fields.Float(kUpdateGlowSize, 0);
    entity.glow_color = {fields.Float(kUpdateGlowRed, 0), fields.Float(kUpdateGlowGreen, 0),
                         fields.Float(kUpdateGlowBlue, 0)};
    entity.effect = NumberedEffect::None;
    // This size is a signal and no real size: the red field then holds an effect's number. Both
    // are set to zero afterwards so that they are not taken for a glow.
    if (entity.glow_size == kGlowSizeNumberedEffect) {
        entity.effect = NumberedEffect{ToInt(entity.glow_color.x)};
        entity.glow_size = entity.glow_color.x = 0;
    }
    // The high byte comes last in the message, and ReadLooks must have set the low one already. A
    // low byte of 5 and a high byte of 1 make frame 261.
    entity.frame |= fields.Byte(kUpdateFrameHigh, 0) << 8;
}

}  // namespace

void CL_ParseBaseline(MessageReader& message) {
    RequireWorld();
    entity_t& entity = CL_EntityNum(message.Short(), 0);
    entity.baseline = ReadBaseline(message);
}

void CL_ParseModel(MessageReader& message, uint8_t code) {
    RequireWorld();
    // The first entity update after spawning is what completes the signon.
    if (cls.signon == kSignonSpawned) CL_AnswerSignon(kSignonComplete);

    const UpdateFields fields{message, ReadUpdateBits(message, code)};
    // The world has a baseline, but it never changes.
    entity_t& entity = CL_EntityNum(fields.bits.has(kUpdateLongEntity) ? message.Short() : message.Byte(), 1);
    // An entity that was in the previous message carries that message's time, which is now in slot
    // 1. With messages at 1.0, 1.1 and 1.2, one last seen at 1.0 reappears at 1.2. The comparison
    // has to come before msgtime is overwritten.
    const bool reappears = entity.msgtime != cl.mtime[1];
    entity.msgtime = cl.mtime[0];
    if (reappears) {
        entity.trail_time = 0;
        entity.trail_strength = kFreshTrailStrength;
    }

    // Noted before ReadLooks replaces the model, for the test further down.
    const bool had_model = entity.model != nullptr;
    ReadLooks(entity, fields);
    ReadPlacement(entity, fields);
    ReadExtras(entity, fields);

    // Both slots hold the new place, so that the frames until the next message do not slide back from the old one.
    if (reappears || (had_model && !entity.model) || fields.bits.has(kUpdateStep)) {
        entity.origin = entity.msg_origins[1] = entity.msg_origins[0];
        entity.angles = entity.msg_angles[1] = entity.msg_angles[0];
        entity.force_link = true;
    }
}

void CL_ParseStatic(MessageReader& message, bool with_alpha) {
    RequireWorld();
    const ReceivedBaseline baseline = ReadBaseline(message);
    // Read before an entity is asked for, directly after the baseline, as the message has it.
    const int alpha = with_alpha ? message.Byte() : 0;

    entity_t* const entity = CL_NewStaticEntity();
    if (!entity) Host_Error("Too many static entities");
    entity->baseline = baseline;
    entity->model = cl.model_precache[baseline.modelindex];
    entity->frame = baseline.frame;
    entity->skinnum = baseline.skin;
    entity->origin = baseline.origin;
    entity->angles = baseline.angles;
    // An alpha of 0 means none was given and leaves the new entity's own. Otherwise 255 is fully
    // opaque and 51 is 0.2.
    if (alpha != 0) entity->alpha = static_cast<float>(alpha) / 255;

    if (entity->model && !with_alpha) {
        if (entity->model->name == kCameraPointModel) CL_AddCameraPoint(entity->origin);
        // Turns each tuft by a random angle of up to 100 degrees, so that they do not all face the
        // same way.
        if (entity->model->effect == ModelEffect::Grass) entity->angles[kYaw] = 100 * RandomFraction();
    }
    // Comes last, when the model, the origin and the angles are final.
    R_AddEfrags(*entity);
}
