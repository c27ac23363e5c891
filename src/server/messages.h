// What the server queues for its clients: texts, sounds and particle bursts, and each frame's view of the game.
#pragma once

#include <string_view>

#include "server/server.h"

// A message that is one text (svc_print, svc_stufftext, svc_centerprint, svc_rexec), cut to 1023 characters.
void SV_SendText(client_t& client, ServerCode code, std::string_view text);

// A string field of a message, cut likewise.
void SV_WriteText(sizebuf_t& message, std::string_view text);

// A string field of any length, cut only where a reader would take it to end.
void SV_WriteWholeText(sizebuf_t& message, std::string_view text);

// What the scoreboard shows of a slot.
void SV_WriteName(sizebuf_t& message, int slot, std::string_view name);
void SV_WriteFrags(sizebuf_t& message, int slot, int frags);
void SV_WriteColors(sizebuf_t& message, int slot, int colors);
void SV_WriteScoreboardRow(sizebuf_t& message, int slot, std::string_view name, int frags, int colors);

void SV_WriteLightStyle(sizebuf_t& message, int style);
void SV_WriteViewAngles(sizebuf_t& message, Vec3 angles);

// These two write to host_client.
[[gnu::format(printf, 1, 2)]] void Host_ClientPrint(const char* format, ...);
[[gnu::format(printf, 1, 2)]] void Host_ClientStuffText(const char* format, ...);

// To every client that takes part in the game.
[[gnu::format(printf, 1, 2)]] void SV_PrintToAllClients(const char* format, ...);

// The reliable datagram, with room made for this many bytes by moving what it holds into the clients' messages.
sizebuf_t& SV_ReliableBroadcast(size_t length);
void SV_FlushReliableBroadcast();

void SV_ClearDatagram();

// False once the datagram is within 16 bytes of its end. Sounds and effects are then left out.
bool SV_DatagramHasRoom();

inline constexpr float kMaxAttenuation = 4;

// The volume runs from 0 to 255, the attenuation from 0 to 4 and the channel from 0 to 7; anything else is fatal.
void SV_StartSound(const edict_t& entity, int channel, std::string_view sample, int volume, float attenuation);
void SV_QueueParticleEffect(Vec3 origin, Vec3 direction, int color, int count);

// The fields that baselines and static entities share.
void SV_WriteEntityState(sizebuf_t& message, const EntityBaseline& state);
void SV_CreateBaseline();

// The entities that the player can see, as far as they fit.
void SV_WriteEntitiesToClient(const edict_t& player, sizebuf_t& message);

// Also hands over, and clears, the damage taken and a forced view angle.
void SV_WriteClientdataToMessage(edict_t& player, sizebuf_t& message);

// Ages what lasts from frame to frame, once the clients have seen it: flashes, fading and automatic animation.
void SV_RunEntityFramePass();
