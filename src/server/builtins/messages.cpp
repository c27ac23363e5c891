// Builtins that tell clients something: prints, commands, sounds, particles, and messages written byte by byte.
#include "server/messages.h"

#include "core/console.h"
#include "core/error.h"
#include "core/host_state.h"
#include "server/builtins/groups.h"
#include "server/clients.h"
#include "server/local_player.h"
#include "server/variables.h"

namespace {

// Game logic reaches clients in two ways here: through finished prints, commands, sounds and
// effects, or through raw values that it puts together into a message itself. The finished ones
// look up the client where they need one, and several take a short cut to the local player in a
// single player game. The raw ones all ask WriteDest for a buffer anew with each value. Game logic
// must therefore write a message's parts in order and to the same destination, and nothing here
// checks that it is complete.
constexpr float kFarSoundDistance = 1000;
// A long takes four bytes and no other number written here takes more, so this length does for all
// of them.
constexpr size_t kLongestNumber = 4;
constexpr size_t kMaxWrittenString = 2047;  // All that a client keeps of one.

// Game logic passes these as the numbers 0 to 3, so their order must not change.
enum class Destination { Broadcast, One, All, Signon };

// Somebody who plays alone is told directly, unless a demo needs the messages.
bool IsLocalSinglePlayerGame() {
    return SV_LocalPlayer().Exists() && !SV_LocalPlayer().RecordsDemo() && !deathmatch.on() && !coop.on();
}

// Dereferencing is sound only because PR_ProgramError does not return. ClientToPrintTo is the mild
// variant, which warns and lets the program go on.
client_t& ClientParm(const edict_t& entity) {
    client_t* const client = SV_ClientOf(entity);
    if (!client) PR_ProgramError("Parm 0 not a client");
    return *client;
}

client_t* ClientToPrintTo(const edict_t& entity) {
    client_t* const client = SV_ClientOf(entity);
    if (!client) Con_Printf("tried to sprint to a non-client\n");
    return client;
}

void PF_BroadcastPrint(JoinedText message) {
    if (IsLocalSinglePlayerGame()) return Con_Print(message.text);
    // The text is passed as an argument and not as the format, so a percent sign in it is printed
    // as it stands.
    SV_PrintToAllClients("%.*s", static_cast<int>(message.text.size()), message.text.data());
}

void PF_ClientPrint(const edict_t& player, JoinedText message) {
    client_t* const client = ClientToPrintTo(player);
    // The client is checked before the short cut, so a wrong entity is reported in a single player
    // game too.
    if (!client) return;
    if (IsLocalSinglePlayerGame()) return Con_Print(message.text);
    SV_SendText(*client, svc_print, message.text);
}

void PF_CenterPrint(const edict_t& player, JoinedText message) {
    client_t* const client = ClientToPrintTo(player);
    if (!client) return;
    if (IsLocalSinglePlayerGame()) return SV_LocalPlayer().CenterPrint(message.text);
    SV_SendText(*client, svc_centerprint, message.text);
}

// The client's command buffer takes the text whole, unlike a command that it runs at once.
void PF_StuffClientCommand(const edict_t& player, std::string_view text) {
    sizebuf_t& message = ClientParm(player).message;
    SZ_WriteByte(message, svc_stufftext);
    SV_WriteWholeText(message, text);
}

void PF_ExecuteClientCommand(const edict_t& player, std::string_view text) {
    SV_SendText(ClientParm(player), svc_rexec, text);
}

void PF_SetClientColors(const edict_t& player, int colors) {
    if (client_t* const client = SV_ClientOf(player)) return SV_SetClientColors(*client, colors);
    Con_Printf("tried to setcolor a non-client\n");
}

// Takes the same parameters as SV_StartSound, because PF_StartEntitySound picks one of the two by
// pointer.
void StartLocalSound(const edict_t& entity, int channel, std::string_view sample, int volume, float attenuation) {
    if (attenuation < 0 || attenuation > kMaxAttenuation) Sys_Error("S_StartSound: attenuation = %f", attenuation);
    // Place 0 is treated like a name that is not listed, so no sound can be played from there.
    const int sound = sv.sound_precache.Find(sample).value_or(0);
    if (sound == 0)
        return Con_Printf("S_StartSound: %.*s not precacheed\n", static_cast<int>(sample.size()), sample.data());

    const Vec3 origin = entity.center();
    // The distance runs from the middle of the entity to the origin of the player in the first
    // slot, the only one in such a game. At exactly 1000 the sound still plays.
    if (sp_nofarsound.on() && VectorLength(origin - svs.slots[0].edict().origin()) > kFarSoundDistance) return;
    const float loudness = static_cast<float>(volume) / kDefaultSoundVolume;
    SV_LocalPlayer().StartSound({entity.number, channel}, sound, origin, loudness, attenuation);
}

void PF_StartEntitySound(const edict_t& entity, int channel, std::string_view sample, float volume, float attenuation) {
    const auto start = IsLocalSinglePlayerGame() ? StartLocalSound : SV_StartSound;
    // The remainder keeps a channel number from the game below kChannelsPerEntity.
    start(entity, channel % kChannelsPerEntity, sample, ToInt(volume * kDefaultSoundVolume) % 256, attenuation);
}

void PF_ParticleEffect(Vec3 origin, Vec3 direction, int color, int count) {
    // The local player gets the effect at once, while otherwise it is queued for the clients.
    if (IsLocalSinglePlayerGame()) return SV_LocalPlayer().ParticleEffect(origin, direction, color, count);
    SV_QueueParticleEffect(origin, direction, color, count);
}

// Only the reliable broadcast makes use of `length`, to be told how many bytes are coming. The
// other buffers are returned as they are.
sizebuf_t& WriteDest(int destination, size_t length = kLongestNumber) {
    switch (Destination{destination}) {
        case Destination::Broadcast: return sv.datagram;
        case Destination::One:
            // The receiver is not a parameter: game logic has to set the global msg_entity before
            // it writes to One.
            if (client_t* const client = SV_ClientOf(pr_globals.msg_entity())) return client->message;
            PR_ProgramError("WriteDest: not a client");
        case Destination::All: return SV_ReliableBroadcast(length);
        case Destination::Signon: return sv.signon;
    }
    // Reached by any number outside 0 to 3, since the conversion to the enum does not check.
    PR_ProgramError("WriteDest: bad destination");
}

void PF_MsgWriteByte(int to, int value) { SZ_WriteByte(WriteDest(to), value); }
void PF_MsgWriteChar(int to, int value) { SZ_WriteChar(WriteDest(to), value); }
void PF_MsgWriteShort(int to, int value) { SZ_WriteShort(WriteDest(to), value); }
void PF_MsgWriteLong(int to, int value) { SZ_WriteLong(WriteDest(to), value); }
void PF_MsgWriteCoord(int to, float value) { SZ_WriteCoord(WriteDest(to), value); }
void PF_MsgWriteAngle(int to, float value) { SZ_WriteAngle(WriteDest(to), value); }
// An entity travels as its number, in two bytes.
void PF_MsgWriteEntity(int to, const edict_t& entity) { SZ_WriteShort(WriteDest(to), entity.number); }

void PF_MsgWriteString(int to, std::string_view text) {
    text = text.substr(0, kMaxWrittenString);
    // One byte more is asked for, for the terminating zero. A text of 3000 characters is cut to
    // 2047 and asks for 2048.
    SZ_WriteString(WriteDest(to, text.size() + 1), text);
}

constexpr BuiltinRow kRows[] = {
    {8, ServerBuiltin<PF_StartEntitySound>},      {21, ServerBuiltin<PF_StuffClientCommand>},
    {23, ServerBuiltin<PF_BroadcastPrint>},       {24, ServerBuiltin<PF_ClientPrint>},
    {48, ServerBuiltin<PF_ParticleEffect>},       {52, ServerBuiltin<PF_MsgWriteByte>},
    {53, ServerBuiltin<PF_MsgWriteChar>},         {54, ServerBuiltin<PF_MsgWriteShort>},
    {55, ServerBuiltin<PF_MsgWriteLong>},         {56, ServerBuiltin<PF_MsgWriteCoord>},
    {57, ServerBuiltin<PF_MsgWriteAngle>},        {58, ServerBuiltin<PF_MsgWriteString>},
    {59, ServerBuiltin<PF_MsgWriteEntity>},       {73, ServerBuiltin<PF_CenterPrint>},
    {96, ServerBuiltin<PF_ExecuteClientCommand>}, {401, ServerBuiltin<PF_SetClientColors>},
};

}  // namespace

void SV_RegisterMessageBuiltins() { PR_RegisterBuiltins(kRows); }
