// The dispatch on message codes, and the messages that take only a few lines.
#include "client/parse.h"

#include <utility>

#include "client/connection.h"
#include "client/parse_hud.h"
#include "client/programs.h"
#include "client/triggers.h"
#include "client/variables.h"
#include "client/view.h"
#include "core/cmd.h"
#include "core/console.h"
#include "core/host_state.h"
#include "effects/explosions.h"
#include "model/pictures.h"
#include "scene/client_state.h"
#include "scene/lights.h"
#include "scene/screen_state.h"
#include "scene/variables.h"
#include "sound/cd_audio.h"
#include "sound/sound.h"

namespace {

constexpr size_t kMaxLightStyleLength = 63;

// Never returns, which is why its case in ParseOne needs no break.
[[noreturn]] void LeaveServer() {
    SCR_EndLoading();
    Host_EndGame("Server disconnected\n");
}

// A few bytes make the client load a map or a skybox, and thousands of those fit into a message. The limits are far
// beyond what a game needs, even of a client that has been held up and reads a backlog.
constexpr int kMostMapsInAFrame = 8;
constexpr int kMostSkyboxesInAFrame = 256;

// Limits how often something may happen within one frame. It relies on realtime keeping one value
// throughout a frame, so a different value means a new frame and a new count.
class LoadCounter {
public:
    void Count(int limit) {
        if (std::exchange(frame_time_, realtime) != realtime) count_ = 0;
        // The count goes up before the test, so with a limit of 8 the eighth load passes and the
        // ninth is an error.
        if (++count_ > limit) Host_Error("CL_ParseServerMessage: too much to load at once");
    }

private:
    double frame_time_ = 0;
    int count_ = 0;
};

LoadCounter map_loads;
LoadCounter skybox_loads;

void ParseVersion(MessageReader& message) {
    const int version = message.Long();
    if (version != kProtocolVersion)
        Host_Error("CL_ParseServerMessage: Server is protocol %i instead of %i\n", version, kProtocolVersion);
}

void ParseSignon(MessageReader& message) {
    const int stage = message.Byte();
    // The stage has to move forward, so at stage 2 another 2 or a 1 is refused. It also needs the
    // world, which EnterMap sets only once the map's models and sounds have been loaded.
    const bool can_follow = stage > cls.signon && stage <= kSignonComplete && cl.worldmodel;
    if (!can_follow) Host_Error("Received signon %i when at %i", stage, cls.signon);
    CL_AnswerSignon(static_cast<SignonStage>(stage));
}

void ParseViewEntity(MessageReader& message) {
    const int number = message.UnsignedShort();
    if (number >= kMaxEntities) Host_Error("svc_setview >= MAX_EDICTS\n");
    cl.viewentity = number;
}

void ParseStat(MessageReader& message) {
    const int stat = message.Byte();
    const int value = message.Long();
    // Tested only after both fields are read. A stat outside the table is skipped without an
    // error, and the cursor still ends at the next message.
    if (stat >= kMaxStats) return;
    cl.stats[stat] = value;
    // Reported even when the value is the same as before, unlike the stats that come with the
    // client data.
    CL_StatUpdate(stat);
}

// Adding 1.0 makes the sum a double, so the addition itself cannot overflow an int.
void CountOneMore(Stat stat) { cl.stats[stat] = ToInt(cl.stats[stat] + 1.0); }

void ParseLightStyle(MessageReader& message) {
    const int style = message.Byte();
    if (style >= kMaxLightStyles) Host_Error("svc_lightstyle > MAX_LIGHTSTYLES");
    // The whole string is read and then cut, so an overlong style does not leave its tail to be
    // taken for messages.
    cl_lightstyles[style].map = message.String().substr(0, kMaxLightStyleLength);
}

void ParsePrint(MessageReader& message) {
    const std::string text = message.String();
    Con_Print(text);
    CL_CheckMessageTriggers(text);
}

void Part_ParseParticleMessage(MessageReader& message) {
    const Vec3 origin = message.Coords();
    Vec3 direction;
    // The bytes are signed, so each axis can point either way.
    for (int axis = 0; axis < 3; ++axis) direction[axis] = static_cast<float>(message.Char()) / kParticleDirectionScale;
    const int count = message.Byte();
    const int color = message.Byte();
    // The message has the count before the color, but the effect takes the color first.
    Part_GenericEffect(origin, direction, color, count);
}

void ParseDamage(MessageReader& message) {
    const int armor = message.Byte();
    const int blood = message.Byte();
    // Armor and blood are read into variables first because C++ does not fix the order in which
    // arguments are evaluated. Only one read may stay inside the call.
    V_ParseDamage(armor, blood, message.Coords());
}

void ParseStartSound(MessageReader& message) {
    const int fields = message.Byte();
    // Volume and attenuation are in the message only if their bits are set in the first byte, and
    // must be read in this order, ahead of the source.
    const float volume = fields & kSoundVolume ? message.Byte() : kDefaultSoundVolume;
    const float attenuation =
        fields & kSoundAttenuation ? static_cast<float>(message.Byte()) / kAttenuationScale : kDefaultSoundAttenuation;
    const SoundSource source = SoundSource::Unpack(message.UnsignedShort());
    sfx_t* const sound = cl.sound_precache[message.Byte()];
    const Vec3 origin = message.Coords();
    if (source.entity >= kMaxEntities) Host_Error("CL_ParseStartSoundPacket: ent = %i", source.entity);
    // The division turns the byte into a fraction, so a sound sent without a volume plays at
    // exactly 1.
    S_StartSound(source.entity, source.channel, sound, origin, volume / kDefaultSoundVolume, attenuation);
}

void ParseStopSound(MessageReader& message) {
    const SoundSource source = SoundSource::Unpack(message.UnsignedShort());
    S_StopSound(source.entity, source.channel);
}

void ParseStaticSound(MessageReader& message) {
    const Vec3 origin = message.Coords();
    sfx_t* const sound = cl.sound_precache[message.Byte()];
    const float volume = message.Byte();
    const float attenuation = message.Byte();
    // Volume and attenuation are passed on as the plain bytes, not scaled as in ParseStartSound.
    S_StaticSound(sound, origin, volume, attenuation);
}

void ParseCdTrack(MessageReader& message) {
    cl.cdtrack = message.Byte();
    cl.looptrack = message.Byte();
    // A track forced by a demo replaces only what is played. The server's numbers stay in cl.
    const bool forced = (cls.demoplayback || cls.demorecording) && cls.forcetrack != kNoForcedTrack;
    CDAudio_Play(forced ? cls.forcetrack : cl.cdtrack, true);
}

void BeginIntermission(Intermission kind) {
    cl.intermission = kind;
    // Fixes the finishing time as a whole number, while cl.time can run on.
    cl.completed_time = ToInt(cl.time);
}

void ParseOne(MessageReader& message) {
    const uint8_t code = message.Byte();
    // This must come before the switch. A code with the marker bit is no message number: its other
    // bits are the first bits of an entity update, so it is handed on whole.
    if (code & kUpdateMarker) return CL_ParseModel(message, code);

    switch (code) {
        // The connection.
        case svc_nop:
            if (!cls.signed_on()) Con_Printf("<-- server to client keepalive\n");
            break;
        case svc_disconnect: LeaveServer();
        case svc_version: ParseVersion(message); break;
        case svc_serverinfo:
            // Counted before the load, so the one that goes over the limit is never started.
            map_loads.Count(kMostMapsInAFrame);
            CL_ParseServerInfo(message);
            break;
        case svc_signonnum: ParseSignon(message); break;
        // Slot 0 is the newest time and slot 1 the one before: after 1.0 and then 1.1 they hold
        // 1.1 and 1.0. CL_ParseModel compares an entity's last update with slot 1, so the time has
        // to come ahead of the updates it belongs to.
        case svc_time: cl.mtime = {message.Float(), cl.mtime[0]}; break;
        case svc_setpause: cl.paused = message.Byte() != 0; break;

        // Text and commands.
        case svc_print: ParsePrint(message); break;
        case svc_centerprint: SCR_CenterPrint(message.String()); break;
        case svc_stufftext: Cbuf_AddText(message.String()); break;
        // Runs at once, in the middle of the message, while the text of svc_stufftext waits in the
        // command buffer. This is one way for the connection to change under
        // CL_ParseServerMessage.
        case svc_rexec: Cmd_ExecuteLine(message.String(), CommandSource::Local); break;
        case svc_sellscreen: Cmd_ExecuteLine("help", CommandSource::Local); break;

        // The local player.
        case svc_setview: ParseViewEntity(message); break;
        // A braced list is evaluated from left to right, so the three angles are read in the order
        // of the message. The arguments of an ordinary call would not promise that.
        case svc_setangle: cl.viewangles = {message.Angle(), message.Angle(), message.Angle()}; break;
        case svc_changefov: scr_fov.value = message.Byte(); break;
        case svc_clientdata: CL_ParseClientData(message); break;
        case svc_damage: ParseDamage(message); break;
        case svc_updatestat: ParseStat(message); break;
        case svc_killedmonster: CountOneMore(kStatMonsters); break;
        case svc_foundsecret: CountOneMore(kStatSecrets); break;

        // The scoreboard.
        case svc_updatename: CL_ParsePlayerName(message); break;
        case svc_updatefrags: CL_ParsePlayerFrags(message); break;
        case svc_updatecolors: CL_ParsePlayerColors(message); break;

        // The world.
        case svc_spawnbaseline: CL_ParseBaseline(message); break;
        case svc_spawnstatic: CL_ParseStatic(message, false); break;
        case svc_spawnstatic_alpha: CL_ParseStatic(message, true); break;
        case svc_temp_entity: CL_ParseTEnt(message); break;
        case svc_particle: Part_ParseParticleMessage(message); break;
        case svc_lightstyle: ParseLightStyle(message); break;
        case svc_skybox:
            skybox_loads.Count(kMostSkyboxesInAFrame);
            Mod_Pictures().LoadSkyBox(message.String());
            break;

        // The HUD.
        case svc_showlmp: Hud_ParseAddPicture(message, HudAnchor::TopLeft); break;
        // The anchor is an argument, so it is read before the body of Hud_ParseAddPicture reads
        // the tag.
        case svc_showlmp_anchored: Hud_ParseAddPicture(message, Hud_ReadAnchor(message)); break;
        case svc_showelement: Hud_ParseAddElement(message, Hud_ReadAnchor(message)); break;
        case svc_hidelmp: Hud_ParseRemove(message); break;
        case svc_movelmp: Hud_ParseMove(message); break;
        case svc_updatelmp: Hud_ParseChangePicture(message); break;

        // Sound.
        case svc_sound: ParseStartSound(message); break;
        case svc_stopsound: ParseStopSound(message); break;
        case svc_spawnstaticsound: ParseStaticSound(message); break;
        case svc_cdtrack: ParseCdTrack(message); break;

        // The end of a map.
        case svc_intermission:
            BeginIntermission(Intermission::Scores);
            CL_RunEventAlias("f_mapend");
            break;
        case svc_finale:
        case svc_cutscene:
            BeginIntermission(code == svc_finale ? Intermission::Finale : Intermission::Cutscene);
            SCR_CenterPrint(message.String());
            break;

        default: Con_Printf("CL_ParseServerMessage: Illegible server message\nmessage: %i\n", code);
    }
}

}  // namespace

void CL_ParseServerMessage(ByteSpan bytes) {
    if (cl_shownet.value == 1) Con_Printf("%i ", static_cast<int>(bytes.size()));
    if (cl_shownet.value == 2) Con_Printf("------------------\n");
    // Assumed to be in the air until client data in this message says otherwise.
    cl.onground = false;

    MessageReader message(bytes);
    const unsigned serial = CL_ConnectionSerial();
    while (!message.AtEnd()) {
        // Having no world is normal before the server info, so only losing one during a message
        // counts.
        const bool had_world = cl.worldmodel != nullptr;
        ParseOne(message);
        // A message can run commands. Once one has left the server, or changed a local server's map, the rest is stale.
        if (CL_ConnectionSerial() != serial || (had_world && !cl.worldmodel)) return;
    }
}
