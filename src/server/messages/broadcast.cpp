// Texts, scores, sounds and particle bursts on their way to the clients, and the entities' baselines.
#include <algorithm>

#include "core/console.h"
#include "core/cvar.h"
#include "core/error.h"
#include "platform/format.h"
#include "server/map_entities.h"
#include "server/messages.h"

namespace {

// With the closing zero a text takes at most 1024 bytes.
constexpr size_t kMaxText = 1023;
// Covers the longest message that is guarded by SV_DatagramHasRoom. With coordinates of two bytes,
// a sound with both optional fields takes 1 + 1 + 1 + 1 + 2 + 1 + 6 = 13 bytes, and a particle
// burst takes 1 + 6 + 3 + 1 + 1 = 12. A field added to either must still fit in here.
constexpr size_t kDatagramReserve = 16;
// At 500 units a second for one second, an echo that hits nothing travels about 500 units before
// its think time comes.
constexpr float kEchoSpeed = 500;
constexpr float kEchoSeconds = 1;

CvarHandle sound_eco("sound_eco");

// An echo flies where the source looks, and repeats the sound when it hits something or its time is up.
void LaunchEcho(const edict_t& source, int sound, int volume) {
    const Vec3 origin = source.origin();
    const Vec3 direction = AnglesToVectors(source.view_angles()).forward;

    edict_t& echo = ED_Alloc();
    echo.origin() = origin;
    echo.velocity() = direction * kEchoSpeed;
    // The marker takes the place of a game function in both fields. The weapon field then tells
    // which engine entity this is, while nails and cells are borrowed to hold the sound number and
    // the volume to repeat.
    echo.set_think(kEngineMarker);
    echo.set_touch(kEngineMarker);
    echo.nextthink() = static_cast<float>(sv.time) + kEchoSeconds;
    echo.weapon() = static_cast<float>(EngineEntityKind::SoundEcho);
    echo.nails() = static_cast<float>(sound);
    echo.cells() = static_cast<float>(volume);
    echo.set_movetype(MoveType::Fly);
    echo.set_solid(Solid::Box);
}

// Holds just what the message can carry, since updates are worked out against what the client knows.
EntityBaseline BaselineOf(const edict_t& entity) {
    // A player's baseline uses the player model whatever model the entity has now, and its entity
    // number as the colormap. Other entities get their own model and colormap 0.
    const bool player = SV_ClientOf(entity) != nullptr;
    // Frame and skin are cut to one byte because SV_WriteEntityState sends one byte for each.
    // Frame 300 is kept as 44, so UpdateBits still sees a difference and sends the real frame.
    return {.origin = entity.origin(),
            .angles = entity.angles(),
            .model_index = SV_ModelIndex(player ? "progs/player.mdl" : entity.model()),
            .frame = static_cast<uint8_t>(ToInt(entity.frame())),
            .colormap = player ? entity.number : 0,
            .skin = static_cast<uint8_t>(ToInt(entity.skin()))};
}

}  // namespace

// Readers end a string at a byte of 255 too, and would take the rest of the text for further messages.
void SV_WriteWholeText(sizebuf_t& message, std::string_view text) {
    // The length is given because the literal begins with a zero byte, and a view made from the
    // bare pointer would be empty. When neither byte occurs, the search yields npos and the whole
    // text is kept.
    constexpr std::string_view kTerminators("\0\xff", 2);
    SZ_WriteString(message, text.substr(0, text.find_first_of(kTerminators)));
}

void SV_WriteText(sizebuf_t& message, std::string_view text) { SV_WriteWholeText(message, text.substr(0, kMaxText)); }

// Code and text go into the client's own message buffer, not into the shared datagram that
// SV_StartSound drops sounds from when it is full.
void SV_SendText(client_t& client, ServerCode code, std::string_view text) {
    SZ_WriteByte(client.message, code);
    SV_WriteText(client.message, text);
}

void SV_WriteName(sizebuf_t& message, int slot, std::string_view name) {
    SZ_WriteByte(message, svc_updatename);
    SZ_WriteByte(message, slot);
    SV_WriteText(message, name);
}

// The score goes out as a short, so it can be negative or above 255.
void SV_WriteFrags(sizebuf_t& message, int slot, int frags) {
    SZ_WriteByte(message, svc_updatefrags);
    SZ_WriteByte(message, slot);
    SZ_WriteShort(message, frags);
}

void SV_WriteColors(sizebuf_t& message, int slot, int colors) {
    SZ_WriteByte(message, svc_updatecolors);
    SZ_WriteByte(message, slot);
    SZ_WriteByte(message, colors);
}

// Writes three complete messages, each with its own code and slot, so a reader needs no notion of
// a row.
void SV_WriteScoreboardRow(sizebuf_t& message, int slot, std::string_view name, int frags, int colors) {
    SV_WriteName(message, slot, name);
    SV_WriteFrags(message, slot, frags);
    SV_WriteColors(message, slot, colors);
}

void SV_WriteLightStyle(sizebuf_t& message, int style) {
    SZ_WriteByte(message, svc_lightstyle);
    SZ_WriteByte(message, style);
    // A style that was not set is sent as an empty string. The style indexes the array directly,
    // so it must be in range.
    SV_WriteText(message, sv.lightstyles[style].value_or(""));
}

// The text goes to whichever client host_client points at, so that must be set before the call.
void Host_ClientPrint(const char* format, ...) {
    FORMAT_ARGUMENTS(text, format);
    SV_SendText(*host_client, svc_print, text);
}

// The client puts this text into its command buffer, so a command needs its own newline in order
// to run.
void Host_ClientStuffText(const char* format, ...) {
    FORMAT_ARGUMENTS(text, format);
    SV_SendText(*host_client, svc_stufftext, text);
}

void SV_PrintToAllClients(const char* format, ...) {
    FORMAT_ARGUMENTS(text, format);
    for (client_t& client : svs.clients()) {
        if (client.spawned()) SV_SendText(client, svc_print, text);
    }
}

// The length must cover the whole message about to be written. Flushing before the first byte
// keeps a message from being split between two rounds of copying.
sizebuf_t& SV_ReliableBroadcast(size_t length) {
    if (!sv.reliable_datagram.fits(length)) SV_FlushReliableBroadcast();
    return sv.reliable_datagram;
}

void SV_FlushReliableBroadcast() {
    for (client_t& client : svs.clients()) {
        // The test is for active clients, not for spawned ones as in SV_PrintToAllClients. The
        // buffer is emptied after the loop, so nothing is copied twice.
        if (client.active) SZ_WriteData(client.message, sv.reliable_datagram.data);
    }
    SZ_Clear(sv.reliable_datagram);
}

void SV_ClearDatagram() { SZ_Clear(sv.datagram); }

bool SV_DatagramHasRoom() { return sv.datagram.fits(kDatagramReserve); }

void SV_StartSound(const edict_t& entity, int channel, std::string_view sample, int volume, float attenuation) {
    // Values out of range are treated as errors in the caller and stop the program, while a full
    // datagram or an unknown sample merely loses the sound.
    if (volume < 0 || volume > kDefaultSoundVolume) Sys_Error("SV_StartSound: volume = %i", volume);
    if (attenuation < 0 || attenuation > kMaxAttenuation) Sys_Error("SV_StartSound: attenuation = %f", attenuation);
    if (channel < 0 || channel >= kChannelsPerEntity) Sys_Error("SV_StartSound: channel = %i", channel);
    if (!SV_DatagramHasRoom()) return;

    // Zero stands for "not found", so a sample stored at index 0 is refused as well.
    const int sound = sv.sound_precache.Find(sample).value_or(0);
    if (sound == 0) {
        Con_Printf("SV_StartSound: %s not precacheed\n", std::string(sample).c_str());
        return;
    }

    // Volume and attenuation are sent just when they differ from the defaults. This byte goes
    // ahead of them, so that the reader knows which of the two follow.
    const int fields = (volume != kDefaultSoundVolume ? kSoundVolume : 0) |
                       (attenuation != kDefaultSoundAttenuation ? kSoundAttenuation : 0);
    SZ_WriteByte(sv.datagram, svc_sound);
    SZ_WriteByte(sv.datagram, fields);
    if (fields & kSoundVolume) SZ_WriteByte(sv.datagram, volume);
    // The strongest attenuation would wrap round to none at all.
    if (fields & kSoundAttenuation) SZ_WriteByte(sv.datagram, std::min(ToInt(attenuation * kAttenuationScale), 255));
    SZ_WriteShort(sv.datagram, SoundSource{entity.number, channel}.Pack());
    SZ_WriteByte(sv.datagram, sound);
    // The middle of the box is used because a brush entity's origin often lies at the map's
    // origin, far from where the brush is.
    SZ_WriteCoords(sv.datagram, entity.center());

    // Comes after the early returns, so a sound that was dropped launches no echo.
    if (sound_eco.on()) LaunchEcho(entity, sound, volume);
}

void SV_QueueParticleEffect(Vec3 origin, Vec3 direction, int color, int count) {
    if (!SV_DatagramHasRoom()) return;
    SZ_WriteByte(sv.datagram, svc_particle);
    SZ_WriteCoords(sv.datagram, origin);
    for (int axis = 0; axis < 3; axis++) {
        // Without the clamp, a component past the range of a signed byte would wrap round and
        // throw the particles the opposite way.
        SZ_WriteChar(sv.datagram, std::clamp(ToInt(direction[axis] * kParticleDirectionScale), -128, 127));
    }
    // The count goes before the color in the message, the reverse of the parameter order.
    SZ_WriteByte(sv.datagram, count);
    SZ_WriteByte(sv.datagram, color);
}

// Origin and angle alternate axis by axis: x, pitch, y, yaw, z, roll. The reader must take them in
// the same order.
void SV_WriteEntityState(sizebuf_t& message, const EntityBaseline& state) {
    for (const int value : {state.model_index, state.frame, state.colormap, state.skin}) SZ_WriteByte(message, value);
    for (int axis = 0; axis < 3; axis++) {
        SZ_WriteCoord(message, state.origin[axis]);
        SZ_WriteAngle(message, state.angles[axis]);
    }
}

void SV_CreateBaseline() {
    for (edict_t& entity : pr_edicts.in_use()) {
        // An entity in a client slot gets its baseline even without a model, since a player may
        // appear there later. Other entities need a model.
        if (entity.free || (entity.number > svs.maxclients && entity.model_index() == 0)) continue;
        // The same value is stored and sent, because UpdateBits later leaves out what equals the
        // stored baseline and trusts the client to fill it in from its own copy.
        entity.baseline = BaselineOf(entity);
        SZ_WriteByte(sv.signon, svc_spawnbaseline);
        SZ_WriteShort(sv.signon, entity.number);
        SV_WriteEntityState(sv.signon, entity.baseline);
    }
}
